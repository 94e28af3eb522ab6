/*
 * Runs script lists one line at a time on ScriptEngine state kept in the GameState's scripts
 * runtime. RunScript uses the base engine for the outermost run and a fresh engine for a nested
 * one, then calls Step until the engine stops, a world command fails or a quit is requested. Step
 * applies the wait counter, the end of the list, the step budget and the safety limit before
 * Execute hands the line to its handler. The load helpers only load a list, set the script type
 * and call RunScript. The turn script has its own engine and list; lists and engines put away
 * while a run may still read them wait in the retired vectors until no run is active.
 */
#include "world/scripts/interpreter.h"

#include <memory>
#include <string>

#include "core/message_loop.h"
#include "datafile/field_readers.h"
#include "script/command_table.h"
#include "script/script_loader.h"
#include "world/scripts/script_call.h"

namespace vantor::scripts {
namespace {

// Tells the run loop whether to redraw, which happens only after world commands, and whether to
// end the run.
enum class StepOutcome : uint8_t {
    kIdle,         // nothing ran (stopped, waiting, the end, the safety stop)
    kRanControl,   // an interpreter command ran
    kRanWorld,     // a world command ran and succeeded
    kWorldFailed,  // a world command failed: the run ends
};

// Interpreter commands form one contiguous id range.
bool IsControlCommand(uint16_t id) { return id >= kCmdNoop && id <= kCmdPing; }

// ownPosition tells the handler whether position is the engine's own current line, as opposed to a
// line run from outside the normal flow.
StepOutcome Execute(GameState& s, GameIO& io, ScriptEngine& e, const ScriptProgram& program, int position,
                    bool ownPosition, const ScriptCommandEntry* handlers = ScriptHandlerTable()) {
    const ScriptLine& line = program.Line(position);
    const ScriptCommandEntry& entry = LookupScriptHandler(handlers, line.command);
    ScriptCall call(s, io, e, program, line, ownPosition, entry.errorName);
    const bool ok = entry.handler(call);
    // The result of an interpreter command is ignored, so those commands never end a run as a
    // failure.
    if (IsControlCommand(line.command)) return StepOutcome::kRanControl;
    return ok ? StepOutcome::kRanWorld : StepOutcome::kWorldFailed;
}

// The handler table is looked up once per run, not once per line.
StepOutcome Step(GameState& s, GameIO& io, ScriptEngine& e, const ScriptCommandEntry* handlers) {
    if (e.stopped) return StepOutcome::kIdle;
    // The line runs on the step where the counter was 1: a counter of 3 idles for two steps (3 to
    // 2, then 2 to 1) and runs the line on the third.
    if (e.waitCounter != 0) {
        const int16_t was = e.waitCounter--;
        if (was != 1) return StepOutcome::kIdle;
    }
    // The end comes before the safety check: a script whose last line used
    // up the limit ended normally, it did not run away.
    const ScriptProgram& program = e.list->Program();
    if (e.nextPos < 0 || e.nextPos >= e.listSize || e.nextPos >= program.LineCount()) {
        e.stopped = 1;
        return StepOutcome::kIdle;
    }
    // A budget of 0 means no budget. The count lives in the shared runtime, so every engine draws
    // from it, and running out stops the engine quietly, unlike the safety limit.
    if (s.scripts.stepBudget) {
        if (s.scripts.stepsTaken >= s.scripts.stepBudget) {
            e.stopped = 1;
            return StepOutcome::kIdle;
        }
        ++s.scripts.stepsTaken;
    }
    if (e.safetyCounter >= e.safetyLimit) {
        io.Printf("SCRIPT ERROR (Safety Mechanism): Reached safety value of %d", e.safetyLimit);
        e.stopped = 1;
        return StepOutcome::kIdle;
    }
    ++e.safetyCounter;
    // nextPos moves on before the handler runs, so a jump that the handler makes by setting
    // nextPos is kept.
    e.curPos = e.nextPos++;
    // Each command starts from the normal state, and the state before it is kept in prevState.
    e.prevState = e.state;
    e.state = kStateNorm;
    return Execute(s, io, e, program, e.curPos, true, handlers);
}

void RedrawAfterCommand(GameState& s, GameIO& io) {
    if (s.scripts.autoRedraw && !io.FlushRedraw()) io.Printf("SCRIPT ERROR (Redraw): failed");
}

// Frees the lists a step put away once no step runs on them.
void FreeRetired(GameState& s) {
    // While any run is on the stack or the turn script is stepping, a retired list or engine may
    // still be in use, so freeing waits until both are over.
    if (s.scripts.depth == 0 && !s.scripts.inTurnScript) {
        s.scripts.retired.clear();
        s.scripts.retiredEngines.clear();
    }
}

}  // namespace

// Every exit sets autoRedraw back to 1, and depth is restored after the loop whatever its outcome.
bool RunScript(GameState& s, GameIO& io, ScriptList* list) {
    ScriptRuntime& rt = s.scripts;
    if (!list) {
        rt.autoRedraw = 1;
        return false;
    }
    if (rt.depth >= kMaxScriptNesting) {
        io.Printf("ERROR (RunScript): Too many script engine instances nested (%d)", rt.depth);
        rt.autoRedraw = 1;
        return false;
    }
    // Nested engines live on this stack frame; the base engine serves the
    // outermost run and keeps its result state for the hook that started it.
    std::unique_ptr<ScriptEngine> nested;
    ScriptEngine* e = &rt.base;
    // Only the outermost run resets the base engine; nested runs leave it alone, since its state
    // is what LastResult reports.
    if (rt.depth == 0) {
        ResetEngine(rt.base);
    } else {
        nested = std::make_unique<ScriptEngine>();
        e = nested.get();
    }
    // depth is raised before the loop, so any run that a handler starts counts as nested.
    ++rt.depth;
    BindEngine(*e, list);
    bool ok = true;
    const ScriptCommandEntry* handlers = ScriptHandlerTable();
    while (!e->stopped && !IsQuitRequested()) {
        const StepOutcome outcome = Step(s, io, *e, handlers);
        if (outcome == StepOutcome::kWorldFailed) {
            ok = false;
            break;
        }
        if (outcome == StepOutcome::kRanWorld) RedrawAfterCommand(s, io);
    }
    --rt.depth;
    // lastResult keeps the final state only of runs that did not fail.
    if (ok) rt.lastResult = e->state;
    // A successful base run drops its list pointer but keeps its state for LastResult; a failed
    // one is reset completely.
    if (e == &rt.base) {
        if (ok)
            rt.base.list = nullptr;
        else
            ResetEngine(rt.base);
    }
    rt.autoRedraw = 1;
    FreeRetired(s);
    return ok;
}

bool RunScriptTyped(GameState& s, GameIO& io, ScriptList* list, uint8_t type) {
    s.scripts.type = type;
    if (!RunScript(s, io, list)) {
        io.Printf("ERROR (RunScript): Could not run script");
        return false;
    }
    s.scripts.type = kScriptTypeNone;
    return true;
}

bool RunScriptById(GameState& s, GameIO& io, uint16_t scriptId, uint8_t type) {
    // The loaded list is owned here and freed when the function returns, after the run.
    std::unique_ptr<ScriptList> list = LoadScriptByID(s.scenarioId, scriptId);
    if (!list) {
        io.Printf("ERROR (RunScript): Could not load script %d", scriptId);
        return false;
    }
    return RunScriptTyped(s, io, list.get(), type);
}

bool RunScriptFile(GameState& s, GameIO& io, std::string_view name, bool optional) {
    const std::optional<std::string> path = ScenarioFilePath(s.scenarioId, name);
    std::unique_ptr<ScriptList> list = path ? LoadScriptFile(*path, s.scenarioId) : nullptr;
    if (!list) {
        // optional covers both a name with no scenario path and a file that fails to load.
        if (optional) return true;
        io.Printf("ERROR (RunScript): Could not load script %s",
                  path ? path->c_str() : std::string(name).c_str());
        return false;
    }
    if (!RunScript(s, io, list.get())) {
        io.Printf("ERROR (RunScript): Could not run script");
        return false;
    }
    return true;
}

bool RunScriptFP(GameState& s, GameIO& io, const std::string& path, uint8_t type, bool optional) {
    std::unique_ptr<ScriptList> list = LoadScriptFile(path, s.scenarioId);
    if (!list) {
        if (optional) return true;
        io.Printf("ERROR (RunScriptFP): Could not load script %s", path.c_str());
        return false;
    }
    const uint8_t savedType = s.scripts.type;
    s.scripts.type = type;
    if (!RunScript(s, io, list.get())) {
        io.Printf("ERROR (RunScriptFP): Could not run script");
        return false;
    }
    s.scripts.type = savedType;
    return true;
}

// Runs one line without moving curPos or nextPos and without the wait, budget and safety checks. A
// position outside the program returns false.
bool RunSingleLine(GameState& s, GameIO& io, ScriptEngine& engine, int position, bool redraw) {
    if (!engine.list) return false;
    const ScriptProgram& program = engine.list->Program();
    if (position < 0 || position >= program.LineCount()) return false;
    engine.prevState = engine.state;
    engine.state = kStateNorm;
    const StepOutcome outcome = Execute(s, io, engine, program, position, position == engine.curPos);
    if (redraw && outcome == StepOutcome::kRanWorld) RedrawAfterCommand(s, io);
    return outcome != StepOutcome::kWorldFailed;
}

bool RunSingleCommand(GameState& s, GameIO& io, ScriptEngine& engine, const ScriptCommand& command, bool redraw) {
    // The one-line program exists only for this call, and its line is run as not the engine's own.
    const ScriptProgram program = ScriptProgram::CompileOne(command);
    engine.prevState = engine.state;
    engine.state = kStateNorm;
    const StepOutcome outcome = Execute(s, io, engine, program, 0, false);
    if (redraw && outcome == StepOutcome::kRanWorld) RedrawAfterCommand(s, io);
    return outcome != StepOutcome::kWorldFailed;
}

bool SetTurnScript(GameState& s, GameIO& /*io*/, uint16_t scriptId) {
    ScriptRuntime& rt = s.scripts;
    // A list a running step still reads is freed after that step.
    const auto retire = [&rt] {
        if (rt.turnList) rt.retired.push_back(std::move(rt.turnList));
    };
    // For number 0, when there is no turn engine there is nothing to put away.
    if (scriptId == 0) {
        if (!rt.turnEngine) return true;
        // Under the delete rule the engine itself is retired; otherwise it stays but is reset and
        // stopped.
        if (s.Config().ruleFlags & kRuleTurnScriptDelete) {
            retire();
            rt.retiredEngines.push_back(std::move(rt.turnEngine));
        } else {
            // Reset: it stays without a list, so nothing steps it again.
            retire();
            ResetEngine(*rt.turnEngine);
            rt.turnEngine->stopped = 1;
        }
        return true;
    }
    std::unique_ptr<ScriptList> list = LoadScriptByID(s.scenarioId, scriptId);
    // A failed load leaves the current turn script as it was.
    if (!list) return false;
    retire();
    // An existing engine is reset and reused; the list it was bound to has just been retired and
    // is freed later by FreeRetired.
    if (rt.turnEngine)
        ResetEngine(*rt.turnEngine);
    else
        rt.turnEngine = std::make_unique<ScriptEngine>();
    rt.turnList = std::move(list);
    BindEngine(*rt.turnEngine, rt.turnList.get());
    return true;
}

bool RunTurnScript(GameState& s, GameIO& io) {
    ScriptRuntime& rt = s.scripts;
    // A Pass or a sleep inside the turn script would step it again from
    // within its own step.
    if (rt.inTurnScript || !rt.turnEngine || rt.turnEngine->stopped || !rt.turnEngine->list) return true;
    // inTurnScript also keeps FreeRetired from freeing anything during the turn script's steps.
    rt.inTurnScript = 1;
    ScriptEngine& e = *rt.turnEngine;
    // Kept so the loop can notice when a step replaces the turn list.
    const ScriptList* list = rt.turnList.get();
    // The safety limit therefore counts per turn, not over the script's whole life.
    e.safetyCounter = 0;
    bool ok = true;
    while (!e.stopped && !IsQuitRequested()) {
        const StepOutcome outcome = Step(s, io, e, ScriptHandlerTable());
        if (outcome == StepOutcome::kWorldFailed) {
            ok = false;
            break;
        }
        if (outcome == StepOutcome::kRanWorld) RedrawAfterCommand(s, io);
        // The engine may have been put away or replaced by a map change.
        if (rt.turnEngine.get() != &e || rt.turnList.get() != list || e.waitCounter != 0) break;
    }
    rt.autoRedraw = 1;
    rt.inTurnScript = 0;
    FreeRetired(s);
    return ok;
}

void CheckRunTurnScript(GameState& s, GameIO& io) {
    // No turn script runs while extra turns remain.
    if (s.turn.extraTurns != 0) return;
    if (!RunTurnScript(s, io)) io.Printf("ERROR (CheckRunTurnScript): RunTurnScript failed");
}

}  // namespace vantor::scripts
