#include "world/movement/hooks.h"

#include "world/scripts/run_script.h"

namespace vantor::movement {

void RunExitScript(GameState& s, GameIO& /*io*/) {
    if (s.map.data && s.map.data->exitScript) scripts::RunScriptById(s, s.map.data->exitScript, kScriptModeExit);
}

void RunStartScript(GameState& s, GameIO& /*io*/) {
    if (s.map.data && s.map.data->startScript) scripts::RunScriptById(s, s.map.data->startScript, kScriptModeStart);
}

int RunLocationScript(GameState& s, GameIO& /*io*/, uint16_t script) {
    return scripts::RunScriptById(s, script, kScriptModeLocation) ? 0 : -1;
}

bool RunLookScript(GameState& s, GameIO& /*io*/, uint16_t script) { return scripts::RunScriptById(s, script, 0); }

PartyExit CheckSplitPartyExit(GameState& /*s*/, GameIO& /*io*/, uint8_t /*exitKind*/) { return PartyExit::kWholeParty; }

}  // namespace vantor::movement
