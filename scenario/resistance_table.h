// Resistance groups (resistance.dat): per group, the chances in percent of
// resisting each kind of effect.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace vantor {

struct CGResistEntry {
    uint16_t resistId = 0;
    uint8_t chance = 0;  // percent
};

struct CGResistGroup {
    uint16_t id = 0;
    int size = 0;  // the most entries the group may hold
    std::vector<CGResistEntry> entries;
};

class CGResistanceList {
public:
    explicit CGResistanceList(int capacity) : capacity_(capacity) {}
    bool Add(std::unique_ptr<CGResistGroup> group);
    const CGResistGroup* Find(uint16_t id) const;
    int Capacity() const { return capacity_; }
    int Count() const { return static_cast<int>(groups_.size()); }

private:
    int capacity_;
    std::vector<std::unique_ptr<CGResistGroup>> groups_;
};

// Reads "DATA<scenario>\resistance.dat"; none on any error.
std::unique_ptr<CGResistanceList> LoadResistanceList(uint16_t scenarioId);

}  // namespace vantor
