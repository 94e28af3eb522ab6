// The character's carried goods as the turn counts them.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// The quantity carried of every item of the type.
int32_t CountItemsOfType(const GameState& s, uint16_t itemType);
// Takes n units of the type from the entries in list order; the caller has
// counted that there are enough. Returns what was taken.
int64_t TakeItemsOfType(GameState& s, GameIO& io, uint16_t itemType, int64_t n);
// The first food item with a quantity, or none.
CGItem* FirstFoodItem(const GameState& s);

}  // namespace vantor::inventory
