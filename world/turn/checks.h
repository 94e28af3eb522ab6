// The checks that can end play: winning, the character's death, the loss of
// the vehicle it travels in.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::turn {

// True when the game is won (play has ended).
bool CheckWin(GameState& s, GameIO& io);
// A creature was killed: the kill win condition and its kill script.
TurnResult CheckKillResult(GameState& s, GameIO& io, const CGCreature& killed);
void CheckPCDeath(GameState& s, GameIO& io);
void CheckPCVehicle(GameState& s, GameIO& io);

}  // namespace vantor::turn
