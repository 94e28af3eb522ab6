/*
 * Tests the scenario rule tables: the encounter table's weighted pick and the gates on when it
 * rolls, and the loaders for encounter tables, resistance lists, terrain groups and terrain
 * capabilities, space bodies, and class, race and gender lists. Loader tests write a data file
 * under DATA1 in a temporary root, call the loader for data set 1, and compare both the result and
 * every console line ConsoleCapture collects. A failed load returns null, often silently, so the
 * message list is checked as well. Randomness comes in through a RandomSource callback, so every
 * roll is scripted.
 */
#include <gtest/gtest.h>

#include <climits>

#include <deque>
#include <string>
#include <vector>

#include "scenario/class_defs.h"
#include "scenario/encounter_table.h"
#include "scenario/resistance_table.h"
#include "scenario/space_table.h"
#include "scenario/terrain_tables.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class RuleTablesTest : public test::TempRootTest {};

// Gives queued values in turn and records each range asked for.
struct QueuedRandom {
    std::deque<int> values;
    std::vector<std::pair<int, int>> asked;
    // The lambda captures this, so the QueuedRandom must outlive the returned source, and each
    // call needs a queued value.
    RandomSource Source() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            const int v = values.front();
            values.pop_front();
            return v;
        };
    }
};

// ---- Encounter tables ----

TEST(EncTable, ThresholdsPickTheFirstEntryAtOrAboveTheRoll) {
    // AddEntry takes a weight, a kind and an object id and stores cumulative thresholds: 10, 10 +
    // 30 = 40, and 40 + 60 = 100. A roll from 1 to the total picks the first entry whose threshold
    // is at least the roll, so 40 gives 102 and 41 gives 103.
    CGEncTable t(5);
    t.maxActive = 10;
    ASSERT_TRUE(t.AddEntry(10, 1, 101));
    ASSERT_TRUE(t.AddEntry(30, 1, 102));
    ASSERT_TRUE(t.AddEntry(60, 1, 103));
    EXPECT_EQ(t.Entries()[0].threshold, 10);
    EXPECT_EQ(t.Entries()[1].threshold, 40);
    EXPECT_EQ(t.Entries()[2].threshold, 100);
    const std::pair<int, uint16_t> rolls[] = {{1, 101}, {10, 101}, {11, 102}, {40, 102}, {41, 103}, {100, 103}};
    for (const auto& [roll, obj] : rolls) {
        QueuedRandom r{{roll}, {}};
        // kIgnoreLimit rolls regardless of maxActive, and only the pick itself draws a value here.
        const CGEncEntry* e = t.RollEncounter(CGEncTable::kIgnoreLimit, r.Source());
        ASSERT_NE(e, nullptr) << roll;
        EXPECT_EQ(e->objId, obj) << roll;
        EXPECT_EQ(r.asked.front(), std::make_pair(1, 100));
    }
    // Each of the six successful picks adds one to the active count.
    EXPECT_EQ(t.ActiveCount(), 6);
}

// Weights must be positive, a table of capacity 2 refuses a third entry, and Total sums only the
// accepted weights.
TEST(EncTable, RefusesBadWeightsAndOverflow) {
    CGEncTable t(2);
    EXPECT_FALSE(t.AddEntry(0, 1, 1));
    EXPECT_FALSE(t.AddEntry(-5, 1, 1));
    EXPECT_TRUE(t.AddEntry(1, 1, 1));
    EXPECT_TRUE(t.AddEntry(1, 1, 2));
    EXPECT_FALSE(t.AddEntry(1, 1, 3));  // full
    EXPECT_EQ(t.Total(), 2);
}

// An empty table has a total of 0, so it returns null without drawing any value.
TEST(EncTable, EmptyTablePicksAndCountsNothing) {
    CGEncTable t(3);
    t.maxActive = 5;
    QueuedRandom r;
    EXPECT_EQ(t.RollEncounter(CGEncTable::kIgnoreLimit, r.Source()), nullptr);
    EXPECT_EQ(t.ActiveCount(), 0);
    EXPECT_TRUE(r.asked.empty());  // no roll in an empty range
}

