/*
 * Keeps a container's list of item entries and its cached total weight in step. Every add or take
 * goes through AddWeight, which moves totalWeight by the change in thousandths. If that running
 * figure would go below zero, AddWeight recounts the contents with ContainerWeight instead.
 * AddToContainer merges units into an entry of the same definition, StoreInContainer moves a whole
 * item in, and TakeFromContainerEntry hands back either the entry itself or a split-off part. New
 * entries get their ids from NextId.
 */
#include "world/inventory/containers.h"

#include <algorithm>
#include <climits>

#include "world/inventory/inventory.h"

namespace vantor::inventory {
namespace {

// Ids are one past the highest in use, so an empty container starts at 1 and gaps left by taken
// entries are not refilled.
uint16_t NextId(const CGInventory& c) {
    uint16_t top = 0;
    for (const auto& item : c.items) top = std::max(top, item->id);
    return static_cast<uint16_t>(top + 1);
}

void AddWeight(const GameState& s, CGInventory& c, int64_t delta) {
    const int64_t w = int64_t{c.totalWeight} + delta;
    // A negative running total means the cache has drifted, so the contents are recounted instead;
    // the result is kept within 0 to INT32_MAX.
    c.totalWeight = static_cast<int32_t>(std::clamp<int64_t>(w < 0 ? ContainerWeight(s, c) : w, 0, INT32_MAX));
}

}  // namespace

int64_t CargoCapacity(const GameState& s, const CGVehicle& vehicle) {
    const CGVehicleDef* def = s.tables.defs.Vehicle(vehicle.defId);
    return def ? std::max<int64_t>(def->cargoCapacity, 0) : 0;
}

int64_t ContainerUnits(const CGInventory& container) {
    int64_t units = 0;
    // Negative quantities count as zero here and in ContainerWeight.
    for (const auto& item : container.items) units += std::max(item->quantity, 0);
    return units;
}

int64_t ContainerWeight(const GameState& s, const CGInventory& container) {
    int64_t w = 0;
    for (const auto& item : container.items)
        if (const CGItemDef* def = DefOf(s, *item)) w += int64_t{std::max(item->quantity, 0)} * def->weight;
    return w;
}

int64_t ContainerRoomFor(const GameState& s, const CGInventory& container, int64_t capacity, const CGItemDef& def) {
    if (WeightTracked(s)) {
        if (def.weight <= 0) return INT32_MAX;
        // With weight tracked, the capacity is in whole units and totalWeight is in thousandths:
        // capacity 10, totalWeight 4500 and weight 500 give (10000 - 4500) / 500 = 11. Weightless
        // items always fit.
        return std::max<int64_t>(0, capacity * 1000 - container.totalWeight) / def.weight;
    }
    return std::max<int64_t>(0, capacity - ContainerUnits(container));
}

CGItem* AddToContainer(const GameState& s, CGInventory& container, uint16_t defId, int64_t n, uint16_t charges) {
    const CGItemDef* def = s.tables.defs.Item(defId);
    if (!def || n < 1) return nullptr;
    CGItem* entry = nullptr;
    // Only a vehicle skips merging. With several matching entries the last one is used, and it
    // keeps its own charges rather than taking the new ones.
    if (def->type != kItemVehicle) {
        for (const auto& item : container.items)
            if (item->defId == defId) entry = item.get();
    }
    // A merge that would take the entry past INT32_MAX units is refused outright, leaving the
    // container unchanged.
    if (entry && entry->quantity + n > INT32_MAX) return nullptr;
    if (!entry) {
        auto item = std::make_unique<CGItem>();
        item->defId = defId;
        item->quantity = 0;
        item->charges = charges;
        item->id = NextId(container);
        entry = item.get();
        container.items.push_back(std::move(item));
    }
    entry->quantity += static_cast<int32_t>(n);
    AddWeight(s, container, n * def->weight);
    return entry;
}

CGItem* StoreInContainer(const GameState& s, CGInventory& container, std::unique_ptr<CGItem> item) {
    if (!item) return nullptr;
    const CGItemDef* def = DefOf(s, *item);
    item->id = NextId(container);
    item->x = item->y = -1;
    CGItem* raw = item.get();
    container.items.push_back(std::move(item));
    if (def) AddWeight(s, container, int64_t{raw->quantity} * def->weight);
    return raw;
}

CGItem* FindInContainer(const CGInventory& container, uint16_t id) {
    for (const auto& item : container.items)
        if (item->id == id) return item.get();
    return nullptr;
}

std::unique_ptr<CGItem> TakeFromContainerEntry(const GameState& s, CGInventory& container, uint16_t id, int64_t n) {
    auto it = std::find_if(container.items.begin(), container.items.end(),
                           [&](const auto& item) { return item->id == id; });
    if (it == container.items.end() || n < 1) return nullptr;
    CGItem& entry = **it;
    const CGItemDef* def = DefOf(s, entry);
    const int64_t weight = def ? def->weight : 0;
    // Taking at least the whole quantity hands back the entry itself, with its id and content. A
    // smaller take splits off a new item whose id is left at its default; StoreInContainer assigns
    // one when it is stored.
    if (n >= entry.quantity) {
        std::unique_ptr<CGItem> whole = std::move(*it);
        container.items.erase(it);
        AddWeight(s, container, -int64_t{whole->quantity} * weight);
        return whole;
    }
    auto part = std::make_unique<CGItem>();
    part->defId = entry.defId;
    part->quantity = static_cast<int32_t>(n);
    part->charges = entry.charges;
    entry.quantity -= static_cast<int32_t>(n);
    AddWeight(s, container, -n * weight);
    return part;
}

}  // namespace vantor::inventory
