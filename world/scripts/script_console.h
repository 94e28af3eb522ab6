// The script console: single script commands typed by an author and run on
// the base engine, each reported with its result state and its jump.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::scripts {

// Runs until an empty line. Always succeeds: each command reports its own
// errors and the console goes on.
bool ScriptConsole(GameState& s, GameIO& io);

}  // namespace vantor::scripts
