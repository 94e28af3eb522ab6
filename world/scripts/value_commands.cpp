#include "world/scripts/script_call.h"

namespace vantor::scripts {

void RegisterValueCommands(ScriptCommandEntry* /*table*/) {}

}  // namespace vantor::scripts