// Mode 0 is the per-turn roll: delay 3 lets only every third call roll, and then a chance roll of
// at most 50 passes before the pick. Mode 1 skips the delay and the chance roll but respects
// maxActive, and mode 2 also ignores the limit. The queue holds 50 and 1 for the third call, 51
// for the sixth, and one pick each for the two calls that succeed later.
TEST(EncTable, DelayLimitAndChanceGateTheRoll) {
    CGEncTable t(1);
    t.delay = 3;
    t.chance = 50;
    t.maxActive = 2;
    ASSERT_TRUE(t.AddEntry(5, 1, 7));
    QueuedRandom r{{50, 1, 51, 1, 1}, {}};
    const RandomSource src = r.Source();
    // Rolls happen on every third per-turn call.
    EXPECT_EQ(t.RollEncounter(0, src), nullptr);
    EXPECT_EQ(t.RollEncounter(0, src), nullptr);
    EXPECT_NE(t.RollEncounter(0, src), nullptr);  // chance roll 50 passes, pick 1
    EXPECT_EQ(t.RollEncounter(0, src), nullptr);
    EXPECT_EQ(t.RollEncounter(0, src), nullptr);
    EXPECT_EQ(t.RollEncounter(0, src), nullptr);  // chance roll 51 fails
    EXPECT_EQ(r.asked.size(), 3u);
    EXPECT_NE(t.RollEncounter(1, src), nullptr);  // forced: no chance roll
    EXPECT_EQ(t.ActiveCount(), 2);
    // At the limit a forced roll gives nothing; one that ignores it still rolls.
    EXPECT_EQ(t.RollEncounter(1, src), nullptr);
    EXPECT_NE(t.RollEncounter(2, src), nullptr);
    EXPECT_EQ(t.ActiveCount(), 3);
    t.EndEncounter();
    EXPECT_EQ(t.ActiveCount(), 2);
}

// Any delay of 1 or below, INT_MIN included, rolls on every call; with chance 100 each call draws
// one chance roll and one pick.
TEST(EncTable, ADelayOfNoneOrBelowRollsEveryTurn) {
    for (const int delay : {0, 1, -5, INT_MIN}) {
        CGEncTable t(1);
        t.delay = delay;
        t.chance = 100;
        t.maxActive = 10;
        ASSERT_TRUE(t.AddEntry(5, 1, 7));
        QueuedRandom r{{1, 1, 1, 1}, {}};
        EXPECT_NE(t.RollEncounter(0, r.Source()), nullptr) << delay;
        EXPECT_NE(t.RollEncounter(0, r.Source()), nullptr) << delay;
    }
}

// SetEncCount stores a value above maxActive but prints the error shown, and EndEncounter at 0
// leaves the count at 0.
TEST(EncTable, SetEncCountWarnsOutsideLimitsAndEndNeverGoesNegative) {
    CGEncTable t(1);
    t.maxActive = 2;
    ConsoleCapture console;
    t.SetEncCount(2);
    t.SetEncCount(3);
    EXPECT_EQ(t.ActiveCount(), 3);
    t.SetEncCount(0);
    t.EndEncounter();
    EXPECT_EQ(t.ActiveCount(), 0);
    EXPECT_EQ(console.Lines(), Lines{"ERROR (SetEncCount): Value outside limits (3 not in 0-2)"});
}

