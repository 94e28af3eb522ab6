/*
 * Keeps the character's inventory in step with each definition's MAX, the carried weight and the
 * item resistances, and places what does not fit. GiveInvItem finds or makes an entry and hands it
 * to ApplyIncInvItem, which checks every limit before it changes anything; RemoveUnits takes units
 * off again. The carried weight is a running total in weightCarried, moved only by
 * AddCarriedWeight, and CarriedWeight rebuilds it from scratch when VerifyWeight finds it broken.
 * A ground item lives both in map.items and in the square's object stack, so PlaceGroundItem and
 * TakeGroundItem change both and then refresh the square.
 */
#include "world/inventory/inventory.h"

#include <algorithm>
#include <climits>

#include "world/inventory/containers.h"
#include "world/inventory/equipment.h"
#include "world/inventory/item_resistances.h"
#include "world/movement/square_objects.h"
#include "world/vehicles/vehicles.h"

namespace vantor::inventory {

// When the multiplier is 0, every weight step below is skipped, and the running total is then not
// kept up to date.
bool WeightTracked(const GameState& s) { return s.Config().ccWeightMult != 0; }

const CGItemDef* DefOf(const GameState& s, const CGItem& item) { return s.tables.defs.Item(item.defId); }

uint16_t ChargesOf(const GameState& s, const CGItem& item) {
    // A stored charge count of 0 means the definition's count applies; an unknown definition gives
    // 0.
    if (item.charges) return item.charges;
    const CGItemDef* def = DefOf(s, item);
    return def ? def->charges : 0;
}

CGItem* FindInvItem(const GameState& s, uint16_t defId) {
    CGItem* found = nullptr;
    if (const auto& list = s.PC().inventory) {
        // ForEach cannot stop early, so the found check keeps the first match in list order rather
        // than the last.
        list->ForEach([&](CGItem& item) {
            if (!found && item.defId == defId) found = &item;
        });
    }
    return found;
}

CGItem* GetInvItemObj(GameState& s, GameIO& io, uint16_t defId) {
    CGItem* item = FindInvItem(s, defId);
    if (!item) io.Printf("ERROR (GetInvItemObj): Could not get item: %d", defId);
    return item;
}

CGItem* CreateInvEntry(GameState& s, uint16_t defId) {
    if (!s.tables.defs.Item(defId)) return nullptr;
    CGPC& pc = s.PC();
    // The list is created on first use, with one slot for each possible item definition.
    if (!pc.inventory) pc.inventory = std::make_unique<CGItemList>(s.tables.defs.items->Capacity());
    auto item = std::make_unique<CGItem>();
    item->defId = defId;
    item->quantity = 0;
    CGItem* raw = item.get();
    // The entry starts empty, and the caller adds the units; when the list's Add refuses it, the
    // caller gets none.
    return pc.inventory->Add(std::move(item)) ? raw : nullptr;
}

// The two limits are checked separately, and the larger refusal is returned, not their sum.
// Example: MAX 10 with 8 held and n 5 refuses 3; a weight room of 2000 with weight 500 fits 4, so
// 1 is too heavy; the result is 3.
int64_t OverMaxInvItem(GameState& s, GameIO& io, const CGItem* entry, int64_t n) {
    if (!entry) {
        io.Printf("ERROR (OverMaxInvItem): Missing item object parameter");
        return n;
    }
    if (n < 1) {
        io.Printf("ERROR (OverMaxInvItem): Quantity parameter out of range (%d)", static_cast<int>(std::max<int64_t>(n, INT_MIN)));
        return std::max<int64_t>(n, 0);
    }
    const CGItemDef* def = DefOf(s, *entry);
    if (!def) return n;
    int64_t over = 0;
    // A maxQuantity of 0 or less means no limit.
    if (def->maxQuantity > 0 && entry->quantity + n > def->maxQuantity) {
        over = std::min<int64_t>(n, entry->quantity + n - def->maxQuantity);
        io.Printf("Could not get %d %s (already have %d of %d)", static_cast<int>(over), def->name.c_str(),
                  entry->quantity, def->maxQuantity);
    }
    if (WeightTracked(s) && def->weight > 0) {
        // Room is clamped at 0, so an already overloaded character fits none and every unit counts
        // as too heavy.
        const int64_t room = std::max<int64_t>(0, int64_t{s.PC().weightCapacity} - s.PC().weightCarried);
        const int64_t fits = room / def->weight;
        if (n > fits) {
            const int64_t heavy = n - fits;
            io.Printf("Could not get %d %s (too heavy)", static_cast<int>(heavy), def->name.c_str());
            over = std::max(over, heavy);
        }
    }
    return over;
}

// All refusals come before the first change, so a none result leaves the entry, the weight and the
// caller's vehicle as they were.
CGItem* ApplyIncInvItem(GameState& s, GameIO& io, CGItem* entry, int64_t n, uint16_t charges,
                        std::unique_ptr<CGVehicle>&& vehicle) {
    if (!entry) {
        io.Printf("ERROR (ApplyIncInvItem): Item object param may not be empty");
        return nullptr;
    }
    const CGItemDef* def = DefOf(s, *entry);
    if (!def || n < 1) return nullptr;
    if (def->maxQuantity > 0 && entry->quantity + n > def->maxQuantity) {
        io.Printf("Could not get %d %s (already have %d of %d)",
                  static_cast<int>(entry->quantity + n - def->maxQuantity), def->name.c_str(), entry->quantity,
                  def->maxQuantity);
        return nullptr;
    }
    // Quantity is 32-bit, and this keeps the narrowing at the addition below in range.
    if (entry->quantity + n > INT32_MAX) return nullptr;
    // Example: 3 units of weight 250 add 750 thousandths, the same value that is checked here and
    // then added at the end.
    const int64_t added = n * def->weight;
    if (WeightTracked(s) && int64_t{s.PC().weightCarried} + added > s.PC().weightCapacity) {
        io.Printf("Too heavy!");
        return nullptr;
    }
    // An entry that already holds a vehicle keeps it. Otherwise the passed vehicle is used, or a
    // new one is made, but only when its definition exists.
    if (def->type == kItemVehicle && !entry->Vehicle()) {
        if (vehicle) {
            entry->content = std::move(vehicle);
        } else {
            if (!s.tables.defs.Vehicle(def->refId)) {
                io.Printf("ERROR (Inventory): Could not create vehicle: %d", def->refId);
                return nullptr;
            }
            auto made = std::make_unique<CGVehicle>();
            made->defId = def->refId;
            entry->content = std::move(made);
        }
    }
    // The charges of the unit in use stay; an empty entry takes the new ones.
    const bool wasEmpty = entry->quantity <= 0;
    if (wasEmpty) entry->charges = charges;
    entry->quantity += static_cast<int32_t>(n);
    // Only the change from empty to holding units adds the resistance, so topping up an entry does
    // not add it again.
    if (wasEmpty) CheckAddItemPCRes(s, *entry);
    if (WeightTracked(s))
        AddCarriedWeight(s, added);
    return entry;
}

CGItem* GiveInvItem(GameState& s, GameIO& io, uint16_t defId, int64_t n) {
    const CGItemDef* def = s.tables.defs.Item(defId);
    // Every vehicle is an entry of its own.
    CGItem* entry = def && def->type == kItemVehicle ? nullptr : FindInvItem(s, defId);
    const bool created = !entry;
    if (!entry) entry = CreateInvEntry(s, defId);
    if (!entry) {
        io.Printf("ERROR (GiveInvItem): Could not create ground item");
        return nullptr;
    }
    CGItem* result = ApplyIncInvItem(s, io, entry, n);
    // Only an entry made by this call is removed after a refusal; an existing entry stays even at
    // 0 units.
    if (!result && created && s.PC().inventory) s.PC().inventory->Take(entry->id);
    return result;
}

void RemoveUnits(GameState& s, GameIO& io, CGItem& entry, int64_t n, bool keepEmpty) {
    const CGItemDef* def = DefOf(s, entry);
    // n is clamped to what is held: n 5 on 3 units takes 3, and a negative n takes none. Weight
    // falls by exactly the units taken.
    const int64_t taken = std::clamp<int64_t>(n, 0, std::max(entry.quantity, 0));
    entry.quantity -= static_cast<int32_t>(taken);
    if (WeightTracked(s) && def) AddCarriedWeight(s, -taken * def->weight);
    if (entry.quantity > 0) return;
    // The resistance goes only when no other entry of the definition holds units, which matters
    // for vehicle items. This happens even when keepEmpty leaves the entry in place.
    if (FindOtherUnits(s, entry) == 0) RemoveItemPCRes(s, entry.defId);
    if (keepEmpty) return;
    // The entry is unreadied while it is still in the list, before Take removes it.
    if (InUse(s, entry)) Unequip(s, io, entry);
    if (s.PC().inventory) s.PC().inventory->Take(entry.id);
}

int64_t FindOtherUnits(const GameState& s, const CGItem& entry) {
    int64_t units = 0;
    if (const auto& list = s.PC().inventory) {
        list->ForEach([&](const CGItem& item) {
            // Negative quantities count as 0, and the entry itself is left out by address.
            if (&item != &entry && item.defId == entry.defId) units += std::max(item.quantity, 0);
        });
    }
    return units;
}

void UseOneUnit(GameState& s, GameIO& io, CGItem& entry) {
    const CGItemDef* def = DefOf(s, entry);
    // A food entry stays at 0 units, while any other kind is removed with its last unit.
    RemoveUnits(s, io, entry, 1, def && def->type == kItemFood);
}

int64_t HeldWeight(const CGItem& item) {
    const CGInventory* contents = item.Contents();
    // A negative total counts as 0.
    return contents ? std::max(contents->totalWeight, 0) : 0;
}

void AddCarriedWeight(GameState& s, int64_t delta) {
    // The total never leaves the range from 0 to UINT32_MAX: 100 with a delta of -300 gives 0.
    s.PC().weightCarried = static_cast<uint32_t>(std::clamp<int64_t>(s.PC().weightCarried + delta, 0, UINT32_MAX));
}

int64_t CarriedWeight(const GameState& s) {
    int64_t weight = 0;
    if (const auto& list = s.PC().inventory) {
        list->ForEach([&](const CGItem& item) {
            // Each entry counts quantity times weight, plus whatever its contents weigh.
            if (const CGItemDef* def = DefOf(s, item)) weight += int64_t{std::max(item.quantity, 0)} * def->weight;
            weight += HeldWeight(item);
        });
    }
    return weight;
}

void VerifyWeight(GameState& s, GameIO& io) {
    CGPC& pc = s.PC();
    // A stored value of 2^31 or more reads as negative here, and the total is then rebuilt from
    // the entries.
    if (static_cast<int32_t>(pc.weightCarried) < 0) {
        io.Printf("ERROR (VerifyWeight): Inventory weight has attempted to drop to %d; recalculating",
                  static_cast<int32_t>(pc.weightCarried));
        pc.weightCarried = static_cast<uint32_t>(std::clamp<int64_t>(CarriedWeight(s), 0, UINT32_MAX));
    }
    // An overloaded character stays overloaded: setting the weight to 0 would
    // let it take a second full load.
    if (pc.weightCarried > pc.weightCapacity)
        io.Printf("ERROR (VerifyWeight): Inventory weight %d greater than maximum of %d", pc.weightCarried,
                  pc.weightCapacity);
}

bool InUse(const GameState& s, const CGItem& entry) {
    const CGPC& pc = s.PC();
    // The id 0 test keeps an empty slot from matching an entry whose id is 0.
    return entry.id != 0 && (pc.weapon == entry.id || pc.shield == entry.id || pc.ammo == entry.id ||
                             pc.armour == entry.id);
}

CGItem* PlaceGroundItem(GameState& s, uint16_t defId, int64_t n, int x, int y, bool dropped, uint16_t charges) {
    // The square's object stack must exist, and n must fit the 32-bit quantity. The map's item
    // list is made on first use with 16 slots.
    if (!s.map.objects || n < 1 || n > INT32_MAX) return nullptr;
    if (!s.map.items) s.map.items = std::make_unique<CGItemList>(16);
    auto item = std::make_unique<CGItem>();
    item->defId = defId;
    item->quantity = static_cast<int32_t>(n);
    item->charges = charges;
    item->x = static_cast<int16_t>(x);
    item->y = static_cast<int16_t>(y);
    // kItemSecCheck is set only on items the player dropped.
    if (dropped) item->itemFlags |= kItemSecCheck;
    CGItem* raw = item.get();
    const uint16_t id = s.map.items->Add(std::move(item));
    if (!id) return nullptr;
    // When the square's stack refuses the item, it is taken back out of the list, so list and
    // stacks stay matched.
    if (!s.map.objects->PushNew(x, y, kKindItem, id)) {
        s.map.items->Take(id);
        return nullptr;
    }
    movement::RefreshLayerSquare(s, x, y);
    return raw;
}

std::unique_ptr<CGItem> TakeGroundItem(GameState& s, uint16_t id) {
    CGItem* item = s.map.items ? s.map.items->Get(id) : nullptr;
    if (!item) return nullptr;
    // The coordinates are copied before Take, so the refresh below does not need the item.
    const int x = item->x, y = item->y;
    if (s.map.objects) s.map.objects->RemoveObject(x, y, kKindItem, id, true);
    auto taken = s.map.items->Take(id);
    movement::RefreshLayerSquare(s, x, y);
    return taken;
}

bool SquareTakesItems(const GameState& s, int x, int y) {
    if (!s.map.objects || !s.map.tiles) return false;
    // Walks the stack from its top through the next links: the square takes items only when every
    // element is an item. An empty stack takes them; a missing element ends the walk.
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        if (e->kind != kKindItem) return false;
        pos = e->next;
    }
    return true;
}

