// Treasure awards through the I/O double: each kind of entry, the messages by
// verbosity and mode, the SELECT draw, the nesting caps and what does not fit.
#include "world/treasure/treasure.h"

#include <gtest/gtest.h>

#include <set>

#include "core/random.h"
#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"
#include "world/inventory/inventory.h"

namespace vantor {
namespace {

using treasure::GiveTreasure;

// The MAX line caps the Arrows a character can carry at 20, which the ground test below runs into.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "Gold" 1 CURRENCY 0
I: 3 "Arrows" 1 AMMO 0
MAX: 20
I: 4 "Long Sword" 1 WEAPON 3
I: 5 "Chain Mail" 1 ARMOR 10
I: 6 "Ruby" 1 TOOL 0
END
)";

// Extended tables, one per case.
constexpr const char* kTreasureEx = R"(KORVELSTANDARD
LIST: 20
# 10 gold
TABLE: 1 1
E: 0 2 0 0 10
# a sword: an amount of 0 counts as 1
TABLE: 2 1
E: 0 4 0 0 0
# 3 rubies, which the character does not own yet
TABLE: 3 1
A: 6 3
# table 5 three times
TABLE: 4 1
S: 0 5 0 0 3
TABLE: 5 1
A: 1 1
# nothing: no reference, a negative amount, a roll below 1
TABLE: 6 3
E: 0 0 0 0 5
A: 6 -2
E: 0 4 1 1 -5
# an undefined item
TABLE: 7 1
E: 0 99 0 0 1
TABLE: 8 1
A: 5 1
TABLE: 9 1
A: 6 1
TABLE: 10 2
A: 4 1
A: 2 10
# a bread, then itself again
TABLE: 11 2
A: 1 1
S: 0 11 0 0 0
# 200 x 200 gold, beyond the total cap
TABLE: 12 1
S: 0 13 0 0 200
TABLE: 13 1
S: 0 16 0 0 200
TABLE: 16 1
A: 2 1
# sword 30, mail 30, ruby 40
TABLE: 14 3 SELECT
E: 30 4 0 0 0
E: 30 5 0 0 0
E: 40 6 0 0 0
TABLE: 15 1
A: 3 5
END
)";

// Simple tables: table 1 yields three rubies with chance 100, never yields gold (chance 0), and
// has a negative-bonus ruby entry. There is no table 7.
constexpr const char* kTreasure = R"(KORVELSTANDARD
LIST: 8
TABLE: 1 3
E: 100 0 6 0 0 3
E: 0 0 2 0 0 5
E: 100 0 6 0 0 -2
TABLE: 2 1
E: 100 0 2 0 0 10
TABLE: 3 1
E: 100 0 3 0 0 5
TABLE: 4 1
E: 0 0 6 0 0 1
TABLE: 5 1
E: 100 0 6 0 0 1
)";

class TreasureTest : public test::WorldTest {
protected:
    // The data files are written before InitGameContext so that it loads them; the closing Said()
    // throws away whatever start-up printed.
    void SetUp() override {
        test::WorldTest::SetUp();
        Write("DATA1/objdefs.dat", kDefs);
        Write("DATA1/treasureex.dat", kTreasureEx);
        Write("DATA1/treasure.dat", kTreasure);
        Write("DATA1/map1.dat", "KORVELSTANDARD DATA V1\n");
        game_ = std::make_unique<CGameContext>();
        ASSERT_TRUE(game_->InitGameContext(&io_, 1));
        ASSERT_TRUE(game_->NewGameDChar());
        ASSERT_TRUE(game_->StartGame());
        ASSERT_TRUE(S().tables.treasure && S().tables.treasureEx);
        Said();
    }
    GameState& S() { return game_->State(); }
    // The quantity the character holds, or 0 when there is no entry for that item.
    int Owned(uint16_t defId) {
        const CGItem* entry = inventory::FindInvItem(S(), defId);
        return entry ? entry->quantity : 0;
    }
    // Everything printed since the last call, a line end as "\n".
    std::string Said() {
        std::string text;
        for (const std::string& line : io_.lines) text += line + "\n";
        text += io_.Partial();
        io_.NewLine();
        io_.lines.clear();
        return text;
    }
    // Adds up the stacks of that item on the character's own square; 0 when the map has no item
    // list.
    int GroundUnits(uint16_t defId) {
        int units = 0;
        if (S().map.items)
            S().map.items->ForEach([&](const CGItem& item) {
                if (item.defId == defId && item.x == S().character.x && item.y == S().character.y)
                    units += item.quantity;
            });
        return units;
    }

