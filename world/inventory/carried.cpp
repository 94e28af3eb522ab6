/*
 * Walks the character's inventory to count, take or find items by their definition's type. Each of
 * the three skips entries that have no definition or a quantity of zero or less.
 */
#include "world/inventory/carried.h"

#include <algorithm>
#include <vector>

#include "world/inventory/inventory.h"

namespace vantor::inventory {

int32_t CountItemsOfType(const GameState& s, uint16_t itemType) {
    int32_t count = 0;
    if (const auto& inventory = s.PC().inventory) {
        inventory->ForEach([&](const CGItem& item) {
            const CGItemDef* def = s.tables.defs.Item(item.defId);
            if (def && def->type == itemType && item.quantity > 0) count += item.quantity;
        });
    }
    return count;
}

// Takes from each matching entry in turn. With n of 5 and entries holding 3 and 4, it takes 3 and
// then 2, and returns 5. When fewer units are carried than asked for, it returns that smaller
// total.
int64_t TakeItemsOfType(GameState& s, GameIO& io, uint16_t itemType, int64_t n) {
    std::vector<CGItem*> entries;
    if (const auto& inventory = s.PC().inventory) {
        inventory->ForEach([&](CGItem& item) {
            const CGItemDef* def = s.tables.defs.Item(item.defId);
            if (def && def->type == itemType && item.quantity > 0) entries.push_back(&item);
        });
    }
    // Removing units may free an entry: collect first, then take.
    int64_t taken = 0;
    for (CGItem* item : entries) {
        if (taken >= n) break;
        // Takes no more than the entry holds and no more than is still wanted.
        const int64_t part = std::min<int64_t>(item->quantity, n - taken);
        RemoveUnits(s, io, *item, part);
        taken += part;
    }
    return taken;
}

CGItem* FirstFoodItem(const GameState& s) {
    CGItem* found = nullptr;
    if (const auto& inventory = s.PC().inventory) {
        inventory->ForEach([&](CGItem& item) {
            const CGItemDef* def = s.tables.defs.Item(item.defId);
            // The !found test keeps the first match, although ForEach goes on to visit the
            // remaining entries.
            if (!found && def && def->type == kItemFood && item.quantity > 0) found = &item;
        });
    }
    return found;
}

}  // namespace vantor::inventory
