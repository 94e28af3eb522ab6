// Numbered lists of the character's items and the choice of one of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// The carried entries with a quantity, of one type or all (type 0), in the
// player's order when one is set, else by definition.
std::vector<CGItem*> ListedItems(const GameState& s, uint16_t onlyType = 0);
// "n: name" or "n: quantity name", numbered from 1.
std::string ItemChoiceText(const GameState& s, const CGItem& item);
void PrintItemChoices(const GameState& s, GameIO& io, const std::vector<CGItem*>& items);
// The item of the typed number; none for 0, an empty line or a number out of
// the list.
CGItem* ChooseListed(GameIO& io, const std::vector<CGItem*>& items);

// A vehicle or an item of a square's stack (what GET and USE act on).
struct SquareObject {
    uint16_t kind = 0;
    uint16_t id = 0;
};
// The vehicles and items of the square, top first; none off the map.
std::vector<SquareObject> VehiclesAndItemsOn(const GameState& s, int x, int y);
// One of them: the only one directly, else from a numbered list and
// "Which? " ("None!" and none for a choice out of the list).
std::optional<SquareObject> ChooseSquareObject(const GameState& s, GameIO& io, const std::vector<SquareObject>& found);

}  // namespace vantor::inventory
