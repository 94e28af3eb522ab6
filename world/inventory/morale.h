// The character's morale and its consumable point-counter modifiers: bonuses
// that are spent as they help. Pure operations on the character record's
// lists; the caller prints through the I/O it is given.
#pragma once

#include <cstdint>
#include <string>

#include "persist/pc_record.h"
#include "world/game_io.h"

namespace vantor::inventory {

// The morale rules: the share of the total one use spends (percent), the
// most one use gives (0: no limit) and how many categories a new list gets.
struct CPCMorale {
    int percentage = 10;
    int maxBonus = 0;
    int categories = 1;

    // The bonus of one use, spent from the total (and the categories follow).
    int Use(CGPC& pc, GameIO& io) const;
    // Adds amount points to the category, never raising it beyond cap (0: no
    // cap). False when refused or nothing was added.
    bool Add(CGPC& pc, GameIO& io, int category, int amount, int cap = 0) const;
    // Brings the categories' sum back to the total.
    void Update(CGPC& pc, GameIO& io) const;
    // "Morale: %d" with the category points when the total is above 0.
    std::string Display(const CGPC& pc) const;
};

// No scenario file sets the morale rules: every character uses these.
const CPCMorale& MoraleRules();

// Adds the modifier; one with the same group key (not 0) is replaced only by
// a higher use maximum, or an equal one with a larger absolute pool.
void AddPointCounterMod(CPointCounterModList& list, const CPointCounterMod& mod);
// Takes from every modifier of the kind (ALL counts for every kind but AC) up
// to its use maximum (0: the whole pool); emptied modifiers are removed. The
// sum taken, negative for negative pools.
int UsePointCounterMods(CPointCounterModList& list, uint8_t kind);
// The character's bonus to an attack or trap-finding roll: a morale use and
// the AB modifiers.
int AttackRollBonus(CGPC& pc, GameIO& io);

}  // namespace vantor::inventory
