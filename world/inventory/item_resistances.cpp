/*
 * Keeps the character's resistance list matched to the items carried. Entries are added once per
 * definition and removed by definition. Removing an entry renumbers the 1-based ref links of the
 * others.
 */
#include "world/inventory/item_resistances.h"

#include <algorithm>

#include "world/inventory/inventory.h"

namespace vantor::inventory {

void CheckAddItemPCRes(GameState& s, const CGItem& entry) {
    const CGItemDef* def = DefOf(s, entry);
    if (!def || !def->resist) return;
    CGPC& pc = s.PC();
    // The list is made on first use; an existing entry for the definition stops a second one.
    if (!pc.resistances) pc.resistances.emplace();
    for (const CPCResEntry& e : *pc.resistances)
        if (e.kind == kPCResItem && e.item == def->id) return;
    CPCResEntry e;
    e.kind = kPCResItem;
    e.resistId = def->resist->resistGroup;
    e.chance = def->resist->chance;
    e.item = def->id;
    e.replacement = def->resist->repItem;
    // The charges are clamped to the 16-bit field.
    e.charges = static_cast<int16_t>(std::min<int>(ChargesOf(s, entry), INT16_MAX));
    pc.resistances->push_back(e);
}

void RemoveItemPCRes(GameState& s, uint16_t defId) {
    CGPC& pc = s.PC();
    if (!pc.resistances) return;
    CPCResList& list = *pc.resistances;
    // Walking backwards keeps the indices not yet visited valid after each erase.
    for (size_t i = list.size(); i-- > 0;) {
        if (list[i].kind == kPCResItem && list[i].item == defId) RemovePCResEntry(list, i);
    }
}

void RemovePCResEntry(CPCResList& list, size_t index) {
    // Refs are 1-based positions. Removing index 2 removes position 3: a ref of 3 becomes 0, and a
    // ref of 5 becomes 4.
    const auto removed = static_cast<uint16_t>(index + 1);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    for (CPCResEntry& e : list) {
        if (e.ref == removed)
            e.ref = 0;
        else if (e.ref > removed)
            --e.ref;
    }
}

}  // namespace vantor::inventory
