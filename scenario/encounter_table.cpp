/*
 * Loads a map's random encounter table from a text file and picks weighted encounters from it.
 * LoadEncTable reads the ENCTABLE header (capacity, delay, chance, limit), appends each ENC: line
 * through AddEntry, lets TCAP: and TEMPDEF change the entry added last, and sets the table's fill
 * and agro values. Each entry keeps the running sum of the weights, so RollEncounter draws from 1
 * to the total and takes the first entry whose threshold reaches the draw. A chosen entry raises
 * the active count, EndEncounter lowers it and SetEncCount overrides it. The per-turn mode also
 * keeps a step counter from one call to the next.
 */
#include "scenario/encounter_table.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/scanner.h"
#include "datafile/text_data_file.h"
#include "scenario/def_keywords.h"

namespace vantor {

namespace {

// Prefix of every error message the loader prints.
constexpr const char* kLoader = "Random encounter table loader";

}  // namespace

uint16_t KindKeywordValue(std::string_view word) { return kObjectKindWords.Read(word); }

uint16_t MoveCapKeywordValue(std::string_view word) { return kMoveCapWords.Read(word); }

bool CGEncTable::AddEntry(int weight, uint16_t kind, uint16_t objId) {
    // A table is full once it holds capacity_ entries; the refusal leaves total_ and the
    // thresholds unchanged.
    if (weight < 1 || static_cast<int>(entries_.size()) >= capacity_) return false;
    if (total_ > INT32_MAX - weight) return false;  // the running sum must not wrap
    // Weights 3, 5 and 2 give thresholds 3, 8 and 10 and a total of 10.
    total_ += weight;
    entries_.push_back({total_, kind, objId, 0, 0});
    return true;
}

const CGEncEntry* CGEncTable::RollEncounter(int mode, const RandomSource& random) {
    if (mode == kPerTurn) {
        // Widened: the delay comes from the file and may be the smallest int.
        if (int64_t{step_} < int64_t{delay} - 1) {
            // With delay 3, the first two calls count the step up to 2 and give nothing; the third
            // resets it and goes on to roll. A delay of 1 or less rolls on every call.
            ++step_;
            return nullptr;
        }
        step_ = 0;
    }
    // Only kIgnoreLimit passes a full table; with maxActive 0, every other mode gives nothing.
    if (mode != kIgnoreLimit && activeCount_ >= maxActive) return nullptr;
    // The step was already reset, so a failed chance waits out a whole delay again. With chance
    // 30, draws 1 to 30 pass; 0 never passes, 100 or more always does.
    if (mode == kPerTurn && random(1, 100) > chance) return nullptr;
    // An empty table (or one of no weight) has nothing to pick and nothing to count.
    if (entries_.empty() || total_ < 1) return nullptr;
    // With thresholds 3, 8 and 10, a draw of 4 picks the second entry, because 8 is the first
    // threshold at or above 4.
    const int r = random(1, total_);
    for (const CGEncEntry& e : entries_) {
        if (e.threshold >= r) {
            ++activeCount_;
            return &e;
        }
    }
    return nullptr;
}

void CGEncTable::EndEncounter() {
    // The count stays at zero or above; extra calls change nothing.
    if (activeCount_ > 0) --activeCount_;
}

void CGEncTable::SetEncCount(int n) {
    // An out-of-range value is reported and then stored all the same.
    if (n < 0 || n > maxActive)
        ConsolePrintf("ERROR (SetEncCount): Value outside limits (%d not in 0-%d)", n, maxActive);
    activeCount_ = n;
}

std::unique_ptr<CGEncTable> LoadEncTable(uint16_t scenarioId, int mapId) {
    ConsoleDebugPrintf("Loading encounter table");
    char name[32];
    // Map 12 gives "enctab12.dat".
    std::snprintf(name, sizeof name, "enctab%d.dat", mapId);
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, name);
    CTextDataFile f;
    // When the file is missing, only a debug message is printed, and the caller gets no table.
    if (!path || !f.Open(*path)) {
        ConsoleDebugPrintf("WARNING: Could not open file: %s", path ? path->c_str() : name);
        return nullptr;
    }
    const std::optional<std::string_view> head = FindKeyValue(*f.File(), "ENCTABLE");
    int capacity = 0, delay = 0, chance = 0, maxActive = 0;
    // All four header numbers must scan, or no table is made.
    if (!head || Scan(*head, "%d %d %d %d", &capacity, &delay, &chance, &maxActive) != 4) return nullptr;
    if (capacity < 1 || capacity > 65535) return nullptr;
    auto table = std::make_unique<CGEncTable>(capacity);
    table->delay = delay;
    table->chance = chance;
    table->maxActive = maxActive;

    while (const auto key = f.NextKey()) {
        if (*key == "ENC:") {
            int weight = 0;
            std::string_view kind;
            uint16_t objId = 0;
            const std::string_view rest = f.ReadLine().value_or("");
            // A bad or refused line is reported and skipped, and the lines after it are still
            // read.
            if (Scan(rest, "%d %s %hu", &weight, &kind, &objId) != 3 ||
                !table->AddEntry(weight, KindKeywordValue(kind), objId))
                ConsolePrintf("ERROR (%s): Could not add entry", kLoader);
        } else if (*key == "TCAP:" || *key == "TEMPDEF") {
            // These modify the entry added last; without one there is nothing to change.
            CGEncEntry* last = table->Last();
            if (!last) {
                ConsolePrintf("ERROR (%s): %.*s without an entry", kLoader, static_cast<int>(key->size()),
                              key->data());
            } else if (*key == "TEMPDEF") {
                last->encFlags |= CGEncTable::kTempDef;
            } else if (const auto word = f.ReadWord()) {
                // A TCAP: with no word after it leaves the cap as it was.
                last->tCap = MoveCapKeywordValue(*word);
            }
        } else if (*key == "FILL") {
            table->fill = 1;
        } else if (*key == "AGRO:") {
            // Only the low byte of the number is kept.
            table->agro = static_cast<uint8_t>(AtoiValue(f.ReadLine().value_or("")));
        }
    }
    return table;
}

}  // namespace vantor
