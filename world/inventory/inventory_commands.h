// The inventory commands that are built: the inventory list, lighting a
// light source, readying a spell and stopping time with a negate item.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

// INVENTORY: the list, and the carried weight when weight counts; no time.
TurnResult ShowInventory(GameState& s, GameIO& io);
// IGNITE: lights a light item the character owns; the turn ends.
TurnResult Ignite(GameState& s, GameIO& io);
// MAGIC: the spell item of the number asked for (its place among the spells
// carried) becomes the readied spell, or none; the turn ends.
TurnResult Magic(GameState& s, GameIO& io);
// NEGATE: a negate item freezes the world for its duration (extra turns).
TurnResult Negate(GameState& s, GameIO& io);

}  // namespace vantor::inventory
