/*
 * Runs the interactive script console: it reads typed lines, turns each into a ScriptCommand
 * record, runs it once on the base engine and reports the resulting state and any jump tag.
 * Besides commands, "t" shows the pending tag, "e" offers the previous text for editing at the
 * next prompt, "!!" repeats the last command that parsed, and an empty line leaves.
 */
#include "world/scripts/script_console.h"

#include <optional>
#include <string>
#include <string_view>

#include "script/command_table.h"
#include "script/script_command.h"
#include "world/scripts/interpreter.h"

namespace vantor::scripts {
namespace {

// Longer typed lines are cut to this many characters before parsing.
constexpr size_t kMaxConsoleLine = 511;

// The next word up to a space or the line end.
std::string_view Word(std::string_view& rest) {
    // With no space or newline, npos makes the word the whole rest. The delimiter stays in rest,
    // so callers skip spaces themselves.
    const size_t end = rest.find_first_of(" \n");
    const std::string_view word = rest.substr(0, end);
    rest.remove_prefix(word.size());
    return word;
}

// A typed line as a script line without its identifier: the command name,
// then words or double-quoted texts (a quoted text keeps its spaces).
// False with the error printed when the command is not known.
bool ParseConsoleLine(GameIO& io, std::string_view rest, ScriptCommand& record) {
    const std::string_view name = Word(rest);
    if (name.empty()) {
        io.Printf("Invalid command");
        return false;
    }
    // Identifier 0 means the name is not a known command.
    const uint16_t id = GetScriptCommandID(name);
    if (id == 0) {
        io.Printf("Invalid command %.*s", static_cast<int>(name.size()), name.data());
        return false;
    }
    record = ScriptCommand(id);
    while (true) {
        // Skips leading spaces; min keeps this valid when the rest is all spaces (npos).
        rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
        if (rest.empty() || rest[0] == '\n') break;
        // For "a b" close is 4, giving the argument a b without quotes. For "" close is 1 and for
        // an unclosed quote it is npos, so either is read as a plain word, quotes included.
        const size_t close = rest.size() > 1 && rest[0] == '"' ? rest.find('"', 1) : std::string_view::npos;
        // An empty or unclosed quote is taken as a plain word.
        if (close != std::string_view::npos && close > 1) {
            record.AddArg(std::string(rest.substr(1, close - 1)));
            rest.remove_prefix(close + 1);
        } else {
            record.AddArg(std::string(Word(rest)));
        }
    }
    return true;
}

void ReportResult(GameState& s, GameIO& io) {
    // A normal result prints nothing; any unnamed state prints as its number.
    switch (const uint8_t state = s.scripts.base.state) {
        case kStateNorm: break;
        case kStateError: io.Printf("Result state: ERROR"); break;
        case kStateAbort: io.Printf("Result state: ABORT"); break;
        case kStateInc: io.Printf("Result state: INCOMPLETE"); break;
        default: io.Printf("Result state: %d", state); break;
    }
    if (s.scripts.base.pendingTag != 0) io.Printf("Tag: %d", s.scripts.base.pendingTag);
}

}  // namespace

bool ScriptConsole(GameState& s, GameIO& io) {
    for (const char* line : {"*** Script Console ***", "!!: Repeat", "e: Edit previous command",
                             "t: Display tag", "<Return>: Exit", ""})
        io.Printf("%s", line);
    std::string previousText;
    std::optional<ScriptCommand> previous;
    bool editPending = false;
    while (true) {
        io.PrintfNoNewline("> ");
        // After "e", the prompt is given the previous text; otherwise it starts empty.
        std::optional<std::string> typed = io.AskLine(editPending ? previousText : std::string());
        editPending = false;
        // A closed input or an empty line ends the console.
        if (!typed || typed->empty()) break;
        if (typed->size() > kMaxConsoleLine) typed->resize(kMaxConsoleLine);
        if (*typed == "t") {
            io.Printf("Tag: %d", s.scripts.base.pendingTag);
            continue;
        }
        if (*typed == "e") {
            editPending = true;
            continue;
        }
        if (*typed != "!!") {
            // The text is remembered before parsing, so "e" can edit a mistyped line, while "!!"
            // still repeats the last record that parsed.
            previousText = *typed;
            ScriptCommand record;
            if (!ParseConsoleLine(io, previousText, record)) continue;
            previous = std::move(record);
        } else if (!previous) {
            io.Printf("No previous command defined");
            continue;
        }
        // The tag is cleared first so the report shows only this command's jump.
        s.scripts.base.pendingTag = 0;
        RunSingleCommand(s, io, s.scripts.base, *previous, true);
        ReportResult(s, io);
    }
    return true;
}

}  // namespace vantor::scripts
