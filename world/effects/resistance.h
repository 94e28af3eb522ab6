// What keeps a power off its target: an item the character carries, the
// character's charge-based resistances, a creature's resistance group.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::effects {

// The power's resistance item: when the character carries enough of it, that
// many are used up (a count of 0 counts as 1), the replacement item lands on
// the party's square and the power is resisted. Each time counts again what
// is carried: three items against a count of 2 resist once, since the one
// left is not enough the second time.
bool ItemResists(GameState& s, GameIO& io, const CGPowerDef& power);
// The entry of the character's resistance list for the power's resistance
// identifier, its item or charges spent as it works, and its chance rolled.
bool CheckPCResistance(GameState& s, GameIO& io, const CGPowerDef& power);
// The creature's resistance group against the power's resistance identifier.
bool CreatureResists(GameState& s, GameIO& io, const CGPowerDef& power, const CGCreatureDef& def);

}  // namespace vantor::effects
