// Readied weapon, shield and ammunition and worn armour, and what they add to
// the character's attack values and armour class.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

enum ReadyKind : int { kReadyWeapon = kItemTypeWeapon, kReadyShield = kItemShield, kReadyAmmo = kItemAmmo };

// Readies the inventory entry as the kind (entry 0: unreadies the kind).
// False for an unknown kind or definition, with the message.
bool DoReady(GameState& s, GameIO& io, uint16_t entryId, int kind);
// Wears the armour entry (0: none).
bool DoWear(GameState& s, GameIO& io, uint16_t entryId);
// Unreadies or takes off the entry wherever it is in use.
void Unequip(GameState& s, GameIO& io, const CGItem& entry);
// The readied or worn entry's definition; none when nothing is.
const CGItemDef* EquippedDef(const GameState& s, uint16_t entryId);

}  // namespace vantor::inventory
