/*
 * Finds and sizes a definition kind's section in the scenario's objdefs.dat, scans quoted names
 * and texts on the current line, and prints the loaders' shared error messages. OpenDefSection
 * comes first: it opens the file and reads the capacity, and the entry and key readers continue
 * from there.
 */
#include "scenario/def_section.h"

#include <cstdio>

#include "datafile/field_readers.h"
#include "datafile/scanner.h"

namespace vantor::defs {

namespace {

// Everything except a quote and a newline, so a quoted text cannot run past its line: the closing
// Accept then fails.
constexpr CharSet kQuotedChars = CharSet::AllBut("\"\n");
constexpr int kMaxCapacity = 65535;

// The %.*s precision argument must be an int.
int Len(std::string_view text) { return static_cast<int>(text.size()); }

}  // namespace

std::optional<size_t> OpenDefSection(CTextDataFile& f, int scenario, char letter) {
    ConsoleDebugPrintf("Loading %c definitions", letter);
    char path[64];
    std::snprintf(path, sizeof path, "DATA%d\\objdefs.dat", scenario);
    if (!f.Open(path)) {
        ConsolePrintf("WARNING (loading defs %c): Could not open file: %s", letter, path);
        return std::nullopt;
    }
    // Built without a terminator, hence the explicit size; for letter 'C' it is "CLIST:", and the
    // path for scenario 3 is "DATA3\objdefs.dat".
    const char section[] = {letter, 'L', 'I', 'S', 'T', ':'};
    int capacity = 0;
    if (!f.FindLine(std::string_view(section, sizeof section)) || Scan(*f.File(), "%d", &capacity) != 1)
        return std::nullopt;
    if (capacity < 1 || capacity > kMaxCapacity) {
        ConsolePrintf("ERROR (LoadCreateDefs): %cLIST: capacity %d not in 1-%d", letter, capacity, kMaxCapacity);
        return std::nullopt;
    }
    return static_cast<size_t>(capacity);
}

bool ScanName(Scanner& in, std::string& name) {
    in.SkipBlanks();
    if (!in.Accept('"')) return false;
    // Takes at most kMaxValueLength characters; with a longer name the next character is not a
    // quote, so the closing Accept fails and the name is rejected.
    const std::string_view text = in.Take(kQuotedChars, kMaxValueLength);
    if (!in.Accept('"') || text.empty()) return false;
    name.assign(text);
    return true;
}

bool ScanIdName(Scanner& in, uint16_t& id, std::string& name) {
    return Scan(in, "%hu", &id) == 1 && ScanName(in, name);
}

bool ScanQuoted(Scanner& in, std::optional<std::string>& text) {
    in.SkipBlanks();
    if (!in.Accept('"')) return false;
    const std::string_view value = in.Take(kQuotedChars, kMaxValueLength);
    if (!in.Accept('"')) return false;
    // Reset only after both quotes are found, so a failed scan leaves the previous text in place.
    text.reset();
    if (!value.empty() && value != "<NULL>") text.emplace(value);
    return true;
}

void ReadQuotedKey(CTextDataFile& f, std::optional<std::string>& field) {
    bool malformed = false;
    std::optional<std::string> value = ReadQuotedString(*f.File(), &malformed);
    if (!malformed) field = std::move(value);
}

void ReportKeyWithout(std::string_view key, std::string_view needed) {
    ConsolePrintf("ERROR (LoadCreateDefs): %.*s without %.*s", Len(key), key.data(), Len(needed), needed.data());
}

bool FailBeforeEntry(std::string_view key, const char* noun) {
    ConsolePrintf("ERROR (LoadCreateDefs): %.*s before the first %s def", Len(key), key.data(), noun);
    return false;
}

std::optional<int> ReadRestNumber(CTextDataFile& f) {
    const std::optional<std::string_view> rest = f.ReadLine();
    if (!rest) return std::nullopt;
    return AtoiValue(*rest);
}

}  // namespace vantor::defs
