// The security of containers and of items left on maps: locks, traps and
// scripts that guard a container, and the chance that what the player dropped
// is still there when the party comes back.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// Results of PreprocessGetContainer.
enum ContainerAccess : int { kContainerError = 0, kContainerStop = 1, kContainerOpen = 2 };

// Goes through the container's script, lock and trap: whether it opens.
int PreprocessGetContainer(GameState& s, GameIO& io, CGItem& container);

// Whether a dropped item survives, given the map's SECURITY, the definition
// of the container it lies in (none: on the ground) and a roll of 1..100.
bool ItemSecurityKeeps(GameIO& io, int mapSecurity, const CGItemDef* containerDef, int roll);
// Rolls for a dropped item; a kept item loses its dropped mark. True: kept.
bool CheckItemSecurity(GameState& s, GameIO& io, CGItem& item, const CGItem* container);
// Once after a map is loaded: every dropped item on it (and in the
// containers on it) is checked, and the lost ones are removed.
void ItemListCheckSecurity(GameState& s, GameIO& io);
// The dropped items inside the container item.
void CheckContainerSecurity(GameState& s, GameIO& io, CGItem& container);

}  // namespace vantor::inventory
