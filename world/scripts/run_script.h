// Running the scenario's scripts by file name or identifier. A script is
// loaded where it is named, so a missing or broken one is reported there.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::scripts {

// True when the script could be loaded. A loaded script takes no action:
// there is no interpreter to run it.
bool RunScriptFile(GameState& s, const char* name);
bool RunScriptById(GameState& s, uint16_t id, int mode);

}  // namespace vantor::scripts
