// The player's commands about creatures: pushing one aside (MOVENPC) and
// colouring the map by what the creatures are about (Show Object State), and
// the detailed creature description the developer tools print.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::creatures {

// Show Object State kinds.
enum SgoKind : uint8_t {
    kSgoCreatures = 1,
    kSgoNotMet = 2,
    kSgoNotAttacking = 3,
    kSgoHp = 4,
    kSgoDelayed = 5,
    kSgoAllies = 6,
};

TurnResult MoveNPCCommand(GameState& s, GameIO& io);
// kind 0 repeats the kind shown last; no turn passes.
TurnResult ShowObjectState(GameState& s, GameIO& io, uint8_t kind);
// Control-Enter: the kinds as a menu.
TurnResult ShowObjectStateSelect(GameState& s, GameIO& io);
void ShowCreatureInfo(const GameState& s, GameIO& io, const CGCreature& c);

}  // namespace vantor::creatures
