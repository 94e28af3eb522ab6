// Describing a square: what stands there, top first.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

void Look(GameState& s, GameIO& io, int x, int y);

}  // namespace vantor::movement
