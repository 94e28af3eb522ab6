#include "world/inventory/carried.h"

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

CGItem* FirstFoodItem(const GameState& s) {
    CGItem* found = nullptr;
    if (const auto& inventory = s.PC().inventory) {
        inventory->ForEach([&](CGItem& item) {
            const CGItemDef* def = s.tables.defs.Item(item.defId);
            if (!found && def && def->type == kItemFood && item.quantity > 0) found = &item;
        });
    }
    return found;
}

}  // namespace vantor::inventory
