// The character's inventory: entries of item definitions with a quantity,
// charges and weight, added to and taken from under the MAX and weight
// limits, and what does not fit put in cargo or on the ground.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// Weight counts when the scenario gives a weight multiplier.
bool WeightTracked(const GameState& s);
const CGItemDef* DefOf(const GameState& s, const CGItem& item);
// The item's charges: its own, or the definition's when it keeps none.
uint16_t ChargesOf(const GameState& s, const CGItem& item);

// The entry of the definition (for a vehicle item, the first one); none
// without a message.
CGItem* FindInvItem(const GameState& s, uint16_t defId);
// The same, reporting "Could not get item" when the character has none.
CGItem* GetInvItemObj(GameState& s, GameIO& io, uint16_t defId);
// A new entry of quantity 0 in a free slot; none when the definition is
// unknown or the list is full.
CGItem* CreateInvEntry(GameState& s, uint16_t defId);

// How many of n the entry cannot take: over its MAX, or too heavy. n below 1
// is an error (reported, and all of it is refused).
int64_t OverMaxInvItem(GameState& s, GameIO& io, const CGItem* entry, int64_t n);
// Adds n units (and, for a vehicle item, the vehicle it stands for, or a new
// one); none when MAX or the weight refuses them, with the message. The
// vehicle is taken only on success: a refused one stays with the caller.
CGItem* ApplyIncInvItem(GameState& s, GameIO& io, CGItem* entry, int64_t n, uint16_t charges = 0,
                        std::unique_ptr<CGVehicle>&& vehicle = nullptr);
// The entry of the definition, made when needed, with n units added.
CGItem* GiveInvItem(GameState& s, GameIO& io, uint16_t defId, int64_t n);

// Takes n units off the entry (at most what it holds); an entry left with
// none is removed, and unreadied when it was in use. keepEmpty leaves the
// entry at 0 (food eaten keeps its place).
void RemoveUnits(GameState& s, GameIO& io, CGItem& entry, int64_t n, bool keepEmpty = false);
void UseOneUnit(GameState& s, GameIO& io, CGItem& entry);
// Units of the entry's definition carried in other entries (vehicles).
int64_t FindOtherUnits(const GameState& s, const CGItem& entry);

// What a bag holds weighs (thousandths); 0 for anything else.
int64_t HeldWeight(const CGItem& item);
// Changes the carried weight by delta (thousandths), never below 0.
void AddCarriedWeight(GameState& s, int64_t delta);
// The carried weight recomputed from the entries and what carried bags hold.
int64_t CarriedWeight(const GameState& s);
// Repairs a carried weight that went below 0 or above the maximum.
void VerifyWeight(GameState& s, GameIO& io);

// Readied or worn: the weapon, shield, ammunition or armour.
bool InUse(const GameState& s, const CGItem& entry);

// A new item of n units on the map square (marked as dropped by the player
// when dropped is set); none when the map holds no more items.
CGItem* PlaceGroundItem(GameState& s, uint16_t defId, int64_t n, int x, int y, bool dropped,
                        uint16_t charges = 0);
// Takes an item off the map square and out of the map's list.
std::unique_ptr<CGItem> TakeGroundItem(GameState& s, uint16_t id);
// Whether items may lie on the square: no location, creature or vehicle
// there.
bool SquareTakesItems(const GameState& s, int x, int y);
// What the inventory could not take: into the cargo of the character's
// vehicle or of a vehicle on the square as far as it fits, the rest onto the
// square, or lost where the square takes no items.
bool PlaceOverflowItem(GameState& s, GameIO& io, uint16_t defId, int64_t n);

}  // namespace vantor::inventory
