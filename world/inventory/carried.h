// The character's carried goods as the turn counts them.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::inventory {

// The quantity carried of every item of the type.
int32_t CountItemsOfType(const GameState& s, uint16_t itemType);
// The first food item with a quantity, or none.
CGItem* FirstFoodItem(const GameState& s);

}  // namespace vantor::inventory
