/*
 * Loads resistance.dat into a bounded list of groups, each holding at most its own size of entries
 * (resistance id and chance). LoadResistanceList reads the group count first and sizes the list by
 * it. ReadResistances then reads keyed lines: RG: opens a group, and E: and IMMUNE: add entries to
 * the most recent group through AddResistEntry. Any refused line ends the load, and the partly
 * filled list is dropped.
 */
#include "scenario/resistance_table.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/scanner.h"
#include "datafile/text_data_file.h"

namespace vantor {

bool CGResistanceList::Add(std::unique_ptr<CGResistGroup> group) {
    // Refuses a null group, a full list and an id already present, so group ids stay unique.
    if (!group || Count() >= capacity_ || Find(group->id)) return false;
    groups_.push_back(std::move(group));
    return true;
}

const CGResistGroup* CGResistanceList::Find(uint16_t id) const {
    for (const auto& g : groups_)
        if (g->id == id) return g.get();
    return nullptr;
}

namespace {

// Adds one entry to the current group; false (after its own message where
// there is one) when the entry is refused.
bool AddResistEntry(CGResistGroup* group, uint16_t resistId, unsigned chance) {
    // An entry before any RG: line has no group and is refused without a message, as are id 0 and
    // chances over 100.
    if (!group || resistId == 0 || chance > 100) return false;
    if (static_cast<int>(group->entries.size()) >= group->size) {
        ConsolePrintf("ERROR (LoadResistanceList): Size %d exceeded for group %d", group->size, group->id);
        return false;
    }
    group->entries.push_back({resistId, static_cast<uint8_t>(chance)});
    return true;
}

bool ReadResistances(CTextDataFile& f, CGResistanceList& list) {
    CGResistGroup* group = nullptr;  // the group being filled, already in the list
    // Keys other than RG:, E: and IMMUNE: are passed over.
    while (const auto key = f.NextKey()) {
        if (*key == "RG:") {
            uint16_t id = 0;
            int size = 0;
            if (Scan(f.ReadLine().value_or(""), "%hu %d", &id, &size) != 2 || id == 0 || size < 1 ||
                size > 65535)
                return false;
            auto g = std::make_unique<CGResistGroup>();
            g->id = id;
            g->size = size;
            // The pointer is taken before the move empties g; from here on the list owns the
            // group.
            CGResistGroup* added = g.get();
            if (!list.Add(std::move(g))) {
                ConsolePrintf("ERROR (LoadResistanceList): Could not add group %d to list", id);
                return false;
            }
            group = added;
        } else if (*key == "E:") {
            uint16_t id = 0, chance = 0;
            if (Scan(f.ReadLine().value_or(""), "%hu %hu", &id, &chance) != 2 ||
                !AddResistEntry(group, id, chance))
                return false;
        } else if (*key == "IMMUNE:") {
            while (const auto word = f.ReadWord()) {
                const int id = AtoiValue(*word);
                // A word reading as 0 is skipped; every other id in 1..65535 becomes an entry with
                // chance 100.
                if (id == 0) continue;
                if (id < 0 || id > 65535 || !AddResistEntry(group, static_cast<uint16_t>(id), 100)) return false;
            }
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<CGResistanceList> LoadResistanceList(uint16_t scenarioId) {
    ConsoleDebugPrintf("Loading resistances list");
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, "resistance.dat");
    CTextDataFile f;
    if (!path || !f.Open(*path)) return nullptr;
    const std::optional<int> capacity = ReadListCount(*f.File());
    // The count becomes the list's capacity and must lie in 1..65535.
    if (!capacity || *capacity < 1 || *capacity > 65535) {
        ConsolePrintf("ERROR (LoadResistanceList): Could not get list");
        return nullptr;
    }
    auto list = std::make_unique<CGResistanceList>(*capacity);
    if (!ReadResistances(f, *list)) {
        ConsolePrintf("ERROR (LoadResistanceList): Failed");
        return nullptr;
    }
    return list;
}

}  // namespace vantor
