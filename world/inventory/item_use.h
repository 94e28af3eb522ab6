// Using one item, carried or lying on a square, by its item type.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

// carried: the item is an inventory entry (else it lies on the map).
TurnResult UseItem(GameState& s, GameIO& io, CGItem& item, bool carried);
// The cargo of a vehicle (the character's, or one standing on the map).
TurnResult ManageCargo(GameState& s, GameIO& io, CGVehicle& vehicle);
// A bag's contents menu, carried or on the map.
TurnResult OpenItemContainer(GameState& s, GameIO& io, CGItem& item, bool carried);
// A SCRIPT item's use script.
TurnResult UseScriptItem(GameState& s, GameIO& io, CGItem& item, bool carried);
// Sets down a craft carried in the inventory or the cargo and boards it.
TurnResult BoardSecondaryCraftCommand(GameState& s, GameIO& io);

}  // namespace vantor::inventory
