// Finding a free square near a blocked arrival square, and what happens to
// objects that something is moved onto by force.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

// Types 1..8 try the eight neighbours in the type's order and move (x, y) to
// the first on the map that is not blocked for the character; when none is
// free the position stays. Type 0 does nothing. False for an invalid type.
bool CollisionShift(GameState& s, GameIO& io, int& x, int& y, int type);
// The type turned with the border crossed (0 north .. 3 west); borders 4 and
// 5 (up, down) do nothing.
bool BorderCollisionShift(GameState& s, GameIO& io, int& x, int& y, int type, int border);
// A vehicle standing on the square is destroyed.
bool QMapCollisionMoveEffect(GameState& s, GameIO& io, int x, int y);

}  // namespace vantor::movement
