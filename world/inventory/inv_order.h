// The order the inventory is listed in: the player's own order of item
// definitions (kept in save.dat), checked against the definitions when a game
// is loaded, rearranged by the player, and the options menu's choices for it.
#pragma once

#include <memory>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// The carried entries with units, in the player's order when one is set,
// else by definition.
std::vector<CGItem*> OrderedInventory(const GameState& s);
// Every defined item in definition order, in a list with a position for
// each definition.
std::unique_ptr<CWordList> CreateInvOrderList(const ObjectDefs& defs);
// Removes identifiers out of range, undefined or repeated and puts every
// definition that is missing into a free position. False when the list
// cannot be checked or has no room for a definition.
bool CheckInvOrderList(GameIO& io, CWordList* order, const ObjectDefs& defs);
// The check of the running game's list, when it has one.
void CheckInvOrderList(GameState& s, GameIO& io);
// Lets the player move items in the list order, one at a time.
void ReorderInventory(GameState& s, GameIO& io);
// The options menu's inventory choices: reorder, drop the custom order, or
// start from the scenario's default order.
void InventoryOptions(GameState& s, GameIO& io);

}  // namespace vantor::inventory
