// Readers of treasure.dat, treasureex.dat and the item tables of containers.
#include <charconv>
#include <cstdint>
#include <string>

#include "console/console.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/treasure_table.h"

namespace vantor {

namespace {

// Upper limit for list counts and table capacities read from the treasure files.
constexpr int kMaxCount = 65535;

// These check a value before it is narrowed into a 16-bit field, so an out-of-range value is
// refused rather than wrapped.
bool FitsU16(int v) { return v >= 0 && v <= UINT16_MAX; }
bool FitsI16(int v) { return v >= INT16_MIN && v <= INT16_MAX; }
int Len(std::string_view s) { return static_cast<int>(s.size()); }

// --- treasure.dat ---------------------------------------------------------------

std::unique_ptr<CGTreasureList> Fail(const char* message) {
    // Returning null here lets each error in LoadTreasureDefs be a single return statement.
    ConsolePrintf("ERROR (LoadTreasureDefs): %s", message);
    return nullptr;
}

}  // namespace

// Reads the whole file into memory and splits it on '\n'. The expected order is one LIST:, then
// TABLE: lines, each followed by its E: entries.
std::unique_ptr<CGTreasureList> LoadTreasureDefs(std::string_view path) {
    ConsoleDebugPrintf("Loading treasure definitions");
    TextBuffer text;
    if (ReadTextFile(path, text) != FileStatus::kOk) {
        ConsoleDebugPrintf("WARNING: Could not open file: %.*s", Len(path), path.data());
        return nullptr;
    }
    std::unique_ptr<CGTreasureList> list;
    CGTreasureTable* table = nullptr;
    std::string_view rest = text.View();
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // A final line without a newline is still processed.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);

        // The first token picks the key; any other token skips its line.
        Scanner in(line);
        std::string_view key;
        // Blank lines are skipped.
        if (Scan(in, "%s", &key) < 1) continue;
        // The value is everything after the key, located from the scanner's position in the line.
        const std::string_view value = line.substr(in.Pos());

        if (key == "LIST:") {
            int count = 0;
            if (Scan(value, "%d", &count) < 1) return Fail("Invalid syntax in LIST command");
            // A second LIST: line fails the load.
            if (list) return Fail("Could not create list");
            if (count < 1 || count > kMaxCount) return Fail("Could not init list");
            list = std::make_unique<CGTreasureList>(count);
        } else if (key == "TABLE:") {
            if (!list) return Fail("List not defined");
            int id = 0, capacity = 0;
            if (Scan(value, "%d %d", &id, &capacity) < 2) return Fail("Invalid syntax in TABLE command");
            if (capacity < 1 || capacity > kMaxCount) return Fail("Could not init table");
            auto created = std::make_unique<CGTreasureTable>(capacity);
            // The raw pointer is taken before ownership moves into the list; later E: lines go to
            // this table until the next TABLE:.
            table = created.get();
            if (!list->Set(id, std::move(created))) return Fail("Could not add table to list");
        } else if (key == "E:") {
            if (!table) return Fail("Table not defined");
            CGTreasureEntry entry;
            int ignored = 0, item = 0;
            // Chance, an unused number and the item are required; dice,
            // sides and bonus default to 0.
            if (Scan(value, "%d %d %d %d %d %d", &entry.chance, &ignored, &item, &entry.dice, &entry.sides,
                     &entry.bonus) < 3 ||
                !FitsU16(item))
                return Fail("Could not read entry");
            entry.itemDefId = static_cast<uint32_t>(item);
            if (!table->Add(entry)) return Fail("Could not add entry to table");
        }
    }
    // Null without a message when the file has no LIST: line; a list with no TABLE: lines comes
    // back empty.
    return list;
}

// --- treasureex.dat and item tables -----------------------------------------------

namespace {

void ExError(const char* message) { ConsolePrintf("ERROR (LoadTreasureExDefs): %s", message); }

// "IND" 1, "SELECT" 2, or the number itself; none, with its message, for any
// other word, including numbers that name no table type.
std::optional<uint8_t> ParseTableType(const std::string& word) {
    // An empty word, meaning the type was omitted, counts as IND.
    if (word.empty() || word == "IND") return kTreasureInd;
    if (word == "SELECT") return kTreasureSelect;
    int value = 0;
    // The whole word must parse as a number, so text such as "2x" or "+1" is refused.
    const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec == std::errc{} && end == word.data() + word.size() &&
        (value == kTreasureInd || value == kTreasureSelect))
        return static_cast<uint8_t>(value);
    ConsolePrintf("ERROR (LoadTreasureExDefs): Invalid table type: %s", word.c_str());
    return std::nullopt;
}

std::unique_ptr<CGTreasureTableEx> MakeTable(int size, const std::string& typeWord) {
    // Limited to the int16_t range because the size is stored as int16_t, so 40000 is refused.
    if (size < 1 || size > INT16_MAX) {
        ExError("Could not init table");
        return nullptr;
    }
    const auto type = ParseTableType(typeWord);
    if (!type) return nullptr;
    return std::make_unique<CGTreasureTableEx>(static_cast<int16_t>(size), *type);
}

bool IsEntryKey(std::string_view key) { return key == "E:" || key == "S:" || key == "A:"; }

