// Running scripts: outermost and nested runs, single commands, the map's
// turn script, and the run variants the hooks use (by number, by file name,
// by path, with a script type).
#pragma once

#include <cstdint>
#include <string_view>

#include "script/script_command.h"
#include "world/game_io.h"
#include "world/game_state.h"
#include "world/scripts/script_runtime.h"

namespace vantor::scripts {

// Runs the list to its end on the base engine (outermost) or a nested one.
// False when a world command failed, nesting is too deep or there is no list.
bool RunScript(GameState& s, GameIO& io, ScriptList* list);
// With a script type (set back to none after a successful run).
bool RunScriptTyped(GameState& s, GameIO& io, ScriptList* list, uint8_t type);
// "script<n>.dat" of the scenario, loaded, run with the type and freed.
bool RunScriptById(GameState& s, GameIO& io, uint16_t scriptId, uint8_t type);
// A file of the scenario directory by name; optional: a file that cannot be
// loaded is no error. The script type is not changed.
bool RunScriptFile(GameState& s, GameIO& io, std::string_view name, bool optional);
// A path; the type is set for the run and restored after it.
bool RunScriptFP(GameState& s, GameIO& io, const std::string& path, uint8_t type, bool optional);

// One line of the list (at `position`) or one record on its own, run on the
// engine; with redraw, a pending redraw is drawn after it.
bool RunSingleLine(GameState& s, GameIO& io, ScriptEngine& engine, int position, bool redraw);
bool RunSingleCommand(GameState& s, GameIO& io, ScriptEngine& engine, const ScriptCommand& command, bool redraw);

// The map's turn script: number 0 puts it away.
bool SetTurnScript(GameState& s, GameIO& io, uint16_t scriptId);
bool RunTurnScript(GameState& s, GameIO& io);
// Once per turn, unless time is negated.
void CheckRunTurnScript(GameState& s, GameIO& io);

// The result state of the last outermost run (what hooks react to).
inline uint8_t LastResult(const GameState& s) { return s.scripts.base.state; }

}  // namespace vantor::scripts
