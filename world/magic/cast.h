// Casting: the readied spell scroll (simple spells, by their kind), or a
// known spell of the scenario's spell book paid with spell points.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::magic {

// CAST: the spell book's form when the scenario has one, else the scroll's.
TurnResult CastCommand(GameState& s, GameIO& io);
TurnResult CastSSpell(GameState& s, GameIO& io);
TurnResult CastCSpell(GameState& s, GameIO& io);
// What a simple DAMAGE spell adds to its dice unless it is pure.
int CasterBonus(const GameState& s);

}  // namespace vantor::magic
