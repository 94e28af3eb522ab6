// VIEW: a view item (a map, a crystal) shows the view map.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

// Uses one charge of a view item: an item with charges loses one, and the
// unit whose last charge goes is used up (the next unit starts full); an item
// without charges is never used up.
void UseViewCharge(GameState& s, GameIO& io, CGItem& item);

// VIEW: chooses a view item strong enough for the map's NOVM, uses a charge
// and shows the view map; leaving it ends the turn unless moving freely.
TurnResult ViewCommand(GameState& s, GameIO& io);

}  // namespace vantor::inventory
