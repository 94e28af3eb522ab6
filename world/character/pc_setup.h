// Setting a character up for play: its inventory bound to the item
// definitions and its base combat values kept in bounds.
#pragma once

#include <cstdint>
#include <string>

#include "persist/pc_record.h"
#include "scenario/object_defs.h"
#include "world/game_io.h"

namespace vantor {

// How many item definitions the scenario has: the size of every inventory.
int ItemDefCount(const ObjectDefs& defs);

// Makes sure the character has an inventory with a slot for every item
// definition and that every entry names an existing definition; entries of
// unknown definitions are dropped with a message. False when the scenario
// has no item definitions to bind to.
bool InitInventory(GameIO& io, CGPC& pc, const ObjectDefs& defs);

// The weight the character carries, in thousandths: quantity times the
// definition's weight over every entry.
int64_t InventoryWeight(const CGPC& pc, const ObjectDefs& defs);

// The lower bounds of the base combat values: no negative armour class or
// attack bonus, and a damage bonus that cannot push a roll below 0.
void ClampCombatValues(CGPC& pc);

// Hit points of a character that has none at all (a template without an HP
// line, or the internal defaults).
inline constexpr uint16_t kDefaultHitPoints = 10;

// A character whose maximum hit points are 0 never had any and would be dead
// on its first turn: it gets kDefaultHitPoints. True when it did.
bool GiveDefaultHitPoints(CGPC& pc);

// The name messages give the character: its definition's, else "You".
std::string PCName(const CGPC& pc);

}  // namespace vantor
