/*
 * Combat arithmetic free of game state, in which products that would overflow are capped at the
 * 64-bit maximum.
 */
#include "world/combat/combat_rules.h"

#include <limits>

namespace vantor::combat {
namespace {

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t r = 0;
    return __builtin_mul_overflow(a, b, &r) ? kMax64 : r;
}

}  // namespace

RollOutcome JudgeRoll(int roll, int64_t modifier, int64_t attackBonus, int64_t armourClass) {
    if (roll >= 100) return RollOutcome::kCriticalHit;
    if (roll <= 1) return RollOutcome::kCriticalMiss;
    // Example: modifier 0, bonus 5 and roll 40 against class 45 gives 45, which is a hit.
    return modifier + attackBonus + roll >= armourClass ? RollOutcome::kHit : RollOutcome::kMiss;
}

int64_t CriticalDamage(int count, int sides, int bonus) {
    return Harm(2 * (int64_t{count} * sides + bonus));
}

// These are integer fractions: a maximum of 30 gives 7 with type 1, and 15 otherwise.
int RetreatThreshold(int maxHp, int retreatType) { return retreatType == 1 ? maxHp / 4 : maxHp / 2; }

std::optional<int64_t> ExperienceShare(int64_t amount, int members) {
    if (members <= 0) return std::nullopt;
    return amount / members;
}

int64_t LevelThreshold(int64_t factor, int64_t level, bool squared) {
    if (factor <= 0) return kMax64;
    // These steps stop at the maximum instead of overflowing. Factor 100 at level 2 gives 300, or
    // 100 x 3 x 4 = 1200 when squared.
    const int64_t next = level < kMax64 ? level + 1 : kMax64;
    const int64_t after = next < kMax64 ? next + 1 : kMax64;
    const int64_t steps = squared ? SaturatingMul(next, after) : next;
    return SaturatingMul(factor, steps);
}

}  // namespace vantor::combat