TEST_F(RuleTablesTest, EncounterTableLoads) {
    // The header gives capacity, delay, chance and maxActive (2 3 40 2). The first TEMPDEF has no
    // entry to mark, and the second sets kTempDef on the creature. The weight 0 item and the
    // location, which exceeds capacity 2, are each refused with "Could not add entry". Trailing
    // text after an entry is ignored, and the vehicle's threshold is 10 + 30.
    Write("DATA1/enctab4.dat",
          "# encounters\n"
          "TEMPDEF\n"
          "ENCTABLE: 2 3 40 2\n"
          "ENC: 10 CREATURE 12\n"
          "TCAP: WATER\n"
          "TEMPDEF\n"
          "ENC: 0 ITEM 3\n"
          "ENC: 30 VEHICLE 5 trailing\n"
          "ENC: 5 LOCATION 6\n"
          "FILL\n"
          "AGRO: 7\n");
    ConsoleCapture console;
    // Data set 1, table 4 reads DATA1/enctab4.dat.
    const auto t = LoadEncTable(1, 4);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Capacity(), 2);
    EXPECT_EQ(t->delay, 3);
    EXPECT_EQ(t->chance, 40);
    EXPECT_EQ(t->maxActive, 2);
    EXPECT_EQ(t->fill, 1);
    EXPECT_EQ(t->agro, 7);
    ASSERT_EQ(t->Entries().size(), 2u);
    const CGEncEntry& a = t->Entries()[0];
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.objId, 12);
    EXPECT_EQ(a.tCap, 6);
    EXPECT_EQ(a.encFlags, CGEncTable::kTempDef);
    EXPECT_EQ(t->Entries()[1].kind, 2);
    EXPECT_EQ(t->Entries()[1].threshold, 40);
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (Random encounter table loader): TEMPDEF without an entry",
                                      "ERROR (Random encounter table loader): Could not add entry",
                                      "ERROR (Random encounter table loader): Could not add entry"}));
}

// A missing file, a file without an ENCTABLE header and a header with capacity 0 all give null
// without a message.
TEST_F(RuleTablesTest, EncounterTableAbsent) {
    Write("DATA1/enctab2.dat", "ENC: 10 CREATURE 12\n");
    Write("DATA1/enctab3.dat", "ENCTABLE: 0 1 1 1\n");
    ConsoleCapture console;
    EXPECT_EQ(LoadEncTable(1, 1), nullptr);
    EXPECT_EQ(LoadEncTable(1, 2), nullptr);
    EXPECT_EQ(LoadEncTable(1, 3), nullptr);
    EXPECT_TRUE(console.Lines().empty());
}

// ---- Resistances ----

struct LoadCase {
    // text is the file's content, loads says whether the loader returns non-null, and messages is
    // the exact list of console lines expected.
    const char* text;
    bool loads;
    Lines messages;
};

TEST_F(RuleTablesTest, ResistanceListCases) {
    const std::string failed = "ERROR (LoadResistanceList): Failed";
    // LIST gives the group count, from 1 to 65535. RG gives a group id and size, both nonzero. E
    // gives a resistance id and a chance from 1 to 100. Each case shows one way to break these
    // rules, and the first case is reloaded after the loop to check its values.
    const LoadCase cases[] = {
        {"LIST: 2\nRG: 1 3\nE: 4 50\nIMMUNE: 7 0 8\nRG: 2 1\nE: 9 100\n", true, {}},
        {"RG: 1 3\n", false, {"ERROR (LoadResistanceList): Could not get list"}},
        {"LIST: 0\n", false, {"ERROR (LoadResistanceList): Could not get list"}},
        {"LIST: 65536\n", false, {"ERROR (LoadResistanceList): Could not get list"}},
        {"LIST: 1\nRG: 1 2\nIMMUNE: 3 4 5\n", false,
         {"ERROR (LoadResistanceList): Size 2 exceeded for group 1", failed}},
        {"LIST: 1\nRG: 1 1\nRG: 2 1\n", false, {"ERROR (LoadResistanceList): Could not add group 2 to list", failed}},
        {"LIST: 2\nE: 1 10\n", false, {failed}},
        {"LIST: 2\nRG: 1 2\nE: 0 10\n", false, {failed}},
        {"LIST: 2\nRG: 1 2\nE: 1 101\n", false, {failed}},
        {"LIST: 2\nRG: 0 2\n", false, {failed}},
        {"LIST: 2\nRG: 1 0\n", false, {failed}},
        {"LIST: 2\nRG: 1\n2\n", false, {failed}},  // the scan stops at the line end
    };
    for (const LoadCase& c : cases) {
        Write("DATA1/resistance.dat", c.text);
        ConsoleCapture console;
        const auto list = LoadResistanceList(1);
        EXPECT_EQ(list != nullptr, c.loads) << c.text;
        EXPECT_EQ(console.Lines(), c.messages) << c.text;
    }
    // In group 1, entries[2] comes from the IMMUNE line and gets chance 100.
    Write("DATA1/resistance.dat", cases[0].text);
    const auto list = LoadResistanceList(1);
    ASSERT_NE(list, nullptr);
    const CGResistGroup* g = list->Find(1);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(g->entries.size(), 3u);
    EXPECT_EQ(g->entries[0].chance, 50);
    EXPECT_EQ(g->entries[2].resistId, 8);
    EXPECT_EQ(g->entries[2].chance, 100);
}