    ConsoleCapture console_;
    test::ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
};

// The cases run in order on the same character, so each gain is measured against that case's own
// before value.
TEST_F(TreasureTest, EachKindOfEntry) {
    struct Case {
        uint16_t table;
        bool ok;
        const char* said;
        uint16_t item;
        int gained;
    } const cases[] = {
        {1, true, "You gain: Gold: 10\n", 2, 10},
        {2, true, "You gain: Long Sword\n", 4, 1},
        {3, true, "You gain: Ruby: 3\n", 6, 3},
        {4, true, "You gain: bread\nYou gain: bread\nYou gain: bread\n", 1, 3},
        {6, true, "You gain: Nothing!\n", 6, 0},
        {6, true, "You gain: Nothing!\n", 4, 0},
        {7, false, "ERROR (ApplyTreasureTableEx): Could not get item 99\n", 2, 0},
        {20, false, "ERROR (ApplyTreasureTableEx): Missing treasure table 20\n", 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        const int before = Owned(c.item);
        EXPECT_EQ(GiveTreasure(S(), io_, c.table, nullptr, treasure::kTreasureReport), c.ok);
        EXPECT_EQ(Said(), c.said);
        EXPECT_EQ(Owned(c.item) - before, c.gained);
    }
    EXPECT_EQ(inventory::FindInvItem(S(), 99), nullptr);
}

TEST_F(TreasureTest, MessagesByVerbosityAndMode) {
    using treasure::kTreasureContainer, treasure::kTreasureKill, treasure::kTreasurePlain,
        treasure::kTreasureReport;
    struct Case {
        bool simple;  // treasure.dat only
        int verbosity;
        int mode;
        uint16_t table;
        const char* said;
    } const cases[] = {
        {false, 2, kTreasureReport, 1, "You gain: Gold: 10\n"},
        {false, 1, kTreasureContainer, 1, "It contains gold! (10)\n"},
        {false, 2, kTreasureReport, 6, "You gain: Nothing!\n"},
        {false, 2, kTreasureContainer, 6, "You gain: Nothing!\n"},
        {false, 2, kTreasurePlain, 6, ""},
        {false, 1, kTreasureContainer, 6, "It is empty! \n"},
        {false, 1, kTreasureReport, 6, ""},
        {false, 1, kTreasureKill, 10, "--Long Sword+01--GOLD+10"},
        {false, 1, kTreasureKill, 6, "--GOLD+00"},
        {false, 1, kTreasureContainer, 2, "It contains a weapon (Long Sword)\n"},
        {false, 1, kTreasureContainer, 8, "It contains armour (Chain Mail)\n"},
        {false, 1, kTreasureContainer, 3, "It contains items (Ruby)\n"},
        {false, 1, kTreasureContainer, 9, "It contains an item (Ruby)\n"},
        {false, 1, kTreasurePlain, 3, "You gain: Ruby\n"},
        {false, 2, kTreasureReport, 9, "You gain: Ruby\n"},
        {false, 2, kTreasureContainer, 0, "You gain: Nothing!\n"},
        {false, 1, kTreasureContainer, 0, "\n"},
        {false, 2, kTreasureKill, 0, ""},
        // An error about an item starts its own line after the terse output.
        {false, 1, kTreasureKill, 7, "\nERROR (ApplyTreasureTableEx): Could not get item 99\n"},
        {true, 2, kTreasureReport, 2, "You gain: Gold: 10\n"},
        {true, 2, kTreasureReport, 5, "You gain: Ruby: 1\n"},
        {true, 1, kTreasureContainer, 2, "It contains gold!\n"},
        {true, 1, kTreasureContainer, 5, "It contains an item\n"},
        {true, 1, kTreasureKill, 2, "--GOLD+10"},
        {true, 2, kTreasureReport, 4, "You gain: Nothing!\n"},
        {true, 1, kTreasureContainer, 4, ""},
        {true, 2, kTreasureContainer, 0, "You gain: Nothing!\n"},
    };
    // The extended list is taken out and handed back only for extended cases, so simple cases run
    // with the plain treasure.dat tables alone.
    std::unique_ptr<CGTreasureExList> extended = std::move(S().tables.treasureEx);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.simple << " " << c.verbosity << " " << c.mode << " " << c.table);
        S().tables.config.verbosity = static_cast<uint8_t>(c.verbosity);
        if (!c.simple) S().tables.treasureEx = std::move(extended);
        // A kill message has no line end, so Said returns it as partial text.
        GiveTreasure(S(), io_, c.table, nullptr, c.mode);
        if (!c.simple) extended = std::move(S().tables.treasureEx);
        EXPECT_EQ(Said(), c.said);
    }
}

