// Where items hand over to other systems: the script of a script item or of a
// guarded container, and the effect of a trap that goes off.
#pragma once

#include <cstdint>

#include "scenario/effects.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::inventory {

// Results of an item script.
enum ItemScriptResult : int {
    kItemScriptFailed = -1,
    kItemScriptGoOn = 0,     // the other security follows
    kItemScriptCancelled = 1,
    kItemScriptOpen = 3,
};

// The script mode of an item used with USE.
constexpr int kItemScriptModeUse = 5;

// Runs the item's script with the mode as its script type, the item as the
// script's target, its square (the party's while carried) as the script
// position and the parameter as the script flag. The result state decides:
// ABORT cancels, INCOMPLETE opens, the others go on.
int RunItemScript(GameState& s, GameIO& io, const CGItem& item, uint16_t scriptId, int mode, int param);

struct TrapOutcome {
    bool failed = false;       // the effect could not be applied
    bool stop = false;         // a multi-trap effect ended the opening
    bool zoomStarted = false;  // the effect took the party to a zoom map
};
// Applies a trap's effect to the active character.
TrapOutcome RunTrapEffect(GameState& s, GameIO& io, const CGEffect& effect);

}  // namespace vantor::inventory
