#include "world/scripts/script_call.h"

namespace vantor::scripts {

void RegisterCallCommands(ScriptCommandEntry* /*table*/) {}

}  // namespace vantor::scripts
