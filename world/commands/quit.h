// Leaving the game from play: with a save first (Q) or without (Ctrl+Q).
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::commands {

// Prints "QUIT AND SAVE" or "QUIT", saves when asked (a failed save ends
// here with kFailed), then asks "Are you sure you want to quit? ".
TurnResult QuitGame(GameState& s, GameIO& io, bool save);

}  // namespace vantor::commands
