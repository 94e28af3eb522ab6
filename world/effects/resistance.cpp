/*
 * Decides whether a power is kept off its target by one of three routes: a carried resistance
 * item, an entry of the character's resistance list, or a creature definition's resistance group.
 * The item and list routes spend what they use, either units or charges, and leave any replacement
 * item through DropReplacement. ChanceResists is the shared percentage roll used by the list and
 * creature routes.
 */
#include "world/effects/resistance.h"

#include <string>

#include "core/random.h"
#include "world/effects/power_common.h"
#include "world/effects/show_fx.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_resistances.h"

namespace vantor::effects {
namespace {

// The replacement of a used-up resisting item is left on the party's square
// (or in a vehicle's hold when the square takes nothing).
void DropReplacement(GameState& s, GameIO& io, uint16_t defId, int64_t n) {
    if (!defId || n < 1 || !s.tables.defs.Item(defId)) return;
    const int x = s.character.x, y = s.character.y;
    // The ground is tried first. When the map has no item list, the square takes no items or
    // placement fails, the item goes to PlaceOverflowItem instead.
    if (s.map.items && inventory::SquareTakesItems(s, x, y) && inventory::PlaceGroundItem(s, defId, n, x, y, true)) {
        io.RequestRedraw();
        return;
    }
    inventory::PlaceOverflowItem(s, io, defId, n);
}

bool ChanceResists(const GameState& s, GameIO& io, int chance) {
    // At 100 or more no roll is made or printed.
    if (chance >= 100) return true;
    // A chance of 30 resists on rolls 1..30, so 30 times in 100. A chance of 0 or less never
    // resists.
    const int roll = RandomInt(1, 100);
    if (s.Config().verbosity > 2) io.Printf("Resist roll (%%): %d", roll);
    return chance >= roll;
}

}  // namespace

bool ItemResists(GameState& s, GameIO& io, const CGPowerDef& power) {
    if (!power.resistItem) return false;
    const int64_t count = power.resistItemValue ? power.resistItemValue : 1;
    CGItem* entry = inventory::FindInvItem(s, power.resistItem);
    // Too few units means no resistance, and nothing is used up.
    if (!entry || entry->quantity < count) return false;
    const CGItemDef* def = s.tables.defs.Item(power.resistItem);
    const std::string itemName = def ? def->name : std::string("item");
    inventory::RemoveUnits(s, io, *entry, count);
    io.Printf("%s resisted by %s", PowerName(power), itemName.c_str());
    ShowFXAtParty(s, io, power.resistFxTile, power.resistFxValue);
    // The replacement comes in the same number as the units just used.
    DropReplacement(s, io, power.resRepItem, count);
    return true;
}

bool CheckPCResistance(GameState& s, GameIO& io, const CGPowerDef& power) {
    CGPC& pc = s.PC();
    if (!pc.resistances || !power.resistId) return false;
    CPCResList& list = *pc.resistances;
    size_t index = 0;
    while (index < list.size() && list[index].resistId != power.resistId) ++index;
    if (index == list.size()) return false;
    // A copy: its kind, item, chance and counts stay readable after RemovePCResEntry may have
    // dropped the entry from the list.
    CPCResEntry entry = list[index];
    std::string text;
    if (entry.kind == kPCResItem) {
        CGItem* item = inventory::FindInvItem(s, entry.item);
        // Item entries need at least one unit, and at least the use count when there is one.
        // Nothing is spent yet: the units go only when the roll succeeds.
        if (!item || item->quantity <= 0 || (entry.useCount && item->quantity < entry.useCount)) return false;
        const CGItemDef* def = s.tables.defs.Item(entry.item);
        text = def ? def->name : std::string("item");
    } else {
        // The pool is the entry's own or the one it shares; sharing costs the
        // points the entry names, an own pool one charge.
        const bool shared = entry.ref >= 1 && entry.ref <= list.size() && entry.ref != index + 1;
        // ref counts from 1, so ref 3 on the entry at index 0 shares list[2]. A ref of 0, one out
        // of range or one naming the entry itself uses its own points.
        CPCResEntry& pool = shared ? list[entry.ref - 1u] : list[index];
        const int cost = shared ? entry.points : 1;
        // A pool short of the cost is emptied, and the requesting entry is removed, not the
        // pool's.
        if (pool.points < cost) {
            pool.points = 0;
            inventory::RemovePCResEntry(list, index);
            return false;
        }
        pool.points = static_cast<int16_t>(pool.points - cost);
        text = "charge-based resistance";
        if (pool.points <= 0) inventory::RemovePCResEntry(list, index);
    }
    // Charge entries have already paid by now, so a failed roll still costs them. Item entries pay
    // only after a success.
    if (!ChanceResists(s, io, entry.chance)) return false;
    io.Printf("%s resisted by %s", PowerName(power), text.c_str());
    if (entry.kind == kPCResItem && entry.useCount) {
        if (CGItem* item = inventory::FindInvItem(s, entry.item)) inventory::RemoveUnits(s, io, *item, entry.useCount);
        DropReplacement(s, io, entry.replacement, entry.useCount);
    }
    return true;
}

bool CreatureResists(GameState& s, GameIO& io, const CGPowerDef& power, const CGCreatureDef& def) {
    if (!def.resistance || !power.resistId || !s.tables.resistances) return false;
    // A resistance group missing from the table resists nothing.
    const CGResistGroup* group = s.tables.resistances->Find(def.resistance);
    if (!group) return false;
    // The first matching entry decides with a single roll.
    for (const CGResistEntry& e : group->entries)
        if (e.resistId == power.resistId) return ChanceResists(s, io, e.chance);
    return false;
}

}  // namespace vantor::effects
