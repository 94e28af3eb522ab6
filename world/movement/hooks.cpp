/*
 * Connects movement to the script interpreter and the trigger checks, and holds the split-party
 * rule. Each function forwards its call with the matching script type or result.
 */
#include "world/movement/hooks.h"

#include "world/scripts/interpreter.h"
#include "world/triggers/triggers.h"

namespace vantor::movement {

void RunExitScript(GameState& s, GameIO& io) {
    // Both map scripts are skipped when the map has no data or the script id is 0.
    if (s.map.data && s.map.data->exitScript) scripts::RunScriptById(s, io, s.map.data->exitScript, kScriptTypeExit);
}

void RunStartScript(GameState& s, GameIO& io) {
    if (s.map.data && s.map.data->startScript) scripts::RunScriptById(s, io, s.map.data->startScript, kScriptTypeStart);
}

int RunLocationScript(GameState& s, GameIO& io, uint16_t script) {
    if (!scripts::RunScriptById(s, io, script, kScriptTypeNone)) return -1;
    const uint8_t state = scripts::LastResult(s);
    // A result outside kStateError..kStateInc counts as 0, so the location use goes on.
    return state >= kStateError && state <= kStateInc ? state : 0;
}

bool RunLookScript(GameState& s, GameIO& io, uint16_t script) {
    return scripts::RunScriptById(s, io, script, kScriptTypeLook);
}

void RunSquareTriggers(GameState& s, GameIO& io) { triggers::CheckTriggersAt(s, io); }

// Every exit is taken by the whole party, so BorderMove never sees a refusal or a lone member.
PartyExit CheckSplitPartyExit(GameState& /*s*/, GameIO& /*io*/, uint8_t /*exitKind*/) { return PartyExit::kWholeParty; }

}  // namespace vantor::movement
