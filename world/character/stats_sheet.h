// The character sheet (STATS) and the detailed list (STATSLIST); no time
// passes.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::character {

TurnResult StatsCommand(GameState& s, GameIO& io);
TurnResult StatsListCommand(GameState& s, GameIO& io);

}  // namespace vantor::character
