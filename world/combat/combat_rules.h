// The arithmetic of a fight, free of the world: the attack roll against armour
// class, damage, retreat, experience shares and level thresholds. Values are
// computed in 64 bits and clamped, so no record value can wrap.
#pragma once

#include <cstdint>
#include <optional>

namespace vantor::combat {

enum class RollOutcome : uint8_t { kCriticalHit, kHit, kCriticalMiss, kMiss };

// The roll (1..100) against the armour class: 100 always hits, 1 always
// misses, otherwise modifier + attack bonus + roll must reach the class.
RollOutcome JudgeRoll(int roll, int64_t modifier, int64_t attackBonus, int64_t armourClass);
// Twice the dice's maximum; never below 0.
int64_t CriticalDamage(int count, int sides, int bonus);
// A damage roll's result as applied: a negative result does no harm.
inline int64_t Harm(int64_t damage) { return damage < 0 ? 0 : damage; }
// The hit points a wounded creature retreats at: half its maximum, a quarter
// with retreat type 1.
int RetreatThreshold(int maxHp, int retreatType);
// One member's share of the experience; none for a party of no one.
std::optional<int64_t> ExperienceShare(int64_t amount, int members);
// The experience that reaches the next level from level L with the class
// factor (0 or below: never); squared: F x (L + 1) x (L + 2), else F x (L + 1).
// Saturates at the 64-bit limit.
int64_t LevelThreshold(int64_t factor, int64_t level, bool squared);
// A level gain applies on levels divisible by its interval (0: every level).
inline bool GainApplies(int64_t level, int interval) { return interval == 0 || level % interval == 0; }

}  // namespace vantor::combat