// ---- Terrain ----

TEST_F(RuleTablesTest, TerrainGroupCases) {
    // A TG line gives a group id and then terrain ids, with zeros dropped: 5 10 0 11 becomes {10,
    // 11}. X lines are ignored. Every failure here is silent: a group with no nonzero id, more
    // groups than LIST, a duplicate id, and a LIST that is missing or too large.
    const LoadCase cases[] = {
        {"LIST: 2\nTG: 5 10 0 11\nX: 1\nTG: 6 12\n", true, {}},
        {"LIST: 2\nTG: 5 0 0\n", false, {}},
        {"LIST: 1\nTG: 5 1\nTG: 6 1\n", false, {}},
        {"LIST: 2\nTG: 5 1\nTG: 5 2\n", false, {}},
        {"TG: 5 1\n", false, {}},
        {"LIST: 65536\nTG: 5 1\n", false, {}},
    };
    for (const LoadCase& c : cases) {
        Write("DATA1/Terrain.dat", c.text);
        ConsoleCapture console;
        EXPECT_EQ(LoadTerrainGroups(1) != nullptr, c.loads) << c.text;
        EXPECT_EQ(console.Lines(), c.messages) << c.text;
    }
    Write("DATA1/Terrain.dat", cases[0].text);
    const auto groups = LoadTerrainGroups(1);
    ASSERT_NE(groups, nullptr);
    ASSERT_NE(groups->Find(5), nullptr);
    EXPECT_EQ(*groups->Find(5), (std::vector<uint16_t>{10, 11}));
    EXPECT_EQ(groups->Find(7), nullptr);
}

TEST_F(RuleTablesTest, TerrainGroupInfoCases) {
    const std::string info = "ERROR (LoadTerrainGroupInfo): ";
    // A T line opens a capability with an id and an entry count, and each E line adds a terrain id
    // with a signed value. An E before any T, or a T or E beyond its count, is refused with the
    // messages shown.
    const LoadCase cases[] = {
        {"LIST: 2\nT: 3 2\nE: 5 -4\nT: 4 2\nE: 6 1\nE: 7 2\n", true, {}},
        {"LIST: 1\nE: 5 1\nT: 3 1\n", false, {info + "Capability object has not been defined"}},
        {"LIST: 1\nT: 3 1\nT: 4 1\n", false, {info + "Could not add terrain group capability (array overrun)"}},
        {"LIST: 1\nT: 3 1\nE: 5 1\nE: 6 1\n", false, {info + "Could not add terrain group entry (array overrun)"}},
        {"LIST: 0\n", false, {}},
        {"LIST: 1\nT: 3 0\n", false, {}},
        // Counts above 65535 are refused, not wrapped to a small one.
        {"LIST: 65537\nT: 3 1\nE: 5 1\n", false, {}},
        {"LIST: 1\nT: 3 65537\nE: 5 1\n", false, {}},
    };
    for (const LoadCase& c : cases) {
        Write("DATA1/TerrainInfo.dat", c.text);
        ConsoleCapture console;
        EXPECT_EQ(LoadTerrainGroupInfo(1) != nullptr, c.loads) << c.text;
        EXPECT_EQ(console.Lines(), c.messages) << c.text;
    }
    Write("DATA1/TerrainInfo.dat", cases[0].text);
    const auto table = LoadTerrainGroupInfo(1);
    ASSERT_NE(table, nullptr);
    const CGTerrainCap* cap = table->FindCap(3);
    ASSERT_NE(cap, nullptr);
    EXPECT_EQ(cap->Find(5), std::optional<int16_t>(-4));
    // Capability 3 has room for two entries but holds one, so searching for 0 stops at the empty
    // slot instead of matching its zero id.
    EXPECT_EQ(cap->Find(0), std::nullopt);  // the unfilled entry ends the search
    EXPECT_EQ(table->FindCap(4)->Find(7), std::optional<int16_t>(2));
    EXPECT_EQ(table->FindCap(4)->Find(99), std::nullopt);  // a full capability: the search stops at its count
    EXPECT_EQ(table->FindCap(9), nullptr);
}

