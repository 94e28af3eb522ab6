// Character classes, races and genders (classes.dat): one record type for
// all three lists.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantor {

struct CGClassDef {
    uint16_t id = 0;
    std::string name;
    uint16_t tile = 0;  // 0 = none
    uint8_t levelType = 0;
    int32_t entryValue = 0;
    // Strength, agility, stamina, intelligence, wisdom, charisma.
    std::array<int16_t, 6> attribMods{};
    uint16_t baseHp = 0;
    int16_t baseAc = 0, baseAb = 0;
    uint16_t baseDice = 0, baseSides = 0;
    int16_t baseDdb = 0;
    uint16_t lvlHp = 0, lvlAc = 0, lvlAb = 0, lvlDice = 0, lvlSides = 0, lvlDdb = 0;
    uint8_t plAc = 0, plAb = 0, plDdb = 0;  // levels per step, 0 = every level
    // Reflex, fortitude, will.
    std::array<uint16_t, 3> baseSaves{};
    std::array<uint16_t, 3> lvlSaves{};
    std::array<uint8_t, 3> plSaves{};
    std::vector<uint8_t> itemTypes;
    uint8_t spAttrib = 0;  // 1 intelligence, 2 wisdom, other none
    uint8_t spMod1 = 0;    // spell point percent, 0 = 100
    uint8_t spMod2 = 0;
    std::vector<uint16_t> spells;
    std::vector<uint16_t> startSpells;
    uint8_t casterType = 0;  // 1 = keeps a known-spell list
    uint8_t casterSaveMod = 0;
    uint8_t casterDurMod1 = 0, casterDurMod2 = 0;
    int16_t cpcmMax1 = 0, cpcmMax2 = 0;
    uint8_t traps = 0;
};

class CGClassList {
public:
    explicit CGClassList(int capacity) : capacity_(capacity) {}
    // Refuses identifier 0, a taken identifier and a full list.
    bool Add(std::unique_ptr<CGClassDef> def);
    const CGClassDef* Find(uint16_t id) const;
    // The name for display; "None" for an unknown identifier.
    std::string_view NameOf(uint16_t id) const;
    int Capacity() const { return capacity_; }
    int Count() const { return static_cast<int>(defs_.size()); }

private:
    int capacity_;
    std::vector<std::unique_ptr<CGClassDef>> defs_;
};

// Reads the classes of "DATA<scenario>\classes.dat" (no section), or the
// list of its section "RACES" or "GENDER"; none on any error.
std::unique_ptr<CGClassList> LoadCreateClassList(uint16_t scenarioId,
                                                 std::optional<std::string_view> section = std::nullopt);

}  // namespace vantor
