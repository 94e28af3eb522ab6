// Treasure tables: what the party may receive from a kill, a container, a
// won fight or a script. Two formats exist: the simple tables of
// treasure.dat, where every entry has its own percent chance, and the
// extended tables of treasureex.dat (and of container items), which either
// roll every entry (IND) or pick exactly one entry by weight (SELECT).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace vantor {

class CTextDataFile;
class TextFileWriter;

// Tables addressed by identifier 1..capacity; owns its tables.
template <class Table>
class TreasureTableList {
public:
    explicit TreasureTableList(int capacity) : slots_(static_cast<size_t>(capacity)) {}
    int GetCapacity() const { return static_cast<int>(slots_.size()); }
    Table* Get(int id) const { return InRange(id) ? slots_[static_cast<size_t>(id - 1)].get() : nullptr; }
    // Refuses identifiers out of range and occupied slots, so a repeated
    // identifier cannot silently replace a table read earlier.
    bool Set(int id, std::unique_ptr<Table> table) {
        if (!InRange(id) || slots_[static_cast<size_t>(id - 1)]) return false;
        slots_[static_cast<size_t>(id - 1)] = std::move(table);
        return true;
    }

private:
    bool InRange(int id) const { return id >= 1 && id <= GetCapacity(); }
    std::vector<std::unique_ptr<Table>> slots_;
};

// --- treasure.dat -----------------------------------------------------------

struct CGTreasureEntry {
    int32_t chance = 0;  // percent: yields when a roll of 1..100 is at most this
    uint32_t itemDefId = 0;
    int32_t dice = 0;
    int32_t sides = 0;
    int32_t bonus = 0;
};

class CGTreasureTable {
public:
    explicit CGTreasureTable(int capacity) : capacity_(capacity) {}
    // False when the table is full.
    bool Add(const CGTreasureEntry& entry);
    int GetCapacity() const { return capacity_; }
    const std::vector<CGTreasureEntry>& Entries() const { return entries_; }

private:
    int capacity_;
    std::vector<CGTreasureEntry> entries_;
};

using CGTreasureList = TreasureTableList<CGTreasureTable>;

// Reads treasure.dat at an engine path. None when the file is missing (a
// debug warning) or on any error (the whole file is then refused).
std::unique_ptr<CGTreasureList> LoadTreasureDefs(std::string_view path);

// --- treasureex.dat and item tables -------------------------------------------

enum TreasureEntryKind : uint8_t { kTreasureItem = 1, kTreasureFixed = 2, kTreasureSubTable = 3 };
enum TreasureTableType : uint8_t { kTreasureInd = 1, kTreasureSelect = 2 };

struct CGTreasureEntryEx {
    uint8_t entryKind = kTreasureItem;
    // IND: percent, 0 = always. SELECT: the running sum of the chances up to
    // and including this entry.
    int16_t chance = 0;
    uint16_t refId = 0;  // item definition, or the table of a sub-table entry
    int32_t amount = 0;  // with dice the bonus, else the amount (0 counts as 1)
    uint8_t dice = 0;    // 0 = no roll
    uint8_t sides = 0;
};

class CGTreasureTableEx {
public:
    // size: 1..32767 slots.
    CGTreasureTableEx(int16_t size, uint8_t type);

    // Puts the entry at the next free position; prints the reason and returns
    // false when the table is full or a SELECT chance is invalid. A SELECT
    // entry keeps the new running total as its chance.
    bool Add(std::unique_ptr<CGTreasureEntryEx> entry);
    // SELECT: the entry a roll of 1..SelectTotal() picks; null out of range.
    const CGTreasureEntryEx* Select(int roll) const;

    const std::vector<std::unique_ptr<CGTreasureEntryEx>>& Entries() const { return entries_; }
    int16_t TableSize() const { return tableSize_; }
    int16_t SelectTotal() const { return selectTotal_; }
    uint8_t TableType() const { return tableType_; }

private:
    std::vector<std::unique_ptr<CGTreasureEntryEx>> entries_;  // tableSize_ slots
    int16_t tableSize_;
    int16_t selectTotal_ = 0;
    uint8_t tableType_;
    int next_ = 0;
};

using CGTreasureExList = TreasureTableList<CGTreasureTableEx>;

// Reads treasureex.dat at an engine path; none when missing or on any error.
std::unique_ptr<CGTreasureExList> LoadTreasureExDefs(std::string_view path);

// Reads an item table whose key ("TRTAB:") the reader has just returned: the
// rest of that line, then entry lines through "END". The lines up to "END"
// are consumed even when the table is refused, so a bad table never eats
// the lines that follow it.
std::unique_ptr<CGTreasureTableEx> LoadTreasureExTable(CTextDataFile* reader);

// Writes the table in the text form LoadTreasureExTable reads back.
bool SaveTreasureExTable(TextFileWriter* file, const CGTreasureTableEx* table,
                         std::string_view key = "TABLE");

}  // namespace vantor
