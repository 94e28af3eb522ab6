// The effects table (effects.dat): numbered effects that items, creatures,
// traps, locations and scripts trigger. What an effect does when it fires is
// the business of the code that applies it; this is the table and its loader.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "datafile/lists.h"
#include "scenario/power_def.h"

namespace vantor {

enum EffectType : uint16_t {
    kEffectPower = 1,
    kEffectCounter = 2,
    kEffectLDoor = 3,
    kEffectBoard = 4,
    kEffectGet = 5,
    kEffectUD = 6,
    kEffectUse = 7,
    kEffectHidden = 8,
    kEffectMulti = 9,
};

enum EffectFlags : uint8_t {
    kEffectTrapMulti = 0x01,
};

// The most effect identifiers a MULTI effect lists.
constexpr int kMaxMultiEffects = 256;

struct CGEffect {
    uint16_t id = 0;
    uint16_t effectType = 0;
    std::optional<std::string> message;
    uint8_t effectFlags = 0;
    uint8_t hasScript = 0;
    uint16_t scriptId = 0;  // script run by the effect, or a reference identifier
    // At most one of these is set: the power of a POWER effect, the effect
    // identifiers of a MULTI effect.
    std::unique_ptr<CGPowerDef> power;
    std::unique_ptr<CWordList> multi;
};

// Effects addressed by identifier (1..capacity); owns its records.
class EffectTable {
public:
    explicit EffectTable(int capacity) { list_.Init(capacity); }
    int Capacity() const { return list_.GetCapacity(); }
    // Null for an identifier outside the table or without an effect.
    CGEffect* Get(int id) const;
    // Stores the effect under its identifier, replacing an earlier one; fails
    // (giving the effect back) for an identifier outside the table.
    std::unique_ptr<CGEffect> Add(std::unique_ptr<CGEffect> effect);

private:
    CVPList list_;
    std::vector<std::unique_ptr<CGEffect>> records_;
};

// Loads an effects file (engine path); power scripts come from the scenario's
// script files. None when the file is missing or broken; the messages say why.
std::unique_ptr<EffectTable> LoadEffectTable(std::string_view path, uint16_t scenarioId);

// The effect itself when its identifier is gid; for a MULTI effect otherwise
// the effect gid when its list names it; else null.
CGEffect* GetEffectByGID(CGEffect& effect, uint16_t gid, const EffectTable& table);

}  // namespace vantor
