/*
 * Builds a ScriptList from script text. The size comes first and sets the initial capacity. Each
 * line then starts with a numeric tag, followed by a command name and space-separated arguments,
 * which may be quoted. Block comments, "#" lines and lines with a non-numeric first token are
 * skipped, and "END" stops the body. "INCLUDE:" reads a file from the scenario directory into the
 * same list, one level deep, and can grow the list first. Any error prints a message and yields
 * none; on success the program is compiled before the list is returned.
 */
#include "script/script_loader.h"

#include <algorithm>
#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_file_io.h"
#include "script/command_table.h"

namespace vantor {
namespace {

// Arguments past this count are never read, and the SkipLine that follows each line discards them.
constexpr int kMaxArgs = 256;

// "%d" as the C library reads it: white space, line ends included, first.
std::optional<int> ReadSize(Scanner& in) {
    in.SkipWhitespace();
    return in.Int();
}

// One argument: "%*[ ]\"%[^\"]\"", else "%[^ \n]" from where that stopped.
// A quote that its line does not close ends the line's arguments.
std::optional<std::string> ReadArg(Scanner& in) {
    // A quote counts as the start of a quoted argument only after at least one space; a quote with
    // no space before it is read as part of a plain word. For example, ` "Hello there"` gives
    // "Hello there", cut to kMaxValueLength, and reading resumes after the closing quote.
    const bool spaced = in.SkipSpaces() > 0;
    if (spaced && in.Peek() == '"') {
        const std::string_view text = in.Text();
        const size_t open = in.Pos();
        // When there is no newline, find returns npos and min makes the line end the end of the
        // text.
        const size_t lineEnd = std::min(text.find('\n', open), text.size());
        const size_t close = text.find('"', open + 1);
        // A closing quote that lies past the line end belongs to a later line, so this argument
        // counts as unclosed.
        if (close == std::string_view::npos || close > lineEnd) {
            in.SetPos(lineEnd);
            return std::nullopt;
        }
        in.SetPos(close + 1);
        return std::string(text.substr(open + 1, std::min(close - open - 1, kMaxValueLength)));
    }
    static constexpr CharSet kWord = CharSet::AllBut(" \n");
    // An empty word means the line or the text has ended, which stops the argument loop in
    // ReadCommand.
    const std::string_view word = in.Take(kWord, kMaxValueLength);
    if (word.empty()) return std::nullopt;
    return std::string(word);
}

class BodyLoader {
public:
    BodyLoader(uint16_t scenarioId, ScriptList& list) : scenarioId_(scenarioId), list_(list) {}

    // Lines up to "END" or the end of the text; false when the load fails.
    bool ReadBody(Scanner& in, bool included) {
        bool inComment = false;
        for (;;) {
            in.SkipWhitespace();
            if (in.AtEnd()) return true;
            const std::string_view token = in.Token(kMaxKeyLength);
            if (inComment) {
                if (token == "*/") inComment = false;
            } else if (token == "/*") {
                inComment = true;
            } else if (token == "END") {
                return true;
            } else if (token == "INCLUDE:") {
                if (!Include(in, included)) return false;
            } else if (token != "#") {
                uint16_t tag = 0;
                // Lines whose first token does not scan as a number are skipped without a message.
                if (Scan(token, "%hu", &tag) == 1 && !ReadCommand(in, tag)) return false;
            }
            // Only the first token of a line is ever examined; everything after it on the line is
            // dropped here, including arguments past kMaxArgs.
            in.SkipLine();
        }
    }

private:
    bool ReadCommand(Scanner& in, uint16_t tag) {
        const auto name = ReadWord(in);
        if (!name) return false;
        // An id of 0 means the name is not a known command.
        const uint16_t id = GetScriptCommandID(*name);
        if (id == 0) {
            const std::string shown(*name);
            ConsolePrintf("ERROR (SCRIPT LOADER): Invalid command \"%s\"", shown.c_str());
            return false;
        }
        // Checked before any arguments are read, so a list that is too small is reported with its
        // capacity.
        if (list_.GetCount() >= list_.GetCapacity()) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Too few lines (%d)", list_.GetCapacity());
            return false;
        }
        auto command = std::make_unique<ScriptCommand>(id);
        for (int n = 0; n < kMaxArgs; ++n) {
            auto arg = ReadArg(in);
            if (!arg) break;
            command->AddArg(std::move(*arg));
        }
        if (!list_.Add(tag, std::move(command))) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Could not add line ID %d", tag);
            return false;
        }
        return true;
    }

