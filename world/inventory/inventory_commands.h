// The inventory commands that are built: the inventory list and lighting a
// light source.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

// INVENTORY: the list, and the carried weight when weight counts; no time.
TurnResult ShowInventory(GameState& s, GameIO& io);
// IGNITE: lights a light item the character owns; the turn ends.
TurnResult Ignite(GameState& s, GameIO& io);

}  // namespace vantor::inventory
