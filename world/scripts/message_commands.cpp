#include "world/scripts/script_call.h"

namespace vantor::scripts {

void RegisterMessageCommands(ScriptCommandEntry* /*table*/) {}

}  // namespace vantor::scripts