// Reads the value of an entry key and adds the entry to the table.
bool ReadEntryLine(CTextDataFile& f, std::string_view key, CGTreasureTableEx* table) {
    // An entry line before any TABLE: fails the load.
    if (!table) {
        ExError("Table not defined");
        return false;
    }
    // The rest of the line holds the entry's values.
    const std::string_view value = f.ReadLine().value_or("");
    auto entry = std::make_unique<CGTreasureEntryEx>();
    if (key == "A:") {
        int ref = 0;
        // A fixed entry needs only the reference; the amount is optional.
        if (Scan(value, "%d %d", &ref, &entry->amount) < 1 || !FitsU16(ref)) {
            ExError("Invalid syntax for entry");
            return false;
        }
        entry->entryKind = kTreasureFixed;
        entry->refId = static_cast<uint16_t>(ref);
    } else {
        int chance = 0, ref = 0, dice = 0, sides = 0;
        // At least the chance and the reference are needed, and each must fit its 16-bit field.
        if (Scan(value, "%d %d %d %d %d", &chance, &ref, &dice, &sides, &entry->amount) < 2 || !FitsI16(chance) ||
            !FitsU16(ref)) {
            ExError("Invalid syntax for entry");
            return false;
        }
        entry->entryKind = key == "S:" ? kTreasureSubTable : kTreasureItem;
        entry->chance = static_cast<int16_t>(chance);
        entry->refId = static_cast<uint16_t>(ref);
        // Only the low byte of dice and sides is kept, e.g. 258 becomes 2.
        entry->dice = static_cast<uint8_t>(dice & 0xFF);
        entry->sides = static_cast<uint8_t>(sides & 0xFF);
    }
    // Add may refuse the entry, and that refusal fails the load like a syntax error does.
    return table->Add(std::move(entry));
}

// The body of treasureex.dat after its "LIST:" line; false on the first error.
bool ReadExTables(CTextDataFile& f, CGTreasureExList& list) {
    // The table from the latest TABLE: line; entry lines attach to it.
    CGTreasureTableEx* current = nullptr;
    while (const auto key = f.NextKey()) {
        // Reading stops at END, and anything after it in the file is ignored.
        if (*key == "END") break;
        if (*key == "TABLE:") {
            int id = 0, size = 0;
            std::string type;
            // The type word is optional; when it is absent, type stays empty and MakeTable treats
            // it as IND.
            if (Scan(f.ReadLine().value_or(""), "%d %d %s", &id, &size, &type) < 2) {
                ExError("Could not init table");
                return false;
            }
            auto table = MakeTable(size, type);
            if (!table) return false;
            current = table.get();
            if (!list.Set(id, std::move(table))) {
                ExError("Could not add table to list");
                return false;
            }
        } else if (IsEntryKey(*key)) {
            if (!ReadEntryLine(f, *key, current)) return false;
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<CGTreasureExList> LoadTreasureExDefs(std::string_view path) {
    ConsoleDebugPrintf("Loading treasure (Ex) definitions");
    // An empty path, as PathOf gives for a file that cannot be located, is reported here.
    if (path.empty()) {
        ExError("Missing parameter(s)");
        return nullptr;
    }
    CTextDataFile f;
    if (!f.Open(path)) {
        ConsoleDebugPrintf("WARNING: Could not open file: %.*s", Len(path), path.data());
        return nullptr;
    }
    // The table count comes from the list header at the start of the file.
    const auto count = ReadListCount(*f.File());
    std::unique_ptr<CGTreasureExList> list;
    if (!count || *count < 1 || *count > kMaxCount) {
        ExError("Could not get list");
    } else {
        list = std::make_unique<CGTreasureExList>(*count);
        // Any error discards everything read so far, so the caller gets either the whole list or
        // nothing.
        if (!ReadExTables(f, *list)) list.reset();
    }
    // A final "Failed" message follows whatever specific error was printed before it.
    if (!list) ExError("Failed");
    return list;
}

// Reads one table embedded in another file: its first line gives the size and an optional type,
// and entry lines follow until END.
std::unique_ptr<CGTreasureTableEx> LoadTreasureExTable(CTextDataFile* reader) {
    if (!reader || !reader->IsOpen()) {
        ConsolePrintf("ERROR (LoadTreasureExTable): Missing parameter(s)");
        return nullptr;
    }
    int size = 0;
    std::string type;
    std::unique_ptr<CGTreasureTableEx> table;
    // A size below 1 refuses the table without a message.
    if (Scan(reader->ReadLine().value_or(""), "%d %s", &size, &type) >= 1 && size >= 1) table = MakeTable(size, type);

    // Read through "END" even after a failure, so the enclosing list goes on
    // after this table rather than inside it.
    bool ok = table != nullptr;
    while (const auto key = reader->NextKey()) {
        if (*key == "END") break;
        // After a failure, keys are still consumed up to END but no longer applied.
        if (!ok) continue;
        // A TABLE: line inside an embedded table is an error.
        if (*key == "TABLE:") {
            ExError("List not defined");
            ok = false;
        } else if (IsEntryKey(*key)) {
            ok = ReadEntryLine(*reader, *key, table.get());
        }
    }
    // Any failure discards the partly filled table.
    if (!ok) table.reset();
    return table;
}

}  // namespace vantor
