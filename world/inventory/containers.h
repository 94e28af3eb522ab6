// Containers of items: the contents of a bag (ICONTAINER) and a vehicle's
// cargo. A container's capacity is a weight (in the units the inventory shows)
// when weight counts, and a number of units otherwise.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::inventory {

// The vehicle's cargo capacity (0: it carries none).
int64_t CargoCapacity(const GameState& s, const CGVehicle& vehicle);
// The units the container holds in all.
int64_t ContainerUnits(const CGInventory& container);
// The weight of the contents, recomputed (thousandths).
int64_t ContainerWeight(const GameState& s, const CGInventory& container);
// How many units of the definition still fit.
int64_t ContainerRoomFor(const GameState& s, const CGInventory& container, int64_t capacity, const CGItemDef& def);
// Adds n units, to the entry of the same definition when there is one
// (vehicles always get their own); the entry, none on failure.
CGItem* AddToContainer(const GameState& s, CGInventory& container, uint16_t defId, int64_t n, uint16_t charges);
// Puts a whole item into the container as an entry of its own.
CGItem* StoreInContainer(const GameState& s, CGInventory& container, std::unique_ptr<CGItem> item);
// Takes n units of the entry (all: the entry itself leaves the container).
std::unique_ptr<CGItem> TakeFromContainerEntry(const GameState& s, CGInventory& container, uint16_t id, int64_t n);
CGItem* FindInContainer(const CGInventory& container, uint16_t id);

}  // namespace vantor::inventory
