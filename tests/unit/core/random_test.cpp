/*
 * Pins the behaviour of the random helpers. It fixes the exact values RandomInt yields after
 * SeedRandomWith and how SeedRandom derives its seed from the clock. It also covers ranges beyond
 * the generator's own reach, argument errors printed as console lines, DiceRoll, and the Distance,
 * Percentage and ChanceTest rules. Draw collects n results of RandomInt(min, max), so a test can
 * reseed and replay the same sequence.
 */
#include "core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "console/console.h"
#include "platform/platform.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

std::vector<int> Draw(int n, int min, int max) {
    std::vector<int> values;
    for (int i = 0; i < n; ++i) values.push_back(RandomInt(min, max));
    return values;
}

TEST(Random, SequenceIsPinnedForASeed) {
    SeedRandomWith(1);
    EXPECT_EQ(Draw(5, 0, 32767), (std::vector<int>{41, 18467, 6334, 26500, 19169}));
    SeedRandomWith(1);
    EXPECT_EQ(Draw(5, 1, 6), (std::vector<int>{6, 6, 5, 5, 6}));
    SeedRandomWith(1);
    EXPECT_EQ(Draw(3, -10, -8), (std::vector<int>{-8, -8, -9}));
}

TEST(Random, SeedRandomUsesSecondTimesMillisecond) {
    plat::Options options;
    options.headless = true;
    std::string error;
    ASSERT_TRUE(plat::Init(options, error)) << error;
    plat::BlockingSleep(3250);  // the virtual clock now reads 00:00:03.250
    SeedRandom();
    const std::vector<int> fromClock = Draw(4, 0, 32767);
    plat::Shutdown();
    // SeedRandom used the clock's seconds times its milliseconds, 3 * 250 = 750, so reseeding with
    // 750 must replay the same four draws.
    SeedRandomWith(3 * 250);
    EXPECT_EQ(fromClock, Draw(4, 0, 32767));
}

TEST(Random, WideRangesNeitherOverflowNorStopAtTheGeneratorsReach) {
    SeedRandomWith(7);
    bool negative = false, positive = false;
    for (int v : Draw(64, INT_MIN, INT_MAX)) (v < 0 ? negative : positive) = true;
    EXPECT_TRUE(negative && positive);

    int highest = 0;
    for (int v : Draw(64, 0, 1000000)) {
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 1000000);
        highest = std::max(highest, v);
    }
    // A value above 32767, the top of the range pinned earlier, shows that wide ranges are not
    // limited to a single 0 to 32767 draw.
    EXPECT_GT(highest, 32767);
    EXPECT_EQ(RandomInt(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(RandomInt(INT_MIN, INT_MIN), INT_MIN);
}

TEST(Random, ErrorsAndDebugLine) {
    {
        ConsoleCapture console;
        EXPECT_EQ(RandomInt(3, 2), 0);
        EXPECT_EQ(DiceRoll(51, 6, 4), 0);
        EXPECT_EQ(DiceRoll(2, 0, 3), 0);
        // An amount below 1 rolls nothing and returns the bonus alone, 7 and 4, without an error
        // line.
        EXPECT_EQ(DiceRoll(0, 0, 7), 7);
        EXPECT_EQ(DiceRoll(-1, 6, 4), 4);
        EXPECT_EQ(RandomInt(1, 1), 1);  // no debug line while debug messages are off
        EXPECT_EQ(console.Lines(), (Lines{"ERROR (RandomInt): Min 3 > Max 2",
                                        "ERROR (DiceRoll): Amount 51 > max of 50",
                                        "ERROR (DiceRoll): Type 0 > min of 1 when amount < 1"}));
    }
    ConsoleCapture console(/*debug=*/true);
    SeedRandomWith(1);
    EXPECT_EQ(RandomInt(1, 6), 6);
    EXPECT_EQ(RandomInt(-5, -5), -5);
    // The debug line prints the result as unsigned, so -5 shows as 2^32 - 5 = 4294967291.
    EXPECT_EQ(console.Lines(), (Lines{"DBG: Modified random number = 6",
                                    "DBG: Modified random number = 4294967291"}));
}

TEST(Random, DiceRollAddsRollsToTheBonus) {
    SeedRandomWith(99);
    const std::vector<int> rolls = Draw(3, 1, 6);
    SeedRandomWith(99);
    // Reseeding with 99 makes DiceRoll consume the same three draws that Draw returned, so the
    // result is the bonus plus those rolls.
    EXPECT_EQ(DiceRoll(3, 6, 10), 10 + rolls[0] + rolls[1] + rolls[2]);
    EXPECT_EQ(DiceRoll(50, INT_MAX, INT_MAX), INT_MAX);  // the sum saturates
}

TEST(Rules, DistancePercentageChance) {
    struct Case {
        int a, b, distance, percentage;
    };
    // Distance fits the larger absolute value plus half the smaller: 300 and 100 give 300 + 50 =
    // 350, and 7 and 7 give 7 + 3 = 10. Percentage is a * 100 / b truncated, 0 for a zero or
    // negative operand, and held at INT_MAX when it would overflow.
    const Case cases[] = {
        {0, 0, 0, 0},           {3, 4, 5, 75},          {-3, 4, 5, 0},
        {7, 7, 10, 100},        {5, -1, 5, 0},          {1, 3, 3, 33},
        {300, 100, 350, 300},   {5, 0, 5, 0},           {INT_MIN, 0, INT_MAX, 0},
        {INT_MAX, 1, INT_MAX, INT_MAX},                 {-5, -10, 12, 0}, {5, -10, 12, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Distance(c.a, c.b), c.distance) << c.a << ", " << c.b;
        EXPECT_EQ(Percentage(c.a, c.b), c.percentage) << c.a << " of " << c.b;
    }

    SeedRandomWith(5);
    for (int i = 0; i < 50; ++i) {
        EXPECT_TRUE(ChanceTest(100));
        EXPECT_FALSE(ChanceTest(0));
    }
    SeedRandomWith(5);
    const std::vector<int> rolls = Draw(20, 1, 100);
    SeedRandomWith(5);
    // ChanceTest(50) succeeds exactly when the replayed roll from 1 to 100 is at most 50.
    for (int roll : rolls) EXPECT_EQ(ChanceTest(50), 50 >= roll);
}

}  // namespace
}  // namespace vantor
