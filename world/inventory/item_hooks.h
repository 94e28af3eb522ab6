// Where containers hand over to systems still to come: the script that guards
// a container and the effect of a trap that goes off. Each is the one place
// the script interpreter and the effects will be called from; until then they
// say what would run and return a result that neither opens nor harms.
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

// Runs the item's script in the mode with the parameter. For now it reports
// the script and returns kItemScriptCancelled: a guarded container stays shut.
int RunItemScript(GameState& s, GameIO& io, uint16_t scriptId, int mode, int param);

struct TrapOutcome {
    bool failed = false;       // the effect could not be applied
    bool stop = false;         // a multi-trap effect ended the opening
    bool zoomStarted = false;  // the effect took the party to a zoom map
};
// Applies a trap's effect to the character. For now it reports the effect
// and does nothing to the character.
TrapOutcome RunTrapEffect(GameState& s, GameIO& io, const CGEffect& effect);

}  // namespace vantor::inventory
