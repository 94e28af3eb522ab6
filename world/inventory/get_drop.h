// GET and DROP: items between the party's square and the inventory.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

TurnResult GetCommand(GameState& s, GameIO& io);
TurnResult DropCommand(GameState& s, GameIO& io);
// The area security text of a map's SECURITY value.
const char* AreaSecurityText(uint8_t security);

}  // namespace vantor::inventory