// Example: 10 units with room for 6 in cargo put 6 in the cargo and 4 on the ground. Units lost on
// a square that takes no items still count as success; false means an error.
bool PlaceOverflowItem(GameState& s, GameIO& io, uint16_t defId, int64_t n) {
    const CGItemDef* def = s.tables.defs.Item(defId);
    if (!def || n < 1) {
        io.Printf("ERROR (PlaceOverflowItem): Missing param(s)");
        return false;
    }
    CGVehicle* vehicle = s.PC().vehicle.get();
    // The character's own vehicle is used first, and a vehicle on the character's square is used
    // only when the first has no cargo capacity.
    if (!vehicle || !CargoCapacity(s, *vehicle)) vehicle = movement::VehicleOnSquare(s, s.character.x, s.character.y);
    if (vehicle && CargoCapacity(s, *vehicle)) {
        // The cargo inventory is made the first time something goes into it.
        if (!vehicle->cargo) vehicle->cargo = std::make_unique<CGInventory>();
        const int64_t fits = std::min(n, ContainerRoomFor(s, *vehicle->cargo, CargoCapacity(s, *vehicle), *def));
        if (fits > 0) {
            if (!AddToContainer(s, *vehicle->cargo, defId, fits, 0)) {
                io.Printf("ERROR (PlaceOverflowItem): Could not create container item");
                return false;
            }
            io.Printf("%d %s placed in cargo", static_cast<int>(fits), def->name.c_str());
            n -= fits;
        }
    }
    if (n < 1) return true;
    if (!SquareTakesItems(s, s.character.x, s.character.y)) {
        io.Printf("%d %s have been lost", static_cast<int>(n), def->name.c_str());
        return true;
    }
    if (!PlaceGroundItem(s, defId, n, s.character.x, s.character.y, false)) {
        io.Printf("ERROR (PlaceOverflowItem): Could not create ground item %s", def->name.c_str());
        return false;
    }
    io.Printf("%d %s placed on the ground", static_cast<int>(n), def->name.c_str());
    // A redraw is asked for only after a ground placement, since that is the case that changes the
    // map.
    io.RequestRedraw();
    return true;
}

}  // namespace vantor::inventory
