// The objects standing on one square of the map in play, and keeping the
// square's picture in the object layer in step with its stack.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::movement {

// The first switched-on location of the square's stack (top first); none.
CGLocation* LocationOnSquare(GameState& s, int x, int y);
// The top creature of the square that is switched on; none.
CGCreature* CreatureOnSquare(GameState& s, int x, int y);
// An item of the square is counter-like (its definition's effect is of the
// COUNTER kind): one talks across it.
bool CounterOnSquare(GameState& s, int x, int y);
// The top object when it is a vehicle; none otherwise.
CGVehicle* VehicleOnSquare(GameState& s, int x, int y);
// The layer shows the tile of the square's top object again (0 for none, or
// when its tile shows nothing).
void RefreshLayerSquare(GameState& s, int x, int y);

}  // namespace vantor::movement
