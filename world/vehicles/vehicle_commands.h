// The player commands of vehicles: BOARD, X-IT and LAUNCH.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::vehicles {

TurnResult BoardCommand(GameState& s, GameIO& io);
TurnResult XItCommand(GameState& s, GameIO& io);
TurnResult LaunchCommand(GameState& s, GameIO& io);

}  // namespace vantor::vehicles
