// The order of the object stacks of a map, kept beside the save so that a
// reload shows the same object on top of each square.
#pragma once

#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::maps {

// Writes "<dir>\qmstack<map>.dat"; a map without stacks keeps no file.
bool SaveQMapStackOrder(const GameState& s, GameIO& io, const std::string& dir);
// Puts the stacks of the file back in order; a missing file is no error.
bool LoadQMapStackOrder(GameIO& io, const std::string& dir, CurrentMap& map);

}  // namespace vantor::maps
