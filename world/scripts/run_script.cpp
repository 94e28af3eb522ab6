/*
 * Loads a scenario script by file name or by identifier and reports only whether loading returned
 * a script; nothing else is done with the result here, and the mode argument is ignored.
 */
#include "world/scripts/run_script.h"

#include "datafile/field_readers.h"
#include "script/script_loader.h"

namespace vantor::scripts {

bool RunScriptFile(GameState& s, const char* name) {
    auto path = ScenarioFilePath(s.scenarioId, name);
    return path && LoadScriptFile(*path, s.scenarioId) != nullptr;
}

bool RunScriptById(GameState& s, uint16_t id, int /*mode*/) { return LoadScriptByID(s.scenarioId, id) != nullptr; }

}  // namespace vantor::scripts