// ---- Space ----

TEST_F(RuleTablesTest, SpaceBodies) {
    // An E line takes four numbers, then an optional quoted name and a second value, and a name of
    // "<NULL>" reads as no name. The Q line is not counted as a body. The refused files split
    // values across lines, list more bodies than LIST, omit LIST, or give a LIST that is too
    // large.
    Write("DATA1/space.dat",
          "LIST: 3\nE: 1 -2 3 4 \"Big Rock\" 5\nQ: 9\nE: 7 8 9 10\nE: 1 2 3 4 \"<NULL>\" 6\n");
    auto list = LoadSpaceList(1);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->bodies.size(), 3u);
    EXPECT_EQ(list->bodies[0]->y, -2);
    EXPECT_EQ(list->bodies[0]->bodyName, "Big Rock");
    EXPECT_EQ(list->bodies[0]->bodyValue2, 5);
    EXPECT_EQ(list->bodies[1]->bodyValue1, 10);
    EXPECT_EQ(list->bodies[1]->bodyName, std::nullopt);
    EXPECT_EQ(list->bodies[2]->bodyName, std::nullopt);
    for (const char* bad : {"LIST: 3\nE: 1 2 3\n4\n", "LIST: 1\nE: 1 2 3 4\nE: 1 2 3 4\n", "E: 1 2 3 4\n",
                            "LIST: 65536\nE: 1 2 3 4\n"}) {
        Write("DATA1/space.dat", bad);
        EXPECT_EQ(LoadSpaceList(1), nullptr) << bad;
    }
}

// ---- Classes ----

constexpr const char* kClasses =
    "LIST: 3\n"
    "C: 1 Fighter 40 100\n"
    "ATTRIB: -1 2 3 4 5 6\n"
    "BCSTATS: 10 -1 2 1 8 -3\n"
    "LCSTATS: 5 1 1 0 0 1\n"
    "BSAVES: 2 3 4\n"
    "PLSAVES: 258 3 4\n"
    "SPMOD: 50 2\n"
    "CASTERDURMOD: 1 2\n"
    "CPCMMAX: -5 6\n"
    "ITEMTYPES: 2 7 9\n"
    "STSPELLS: 1 300\n"
    "TRAPS: 9\n"
    "C: 1 Copy 0 0\n"
    "TRAPS: 77\n"
    "C: 2 Mage 41 0\n"
    "RACES\n"
    "LIST: 2\n"
    "C: 1 Elf 50 0\n"
    "GENDER\n"
    "LIST: 2\n"
    "C: 1 Female 0 0\n"
    "C: 2 Male 0 0\n";

