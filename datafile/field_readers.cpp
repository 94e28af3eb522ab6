/*
 * Reads the fields of the data files through a Scanner cursor: FindLine moves to a keyed line,
 * then each reader takes one value by matching a character set up to kMaxValueLength, turning an
 * empty match into none. Texts come back as views into the scanner's text. AllocString and
 * UpdateAllocString make owned copies and turn out-of-memory into a printed error. FindKeyValue
 * searches line starts from the cursor and always rewinds the scanner when done. ScenarioFilePath
 * builds a scenario's data path from a checked name.
 */
#include "datafile/field_readers.h"

#include <cstdio>
#include <new>

#include "console/console.h"
#include "datafile/dir_utils.h"

namespace vantor {

namespace {

// The sets follow the bracket expressions of the header's scan formats, e.g. kEntrySeparators for
// "[ ;]".
constexpr CharSet kWordChars = CharSet::AllBut(" \n");
constexpr CharSet kToSemicolon = CharSet::AllBut(";\n");
constexpr CharSet kEntrySeparators = CharSet::Of(" ;");
constexpr CharSet kQuotedChars = CharSet::AllBut("\"\n");

// An empty match gives none, as a failed "%[" conversion would.
std::optional<std::string_view> NoneIfEmpty(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace

bool FindLine(Scanner& file, std::string_view key) {
    bool inBlockComment = false;
    file.FinishLine();
    while (!file.AtEnd()) {
        file.SkipWhitespace();
        // A line whose first byte cannot start the key, "/*" or "*/" is
        // skipped without reading its token: the search passes many lines.
        const int first = file.Peek();
        const bool mayMatter = inBlockComment ? first == '*'
                                              : first == '/' || (!key.empty() && first == static_cast<unsigned char>(key[0]));
        if (!mayMatter) {
            file.SkipLine();
            continue;
        }
        const std::string_view token = file.Token(kMaxKeyLength);
        if (inBlockComment) {
            if (token == "*/") inBlockComment = false;
        } else if (token == "/*") {
            inBlockComment = true;
        } else if (!token.empty() && token != "#" && token == key) {
            return true;
        }
        // Reached for every unmatched line, so the next token is always read at a line start.
        file.SkipLine();
    }
    return false;
}

std::optional<std::string_view> ReadLine(Scanner& file) { return NoneIfEmpty(file.RestOfLine()); }

std::optional<std::string_view> ReadWord(Scanner& file) {
    // Zero spaces skipped means the "%*[ ]" part failed.
    if (file.SkipSpaces() == 0) return std::nullopt;
    return NoneIfEmpty(file.Take(kWordChars, kMaxValueLength));
}

std::optional<std::string_view> ReadWordLoose(Scanner& file) {
    file.SkipSpaces();
    if (file.Peek() == '\t') return std::nullopt;
    return NoneIfEmpty(file.Take(kWordChars, kMaxValueLength));
}

std::optional<std::string_view> ReadToSemicolon(Scanner& file) {
    return NoneIfEmpty(file.Take(kToSemicolon, kMaxValueLength));
}

std::optional<std::string_view> ReadEntry(Scanner& file) {
    // The separators are taken without limit; none when not one is present.
    if (file.Take(kEntrySeparators, SIZE_MAX).empty()) return std::nullopt;
    return NoneIfEmpty(file.Take(kToSemicolon, kMaxValueLength));
}

std::optional<std::string> ReadQuotedString(Scanner& file, bool* malformed) {
    // Set first so that every early return reports malformed; only a closed quote clears it.
    if (malformed) *malformed = true;
    if (file.SkipSpaces() == 0 || !file.Accept('"')) return std::nullopt;
    const std::string_view text = file.Take(kQuotedChars, kMaxValueLength);
    // An unclosed quote ends with its line (the text stopped there): the next
    // line is not part of the value.
    if (!file.Accept('"')) return std::nullopt;
    if (malformed) *malformed = false;
    if (text.empty() || text == "<NULL>") return std::nullopt;
    return AllocString(text);
}

std::optional<std::string> ReadWordString(Scanner& file) { return AllocString(ReadWord(file)); }

std::optional<uint16_t> ReadUShort(Scanner& file) { return file.UShort(); }
std::optional<int16_t> ReadShort(Scanner& file) { return file.Short(); }
std::optional<int> ReadInt(Scanner& file) { return file.Int(); }
std::optional<uint8_t> ReadByteValue(Scanner& file) { return file.Byte(); }

std::optional<std::string_view> FindKeyValue(Scanner& file, std::string_view key) {
    std::optional<std::string_view> found;
    while (!file.AtEnd()) {
        const std::string_view rest = file.Text().substr(file.Pos());
        if (rest.starts_with(key) && rest.size() > key.size() && rest[key.size()] == ':') {
            file.SetPos(file.Pos() + key.size() + 1);
            // A key line without a space or text is passed over and the search goes on. Example:
            // key "Title" finds "Foo" in "Title: Foo", but not in "Title:Foo".
            if (file.SkipSpaces() > 0 && (found = NoneIfEmpty(file.RestOfLine()))) break;
        }
        file.SkipLine();
    }
    file.Rewind();
    return found;
}

std::optional<std::string> AllocString(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    try {
        return std::string(*text);
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (AllocString): Could not allocate memory");
        return std::nullopt;
    }
}

bool UpdateAllocString(std::optional<std::string>* slot, std::optional<std::string_view> text) {
    if (!slot || !text) {
        ConsolePrintf("ERROR (UpdateAllocString): Missing parameter(s)");
        return false;
    }
    try {
        // Assigning reuses the slot's storage when it is large enough.
        if (*slot) (*slot)->assign(*text);
        else slot->emplace(*text);
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (UpdateAllocString): Could not allocate memory");
        return false;
    }
    return true;
}

std::optional<std::string> ScenarioFilePath(uint16_t scenarioId, std::string_view name) {
    if (!IsPlainFileName(name, kMaxPathLength)) return std::nullopt;
    char prefix[16];
    // The prefix is at most "DATA65535\" (10 characters), so 16 bytes suffice. Example: scenario 3
    // and "map.txt" give "DATA3\map.txt".
    std::snprintf(prefix, sizeof prefix, "DATA%u\\", static_cast<unsigned>(scenarioId));
    std::string path = prefix;
    path += name;
    if (path.size() > kMaxPathLength) return std::nullopt;
    return path;
}

}  // namespace vantor
