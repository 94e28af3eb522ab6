// The engine's only random source and the small rules built on it. The
// generator is our own, so a seed gives the same game on every machine.
#pragma once

#include <cstdint>

namespace vantor {

constexpr int kDiceMaxCount = 50;

// Seeds from the local time (second x millisecond).
void SeedRandom();
// Seeds with a fixed value (the host's --seed).
void SeedRandomWith(uint32_t seed);

// A random integer from min to max inclusive; min > max prints an error and
// gives 0.
int RandomInt(int min, int max);
// bonus + count rolls of RandomInt(1, sides); count <= 0 gives the bonus.
int DiceRoll(int count, int sides, int bonus);
// max(|dx|, |dy|) + min(|dx|, |dy|) / 2.
int Distance(int dx, int dy);
// value / maximum x 100, truncated; 0 for a negative value or result, or a
// maximum of 0.
int Percentage(int value, int maximum);
// True when p is at least RandomInt(1, 100).
bool ChanceTest(int p);

}  // namespace vantor