TEST_F(TreasureTest, SimpleTableChancesAndBonus) {
    // Chance 100 always yields, 0 never; without dice the bonus is the
    // amount, and a negative one is skipped rather than taking rubies away.
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(treasure::ApplyTreasure(S(), io_, 1, treasure::kTreasurePlain));
    EXPECT_EQ(Owned(6), 60);
    EXPECT_EQ(Owned(2), 120);
    Said();
    EXPECT_FALSE(treasure::ApplyTreasure(S(), io_, 7, treasure::kTreasurePlain));
    EXPECT_EQ(Said(), "ERROR (ApplyTreasure): Missing treasure table 7\n");
}

TEST_F(TreasureTest, SelectDrawsOneEntryByWeight) {
    // Rolls 1-30 give the sword, 31-60 the mail, 61-100 the ruby.
    const auto expected = [](int roll) -> uint16_t { return roll <= 30 ? 4 : roll <= 60 ? 5 : 6; };
    std::set<uint16_t> seen;
    // Reseeding with the same seed makes the award repeat the roll just taken. The prediction
    // therefore holds only if the award's first draw is RandomInt(1, 100).
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandomWith(seed);
        const uint16_t item = expected(RandomInt(1, 100));
        seen.insert(item);
        const int before[] = {Owned(4), Owned(5), Owned(6)};
        SeedRandomWith(seed);
        ASSERT_TRUE(GiveTreasure(S(), io_, 14, nullptr, treasure::kTreasurePlain));
        for (uint16_t id = 4; id <= 6; ++id) EXPECT_EQ(Owned(id) - before[id - 4], id == item ? 1 : 0) << seed;
    }
    // Forty seeds must reach all three ranges, or one of the branches went untested.
    EXPECT_EQ(seen.size(), 3u);
    Said();

    // A SELECT table without weight fails before anything is drawn.
    const CGTreasureTableEx empty(2, kTreasureSelect);
    SeedRandomWith(7);
    EXPECT_FALSE(GiveTreasure(S(), io_, 0, &empty, treasure::kTreasureReport));
    EXPECT_EQ(Said(), "ERROR (ApplyTreasureTableEx): Could not get entry for SELECT table 0\n");
    // Drawing after reseeding with 7 gives the same number as after the failed call, so the
    // failure used up no random value.
    const int next = RandomInt(1, 1000000);
    SeedRandomWith(7);
    EXPECT_EQ(RandomInt(1, 1000000), next);
}

TEST_F(TreasureTest, NestingIsCappedInDepthAndInTotal) {
    const int bread = Owned(1);
    // Table 11 gives a bread and then applies itself, one bread per level, until the depth cap
    // stops it with an error.
    EXPECT_FALSE(GiveTreasure(S(), io_, 11, nullptr, treasure::kTreasureReport));
    const std::string said = Said();
    // The bread reports come first, so only the text from the error onward is compared.
    EXPECT_EQ(said.substr(said.find("ERROR")), "ERROR (ApplyTreasureTableEx): Too many recursive calls\n");
    EXPECT_EQ(Owned(1) - bread, treasure::kMaxTableDepth);

    // 200 x 200 applications are cut off at the cap (quietly counted gold at
    // a terse kill): 49 full rounds of 201 and 150 of the next.
    S().tables.config.verbosity = 1;
    const int gold = Owned(2);
    EXPECT_FALSE(GiveTreasure(S(), io_, 12, nullptr, treasure::kTreasureKill));
    EXPECT_EQ(Said(), "ERROR (ApplyTreasureTableEx): Too many sub-table applications (10000)\n");
    // That is 9950 gold, counted although the terse kill printed none of it.
    EXPECT_EQ(Owned(2) - gold, 49 * 200 + 150);
}

