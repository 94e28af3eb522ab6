// The commands that take no game time: Quick Help and the reply to a key
// that names no command.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::commands {

// Quick Help: the keys of play, one line each.
TurnResult Help(GameIO& io);
TurnResult IllegalCommand(const GameState& s, GameIO& io);

}  // namespace vantor::commands
