/*
 * Prepares a character record for play against the scenario's item definitions. The inventory is
 * grown to the definition list's capacity and cleared of entries that have no definition, and
 * carried weight is summed from those definitions. The other functions repair base combat values
 * and hit points in place and pick the name that messages use.
 */
#include "world/character/pc_setup.h"

#include <vector>

#include "world/game_io.h"

namespace vantor {

// Zero when the scenario has no item list at all.
int ItemDefCount(const ObjectDefs& defs) { return defs.items ? static_cast<int>(defs.items->Capacity()) : 0; }

bool InitInventory(GameIO& io, CGPC& pc, const ObjectDefs& defs) {
    if (!defs.items || defs.items->Capacity() == 0) return false;
    const size_t capacity = defs.items->Capacity();
    // The list only grows: an inventory that is already at least as large is kept as it is.
    if (!pc.inventory || pc.inventory->Capacity() < capacity) {
        // Entries keep their instance identifiers in the larger list.
        auto grown = std::make_unique<CGItemList>(capacity);
        if (pc.inventory) {
            for (size_t id = 1; id <= pc.inventory->Capacity(); ++id) {
                if (auto item = pc.inventory->Take(static_cast<uint16_t>(id))) grown->Store(std::move(item));
            }
        }
        pc.inventory = std::move(grown);
    }
    // Unknown entries are collected first and removed after ForEach finishes, so the list is not
    // changed while it is being walked.
    std::vector<uint16_t> unknown;
    pc.inventory->ForEach([&](const CGItem& item) {
        if (!defs.Item(item.defId)) unknown.push_back(item.id);
    });
    for (const uint16_t id : unknown) {
        const auto item = pc.inventory->Take(id);
        io.Printf("ERROR (InitInventory): Item definition %d undefined; removing item %d", item->defId, id);
    }
    return true;
}

int64_t InventoryWeight(const CGPC& pc, const ObjectDefs& defs) {
    int64_t weight = 0;
    if (pc.inventory) {
        pc.inventory->ForEach([&](const CGItem& item) {
            // An entry whose definition is missing adds nothing to the weight.
            if (const CGItemDef* def = defs.Item(item.defId)) weight += int64_t{item.quantity} * def->weight;
        });
    }
    return weight;
}

void ClampCombatValues(CGPC& pc) {
    // The record keeps base AC and AB unsigned; a negative sum shows as a
    // huge value, which is what "below 0" means here.
    if (static_cast<int16_t>(pc.baseAc) < 0) pc.baseAc = 0;
    if (static_cast<int16_t>(pc.baseAb) < 0) pc.baseAb = 0;
    if (pc.baseDdb < 0) {
        // Example: 3 dice with bonus -5 gives -3, so the lowest roll is 3 - 3 = 0. Without sides
        // there is no roll, and the bonus becomes 0.
        if (static_cast<int16_t>(pc.baseSides) <= 0)
            pc.baseDdb = 0;
        else if (static_cast<int16_t>(pc.baseDice) + pc.baseDdb < 0)
            pc.baseDdb = static_cast<int16_t>(-static_cast<int16_t>(pc.baseDice));
    }
}

bool GiveDefaultHitPoints(CGPC& pc) {
    if (!pc.creature || !pc.creatureDef || pc.creatureDef->hp != 0) return false;
    pc.creatureDef->hp = kDefaultHitPoints;
    pc.creature->hp = kDefaultHitPoints;
    return true;
}

std::string PCName(const CGPC& pc) {
    if (pc.creatureDef && !pc.creatureDef->name.empty()) return pc.creatureDef->name;
    return "You";
}

}  // namespace vantor
