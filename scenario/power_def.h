// The special power record: owned by a creature definition, and by the POWER
// effects of the effects table, which set more of its fields.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "script/script_command.h"

namespace vantor {

enum PowerType : uint16_t {
    kPowerLParalyze = 1,
    kPowerAParalyze = 2,
    kPowerTheft = 3,
    kPowerDarkness = 4,
    kPowerDamage = 5,
    kPowerPoison = 6,
    kPowerSleep = 7,
    kPowerStun = 8,
    kPowerHealSelf = 9,
    kPowerTransferHp = 10,
    kPowerSleepEx = 11,
    kPowerPenalty = 12,
    kPowerScript = 13,
};

enum PowerFlags : uint8_t {
    kPowerDoInitialFx = 0x01,
    kPowerDoSave = 0x02,
};

struct CGPowerDef {
    uint16_t effectId = 0;
    std::optional<std::string> powerName;
    uint16_t powerType = 0;
    uint16_t powerRange = 0;
    uint8_t checkLOS = 0;
    uint16_t powerDuration = 0;
    uint8_t pLevel = 0;
    uint8_t saveKind = 0;  // 0 default of the type, 1 FORT, 2 REF, 3 WILL
    uint8_t frequency = 0;
    uint8_t turnRate = 0;
    uint8_t saveType = 0;  // save target; 0 = no saving throw
    uint16_t resistItem = 0;
    uint16_t resRepItem = 0;
    uint16_t resistItemValue = 0;
    uint16_t resistId = 0;
    uint16_t powerDice = 0;
    uint16_t powerSides = 0;
    uint16_t powerBonus = 0;
    uint16_t fxTile = 0;
    uint16_t fxValue = 0;
    uint16_t resistFxTile = 0;
    uint16_t resistFxValue = 0;
    uint16_t rangeFxTile = 0;
    // Meaning depends on the type: an item range, a save reduction, a modifier kind.
    uint16_t idRangeLow = 0;
    uint16_t idRangeHigh = 0;
    // Item identifier ranges (low, high) for THEFT.
    std::vector<std::pair<uint16_t, uint16_t>> idRanges;
    // The power script of a SCRIPT power and the identifier it was loaded by.
    std::optional<uint16_t> scriptId;
    std::unique_ptr<ScriptList> script;
    uint8_t powerChance = 0;
    std::optional<std::string> pMessage;
    uint8_t powerFlags = 0;
};

// Value of a power type keyword ("DAMAGE" 5); other words are read as numbers.
uint16_t PowerTypeValue(std::string_view word);

}  // namespace vantor
