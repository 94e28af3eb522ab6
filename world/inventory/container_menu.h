// The menu of an open container (a bag carried or lying about, or a
// vehicle's cargo): list, put in, take out, combine, split, reorder and
// destroy its items.
#pragma once

#include <cstdint>
#include <optional>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// The menu until RETURN. capacity as CargoCapacity gives it (a weight when
// weight counts, else units).
void UseContainer(GameState& s, GameIO& io, CGInventory& container, int64_t capacity);
// An ICONTAINER item's contents, made empty when it has none yet.
void UseItemContainer(GameState& s, GameIO& io, CGItem& item);
// The vehicle's cargo; refused without a vehicle that carries cargo.
void UseVehicleContainer(GameState& s, GameIO& io, CGVehicle* vehicle);
// The cargo the character reaches: its own vehicle's, else that of a vehicle
// on its square; none when neither carries cargo.
CGVehicle* GetVehicleContainer(GameState& s);
// Adds n units to the vehicle's cargo when they fit.
bool GiveCargo(GameState& s, GameIO& io, CGVehicle& vehicle, uint16_t defId, int64_t n, uint16_t charges = 0);

// The menu's steps, each asking what it needs. True when something changed.
bool PutInContainer(GameState& s, GameIO& io, CGInventory& container, int64_t capacity);
bool TakeFromContainer(GameState& s, GameIO& io, CGInventory& container);
bool CombineContainerItem(GameState& s, GameIO& io, CGInventory& container);
bool SplitContainerItem(GameState& s, GameIO& io, CGInventory& container);
bool ReorderContainerItem(GameState& s, GameIO& io, CGInventory& container);
bool DestroyContainerItem(GameState& s, GameIO& io, CGInventory& container);

// Asks how many of the owned units to move: 1..owned (more counts as all);
// 0, a negative number or no answer cancels with "None!".
std::optional<int64_t> AskMoveAmount(GameIO& io, int64_t owned);

}  // namespace vantor::inventory