TEST_F(RuleTablesTest, ClassListAndItsSections) {
    Write("DATA1/classes.dat", kClasses);
    ConsoleCapture console;
    // With no section name the loader reads the class section, which holds two classes because the
    // duplicate is refused.
    const auto classes = LoadCreateClassList(1);
    ASSERT_NE(classes, nullptr);
    EXPECT_EQ(classes->Count(), 2);
    const CGClassDef* f = classes->Find(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->name, "Fighter");
    EXPECT_EQ(f->tile, 40);
    EXPECT_EQ(f->entryValue, 100);
    EXPECT_EQ(f->attribMods[0], -1);  // modifiers may be negative
    EXPECT_EQ(f->attribMods[5], 6);
    EXPECT_EQ(f->baseAc, -1);
    EXPECT_EQ(f->baseDdb, -3);
    EXPECT_EQ(f->lvlHp, 5);
    EXPECT_EQ(f->baseSaves[2], 4);
    EXPECT_EQ(f->plSaves[0], 2);  // low byte of 258
    EXPECT_EQ(f->spMod1, 50);
    EXPECT_EQ(f->casterDurMod2, 2);
    EXPECT_EQ(f->cpcmMax1, -5);
    EXPECT_EQ(f->itemTypes, (std::vector<uint8_t>{7, 9}));
    EXPECT_EQ(f->startSpells, (std::vector<uint16_t>{300}));
    EXPECT_EQ(f->traps, 9);  // the refused duplicate's keys went nowhere
    EXPECT_EQ(classes->NameOf(2), "Mage");
    // An id that is not in the list is named "None".
    EXPECT_EQ(classes->NameOf(5), "None");
    EXPECT_EQ(console.Lines(), Lines{"ERROR (LoadCreateClassList): Could not add 1 to list"});

    const auto races = LoadCreateClassList(1, "RACES");
    ASSERT_NE(races, nullptr);
    EXPECT_EQ(races->Count(), 1);
    EXPECT_EQ(races->NameOf(1), "Elf");
    const auto genders = LoadCreateClassList(1, "GENDER");
    ASSERT_NE(genders, nullptr);
    EXPECT_EQ(genders->NameOf(2), "Male");
    // Asking for a section the file lacks gives null.
    EXPECT_EQ(LoadCreateClassList(1, "NOPE"), nullptr);
}

TEST_F(RuleTablesTest, ClassListFailures) {
    // A C line needs four fields and ATTRIB six. A sized array must have a count of at least 1,
    // and a non-number counts as 0. STSPELLS reports under the name STARTSPELLS. A TRAPS line
    // before any class only warns, and the load still succeeds.
    const LoadCase cases[] = {
        // Races before the classes: the class list ends at the race section's "LIST:".
        {"LIST: 2\nRACES\nLIST: 1\nC: 1 Elf 0 0\n", true, {}},
        {"LIST: 1\nC: 1 Fighter 0\n", false, {}},
        {"LIST: 1\nC: 1 A 0 0\nATTRIB: 1 2 3\n", false, {}},
        {"LIST: 1\nC: 1 A 0 0\nITEMTYPES: 0\n", false,
         {"ERROR (ReadSizedByteArray): Invalid list size 0", "ERROR (LoadCreateClassList ITEMTYPES): Failed"}},
        {"LIST: 1\nC: 1 A 0 0\nSPELLS: x\n", false,
         {"ERROR (ReadSizedWordArray): Invalid list size 0", "ERROR (LoadCreateClassList SPELLS): Failed"}},
        {"LIST: 1\nC: 1 A 0 0\nSTSPELLS: 5000 1\n", false,
         {"ERROR (ReadSizedWordArray): Invalid list size 5000", "ERROR (LoadCreateClassList STARTSPELLS): Failed"}},
        {"LIST: 1\nTRAPS: 3\nC: 1 A 0 0\n", true, {"ERROR (LoadCreateClassList): TRAPS: before any C: entry"}},
        {"LIST: 0\n", false, {}},
        {"LIST: 65536\n", false, {}},
    };
    for (const LoadCase& c : cases) {
        Write("DATA1/classes.dat", c.text);
        ConsoleCapture console;
        const auto list = LoadCreateClassList(1);
        EXPECT_EQ(list != nullptr, c.loads) << c.text;
        EXPECT_EQ(console.Lines(), c.messages) << c.text;
    }
    Write("DATA1/classes.dat", cases[0].text);
    // The first case loads a class list with no classes at all.
    EXPECT_EQ(LoadCreateClassList(1)->Count(), 0);
}

}  // namespace
}  // namespace vantor
