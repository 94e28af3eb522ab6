// The one table of script command handlers, indexed by command identifier.
// Each domain file registers its own rows; identifiers without a handler yet
// report that their command is not available in this build.
#include <array>
#include <cstdio>
#include <cstdlib>

#include "script/command_table.h"
#include "world/scripts/script_call.h"

namespace vantor::scripts {
namespace {

constexpr size_t kTableSize = kScriptHandlerCount;

// Default handler for identifiers that have a name but no registered handler.
bool NotAvailable(ScriptCall& call) { return call.Fail("%.*s is not available in this build", static_cast<int>(call.Name().size()), call.Name().data()); }

bool UnknownCommand(ScriptCall& call) { return call.Fail("Unknown command %d", call.line.command); }

// Built once on first use, with thread-safe static initialisation. Identifiers with a name start
// as NotAvailable under that name, and those without one as UnknownCommand under "Script". Each
// Register function then overwrites its own rows.
const std::array<ScriptCommandEntry, kTableSize>& Table() {
    static const std::array<ScriptCommandEntry, kTableSize> table = [] {
        std::array<ScriptCommandEntry, kTableSize> t{};
        for (size_t id = 0; id < kTableSize; ++id) {
            const std::string_view name = GetScriptCommandName(static_cast<uint16_t>(id));
            t[id] = name.empty() ? ScriptCommandEntry{UnknownCommand, "Script"} : ScriptCommandEntry{NotAvailable, name};
        }
        RegisterControlCommands(t.data());
        RegisterValueCommands(t.data());
        RegisterMessageCommands(t.data());
        RegisterCheckCommands(t.data());
        RegisterCallCommands(t.data());
        RegisterTriggerCommands(t.data());
        return t;
    }();
    return table;
}

}  // namespace

// Rows are indexed by command identifier.
const ScriptCommandEntry* ScriptHandlerTable() { return Table().data(); }

// A name that maps to id 0 or beyond the table aborts the program at registration, so a misspelt
// handler name shows at startup. An empty errorName keeps the name set when the table was built.
void SetHandler(ScriptCommandEntry* table, std::string_view name, ScriptHandler handler, std::string_view errorName) {
    const uint16_t id = GetScriptCommandID(name);
    if (id == 0 || id >= kTableSize) {
        std::fprintf(stderr, "script command %.*s is not in the command table\n", static_cast<int>(name.size()),
                     name.data());
        std::abort();
    }
    table[id].handler = handler;
    if (!errorName.empty()) table[id].errorName = errorName;
}

}  // namespace vantor::scripts
