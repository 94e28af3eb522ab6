// The price modifier of the active character and the prices it gives: what
// stores charge and pay, and what scripts quote.
#pragma once

#include <cstdint>
#include <optional>

#include "world/game_state.h"

namespace vantor::economy {

// 1 - x * 0.005 with x = (INT + CHA) / 2 + PCATTRIBMOD, x scaled by p / 100
// when p is not 0; single precision, as stores use it. A value of 0 or less
// means no price can be made.
double PriceModifier(const GameState& s, uint8_t p);

// cost x modifier (buying) or cost / modifier (selling), rounded half up; a
// cost that is not 0 never comes to less than 1. None when the modifier is
// 0 or less.
std::optional<int64_t> BuyPrice(int64_t cost, double modifier);
std::optional<int64_t> SellPrice(int64_t cost, double modifier);

}  // namespace vantor::economy
