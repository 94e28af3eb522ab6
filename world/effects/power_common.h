// What the ways of applying a power share: names, the author's message, the
// dice, the saving throw with its debug line, and the power script's run.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::effects {

// The sound of a power that was evaded.
constexpr uint16_t kSoundEvade = kSoundNpcMiss;

const char* PowerName(const CGPowerDef& power);
// The author's text with its first "%d" replaced by the value; nothing else
// in it is a format.
std::string FillFirstNumber(std::string_view text, int value);
// The active character's creature, or a creature of the map.
bool IsPCCreature(const GameState& s, const CGCreature& c);
std::string NameOf(const GameState& s, const CGCreature& c);
int MaxHpOf(const GameState& s, const CGCreature& c);
// DURATION's low byte: a number of turns.
inline int DurationOf(const CGPowerDef& p) { return p.powerDuration & 0xFF; }
// The power's dice; a negative bonus never makes the result negative.
int PowerDamage(const CGPowerDef& p);

// A saving throw when the target is above 0: debugLine gets the save and the
// target. made: the save reached the target.
struct SaveResult {
    bool rolled = false;
    bool made = false;
};
SaveResult PowerSave(GameState& s, GameIO& io, const CGPowerDef& p, int defaultKind, const CGCreature& c,
                     bool withPCBonus, int target, const char* debugLine);

// Runs the power script with the pair (target, user) as the script's target
// object, the previous target object given back afterwards.
bool RunPowerScript(GameState& s, GameIO& io, const CGPowerDef& p, const CGCreature* target, const CGCreature* user);

}  // namespace vantor::effects
