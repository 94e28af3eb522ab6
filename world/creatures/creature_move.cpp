/*
 * Moves creatures one square at a time. NPCMove is the gate that every step passes through: it
 * checks the wind, the map edge (with wrapping and an exit for retreating creatures) and blocking,
 * moves the creature with MoveCreatureOnMap and adds any slowdown to its delay. A creature with
 * move-effect bit 0x01 ignores objects and the party's square, wrecks the vehicles it runs over,
 * and runs its script when it lands on the party. NPCWander tries the four directions from a
 * random start, and StepTowards picks a chase strategy by rules.moveType. Some of these strategies
 * keep a side-step in the creature's aiDir from one call to the next.
 */
#include "world/creatures/creature_move.h"

#include <algorithm>
#include <cstdlib>

#include "core/random.h"
#include "graphics/tile_map.h"
#include "world/creatures/creature_list.h"
#include "world/movement/blocking.h"
#include "world/movement/square_objects.h"
#include "world/movement/try_move.h"
#include "world/scripts/interpreter.h"
#include "world/vehicles/vehicles.h"

namespace vantor::creatures {
namespace {

bool IsPartySquare(const GameState& s, int x, int y) { return s.character.x == x && s.character.y == y; }

// A MOVEEFFECT creature goes over objects: only the ground keeps it out.
bool GroundBlocks(const GameState& s, int x, int y, uint16_t moveType) {
    const uint16_t tile = s.map.tiles->GetTile(x, y);
    // A square with tile 0 blocks every move type except kMoveAll.
    if (!tile) return moveType != movement::kMoveAll;
    return movement::IsBlockedFor(s, movement::TileTerrain(s, tile), moveType);
}

// What a creature with a move effect runs over: a vehicle there is wrecked.
void RunOver(GameState& s, GameIO& io, int x, int y) {
    while (CGVehicle* v = movement::VehicleOnSquare(s, x, y)) {
        const CGVehicleDef* def = s.tables.defs.Vehicle(v->defId);
        io.Printf("%s destroyed!", def ? def->name.c_str() : "Vehicle");
        // Breaking out when TakeMapVehicle fails keeps the loop from finding the same vehicle
        // forever.
        if (!vehicles::TakeMapVehicle(s, v->id)) break;
    }
}

void RunMoveEffect(GameState& s, GameIO& io, const CGCreature& c, const CGCreatureDef& def) {
    // A refId of 0 names no script, so only the error is printed.
    if (!def.refId) {
        io.Printf("ERROR (NPCMove): Move effect undefined script");
        return;
    }
    s.scripts.creature = {ScriptObjectKind::kCreature, c.id, s.scripts.mapGeneration};
    if (!scripts::RunScriptById(s, io, def.refId, kScriptTypeNone))
        io.Printf("ERROR (NPCMove): Failed to run move effect script %d", def.refId);
}

bool TryStep(GameState& s, GameIO& io, CGCreature& c, int dx, int dy) {
    // A zero step is refused here, before NPCMove is called.
    if (dx == 0 && dy == 0) return false;
    return NPCMove(s, io, c, c.x + dx, c.y + dy);
}

}  // namespace

bool NPCMove(GameState& s, GameIO& io, CGCreature& c, int x, int y) {
    if (x == c.x && y == c.y) return false;
    const CGCreatureDef* def = DefOf(s, c);
    if (!def || !s.map.tiles || !s.map.objects) return false;
    int slowdown = 0;
    // slowdown starts at 0 and goes to WindRefuses, and the terrain slowdown is added to it later.
    if (def->wind && movement::WindRefuses(s, def->wind, movement::DirectionCode(x - c.x, y - c.y), slowdown))
        return false;
    if (!s.map.tiles->Contains(x, y) && !WrapSquare(s, x, y)) {
        // Off the map, only a retreating creature succeeds; with aiRetreatType 1 it becomes
        // kStateRetreated. It returns true without having moved.
        if (StateOf(s, c) != kStateRetreat) return false;
        if (s.Config().aiRetreatType == 1) c.state = kStateRetreated;
        return true;
    }
    const bool moveEffect = (def->moveEffect & 0x01) != 0;
    if (moveEffect) {
        if (GroundBlocks(s, x, y, def->moveCap)) return false;
    } else if (IsPartySquare(s, x, y) || movement::IsSquareBlocked(s, x, y, def->moveCap, true)) {
        return false;
    }
    // Vehicles are wrecked before the move, even if MoveCreatureOnMap then fails.
    if (moveEffect) RunOver(s, io, x, y);
    if (!MoveCreatureOnMap(s, c, x, y)) return false;
    // A hidden creature's move asks for no redraw.
    if (!(c.creatureFlags & kCrHidden)) io.RequestRedraw();
    slowdown += movement::SlowdownFor(s, x, y, def->moveCap);
    // The delay stops at 255; for example, a delay of 250 plus a slowdown of 10 gives 255.
    if (slowdown > 0) c.delay = static_cast<uint8_t>(std::min(255, c.delay + slowdown));
    if (moveEffect && IsPartySquare(s, x, y)) RunMoveEffect(s, io, c, *def);
    return true;
}

void NPCWander(GameState& s, GameIO& io, CGCreature& c, const AiRules& rules) {
    int range = c.aiDist;
    if (!range && c.npcDefId) {
        if (const CGNPCDef* npc = s.tables.defs.NPC(c.npcDefId)) range = npc->anchor;
    }
    // A roll of 5 or more means the creature stays; with noWanderFreq 4 the roll runs from 1 to 8,
    // so it stays half the time.
    const int roll = RandomInt(1, rules.noWanderFreq + 4);
    if (roll >= 5) return;
    const bool anchored = range > 0 && c.anchorX != 65535 && c.anchorY != 65535;
    for (int i = 0; i < 4; ++i) {
        // The roll picks the first direction and the rest follow in turn; a roll of 3 tries
        // directions 2, 3, 0 and 1.
        const int direction = (roll - 1 + i) % 4;
        const int x = c.x + kDirectionDx[direction], y = c.y + kDirectionDy[direction];
        // An anchored creature skips any square outside its range around the anchor.
        if (anchored && (std::abs(x - c.anchorX) > range || std::abs(y - c.anchorY) > range)) continue;
        if (NPCMove(s, io, c, x, y)) return;
    }
}

namespace {

// Move types 2 and 3: the diagonal, the straight steps in random order and,
// with type 3, two side-steps across the way towards the larger distance.
bool MoveRandomAxes(GameState& s, GameIO& io, CGCreature& c, int dx, int dy, int distX, int distY,
                    const AiRules& rules) {
    // The diagonal is tried only when the rules allow it and both dx and dy are nonzero.
    if (rules.diagonal && dx && dy && TryStep(s, io, c, dx, dy)) return true;
    const bool horizontalFirst = RandomInt(0, 1) == 0;
    if (TryStep(s, io, c, horizontalFirst ? dx : 0, horizontalFirst ? 0 : dy)) return true;
    if (TryStep(s, io, c, horizontalFirst ? 0 : dx, horizontalFirst ? dy : 0)) return true;
    if (rules.moveType != 3) return false;
    // The side-steps cross the larger distance; for example, distX 5 and distY 2 try (0,1) and
    // (0,-1) in random order.
    const bool acrossVertical = std::abs(distX) >= std::abs(distY);
    const int first = RandomInt(0, 1) ? 1 : -1;
    for (const int side : {first, -first}) {
        if (acrossVertical ? TryStep(s, io, c, 0, side) : TryStep(s, io, c, side, 0)) return true;
    }
    return false;
}

// Move type 4: the obstacle-following walk. aiDir keeps the side-step taken
// until a straight step succeeds again.
StepResult MoveFollowObstacle(GameState& s, GameIO& io, CGCreature& c, int dx, int dy, int distX, int distY,
                              const AiRules& rules) {
    // An aiDir above 4 is reset, and the creature stays for this call.
    if (c.aiDir > 4) {
        io.Printf("ERROR (NPCMoveAI4): Invalid alt dir %d", c.aiDir);
        c.aiDir = 0;
        return StepResult::kStayed;
    }
    if (rules.diagonal && dx && dy && TryStep(s, io, c, dx, dy)) {
        c.aiDir = 0;
        return StepResult::kMoved;
    }
    // The kept side-step direction as a step; a straight step against it
    // would undo it.
    const int keptDx = c.aiDir == 2 ? 1 : c.aiDir == 4 ? -1 : 0;
    const int keptDy = c.aiDir == 1 ? -1 : c.aiDir == 3 ? 1 : 0;
    const bool horizontalFirst = RandomInt(0, 1) == 0;
    for (int i = 0; i < 2; ++i) {
        const bool horizontal = (i == 0) == horizontalFirst;
        const int sx = horizontal ? dx : 0, sy = horizontal ? 0 : dy;
        if (sx == 0 && sy == 0) continue;
        // For example, with aiDir 2 (kept step +x), a straight step with dx -1 is skipped.
        if ((keptDx && sx == -keptDx) || (keptDy && sy == -keptDy)) continue;
        if (TryStep(s, io, c, sx, sy)) {
            c.aiDir = 0;
            return StepResult::kMoved;
        }
    }
    // With a kept side-step, only that step is tried again; no new side is chosen.
    if (c.aiDir) return TryStep(s, io, c, keptDx, keptDy) ? StepResult::kMoved : StepResult::kStayed;
    const bool acrossVertical = std::abs(distX) >= std::abs(distY);
    const int first = RandomInt(0, 1) ? 1 : -1;
    for (const int side : {first, -first}) {
        const int sx = acrossVertical ? 0 : side, sy = acrossVertical ? side : 0;
        if (TryStep(s, io, c, sx, sy)) {
            // aiDir stores the side-step: 1 for -y, 2 for +x, 3 for +y and 4 for -x, the same
            // encoding that keptDx and keptDy read back.
            c.aiDir = sy < 0 ? 1 : sx > 0 ? 2 : sy > 0 ? 3 : 4;
            return StepResult::kMoved;
        }
    }
    return StepResult::kStayed;
}

// Move types 5 and 6: the diagonal, the straight steps (the axis kept in
// aiDir first), then side-steps across the larger distance; type 5 gives up
// when the map itself blocked a straight step.
bool MoveSideSteps(GameState& s, GameIO& io, CGCreature& c, int dx, int dy, int distX, int distY,
                   const AiRules& rules) {
    if (rules.diagonal && dx && dy && TryStep(s, io, c, dx, dy)) return true;
    // aiDir 1 puts the vertical step first and 2 puts the horizontal step first; it is cleared
    // before any step is tried.
    bool verticalFirst = c.aiDir == 1 ? true : c.aiDir == 2 ? false : RandomInt(0, 1) == 0;
    c.aiDir = 0;
    bool mapBlocked = false;
    const CGCreatureDef* def = DefOf(s, c);
    for (int i = 0; i < 2; ++i) {
        const bool vertical = (i == 0) == verticalFirst;
        const int sx = vertical ? 0 : dx, sy = vertical ? dy : 0;
        if (sx == 0 && sy == 0) continue;
        if (TryStep(s, io, c, sx, sy)) return true;
        // Only for type 5 and a creature that is not an ally: a straight step blocked by the
        // ground itself, on the map, stops the side-steps.
        if (rules.moveType == 5 && !IsAlly(c) && def && s.map.tiles->Contains(c.x + sx, c.y + sy) &&
            GroundBlocks(s, c.x + sx, c.y + sy, def->moveCap))
            mapBlocked = true;
    }
    if (mapBlocked) return false;
    const bool acrossVertical = std::abs(distX) >= std::abs(distY);
    const int first = RandomInt(0, 1) ? 1 : -1;
    for (const int side : {first, -first}) {
        if (acrossVertical ? TryStep(s, io, c, 0, side) : TryStep(s, io, c, side, 0)) {
            // After a vertical side-step, aiDir 2 makes the next call try the horizontal step
            // first, and the reverse for a horizontal side-step.
            c.aiDir = acrossVertical ? 2 : 1;
            return true;
        }
    }
    return false;
}

}  // namespace

StepResult StepTowards(GameState& s, GameIO& io, CGCreature& c, int dx, int dy, int distX, int distY,
                       const AiRules& rules) {
    switch (rules.moveType) {
        case 2:
        case 3: return MoveRandomAxes(s, io, c, dx, dy, distX, distY, rules) ? StepResult::kMoved : StepResult::kStayed;
        case 4: return MoveFollowObstacle(s, io, c, dx, dy, distX, distY, rules);
        case 5:
        case 6: return MoveSideSteps(s, io, c, dx, dy, distX, distY, rules) ? StepResult::kMoved : StepResult::kStayed;
        default:
            // Every other moveType tries the diagonal when allowed, then x, then y, with no
            // side-steps.
            if (rules.diagonal && dx && dy && TryStep(s, io, c, dx, dy)) return StepResult::kMoved;
            if (dx && TryStep(s, io, c, dx, 0)) return StepResult::kMoved;
            if (dy && TryStep(s, io, c, 0, dy)) return StepResult::kMoved;
            return StepResult::kStayed;
    }
}

}  // namespace vantor::creatures
