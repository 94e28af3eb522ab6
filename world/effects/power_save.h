// The saving throw against a power.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::effects {

// Save kinds of a power (its saveKind, or the caller's default).
enum SaveKind : uint8_t { kSaveFort = 1, kSaveRef = 2, kSaveWill = 3 };

// 1..100 plus the creature's save of the kind (the power's own kind, or
// defaultKind when it names none); a character adds its point-counter
// modifiers of that kind when withPCBonus is set. The largest int on a roll
// of 100, 1 on a roll of 1, 0 when the power, the creature's definition or
// the kind is missing.
int GetPowerSave(GameState& s, GameIO& io, const CGPowerDef* power, int defaultKind, const CGCreature& creature,
                 bool withPCBonus);

}  // namespace vantor::effects
