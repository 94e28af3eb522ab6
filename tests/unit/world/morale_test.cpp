// Morale spent as it helps, and the point-counter modifiers.
#include "world/inventory/morale.h"

#include <gtest/gtest.h>

#include "unit/world/scripted_io.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;
using Cats = std::vector<uint16_t>;

// The bonus is the percentage of the total, cut to maxBonus when that is not 0, and at least one
// point while the total is positive. For example, 50% of 30 is 15, which the cap of 4 cuts to 4,
// and each category of 15 then gives up 2 of those 4.
TEST(MoraleTest, AUseSpendsItsShareAndTheCategoriesFollowTheTotal) {
    struct Case {
        int percentage, maxBonus;
        int32_t total;
        Cats cats;
        int bonus;
        uint32_t totalAfter;
        Cats catsAfter;
    };
    const Case cases[] = {
        // Each category gives up its share of the 3 spent.
        {10, 0, 30, {20, 10}, 3, 27, {18, 9}},
        {10, 0, 30, {30}, 3, 27, {27}},
        // Less than a whole point still spends one.
        {10, 0, 5, {5}, 1, 4, {4}},
        {50, 4, 30, {15, 15}, 4, 26, {13, 13}},
        {10, 0, 0, {0}, 0, 0, {0}},
        // A total that went below 0 counts as 0.
        {10, 0, -6, {3}, 0, static_cast<uint32_t>(-6), {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        CGPC pc;
        // A negative total goes through the unsigned field, so the last case keeps that same
        // wrapped value and spends nothing.
        pc.moraleTotal = static_cast<uint32_t>(c.total);
        pc.moraleCategories = c.cats;
        test::ScriptedIO io;
        const inventory::CPCMorale rules{c.percentage, c.maxBonus, 1};
        EXPECT_EQ(rules.Use(pc, io), c.bonus);
        EXPECT_EQ(pc.moraleTotal, c.totalAfter);
        EXPECT_EQ(*pc.moraleCategories, c.catsAfter);
        EXPECT_TRUE(io.lines.empty());
    }
}

// When the categories sum below the total, the total drops to their sum with an error, as 4 + 3 =
// 7 against 10. A negative total zeroes everything. An excess is cut in proportion, so 100 against
// 90 takes 5, 3 and 2 from 50, 30 and 20.
TEST(MoraleTest, UpdateMatchesTheCategoriesToTheTotal) {
    struct Case {
        int32_t total;
        Cats cats;
        uint32_t totalAfter;
        Cats catsAfter;
        Lines messages;
    };
    const Case cases[] = {
        {10, {4, 3}, 7, {4, 3}, {"ERROR (CPCMorale::Update): Categories less than total; resetting total"}},
        {0, {0, 0}, 0, {0, 0}, {}},
        {-5, {2, 1}, 0, {0, 0}, {}},
        // Every cut takes at least a point while there is excess.
        {2, {1, 1, 1}, 2, {0, 1, 1}, {}},
        {90, {50, 30, 20}, 90, {45, 27, 18}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        CGPC pc;
        pc.moraleTotal = static_cast<uint32_t>(c.total);
        pc.moraleCategories = c.cats;
        test::ScriptedIO io;
        inventory::MoraleRules().Update(pc, io);
        EXPECT_EQ(pc.moraleTotal, c.totalAfter);
        EXPECT_EQ(*pc.moraleCategories, c.catsAfter);
        EXPECT_EQ(io.lines, c.messages);
    }
}

TEST(MoraleTest, AddRaisesACategoryUpToItsCapAndDisplayShowsThem) {
    const inventory::CPCMorale rules{10, 0, 2};
    CGPC pc;
    test::ScriptedIO io;
    EXPECT_EQ(rules.Display(pc), "Morale: 0");
    EXPECT_FALSE(rules.Add(pc, io, 0, 0));
    EXPECT_FALSE(rules.Add(pc, io, 2, 5));
    // Category 1 now holds 8, so the cap of 10 lets in only 2 of the next 5 points. A further Add
    // at the cap returns false and prints nothing.
    EXPECT_TRUE(rules.Add(pc, io, 1, 8));
    EXPECT_TRUE(rules.Add(pc, io, 1, 5, 10));
    EXPECT_FALSE(rules.Add(pc, io, 1, 5, 10));
    EXPECT_EQ(io.lines, (Lines{"ERROR (CPCMorale::Add): Amount must be 1 or greater (given: 0)",
                               "ERROR (CPCMorale::Add): Category out of range (selection 2, range 0-1)",
                               "You have gained 8 points of morale (category 1)",
                               "You have gained 2 points of morale (category 1)"}));
    EXPECT_EQ(pc.moraleTotal, 10u);
    // A fresh character shows only the total; after the Adds, each category follows in
    // parentheses.
    EXPECT_EQ(rules.Display(pc), "Morale: 10 (0 10)");
}

// Mods sharing a kind and second field keep one entry. A lower use maximum is dropped, while an
// equal one with a larger pool by size replaces the entry, as -7 does over 6.
TEST(PointCounterModTest, AGroupKeepsTheStrongerModifierAndUseDrainsThePools) {
    CPointCounterModList list;
    inventory::AddPointCounterMod(list, {kPCMAb, 1, 6, 2});
    inventory::AddPointCounterMod(list, {kPCMAb, 1, 9, 1});   // a lower use maximum: ignored
    inventory::AddPointCounterMod(list, {kPCMAb, 1, -7, 2});  // equal, larger pool: replaces
    inventory::AddPointCounterMod(list, {kPCMAll, 0, 3, 3});
    inventory::AddPointCounterMod(list, {kPCMAc, 0, 4, 0});
    ASSERT_EQ(list, (CPointCounterModList{{kPCMAb, 1, -7, 2}, {kPCMAll, 0, 3, 3}, {kPCMAc, 0, 4, 0}}));

    // ALL helps every kind but AC; a use maximum of 0 takes the whole pool.
    EXPECT_EQ(inventory::UsePointCounterMods(list, kPCMAc), 4);
    // Ab draws its use maximum of 2 from the -7 pool, leaving -5, and ALL gives its whole pool of
    // 3. Spent pools leave the list, so only the Ab entry stays.
    EXPECT_EQ(inventory::UsePointCounterMods(list, kPCMAb), -2 + 3);
    EXPECT_EQ(list, (CPointCounterModList{{kPCMAb, 1, -5, 2}}));
    EXPECT_EQ(inventory::UsePointCounterMods(list, kPCMWill), 0);
}

}  // namespace
}  // namespace vantor
