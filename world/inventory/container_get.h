// GET on containers: a chest opened for its treasure, a bag entered.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

// A CONTAINER item on the party's square: its locks and traps, then its
// treasure; the chest is gone once opened.
TurnResult OpenContainerItem(GameState& s, GameIO& io, CGItem& item);
// An ICONTAINER item on the party's square: its contents menu.
TurnResult OpenItemContainerOnMap(GameState& s, GameIO& io, CGItem& item);

}  // namespace vantor::inventory
