/*
 * Keeps one 32-bit generator state that SeedRandom or SeedRandomWith sets and that each RandomInt
 * call advances one or more steps, so the same seed and the same order of calls give the same
 * numbers. DiceRoll and ChanceTest draw through RandomInt. Distance and Percentage are plain
 * arithmetic that widen to 64 bits and clamp back to int. Bad arguments print through the
 * diagnostics sink and give 0.
 */
#include "core/random.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/diagnostics.h"
#include "platform/platform.h"

namespace vantor {

namespace {

uint32_t g_state = 1;
constexpr int kGeneratorBits = 15;  // each step yields 0..0x7fff

uint32_t NextValue() {
    // Multiply-add on 32 bits, wrapping modulo 2^32; bits 16..30 of the new state are the 15-bit
    // result.
    g_state = g_state * 214013u + 2531011u;
    return (g_state >> 16) & 0x7fff;
}

int ClampToInt(long long v) {
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}

}  // namespace

void SeedRandom() {
    const plat::LocalTime now = plat::GetLocalTime();
    // A second or millisecond of 0 makes the seed 0.
    SeedRandomWith(static_cast<uint32_t>(now.second) * static_cast<uint32_t>(now.millisecond));
}

void SeedRandomWith(uint32_t seed) { g_state = seed; }

int RandomInt(int min, int max) {
    if (min > max) {
        CorePrintf("ERROR (RandomInt): Min %d > Max %d", min, max);
        return 0;
    }
    // 64-bit: max - min + 1 overflows int for wide ranges. Ranges beyond one
    // step of the generator take more steps, so their upper part is reachable;
    // ranges within one step use exactly one, as they always have.
    const unsigned long long range = static_cast<unsigned long long>(
        static_cast<long long>(max) - static_cast<long long>(min) + 1);
    unsigned long long value = NextValue();
    // Each extra step shifts in 15 more bits until the bits cover the range: 1..6 needs one step,
    // 0..100000 (range 100001) two, and the whole int range (2^32) three, for 45 bits.
    for (int bits = kGeneratorBits; (1ULL << bits) < range; bits += kGeneratorBits)
        value = (value << kGeneratorBits) | NextValue();
    const int result = static_cast<int>(static_cast<long long>(min) +
                                        static_cast<long long>(value % range));
    CoreDebugPrintf("Modified random number = %u", static_cast<unsigned>(result));
    return result;
}

int DiceRoll(int count, int sides, int bonus) {
    if (count > kDiceMaxCount) {
        CorePrintf("ERROR (DiceRoll): Amount %d > max of %d", count, kDiceMaxCount);
        return 0;
    }
    if (count <= 0) return bonus;
    if (sides < 1) {
        CorePrintf("ERROR (DiceRoll): Type %d > min of 1 when amount < 1", sides);
        return 0;
    }
    long long total = bonus;
    for (int i = 0; i < count; ++i) total += RandomInt(1, sides);
    return ClampToInt(total);
}

int Distance(int dx, int dy) {
    const long long a = std::llabs(static_cast<long long>(dx));
    const long long b = std::llabs(static_cast<long long>(dy));
    // Example: dx -3, dy 4 gives 4 + 3/2 = 5.
    return ClampToInt(std::max(a, b) + std::min(a, b) / 2);
}

int Percentage(int value, int maximum) {
    if (value < 0 || maximum == 0) return 0;
    // A negative maximum with a positive value gives a negative percent, which becomes 0; 3 of 8
    // gives 300 / 8 = 37.
    const long long percent = static_cast<long long>(value) * 100 / maximum;
    return percent < 0 ? 0 : ClampToInt(percent);
}

bool ChanceTest(int p) { return p >= RandomInt(1, 100); }

}  // namespace vantor
