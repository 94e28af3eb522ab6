// USE (by inventory, by vehicle, or on a square) and UNLOCK.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

enum class UseMode : int { kAsk = 0, kInventory = 1, kVehicle = 2 };

TurnResult UseCommand(GameState& s, GameIO& io, UseMode mode);
TurnResult UnlockCommand(GameState& s, GameIO& io);

}  // namespace vantor::inventory
