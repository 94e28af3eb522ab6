/*
 * Loads terrain groups from Terrain.dat, each an identifier with a list of tile numbers, and
 * capability tables from TerrainInfo.dat, each an identifier with terrain/value pairs. Both
 * loaders read a count first and size the result by it. They then walk the keys with NextKey and
 * return null on the first malformed or excess line, never a partial table. Groups live in a map
 * keyed by identifier, and capability tables are vectors filled in file order, with used counting
 * the filled slots.
 */
#include "scenario/terrain_tables.h"

#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/scanner.h"
#include "datafile/text_data_file.h"

namespace vantor {

bool CGTerrainGroups::Add(uint16_t id, std::vector<uint16_t> tiles) {
    // A full list or a repeated identifier is refused, which makes ReadTerrainGroups fail the
    // whole load.
    if (Count() >= capacity_ || groups_.count(id)) return false;
    groups_.emplace(id, std::move(tiles));
    return true;
}

const std::vector<uint16_t>* CGTerrainGroups::Find(uint16_t id) const {
    const auto it = groups_.find(id);
    // The pointer refers into the map and stays valid while this object lives and the group is not
    // replaced.
    return it == groups_.end() ? nullptr : &it->second;
}

namespace {

// Counts and capacities from the files run 1..kMaxCount.
constexpr int kMaxCount = 65535;

bool OpenScenarioFile(CTextDataFile& f, uint16_t scenarioId, std::string_view name) {
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, name);
    return path && f.Open(*path);
}

bool ReadTerrainGroups(CTextDataFile& f, CGTerrainGroups& groups) {
    while (const auto key = f.NextKey()) {
        if (*key != "TG:") continue;
        uint16_t id = 0;
        // The identifier is read straight from the stream after "TG:", and the tile words that
        // follow are read with ReadWord.
        if (Scan(*f.File(), "%hu", &id) != 1) return false;
        std::vector<uint16_t> tiles;
        while (const auto word = f.ReadWord()) {
            const int tile = AtoiValue(*word);
            // A word whose value is 0 adds no tile, so groups hold only non-zero tiles.
            if (tile == 0) continue;
            // A negative tile, one above 65535, or a 257th tile fails the load.
            if (tile < 0 || tile > 65535 || tiles.size() >= CGTerrainGroups::kMaxTiles) return false;
            tiles.push_back(static_cast<uint16_t>(tile));
        }
        // A group left with no tiles fails the load just like a duplicate does.
        if (tiles.empty() || !groups.Add(id, std::move(tiles))) return false;
    }
    return true;
}

constexpr const char* kInfo = "LoadTerrainGroupInfo";

bool ReadTerrainCaps(CTextDataFile& f, CGTerrainCapTable& table) {
    // Points at the slot of the latest T: line; the E: lines after it fill that capability.
    CGTerrainCap* cap = nullptr;
    while (const auto key = f.NextKey()) {
        if (*key == "T:") {
            uint16_t id = 0;
            int count = 0;  // read whole, so a count above the limit is refused rather than wrapped
            if (Scan(f.ReadLine().value_or(""), "%hu %d", &id, &count) != 2 || count < 1 || count > kMaxCount)
                return false;
            // More T: blocks than the LIST count fails the load.
            if (table.used >= static_cast<int>(table.caps.size())) {
                ConsolePrintf("ERROR (%s): Could not add terrain group capability (array overrun)", kInfo);
                return false;
            }
            // caps was sized before reading and is never resized here, so this pointer stays
            // valid.
            cap = &table.caps[table.used++];
            cap->capId = id;
            // Gives the declared number of zeroed slots; any left unfilled keep terrain 0, which
            // Find treats as the end.
            cap->entries.assign(static_cast<size_t>(count), {});
        } else if (*key == "E:") {
            uint16_t terrain = 0;
            int value = 0;
            if (!cap) {
                ConsolePrintf("ERROR (%s): Capability object has not been defined", kInfo);
                return false;
            }
            if (Scan(f.ReadLine().value_or(""), "%hu %d", &terrain, &value) != 2) return false;
            // More E: lines than the declared count of the current T: fails the load.
            if (cap->used >= static_cast<int>(cap->entries.size())) {
                ConsolePrintf("ERROR (%s): Could not add terrain group entry (array overrun)", kInfo);
                return false;
            }
            cap->entries[cap->used++] = {terrain, static_cast<int16_t>(value)};
        }
    }
    return true;
}

}  // namespace

std::unique_ptr<CGTerrainGroups> LoadTerrainGroups(uint16_t scenarioId) {
    ConsoleDebugPrintf("Loading terrain definitions");
    CTextDataFile f;
    if (!OpenScenarioFile(f, scenarioId, "Terrain.dat")) return nullptr;
    const std::optional<int> capacity = ReadListCount(*f.File());
    if (!capacity || *capacity < 1 || *capacity > kMaxCount) return nullptr;
    auto groups = std::make_unique<CGTerrainGroups>(*capacity);
    if (!ReadTerrainGroups(f, *groups)) return nullptr;
    return groups;
}

// Stops at the first terrain-0 entry. For example, a count of 5 with three E: lines searches only
// three entries, and an explicit terrain 0 entry hides every entry after it.
std::optional<int16_t> CGTerrainCap::Find(uint16_t terrain) const {
    for (const CGTerrainCapEntry& e : entries) {
        if (e.terrain == 0) break;
        if (e.terrain == terrain) return e.value;
    }
    return std::nullopt;
}

const CGTerrainCap* CGTerrainCapTable::FindCap(uint16_t capId) const {
    // Only filled slots are searched, and for a repeated identifier the first one in file order
    // wins.
    for (int i = 0; i < used; ++i)
        if (caps[i].capId == capId) return &caps[i];
    return nullptr;
}

std::unique_ptr<CGTerrainCapTable> LoadTerrainGroupInfo(uint16_t scenarioId) {
    CTextDataFile f;
    // The count sits on the line after the file's "LIST:" line; a file without that line gives no
    // table.
    if (!OpenScenarioFile(f, scenarioId, "TerrainInfo.dat") || !f.FindLine("LIST:")) return nullptr;
    int count = 0;
    if (Scan(f.ReadLine().value_or(""), "%d", &count) != 1 || count < 1 || count > kMaxCount) return nullptr;
    auto table = std::make_unique<CGTerrainCapTable>();
    table->caps.resize(static_cast<size_t>(count));
    if (!ReadTerrainCaps(f, *table)) return nullptr;
    return table;
}

}  // namespace vantor
