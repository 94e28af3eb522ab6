#include "world/scripts/script_call.h"

namespace vantor::scripts {

void RegisterTriggerCommands(ScriptCommandEntry* /*table*/) {}

}  // namespace vantor::scripts
