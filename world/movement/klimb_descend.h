// Going up or down: ladders, stairs and ropes, through a location on the
// square or the map's up and down exits.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::movement {

constexpr int kKlimb = 0;
constexpr int kDescend = 1;

TurnResult KlimbDescend(GameState& s, GameIO& io, int mode);

}  // namespace vantor::movement
