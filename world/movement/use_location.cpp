/*
 * Carries the party through a location. DescribeLocation merges a placed location with its
 * definition into a LocationUse. UseLocation runs its script, messages and sound, then either
 * moves the party on the same map or changes map and picks the arrival square. The exit buffer is
 * a stack of return points: entering pushes one and leaving by an exit pops one.
 * CheckPositionTriggers runs the square's effect, then its automatic location use, then its
 * triggers, and stops when the map generation changes.
 */
#include "world/movement/use_location.h"

#include "graphics/tile_map.h"
#include "world/movement/blocking.h"
#include "world/movement/border_move.h"
#include "world/movement/collision_shift.h"
#include "world/effects/powers.h"
#include "world/movement/hooks.h"
#include "world/movement/screen_lock.h"
#include "world/movement/square_objects.h"
#include "world/turn/status.h"

namespace vantor::movement {
namespace {

// Reads the stored 16-bit value as signed, so 65535 becomes -1, which the code below treats as no
// coordinate given.
int Coordinate(uint16_t value) { return static_cast<int16_t>(value); }

void ArrivalMessage(const GameState& s, GameIO& io, const LocationUse& use) {
    if (use.afterMessage && (!use.afterMessageDarkOnly || s.turn.darkness)) io.Printf("%s", use.afterMessage->c_str());
    turn::PlayGameSound(s, io, use.sound2, 0);
}

// The arrival square through a border of the new map: the entry point of the
// side the party comes in by, or the up or down entry after a klimb.
bool BorderEntry(const GameState& s, int side, int& x, int& y) {
    const CTileMap& map = *s.map.tiles;
    if (side == 4 || side == 5) {
        const UpDownBorder* b = side == 4 ? map.GetDownBorder() : map.GetUpBorder();
        // Side 4 takes the down border's entry and side 5 the up border's; a missing border or
        // entry point fails.
        if (!b || b->entryX == kNoEntryPoint || b->entryY == kNoEntryPoint) return false;
        x = b->entryX;
        y = b->entryY;
        return true;
    }
    const MapBorder* b = map.GetBorder(BorderForDirection(side));
    if (!b) return false;
    x = b->entryX;
    y = b->entryY;
    return true;
}

UseResult SameMap(GameState& s, GameIO& io, const LocationUse& use) {
    // A negative coordinate keeps the party's, so only the upper bound needs checking.
    const int x = use.x < 0 ? s.character.x : use.x;
    const int y = use.y < 0 ? s.character.y : use.y;
    if (x >= s.map.tiles->Width()) {
        io.Printf("ERROR (Use Location): X position %d out of bounds", x);
        return UseResult::kError;
    }
    if (y >= s.map.tiles->Height()) {
        io.Printf("ERROR (Use Location): Y position %d out of bounds", y);
        return UseResult::kError;
    }
    s.character.x = x;
    s.character.y = y;
    // Facing keeps only its low two bits.
    if (use.facing != kNoFacing) s.character.facing = use.facing & 3;
    if (s.view.screenLocked && !InLockedView(s, x, y)) ShiftLockedView(s, io, x, y);
    io.RequestRedraw();
    ArrivalMessage(s, io, use);
    return UseResult::kDone;
}

}  // namespace

LocationUse DescribeLocation(const GameState& s, const CGLocation& l) {
    LocationUse use;
    const CGLocationDef* def = s.tables.defs.Location(l.defId);
    use.name = l.name ? *l.name : def ? def->name : std::string();
    use.kind = def ? def->type : 0;
    // Use kind precedence: a linked object, then the instance's destination mode, then the
    // definition's entry mode; a mode outside the normal to enter-border range is passed over.
    if (l.locType == kUseObject && l.linkObj)
        use.useKind = kUseObject;
    else if (l.destMode >= kUseNormal && l.destMode <= kUseEnterBorder)
        use.useKind = l.destMode;
    else if (def && def->entryMode >= kUseNormal && def->entryMode <= kUseEnterBorder)
        use.useKind = def->entryMode;
    else
        use.useKind = 0;  // none given: kNormal, or the map's up or down kind for a klimb
    use.linkMap = l.destMap;
    use.x = Coordinate(l.destX);
    use.y = Coordinate(l.destY);
    use.posMode = l.posType;
    use.facingMode = l.dirType;
    use.cShift = l.cShift;
    use.linkObject = l.linkObj;
    // The exit push comes from either the instance's or the definition's flag.
    use.pushExit = (l.locFlags & kLocInstEnter) || (def && (def->locFlags & kLocEnter));
    use.clearExits = l.locFlags & kLocInstExit;
    use.checkTriggers = (l.locFlags & kLocInstCheckTriggers) || l.doTriggers;
    use.script = l.script;
    use.message = l.message;
    if (def) {
        use.allowsVehicles = def->locFlags & kLocVehicles;
        use.cBuffering = def->cBuffering;
        use.beforeMessage = def->beforeMessage;
        use.afterMessage = def->afterMessage;
        use.afterMessageDarkOnly = def->locFlags & kLocAMessageDark;
        use.sound1 = def->sound1;
        use.sound2 = def->sound2;
        use.wait = def->wait;
    }
    return use;
}

bool CheckVehicleUseLocation(const GameState& s, GameIO& io, const LocationUse& use) {
    if (!s.PC().vehicle || use.allowsVehicles) return true;
    io.Printf("-ONLY ON FOOT!");
    return false;
}

UseResult UseLocation(GameState& s, GameIO& io, const LocationUse& use) {
    if (!s.map.tiles) {
        io.Printf("ERROR (Use Location): Missing parameter");
        return UseResult::kError;
    }
    if (use.script) {
        const int result = RunLocationScript(s, io, use.script);
        // A negative script result fails the use and 1 to 3 end it as done; any other result goes
        // on with the ordinary use.
        if (result < 0) {
            io.Printf("ERROR (UseLocation): Location script failed (%d)", use.script);
            return UseResult::kError;
        }
        if (result >= 1 && result <= 3) return UseResult::kDone;
    }
    RunExitScript(s, io);
    if (use.beforeMessage) io.Printf("%s", use.beforeMessage->c_str());
    turn::PlayGameSound(s, io, use.sound1, 0);
    if (use.wait) io.Pause(use.wait);

    const uint8_t kind = use.useKind ? use.useKind : kUseNormal;
    // A normal use to no map or to this map only moves the party, with no split-party check and no
    // map load.
    if (kind == kUseNormal && (use.linkMap == 0 || use.linkMap == s.map.id)) return SameMap(s, io, use);

    const PartyExit exit = CheckSplitPartyExit(s, io, 5);
    if (exit == PartyExit::kRefused) return UseResult::kRefused;
    if (exit == PartyExit::kMemberLeft) return UseResult::kDone;

    uint16_t target = use.linkMap;
    // Leaving by an exit goes to the map of the innermost return point.
    if (kind == kUseExit) target = s.buffers.exits.Top().map;
    if (target == 0) {
        if (use.message) {
            io.Printf("%s", use.message->c_str());
            return UseResult::kDone;
        }
        io.Printf("ERROR (Use Location): Illegal link map value 0");
        return UseResult::kError;
    }

    const int fromX = s.character.x, fromY = s.character.y;
    const uint8_t fromFacing = s.character.facing;
    // Position, facing and the top return point are saved before ChangeMap replaces the map and
    // before the callback pops the exit stack.
    const ExitPoint here{s.map.id, static_cast<int16_t>(fromX), static_cast<int16_t>(fromY)};
    const ExitPoint back = s.buffers.exits.Top();
    const bool push = use.pushExit || kind == kUseEnter || kind == kUseEnterBorder;
    if (use.cBuffering) s.buffers.cBuffering = 1;
    // The callback changes the exit stack in the order clear, pop, push, so a pushing use that
    // also clears leaves only the point just left.
    if (!ChangeMap(s, io, target, [&] {
            if (use.clearExits) s.buffers.exits.Clear();
            // Leaving by an exit uses up only the innermost return point.
            if (kind == kUseExit) s.buffers.exits.Pop();
            if (push) s.buffers.exits.Push(here);
        })) {
        io.Printf("ERROR (Use Location): Load/apply map failed");
        return UseResult::kError;
    }

    // The destination, now that the new map (its start, borders and objects) is known.
    const CTileMap& map = *s.map.tiles;
    int x = fromX, y = fromY;
    uint8_t facing = use.facing;
    switch (kind) {
        case kUseNormal:
            if (use.x >= 0) x = use.x;
            if (use.y >= 0) y = use.y;
            break;
        case kUseEnter:
            x = map.startX >= 0 ? map.startX : x;
            y = map.startY >= 0 ? map.startY : y;
            facing = map.startFacing;
            break;
        case kUseExit:
            x = back.x;
            y = back.y;
            break;
        case kUseBorder:
        case kUseEnterBorder: {
            const int dir = s.turn.borderDir;
            // The party comes in by the side opposite the one it left by, e.g. leaving east (1)
            // arrives at the west entry (3); up and down (4, 5) keep their own entries.
            const int first = dir >= 4 ? dir : (dir + 2) % 4;
            bool found = BorderEntry(s, first, x, y);
            // Only enter-border tries the other sides in turn, e.g. from 3 it tries 0, 1 and 2,
            // stopping at the first entry whose square is free; the last side tried is kept even
            // if blocked.
            for (int i = 1; kind == kUseEnterBorder && first < 4 && i < 4; ++i) {
                if (found && !IsSquareBlocked(s, x, y, CharacterMoveType(s), false)) break;
                found = BorderEntry(s, (first + i) % 4, x, y);
            }
            break;
        }
        case kUseObject: {
            const CGLocation* dest = s.map.locations ? s.map.locations->Get(use.linkObject) : nullptr;
            if (!dest) {
                io.Printf("ERROR (Use Location): Destination object undefined");
                return UseResult::kError;
            }
            x = dest->x;
            y = dest->y;
            break;
        }
        default:
            break;
    }
    // The position mode then overrides the kind's square: given values, an offset from it, or the
    // square just left.
    if (use.posMode == kPosGiven) {
        if (use.x >= 0) x = use.x;
        if (use.y >= 0) y = use.y;
    } else if (use.posMode == kPosOffset) {
        x += use.x;
        y += use.y;
    } else if (use.posMode == kPosCurrent) {
        x = fromX;
        y = fromY;
    }
    if (use.facingMode == kPosCurrent) facing = fromFacing;

    // The square is brought onto the map before anything is asked of it.
    if (x < 0 || x >= map.Width()) {
        io.Printf("WARNING (Use Location): X position %d out of bounds, using 0 instead", x);
        x = 0;
    }
    if (y < 0 || y >= map.Height()) {
        io.Printf("WARNING (Use Location): Y position %d out of bounds, using 0 instead", y);
        y = 0;
    }
    const uint16_t moveType = CharacterMoveType(s);
    // A blocked arrival falls back to the map's start point and its facing, only if the map has
    // one and it is free.
    if (IsSquareBlocked(s, x, y, moveType, false) && map.startX >= 0 && map.startY >= 0 &&
        !IsSquareBlocked(s, map.startX, map.startY, moveType, false)) {
        x = map.startX;
        y = map.startY;
        facing = map.startFacing;
    }
    // If the square is still blocked and a collision shift is allowed, the square is moved; border
    // arrivals shift by the border direction.
    if (use.cShift && IsSquareBlocked(s, x, y, moveType, false)) {
        const bool shifted = kind == kUseBorder || kind == kUseEnterBorder
                                 ? BorderCollisionShift(s, io, x, y, use.cShift, s.turn.borderDir)
                                 : CollisionShift(s, io, x, y, use.cShift);
        if (!shifted) {
            io.Printf("ERROR (Use Location): Collision shift failed");
            return UseResult::kError;
        }
    }
    s.character.x = x;
    s.character.y = y;
    if (facing != kNoFacing) s.character.facing = facing & 3;
    // If the screen is locked, its corner is centred on the new position.
    RecentreLock(s);
    // The party's creature, if there is one, is kept on the same square as the character.
    if (CGCreature* creature = s.PC().creature.get()) {
        creature->x = static_cast<int16_t>(x);
        creature->y = static_cast<int16_t>(y);
    }
    RunStartScript(s, io);
    io.RequestRedraw();
    ArrivalMessage(s, io, use);
    if (use.checkTriggers) {
        // borderDir is reset to 255 before the triggers, so no step direction carries into them.
        s.turn.borderDir = 255;
        CheckPositionTriggers(s, io);
    }
    return UseResult::kDone;
}

UseResult CheckAutoUseLocation(GameState& s, GameIO& io) {
    const CGLocation* location = LocationOnSquare(s, s.character.x, s.character.y);
    // Nothing is used while delay turns are pending.
    if (!location || s.turn.delayTurns) return UseResult::kRefused;
    const LocationUse use = DescribeLocation(s, *location);
    // Ladders, stairs and signs wait for their own commands.
    if (use.kind == kLocationUp || use.kind == kLocationDown || use.kind == kLocationUpDown ||
        use.kind == kLocationSign)
        return UseResult::kRefused;
    io.RequestRedraw();
    // The verify question is asked only when the party did not just step onto the square.
    if (s.turn.lastMoveAction == 0 && (location->locFlags & kLocInstVerifyNM)) {
        io.PrintfNoNewline("Do you wish to use this location (%s)? ", use.name.c_str());
        if (!io.AskYesNo()) return UseResult::kRefused;
    }
    // Passing over a place in a craft that may not use it is no attempt to use it.
    if (s.PC().vehicle && !use.allowsVehicles) return UseResult::kRefused;
    return UseLocation(s, io, use);
}

void CheckPositionTriggers(GameState& s, GameIO& io) {
    const uint32_t generation = s.scripts.mapGeneration;
    effects::CheckSquareEffect(s, io);
    // A square effect that stopped the turn or changed the map ends the check.
    if (!s.turn.running || s.scripts.mapGeneration != generation) return;
    CheckAutoUseLocation(s, io);
    // A location that took the party to another map ran that map's own
    // arrival; this square's triggers stayed behind.
    if (s.scripts.mapGeneration == generation) RunSquareTriggers(s, io);
}

}  // namespace vantor::movement
