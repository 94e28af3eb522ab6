// Complex spells (cspells.dat): named spells with a spell point cost that
// refer to an effect or a script.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "datafile/lists.h"

namespace vantor {

struct CGCSpell {
    uint16_t id = 0;
    std::optional<std::string> spellName;
    uint8_t spCost = 0;
    uint16_t refId = 0;  // the effect or script the spell uses
    uint8_t bValue = 0;
};

// Spells addressed by identifier (1..capacity); owns its records.
class CSpellList {
public:
    explicit CSpellList(int capacity) { list_.Init(capacity); }
    int Capacity() const { return list_.GetCapacity(); }
    // Null for an identifier outside the list or without a spell.
    CGCSpell* Get(int id) const;
    // Stores the spell under its identifier, replacing an earlier one; null
    // (the spell dropped) for an identifier outside the list.
    CGCSpell* Add(std::unique_ptr<CGCSpell> spell);

private:
    CVPList list_;
    std::vector<std::unique_ptr<CGCSpell>> records_;
};

// DATA<n>\cspells.dat; none when the file is missing or has any error.
std::unique_ptr<CSpellList> LoadCSpellList(uint16_t scenarioId);

// Prints "n: name (cost SP)" for each known spell that exists and costs no
// more than the points; gives the number printed.
int ListAffordableSpells(const CSpellList& spells, std::span<const uint16_t> known, int points);

}  // namespace vantor
