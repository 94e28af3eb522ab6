// Terrain groups (Terrain.dat) and terrain capability tables
// (TerrainInfo.dat).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace vantor {

// Terrain groups by identifier; each group is a list of non-zero tile numbers.
class CGTerrainGroups {
public:
    static constexpr int kMaxTiles = 256;

    explicit CGTerrainGroups(int capacity) : capacity_(capacity) {}
    bool Add(uint16_t id, std::vector<uint16_t> tiles);
    // The tiles of a group; none for an unknown identifier.
    const std::vector<uint16_t>* Find(uint16_t id) const;
    int Capacity() const { return capacity_; }
    int Count() const { return static_cast<int>(groups_.size()); }

private:
    int capacity_;
    std::map<uint16_t, std::vector<uint16_t>> groups_;
};

// Reads "DATA<scenario>\Terrain.dat"; none on any error.
std::unique_ptr<CGTerrainGroups> LoadTerrainGroups(uint16_t scenarioId);

struct CGTerrainCapEntry {
    uint16_t terrain = 0;
    int16_t value = 0;
};

struct CGTerrainCap {
    uint16_t capId = 0;
    // The declared number of entries; those not given in the file stay 0.
    std::vector<CGTerrainCapEntry> entries;
    int used = 0;

    // The value of a terrain: the entries are searched in order up to the
    // first of terrain 0 and never beyond the declared number.
    std::optional<int16_t> Find(uint16_t terrain) const;
};

struct CGTerrainCapTable {
    std::vector<CGTerrainCap> caps;  // file order, the declared number
    int used = 0;

    const CGTerrainCap* FindCap(uint16_t capId) const;
};

// Reads "DATA<scenario>\TerrainInfo.dat"; none on any error.
std::unique_ptr<CGTerrainCapTable> LoadTerrainGroupInfo(uint16_t scenarioId);

}  // namespace vantor