    bool Include(Scanner& in, bool included) {
        // Bodies read from an include are passed true, so an INCLUDE: inside one fails the whole
        // load.
        if (included) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Cannot include from an include");
            return false;
        }
        std::string name, option;
        const auto rest = ReadLine(in);
        // The file name is required and the option is not; Scan returns how many fields it filled.
        if (!rest || Scan(*rest, "%s %s", &name, &option) < 1) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Include filename missing");
            return false;
        }
        // Only plain names of the scenario directory may be included.
        const auto path = ScenarioFilePath(scenarioId_, name);
        TextBuffer text;
        if (!path || ReadTextFile(*path, text) != FileStatus::kOk) {
            // A name rejected by ScenarioFilePath has no path, so the message shows the path built
            // by hand.
            const std::string shown =
                path.value_or("DATA" + std::to_string(scenarioId_) + "\\" + name);
            ConsolePrintf("ERROR (SCRIPT LOADER): Could not open include file %s", shown.c_str());
            return false;
        }
        Scanner file(text.View());
        // With "-SCRIPT", the include's own size is read after its SCRIPT: line and added to the
        // list, and the body is read from that point. Without it, the include is read from its
        // first line and must fit the capacity that is left. Either way, the include's END ends
        // only its own lines, and the outer body goes on after the INCLUDE: line.
        if (option == "-SCRIPT" && !GrowForInclude(file, *path)) return false;
        return ReadBody(file, true);
    }

    // An included script with a size of its own adds that size to the list.
    bool GrowForInclude(Scanner& file, const std::string& path) {
        if (!FindLine(file, "SCRIPT:")) {
            ConsolePrintf("ERROR (SCRIPT LOADER): SCRIPT command missing in include file %s",
                          path.c_str());
            return false;
        }
        const auto size = ReadSize(file);
        // An include must add at least one line, whereas the main script may declare 0.
        if (!size || *size < 1 || *size > kMaxScriptCapacity) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Missing or invalid buffer size in include file %s",
                          path.c_str());
            return false;
        }
        // Grow fails when the total would pass kMaxScriptCapacity.
        if (!list_.Grow(*size)) {
            ConsolePrintf("ERROR (SCRIPT LOADER): Could not increase buffers by %d for include file %s",
                          *size, path.c_str());
            return false;
        }
        return true;
    }

    uint16_t scenarioId_;
    ScriptList& list_;
};

}  // namespace

std::unique_ptr<ScriptList> LoadScriptList(Scanner& file, uint16_t scenarioId) {
    const auto size = ReadSize(file);
    if (!size) return nullptr;
    // A size of 0 is accepted, but then every command line fails with "Too few lines" unless an
    // "-SCRIPT" include grows the list first.
    if (*size < 0 || *size > kMaxScriptCapacity) {
        ConsolePrintf("ERROR (SCRIPT LOADER): Invalid buffer size (%d)", *size);
        return nullptr;
    }
    auto list = std::make_unique<ScriptList>();
    if (!list->Init(*size)) return nullptr;
    BodyLoader loader(scenarioId, *list);
    if (!loader.ReadBody(file, false)) return nullptr;
    // Compiled here so that the first Program() call while the script runs finds it ready; the
    // result is not needed at this point.
    list->Program();
    return list;
}

std::unique_ptr<ScriptList> LoadScriptList(CTextDataFile& file, uint16_t scenarioId) {
    Scanner* in = file.File();
    // A reader with no current file gives none.
    return in ? LoadScriptList(*in, scenarioId) : nullptr;
}

std::unique_ptr<ScriptList> LoadScriptFile(std::string_view path, uint16_t scenarioId) {
    TextBuffer text;
    if (ReadTextFile(path, text) != FileStatus::kOk) return nullptr;
    Scanner file(text.View());
    if (!FindLine(file, "SCRIPT:")) return nullptr;
    return LoadScriptList(file, scenarioId);
}

std::unique_ptr<ScriptList> LoadScriptByID(uint16_t scenarioId, uint16_t scriptNumber) {
    // For example, scenario 3 with script 12 looks for "script12.dat" in that scenario's
    // directory; a path that ScenarioFilePath rejects gives none.
    const auto path = ScenarioFilePath(scenarioId, "script" + std::to_string(scriptNumber) + ".dat");
    return path ? LoadScriptFile(*path, scenarioId) : nullptr;
}

}  // namespace vantor
