/*
 * Keeps treasure tables in memory and writes extended ones back as text. A simple table appends
 * entries until its fixed capacity is reached. An extended table fills preallocated slots in
 * order; in a SELECT table, Add turns each entry's weight into a running sum. Select then walks
 * the slots and takes the first entry whose sum reaches the roll. SaveTreasureExTable subtracts
 * consecutive sums to write each weight again, and writes fixed entries as "A:" lines with no
 * chance.
 */
#include "scenario/treasure_table.h"

#include <cstdint>

#include "console/console.h"
#include "datafile/text_file_io.h"

namespace vantor {

bool CGTreasureTable::Add(const CGTreasureEntry& entry) {
    // The capacity is fixed at construction, so a full table refuses the entry rather than
    // growing.
    if (static_cast<int>(entries_.size()) >= capacity_) return false;
    entries_.push_back(entry);
    return true;
}

// A size of zero or less makes no slots, and every Add then fails because next_ (0) is already at
// or past tableSize_.
CGTreasureTableEx::CGTreasureTableEx(int16_t size, uint8_t type)
    : entries_(size > 0 ? static_cast<size_t>(size) : 0), tableSize_(size), tableType_(type) {}

bool CGTreasureTableEx::Add(std::unique_ptr<CGTreasureEntryEx> entry) {
    if (next_ >= tableSize_) {
        ConsolePrintf("ERROR (Add): Too many entries (increase table size)");
        return false;
    }
    if (tableType_ == kTreasureSelect) {
        if (entry->chance <= 0) {
            ConsolePrintf("ERROR (Add): Invalid chance for SELECT");
            return false;
        }
        // The running sum must stay a 16-bit chance, else the weights wrap
        // and later entries could never be picked.
        const int total = selectTotal_ + entry->chance;
        if (total > INT16_MAX) {
            ConsolePrintf("ERROR (Add): SELECT total exceeds %d", INT16_MAX);
            return false;
        }
        selectTotal_ = static_cast<int16_t>(total);
        // The chances 30, 50 and 20 are kept as 30, 80 and 100, and selectTotal_ ends at 100.
        entry->chance = selectTotal_;
    }
    entries_[static_cast<size_t>(next_++)] = std::move(entry);
    return true;
}

const CGTreasureEntryEx* CGTreasureTableEx::Select(int roll) const {
    // A table with no SELECT entries has a total of 0, so every roll is refused.
    if (roll < 1 || roll > selectTotal_) return nullptr;
    for (const auto& entry : entries_) {
        // With sums 30, 80 and 100, rolls 1..30 pick the first entry, 31..80 the second and
        // 81..100 the third; empty slots after the filled ones are skipped.
        if (entry && roll <= entry->chance) return entry.get();
    }
    return nullptr;
}

bool SaveTreasureExTable(TextFileWriter* file, const CGTreasureTableEx* table, std::string_view key) {
    if (!file || !table) {
        ConsolePrintf("ERROR (SaveTreasureExTable): Missing parameter(s)");
        return false;
    }
    // A table with no slots is refused before anything is written.
    if (table->TableSize() <= 0) {
        ConsolePrintf("ERROR (SaveTreasureExTable): Invalid table; size is %d", table->TableSize());
        return false;
    }
    const bool select = table->TableType() == kTreasureSelect;
    // The header line is the key, the size and an optional marker, e.g. "TABLE: 3 SELECT".
    file->Printf("%.*s: %d%s\n", static_cast<int>(key.size()), key.data(), table->TableSize(),
                 select ? " SELECT" : "");
    int previousSum = 0;
    for (const auto& e : table->Entries()) {
        if (!e) continue;
        if (e->entryKind == kTreasureFixed) {
            file->Printf("A: %d %d\n", e->refId, e->amount);
            continue;
        }
        // A SELECT entry holds a running sum; its own weight is written.
        const int chance = select ? e->chance - previousSum : e->chance;
        if (select) previousSum = e->chance;
        file->Printf("%s: %d %d %d %d %d\n", e->entryKind == kTreasureSubTable ? "S" : "E", chance, e->refId,
                     e->dice, e->sides, e->amount);
    }
    // "END" is the line that closes the table for the reader.
    file->Write("END\n");
    return true;
}

}  // namespace vantor