TEST_F(TreasureTest, WhatDoesNotFitGoesToTheGround) {
    // The character holds 18 arrows here, so of the 5 that table 15 gives only 2 fit under the cap
    // of 20.
    ASSERT_TRUE(inventory::GiveInvItem(S(), io_, 3, 18));
    Said();
    EXPECT_TRUE(GiveTreasure(S(), io_, 15, nullptr, treasure::kTreasurePlain));
    EXPECT_EQ(Said(),
              "Could not get 3 Arrows (already have 18 of 20)\n3 Arrows placed on the ground\nYou gain: Arrows: 2\n");
    EXPECT_EQ(Owned(3), 20);
    EXPECT_EQ(GroundUnits(3), 3);

    // The simple tables drop the excess quietly beside the refusal.
    inventory::RemoveUnits(S(), io_, *inventory::FindInvItem(S(), 3), 2);
    EXPECT_TRUE(treasure::ApplyTreasure(S(), io_, 3, treasure::kTreasurePlain));
    EXPECT_EQ(Said(), "Could not get 3 Arrows (already have 18 of 20)\nYou gain: Arrows: 2\n");
    EXPECT_EQ(Owned(3), 20);
    EXPECT_EQ(GroundUnits(3), 6);
}

TEST_F(TreasureTest, ContainerModeFillsTheTargetFirst) {
    CGInventory cargo;
    // The target holds up to 4 units, and whatever it can't take goes to the ground, not to the
    // character.
    const treasure::TreasureTarget target{&cargo, 4};  // units: no weight tracking here
    const auto inCargo = [&] { return cargo.items.empty() ? 0 : cargo.items.front()->quantity; };
    EXPECT_TRUE(GiveTreasure(S(), io_, 3, nullptr, treasure::kTreasureContainer, target));
    EXPECT_EQ(Said(), "You gain: Ruby: 3\n");
    // The cargo holds 3 of its 4, so one ruby fits and two are dropped. The third award finds it
    // full and drops all three, reporting no gain.
    EXPECT_TRUE(GiveTreasure(S(), io_, 3, nullptr, treasure::kTreasureContainer, target));
    EXPECT_EQ(Said(), "2 Ruby placed on the ground\nYou gain: Ruby\n");
    EXPECT_TRUE(GiveTreasure(S(), io_, 3, nullptr, treasure::kTreasureContainer, target));
    EXPECT_EQ(Said(), "3 Ruby placed on the ground\n");
    EXPECT_EQ(cargo.items.size(), 1u);
    EXPECT_EQ(inCargo(), 4);
    EXPECT_EQ(GroundUnits(6), 5);
    EXPECT_EQ(Owned(6), 0);
}

TEST_F(TreasureTest, AnOwnTableNeedsNoExtendedList) {
    // With no extended list loaded, the table passed by pointer is used, and the id 0 is never
    // looked up.
    S().tables.treasureEx.reset();
    CGTreasureTableEx own(1, kTreasureInd);
    auto entry = std::make_unique<CGTreasureEntryEx>();
    entry->entryKind = kTreasureFixed;
    entry->refId = 6;
    entry->amount = 2;
    ASSERT_TRUE(own.Add(std::move(entry)));
    EXPECT_TRUE(GiveTreasure(S(), io_, 0, &own, treasure::kTreasureContainer));
    EXPECT_EQ(Said(), "You gain: Ruby: 2\n");
    EXPECT_EQ(Owned(6), 2);
}

}  // namespace
}  // namespace vantor
