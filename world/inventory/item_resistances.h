// Charge-based resistances that carried items give the character: an item
// with resistance data adds its entry when the first unit arrives and takes
// it away when the last one goes. What the entries resist is the effects'
// business; the inventory only keeps the list in step with what is carried.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::inventory {

// The entry now holds units: its definition's resistance joins the list
// (once per definition).
void CheckAddItemPCRes(GameState& s, const CGItem& entry);
// No unit of the definition is left: its resistance entries go, and entries
// that shared their pools keep pointing at the right places.
void RemoveItemPCRes(GameState& s, uint16_t defId);
// Takes the entry at index (0-based) out of the list; entries that shared
// its pool forget it, and references to later positions move up with them.
void RemovePCResEntry(CPCResList& list, size_t index);

}  // namespace vantor::inventory
