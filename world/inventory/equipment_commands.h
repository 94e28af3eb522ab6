// READY and WEAR: choosing the weapon, shield, ammunition and armour.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::inventory {

TurnResult ReadyCommand(GameState& s, GameIO& io);
TurnResult WearCommand(GameState& s, GameIO& io);
// Whether the character's class may use the item (a class without a list of
// item kinds, and items without a kind, are not limited).
bool ClassMayUse(const GameState& s, const CGItemDef& def);

}  // namespace vantor::inventory
