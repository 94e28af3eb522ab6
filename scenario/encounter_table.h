// The random encounter table of a map (enctab<map>.dat) and the rule that
// picks an encounter from it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace vantor {

// Gives a random integer from min to max inclusive. Passed in, so the table
// does not depend on the frame's random source and tests can seed their own.
using RandomSource = std::function<int(int, int)>;

struct CGEncEntry {
    int threshold = 0;  // running sum of the weights up to and including this entry
    uint16_t kind = 0;  // object kind keyword value
    uint16_t objId = 0;
    uint16_t tCap = 0;  // movement capability keyword value
    uint8_t encFlags = 0;
};

class CGEncTable {
public:
    static constexpr uint8_t kTempDef = 0x01;
    enum RollMode { kPerTurn = 0, kForced = 1, kIgnoreLimit = 2 };

    explicit CGEncTable(int capacity) : capacity_(capacity) {}

    // Appends an entry after the others; refuses a full table and a weight
    // below 1 (which would make thresholds that can never be rolled, or
    // shadow the entries after it).
    bool AddEntry(int weight, uint16_t kind, uint16_t objId);
    // The entry added last, or none.
    CGEncEntry* Last() { return entries_.empty() ? nullptr : &entries_.back(); }

    // Mode 0: the per-turn check (delay, limit, chance); 1: a forced roll that
    // respects the limit; 2: a roll that ignores it. Gives the chosen entry or
    // none; a chosen entry counts as active.
    const CGEncEntry* RollEncounter(int mode, const RandomSource& random);
    void EndEncounter();
    void SetEncCount(int n);

    const std::vector<CGEncEntry>& Entries() const { return entries_; }
    int Capacity() const { return capacity_; }
    int Total() const { return total_; }
    int ActiveCount() const { return activeCount_; }

    int delay = 0;
    int chance = 0;
    int maxActive = 0;
    uint8_t fill = 0;
    uint8_t agro = 0;

private:
    std::vector<CGEncEntry> entries_;
    int capacity_ = 0;
    int step_ = 0;
    int activeCount_ = 0;
    int total_ = 0;
};

// Reads "DATA<scenario>\enctab<map>.dat"; none when the file is missing or
// has no valid "ENCTABLE" line.
std::unique_ptr<CGEncTable> LoadEncTable(uint16_t scenarioId, int mapId);

// Keyword readers shared by the rule tables: object kinds ("CREATURE" 1 ...
// "SCRIPT" 6) and movement capabilities ("BLOCKED" 1 ... "WATER" 6); any other
// word is read as a decimal number. Shorthands for the tables of def_keywords.h.
uint16_t KindKeywordValue(std::string_view word);
uint16_t MoveCapKeywordValue(std::string_view word);

}  // namespace vantor
