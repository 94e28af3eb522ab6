/*
 * Carries out a step across an edge of the map in play. BorderMove copies the crossed border's
 * entry, then does one of four things. It refuses the step, or it wraps the coordinates on the
 * same map. Otherwise it works out a target map and position, either from the entry (LINK,
 * LINKWRAP) or from the top of the exit stack (EXIT). It then asks the player, changes map through
 * ChangeMap (LeaveForMap, the stack change, ArriveOnMap), places the character and ends the turn.
 * The target position comes in and goes back out through the x and y references.
 */
#include "world/movement/border_move.h"

#include <string>

#include "graphics/tile_map.h"
#include "world/inventory/container_security.h"
#include "world/maps/map_buffers.h"
#include "world/maps/map_loading.h"
#include "world/movement/blocking.h"
#include "world/movement/collision_shift.h"
#include "world/movement/hooks.h"
#include "world/movement/screen_lock.h"
#include "world/turn/status.h"
#include "world/turn/turn_cycle.h"

namespace vantor::movement {
namespace {

// The double modulo keeps negative values in range: Wrap(-1, 20) is 19 and Wrap(20, 20) is 0. The
// size must not be 0.
int Wrap(int value, int size) { return ((value % size) + size) % size; }

void PrintRefusal(const GameState& s, GameIO& io, const MapBorder* entry) {
    if (entry && entry->message)
        io.Printf("%s", entry->message->c_str());
    else
        io.Printf(s.view.displayKind == kViewFirstPerson ? "--BLOCKED!" : "--INVALID MOVE!");
}

// A target outside the new map comes to its edge, or round to the opposite
// edge where that side wraps.
void ClampToMap(const CTileMap& map, int& x, int& y) {
    // On a map 30 wide, x = -1 becomes 29 when the west side wraps and 0 otherwise. x = 30 becomes
    // 0 when the east side wraps and 29 otherwise.
    auto clamp = [&](int& v, int size, int low, int high) {
        const MapBorder* lowB = map.GetBorder(low);
        const MapBorder* highB = map.GetBorder(high);
        if (v < 0) v = lowB && lowB->action == kBorderWrap ? size - 1 : 0;
        if (v >= size) v = highB && highB->action == kBorderWrap ? 0 : size - 1;
    };
    clamp(x, map.Width(), kBorderW, kBorderE);
    clamp(y, map.Height(), kBorderN, kBorderS);
}

}  // namespace

bool LeaveForMap(GameState& s, GameIO& io) {
    // The exit script runs while the old map is still loaded.
    RunExitScript(s, io);
    return maps::LeaveMap(s, io, false);
}

bool ArriveOnMap(GameState& s, GameIO& io, uint16_t mapId) {
    if (!maps::LoadMap(s, io, mapId)) return false;
    // What the player left here may be gone by now. Only on arrival: a load
    // of a saved game gives back what was saved.
    inventory::ItemListCheckSecurity(s, io);
    // The screen lock is recentred for the new map.
    RecentreLock(s);
    return true;
}

BorderResult BorderMove(GameState& s, GameIO& io, int& x, int& y, int border, bool ask) {
    const CTileMap& map = *s.map.tiles;
    // The old map's entry is gone once the new map loads.
    const MapBorder* current = map.GetBorder(BorderForDirection(border));
    // The entry is copied because the pointer into the old map dies with the map change below.
    const MapBorder entry = current ? *current : MapBorder();
    // The border's own collision shift wins; 0 falls back to the map's shift.
    const uint8_t shiftType = entry.collisionShift ? entry.collisionShift : map.collisionShift;
    if (entry.action == kBorderBlocked) {
        PrintRefusal(s, io, current);
        turn::PlayGameSound(s, io, kSoundBlocked, 0);
        turn::ShowCommandPrompt(io);
        return BorderResult::kHandled;
    }
    // Any action past LINKWRAP is rejected, so the switch below meets only known actions.
    if (entry.action > kBorderLinkWrap) {
        io.Printf("ERROR (BorderMove): Invalid border type %d", entry.action);
        return BorderResult::kError;
    }
    uint16_t target = 0;
    switch (entry.action) {
        case kBorderWrap:
            // The character stays on this map. kContinue lets the caller finish the step with the
            // wrapped target.
            x = Wrap(x, map.Width());
            y = Wrap(y, map.Height());
            if (entry.message) {
                // On a line of its own after the step's echo; the step ends it.
                if (ask) io.NewLine();
                io.PrintfNoNewline("%s", entry.message->c_str());
            }
            return BorderResult::kContinue;
        case kBorderLinkWrap:
            // With LINKWRAP the wrapped position is moved by the entry's offset. Leaving the east
            // edge of a 20-wide map at x = 20 arrives at 0 + entry.x.
            x = Wrap(x, map.Width()) + entry.x;
            y = Wrap(y, map.Height()) + entry.y;
            target = entry.targetMap;
            break;
        case kBorderExit: {
            const ExitPoint top = s.buffers.exits.Top();
            target = top.map;
            x = top.x + entry.x;
            y = top.y + entry.y;
            // With no offset, borderDir is turned to the opposite side: 1 becomes 3 and 3 becomes
            // 1.
            if (entry.x == 0 && entry.y == 0) s.turn.borderDir = static_cast<uint8_t>((s.turn.borderDir + 2) % 4);
            break;
        }
        default:  // LINK
            target = entry.targetMap;
            x = entry.x;
            y = entry.y;
            break;
    }
    if (ask) {
        // The exit kind is the border + 1. kMemberLeft returns without any map change.
        const PartyExit exit = CheckSplitPartyExit(s, io, static_cast<uint8_t>(border + 1));
        if (exit == PartyExit::kRefused) {
            turn::PlayGameSound(s, io, kSoundBlocked, 0);
            turn::ShowCommandPrompt(io);
            return BorderResult::kHandled;
        }
        if (exit == PartyExit::kMemberLeft) return BorderResult::kLeftMap;
    }
    // The step's echo ends before the question or the error.
    if (ask) io.NewLine();
    // A target of 0 means that neither the entry nor the exit stack gave a map.
    if (target == 0) {
        io.Printf("ERROR (BorderMove): Link map undefined");
        return BorderResult::kError;
    }
    if (ask) {
        io.PrintfNoNewline("Are you sure you wish to exit? ");
        if (!io.AskYesNo()) {
            turn::ShowCommandPrompt(io);
            return BorderResult::kHandled;
        }
    }
    // The exit stack is popped inside ChangeMap, after the old map has left and before the new one
    // loads.
    const bool popExit = entry.action == kBorderExit;
    if (!ChangeMap(s, io, target, [&] {
            // Only the return point used: the outer ones stay for the way out.
            if (popExit) s.buffers.exits.Pop();
        }))
        return BorderResult::kError;

    // The target may lie outside the new map's size, so it is clamped or wrapped first.
    ClampToMap(*s.map.tiles, x, y);
    // The shift is tried only for a step the player asked for. It fails only on an invalid type or
    // border.
    if (ask && shiftType && IsSquareBlocked(s, x, y, CharacterMoveType(s), false) &&
        !BorderCollisionShift(s, io, x, y, shiftType, border))
        return BorderResult::kError;
    s.character.x = x;
    s.character.y = y;
    // The entry's facing is kept to 0..3, and only the first-person view uses it.
    if (s.view.displayKind == kViewFirstPerson && entry.facing != kNoFacing) s.character.facing = entry.facing & 3;
    s.turn.lastMoveAction = static_cast<uint8_t>(border + 1);
    RecentreLock(s);
    if (entry.message) io.Printf("%s", entry.message->c_str());
    turn::PlayGameSound(s, io, s.character.moveSound, 0);
    io.RequestRedraw();
    RunStartScript(s, io);
    if (entry.flags & kBorderCrFirstTurn) s.turn.flags |= kCtxCreaturesFirstTurn;
    // The trigger flag is set on both the turn and the map data, so the new square's triggers run
    // on this turn's end.
    if (entry.flags & kBorderDoTriggers) {
        s.turn.flags |= kCtxRunPositionChecks;
        if (s.map.data) s.map.data->mapFlags |= kMapDoTriggers;
    }
    // A failed end of turn is reported as an error.
    if (turn::EndTurn(s, io) == TurnResult::kFailed) return BorderResult::kError;
    return BorderResult::kHandled;
}

}  // namespace vantor::movement
