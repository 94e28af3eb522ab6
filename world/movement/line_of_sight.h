// Whether the straight line between two squares of the map in play is free of
// tiles that block sight.
#pragma once

#include "world/game_state.h"

namespace vantor::movement {

// True when clear. The end squares are never looked at, so neighbours always
// see each other. Across an edge whose display wraps the line takes the short
// way round; a line that would leave the map otherwise is blocked.
bool CheckLine(const GameState& s, int x1, int y1, int x2, int y2);

}  // namespace vantor::movement
