// The Data File Strip Tool: copies text data files without comments and empty
// lines, so that shipped scenario files are smaller and quicker to read.
//
// The classic rule looks at the first characters of a line, while the readers
// look at its first token. Where the two agree the line goes; where they
// disagree the line stays, so a stripped file always reads exactly as the
// original: "/*note*/" is a key line to a reader and is kept (with the lines
// after it), an indented "/*" opens a block only for the reader and the whole
// block is kept, and a block in which a "*/x" line would end the character
// rule's block early is kept whole rather than waking up its commented keys.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/console_input.h"
#include "datafile/dir_utils.h"
#include "devtools/file_tools.h"
#include "core/message_loop.h"
#include "platform/platform.h"

namespace vantor {

namespace {

// The line buffer of the readers: longer lines are outside the format.
constexpr size_t kMaxLineLength = 2047;
constexpr const char* kSettingsFile = "DFStrip.cfg";

enum class LineStatus { Ok, End, Error };

struct Line {
    std::string text;  // without its line end
    bool newline = false;
};

// One line of a file opened in binary mode; a carriage return before the line
// feed is dropped. Errors are printed.
LineStatus ReadLine(std::FILE* f, Line& line) {
    line.text.clear();
    line.newline = false;
    for (;;) {
        const int c = std::getc(f);
        if (c == EOF) {
            if (std::ferror(f)) {
                ConsolePrintf("ERROR (StripTextFile): No data read from line");
                return LineStatus::Error;
            }
            if (line.text.empty()) return LineStatus::End;
            break;  // a last line without a line end still counts
        }
        if (c == '\n') {
            line.newline = true;
            break;
        }
        if (c == 0) {
            ConsolePrintf(line.text.empty() ? "ERROR (StripTextFile): Line length is 0"
                                            : "ERROR (StripTextFile): Missing line feed");
            return LineStatus::Error;
        }
        if (line.text.size() == kMaxLineLength) {
            ConsolePrintf("ERROR (StripTextFile): Missing line feed");
            return LineStatus::Error;
        }
        line.text.push_back(static_cast<char>(c));
    }
    if (!line.text.empty() && line.text.back() == '\r') {
        line.text.pop_back();
        line.newline = true;
    }
    return LineStatus::Ok;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The first token of a line, as a reader sees it.
std::string_view FirstToken(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) ++start;
    size_t end = start;
    while (end < text.size() && !IsBlank(text[end])) ++end;
    return text.substr(start, end - start);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// Lines both rules drop wherever they stand: empty ones and "#" comments.
bool AlwaysDropped(const Line& line) { return line.text.empty() || line.text[0] == '#'; }

void WriteLine(std::FILE* out, const Line& line) {
    std::fwrite(line.text.data(), 1, line.text.size(), out);
    if (line.newline) std::fputc('\n', out);
}

// Called after a line whose first token is "/*". Drops the block when both
// rules see the same block, else copies it; leaves the file after the block.
bool HandleBlock(std::FILE* in, std::FILE* out, const Line& start) {
    const long body = std::ftell(in);
    bool agree = StartsWith(start.text, "/*");
    Line line;
    for (;;) {
        const LineStatus st = ReadLine(in, line);
        if (st == LineStatus::Error) return false;
        if (st == LineStatus::End) break;  // a block left open runs to the end for both
        if (FirstToken(line.text) == "*/") {
            agree = agree && StartsWith(line.text, "*/");
            break;
        }
        if (StartsWith(line.text, "*/")) agree = false;  // "*/x" ends only the character rule's block
    }
    if (agree) return true;
    if (body < 0 || std::fseek(in, body, SEEK_SET) != 0) {
        ConsolePrintf("ERROR (StripTextFile): No data read from line");
        return false;
    }
    WriteLine(out, start);
    for (;;) {
        const LineStatus st = ReadLine(in, line);
        if (st == LineStatus::Error) return false;
        if (st == LineStatus::End) return true;
        if (!AlwaysDropped(line)) WriteLine(out, line);
        if (FirstToken(line.text) == "*/") return true;
    }
}

}  // namespace

bool StripTextFile(const std::string& source, const std::string& destination) {
    UniqueFile in(std::fopen(plat::MapPath(source).c_str(), "rb"));
    if (!in) {
        ConsolePrintf("ERROR (StripTextFile): Could not open file: %s", source.c_str());
        return false;
    }
    ReplacingFile out(plat::MapPath(destination));
    if (!out.Open()) {
        ConsolePrintf("ERROR (StripTextFile): Could not open file: %s", destination.c_str());
        return false;
    }
    Line line;
    for (;;) {
        const LineStatus st = ReadLine(in.get(), line);
        if (st == LineStatus::Error) return false;
        if (st == LineStatus::End) break;
        if (AlwaysDropped(line)) continue;
        if (FirstToken(line.text) == "/*") {
            if (!HandleBlock(in.get(), out.File(), line)) return false;
            continue;
        }
        WriteLine(out.File(), line);
    }
    if (!out.Commit()) {
        ConsolePrintf("ERROR (StripTextFile): Could not open file: %s", destination.c_str());
        return false;
    }
    return true;
}

int StripTextFileDir(const std::string& source, const std::string& destination) {
    std::vector<std::string> files;
    if (!ListDirectory(source, ListKind::Files, files)) {
        ConsolePrintf("ERROR (StripTextFileDir): Directory does not exist: %s", source.c_str());
        return -1;
    }
    int processed = 0;
    for (const std::string& name : files) {
        const size_t dot = name.rfind('.');
        // Any case, as the pattern "*.dat" matched on the system the files come from.
        if (dot == std::string::npos || name.size() - dot != 4) continue;
        std::string ext = name.substr(dot + 1);
        for (char& c : ext) c = static_cast<char>(c | 0x20);
        if (ext != "dat") continue;
        std::string from, to;
        if (!JoinEnginePath(source, name, from) || !JoinEnginePath(destination, name, to)) {
            ConsolePrintf("ERROR (StripTextFileDir): Path too long: %s", name.c_str());
            return -1;
        }
        if (!StripTextFile(from, to)) return -1;
        ++processed;
    }
    return processed;
}

// ---------------------------------------------------------------- the tool

namespace {

struct StripSettings {
    std::string sourceDir;
    std::string destinationDir;
    std::string file;
    std::string prefix;
};

const char* OrNone(const std::string& s) { return s.empty() ? "[NONE]" : s.c_str(); }

// Reads "SDIR:" and "DDIR:" from the settings file, honouring comments as the
// readers do. A missing file leaves the settings empty.
void LoadSettings(StripSettings& settings) {
    UniqueFile f(std::fopen(plat::MapPath(kSettingsFile).c_str(), "rb"));
    if (!f) return;
    Line line;
    bool inBlock = false;
    while (ReadLine(f.get(), line) == LineStatus::Ok) {
        const std::string_view key = FirstToken(line.text);
        if (inBlock) {
            inBlock = key != "*/";
            continue;
        }
        if (key == "/*") {
            inBlock = true;
            continue;
        }
        if (key != "SDIR:" && key != "DDIR:") continue;
        size_t value = line.text.find(key) + key.size();
        while (value < line.text.size() && IsBlank(line.text[value])) ++value;
        (key == "SDIR:" ? settings.sourceDir : settings.destinationDir) = line.text.substr(value);
    }
}

void SaveSettings(const StripSettings& settings) {
    ReplacingFile out(plat::MapPath(kSettingsFile));
    bool ok = out.Open();
    if (ok) {
        std::fprintf(out.File(), "KORVELSTANDARD DATA V1\n\n");
        if (!settings.sourceDir.empty()) std::fprintf(out.File(), "SDIR: %s\n", settings.sourceDir.c_str());
        if (!settings.destinationDir.empty())
            std::fprintf(out.File(), "DDIR: %s\n", settings.destinationDir.c_str());
        ok = out.Commit();
    }
    if (!ok) ConsolePrintf("ERROR (UIDataFileStripTool): Could not save %s", kSettingsFile);
}

// Prints the question and reads the answer; false for an empty answer.
bool Ask(const char* question, std::string& answer) {
    ConsolePrintf("%s", question);
    return ConsoleInputText(answer, nullptr) && !IsQuitRequested();
}

void Strip(const StripSettings& settings) {
    const std::string source = settings.sourceDir.empty() ? "" : settings.prefix + settings.sourceDir;
    const std::string destination = settings.destinationDir.empty() ? "" : settings.prefix + settings.destinationDir;
    if (!DirectoryExists(source)) {
        ConsolePrintf("ERROR (UIDataFileStripTool): Source does not exist: %s", OrNone(source));
        return;
    }
    if (!DirectoryExists(destination)) {
        ConsolePrintf("ERROR (UIDataFileStripTool): Destination does not exist: %s", OrNone(destination));
        return;
    }
    if (SamePath(source, destination)) {
        ConsolePrintf("ERROR (UIDataFileStripTool): Source and destination may not be the same");
        return;
    }
    int processed = 0;
    if (!settings.file.empty()) {
        std::string from, to;
        if (!JoinEnginePath(source, settings.file, from) || !JoinEnginePath(destination, settings.file, to)) {
            ConsolePrintf("ERROR (UIDataFileStripTool): Path too long: %s", settings.file.c_str());
            return;
        }
        if (!StripTextFile(from, to)) return;
        processed = 1;
    } else {
        processed = StripTextFileDir(source, destination);
        if (processed < 0) return;
    }
    ConsolePrintf("Done (%d processed)", processed);
}

}  // namespace

void RunDataFileStripTool() {
    StripSettings settings;
    LoadSettings(settings);
    for (;;) {
        ConsolePrintf("*** Data File Strip Tool ***");
        ConsolePrintf("S: Set source dir");
        ConsolePrintf("D: Set destination dir");
        ConsolePrintf("F: Set file (optional)");
        ConsolePrintf("P: Set path prefix (optional)");
        ConsolePrintf("V: Display current values");
        ConsolePrintf("RETURN: Strip");
        ConsolePrintf("ESCAPE: Exit");
        ConsolePrintfNoNewline("CHOICE: ");
        const int key = ConsoleGetKeyEcho();
        ConsoleNewLine();
        if (IsQuitRequested() || key == static_cast<int>(plat::vk::Escape)) return;
        std::string answer;
        switch (key) {
            case 'S':
            case 'D':
                // An empty answer keeps the directory: it is remembered between runs.
                if (Ask(key == 'S' ? "Source dir?" : "Destination dir?", answer)) {
                    (key == 'S' ? settings.sourceDir : settings.destinationDir) = answer;
                    SaveSettings(settings);
                }
                break;
            case 'F':
                Ask("File?", answer);
                settings.file = answer;
                break;
            case 'P':
                Ask("Path prefix? (include trailing slash)", answer);
                settings.prefix = answer;
                break;
            case 'V':
                ConsolePrintf("Source dir: %s", OrNone(settings.sourceDir));
                ConsolePrintf("Destination dir: %s", OrNone(settings.destinationDir));
                ConsolePrintf("File: %s", OrNone(settings.file));
                ConsolePrintf("Path prefix: %s", OrNone(settings.prefix));
                break;
            case plat::vk::Return:
                Strip(settings);
                break;
            default:
                break;
        }
        if (IsQuitRequested()) return;
    }
}

}  // namespace vantor
