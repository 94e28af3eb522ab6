// What a script command's handler works with: the game, the I/O boundary,
// the engine running it and its compiled line; and the rules every command
// shares for its error lines ("SCRIPT ERROR (<name>): <text>", then
// "SCRIPT ERROR: Line %d") and its jumps.
#pragma once

#include <cstdint>
#include <string_view>

#include "script/script_engine.h"
#include "script/script_program.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::scripts {

class ScriptCall {
public:
    ScriptCall(GameState& state, GameIO& gameIO, ScriptEngine& eng, const ScriptProgram& prog, const ScriptLine& ln,
               bool ownPosition, std::string_view commandName)
        : s(state), io(gameIO), engine(eng), program(prog), line(ln), args_(prog.Args(ln)),
          ownPosition_(ownPosition), name_(commandName) {}

    GameState& s;
    GameIO& io;
    ScriptEngine& engine;
    const ScriptProgram& program;
    const ScriptLine& line;

    int Argc() const { return line.argc; }
    // An argument that is there and not an empty slot.
    bool Has(int i) const { return i >= 0 && i < line.argc && args_[i].offset != ScriptArg::kAbsent; }
    // Empty beyond the count.
    std::string_view Text(int i) const { return i >= 0 && i < line.argc ? program.Text(args_[i]) : std::string_view(); }
    int32_t Num(int i) const { return i >= 0 && i < line.argc ? args_[i].number : 0; }
    // The number after the first character: the amount of "+n" and "-n".
    int32_t NumAfterSign(int i) const { return i >= 0 && i < line.argc ? args_[i].afterSign : 0; }
    ScriptWord Word(int i) const { return i >= 0 && i < line.argc ? args_[i].word : kWordNone; }
    // The argument read as a range "low-high", signed or as the flag commands read it.
    ValueRange SignedRange(int i) const {
        return i >= 0 && i < line.argc ? ValueRange{args_[i].rangeLow, args_[i].rangeHigh} : ValueRange{};
    }
    ValueRange FlagRange(int i) const {
        return i >= 0 && i < line.argc ? ValueRange{args_[i].flagLow, args_[i].flagHigh} : ValueRange{};
    }
    // An option word: it begins with "-".
    bool IsOption(int i) const {
        const std::string_view t = Text(i);
        return !t.empty() && t[0] == '-';
    }
    std::string_view Name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }

    // Jumps to argument i read as a tag text (N and P prefixes) or a number.
    bool JumpText(int i);
    bool JumpNumber(int i);
    bool Jump(uint16_t tag) { return vantor::Jump(engine, tag); }

    // An error of this command: the line, state ERROR, the line number; false.
    bool Fail(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same naming an option: "SCRIPT ERROR (<name> <option>): ...".
    bool FailOption(std::string_view option, const char* format, ...) __attribute__((format(printf, 3, 4)));
    bool Underrun() { return Fail("Argument underrun"); }
    bool UnderrunOption(std::string_view option) { return FailOption(option, "Argument underrun"); }
    bool InvalidOption(int i) { return Fail("Invalid option: %.*s", static_cast<int>(Text(i).size()), Text(i).data()); }
    bool InvalidTagText(int i) { return Fail("Invalid tag %.*s", static_cast<int>(Text(i).size()), Text(i).data()); }
    bool InvalidTagNumber(int tag) { return Fail("Invalid tag %d", tag); }
    // "SCRIPT ERROR: Line %d" with the running position.
    void ReportErrorLine();
    // The command did not take effect, without an error.
    bool Incomplete() {
        engine.state = kStateInc;
        return true;
    }
    // A debug line, shown only while script debugging is on.
    void Debug(const char* format, ...) __attribute__((format(printf, 2, 3)));

private:
    const ScriptArg* args_;
    bool ownPosition_;
    std::string_view name_;
};

using ScriptHandler = bool (*)(ScriptCall& call);

// A command's handler and the name its messages show.
struct ScriptCommandEntry {
    ScriptHandler handler = nullptr;
    std::string_view errorName;
};

// The table of handlers by command identifier (a "not available in this
// build" handler for commands still to come).
constexpr size_t kScriptHandlerCount = 256;
const ScriptCommandEntry* ScriptHandlerTable();
inline const ScriptCommandEntry& LookupScriptHandler(const ScriptCommandEntry* table, uint16_t commandId) {
    return table[commandId < kScriptHandlerCount ? commandId : 0];
}

// Sets the row of the command that script files call `name` (and, when
// given, the name its messages show). A name the command table does not
// know is a programming error: it stops the program at the first run.
void SetHandler(ScriptCommandEntry* table, std::string_view name, ScriptHandler handler,
                std::string_view errorName = {});

// Registration by domain: each fills the rows of its commands.
void RegisterControlCommands(ScriptCommandEntry* table);
void RegisterValueCommands(ScriptCommandEntry* table);
void RegisterMessageCommands(ScriptCommandEntry* table);
void RegisterCheckCommands(ScriptCommandEntry* table);
void RegisterCallCommands(ScriptCommandEntry* table);
void RegisterTriggerCommands(ScriptCommandEntry* table);

}  // namespace vantor::scripts
