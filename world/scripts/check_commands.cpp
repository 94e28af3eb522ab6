#include "world/scripts/script_call.h"

namespace vantor::scripts {

void RegisterCheckCommands(ScriptCommandEntry* /*table*/) {}

}  // namespace vantor::scripts
