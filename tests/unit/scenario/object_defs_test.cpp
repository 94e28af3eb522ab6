/*
 * Tests the object-definition loaders. Each test writes DATA1/objdefs.dat with the base fixture's
 * Write and runs a loader (creature, NPC, location, vehicle, item, or the combined LoadCreateDefs)
 * while a ConsoleCapture records what is printed. It then checks the returned DefList entries and
 * the exact list of printed lines. Table-driven tests go through Run, which puts a section head
 * before each case body and hands the resulting list, null when the load failed, to that case's
 * check. The copy helpers are tested directly on records built in memory.
 */
#include "scenario/object_defs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class ObjectDefsTest : public test::TempRootTest {
protected:
    // Writes DATA1\objdefs.dat and runs a loader on it; the lines printed
    // meanwhile go to printed.
    template <class LoadFn>
    auto Load(const std::string& text, LoadFn load, Lines* printed = nullptr, bool debug = false) {
        Write("DATA1/objdefs.dat", text);
        ConsoleCapture console(debug);
        auto list = load(1);
        // The lines are taken while console is still alive, before it goes out of scope at the end
        // of the call.
        if (printed) *printed = console.Lines();
        return list;
    }

    // Each case is a section body loaded on its own; the list (none when the
    // load failed) goes to the check.
    template <class Def, class LoadFn>
    struct Case {
        std::string body;
        // Exact lines expected, in order; an empty list means the load must print nothing at all.
        Lines messages;
        // Gets a raw pointer that stays valid only during the call, while Run still holds the
        // list.
        std::function<void(const DefList<Def>*)> check;
    };
    template <class Def, class LoadFn>
    void Run(const std::string& head, const std::vector<Case<Def, LoadFn>>& cases, LoadFn load) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.body);
            Lines printed;
            const auto list = Load(head + c.body, load, &printed);
            // The whole vector is compared, so an extra, missing or reordered message fails the
            // case.
            EXPECT_EQ(printed, c.messages);
            c.check(list.get());
        }
    }
};

// The fourteen entry values, traced through EntryFields: id, name, tile 3, type 1, LAND (read as
// moveCap 5), HOSTILE (behaviour 3), hp 8, ac 11, ab 2, dmgDice 1, dmgSides 4, dmgBonus 1, xp 15,
// treasure 2.
std::string Rat(int id, const char* name = "Rat") {
    return "C: " + std::to_string(id) + " \"" + name + "\" 3 1 LAND HOSTILE 8 11 2 1 4 1 15 2\n";
}
// Power "Bite" of type POISON with chance 50, range 1 and duration 10. The first test below reads
// fxValue 2 and fxTile 70 from the tail of this line.
constexpr const char* kBite = "POWER: \"Bite\" POISON 50 1 10 33 2 70\n";

// Gathers the fourteen values set by a "C:" line, so that two entries can be compared in one
// EXPECT_EQ.
auto EntryFields(const CGCreatureDef& c) {
    return std::tuple(c.id, c.name, c.tile, c.type, c.moveCap, c.behaviour, c.hp, c.ac, c.ab, c.dmgDice, c.dmgSides,
                      c.dmgBonus, c.xp, c.treasure);
}

TEST_F(ObjectDefsTest, CreatureEntryAndKeys) {
    // Sets every creature key once, so each field can be traced back to a single line.
    const auto list = Load(
        "KORVELSTANDARD\nCLIST: 4\n" + Rat(2, "Giant rat") +
            "SAVES: 1 2 3\nRANGE: 4\nRANGEFX: RED\nATTACKDELAY: 300\nLOOK: \"A rat.\"\nVTILE: 40\n"
            "FEARLESS\nDEFENDER\nBOARD: 2 7\nBOARDTILE\nWIND: 2\nEGROUP: 5\nEGTREASURE: 6\nEPOWER: 7\n"
            "RESISTANCE: 8\nKILLSCRIPT: 9\nREFID: 10\nAREFFECT: 11x\nTYPE: 257 2\nPLEVEL: 3\nMOVEEFFECT\n" +
            kBite +
            "POWER-CHECKLOS\nPOWER-SAVE: 12\nPOWER-DAMAGE: 1 6 2\nPOWER-RESITEM: 44 5\nPOWER-RID: 3\n"
            "POWER-RANGEFX: 9\nPOWER-RIFX: 71 4\nEND\n",
        LoadCreatureDefs);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Capacity(), 4u);
    const CGCreatureDef* c = list->Get(2);
    ASSERT_TRUE(c);
    EXPECT_EQ(EntryFields(*c), std::tuple(uint16_t{2}, std::string("Giant rat"), uint16_t{3}, uint16_t{1},
                                          uint16_t{5}, uint8_t{3}, uint16_t{8}, uint16_t{11}, uint16_t{2},
                                          uint16_t{1}, uint16_t{4}, uint16_t{1}, 15, uint16_t{2}));
    // RANGEFX: RED reads as 4. ATTACKDELAY: 300 lands in a uint8_t as 44 (300 - 256).
    EXPECT_EQ(std::tuple(c->saveRef, c->saveFort, c->saveWill, c->range, c->rangeFX, c->attackDelay),
              std::tuple(uint16_t{1}, uint16_t{2}, uint16_t{3}, uint16_t{4}, uint16_t{4}, uint8_t{44}));
    EXPECT_EQ(c->look, "A rat.");
    EXPECT_EQ(c->vtile, 40);
    EXPECT_EQ(c->combatFlags, kCombatFearless | kCombatDefender);
    // BOARD: 2 7 sets kBoardBoard with vehicle 2 and value 7; the bare BOARDTILE key adds
    // kBoardTile.
    EXPECT_EQ(std::tuple(c->boardFlags, c->boardVehicle, c->boardValue, c->wind),
              std::tuple(uint8_t{kBoardBoard | kBoardTile}, uint16_t{2}, uint16_t{7}, uint8_t{2}));
    EXPECT_EQ(std::tuple(c->eGroup, c->eGroupTreasure, c->ePower, c->resistance, c->killScript, c->refId),
              std::tuple(5, 6, 7, 8, 9, 10));
    // "AREFFECT: 11x" reads as 11 and the trailing letter is ignored. "TYPE: 257 2" gives typeA 1,
    // because 257 wraps in a uint8_t, and typeB 2. The flag key MOVEEFFECT gives 1.
    EXPECT_EQ(std::tuple(c->attackResultEffect, c->typeA, c->typeB, c->pLevel, c->moveEffect),
              std::tuple(uint16_t{11}, uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{1}));
    ASSERT_TRUE(c->power);
    const CGPowerDef& p = *c->power;
    EXPECT_EQ(p.powerName, "Bite");
    EXPECT_EQ(std::tuple(p.powerType, p.powerChance, p.powerRange, p.powerDuration, p.checkLOS, p.saveType),
              std::tuple(uint16_t{kPowerPoison}, uint8_t{50}, uint16_t{1}, uint16_t{10}, uint8_t{1}, uint8_t{12}));
    // From POWER-DAMAGE: 1 6 2, POWER-RESITEM: 44 5 and POWER-RID: 3.
    EXPECT_EQ(std::tuple(p.powerDice, p.powerSides, p.powerBonus, p.resistItem, p.resistItemValue, p.resistId),
              std::tuple(1, 6, 2, 44, 5, 3));
    EXPECT_EQ(std::tuple(p.fxTile, p.fxValue, p.rangeFxTile, p.resistFxTile, p.resistFxValue),
              std::tuple(70, 2, 9, 71, 4));
}

// The fourteen values may be spread over lines; the result is the same.
TEST_F(ObjectDefsTest, CreatureEntryOverThreeLinesEqualsOneLine) {
    const auto one = Load("CLIST: 4\n" + Rat(1) + "RANGE: 3\n", LoadCreatureDefs);
    const auto three = Load("CLIST: 4\nC: 1 \"Rat\"\n 3 1 LAND HOSTILE 8\n11 2 1 4 1 15 2\nRANGE: 3\n", LoadCreatureDefs);
    ASSERT_TRUE(one && one->Get(1) && three && three->Get(1));
    EXPECT_EQ(EntryFields(*one->Get(1)), EntryFields(*three->Get(1)));
    // RANGE on the line after the split entry still applies, so reading stops after the fourteenth
    // value and does not swallow the next key.
    EXPECT_EQ(three->Get(1)->range, 3);
}

TEST_F(ObjectDefsTest, CreatureBadLines) {
    using C = Case<CGCreatureDef, decltype(&LoadCreatureDefs)>;
    // Falls back to the sentinel {{0, 0}} when the list, the entry or its power is missing, so a
    // missing power is not mistaken for an empty range list.
    const auto ranges = [](const DefList<CGCreatureDef>* l, uint16_t id) {
        return l && l->Get(id) && l->Get(id)->power ? l->Get(id)->power->idRanges
                                                     : std::vector<std::pair<uint16_t, uint16_t>>{{0, 0}};
    };
    // Every body runs under "CLIST: 4", so ids 1 to 4 fit. Id 5 is refused, and so is id 0.
    const std::vector<C> cases = {
        {Rat(5) + Rat(2), {"ERROR (LoadCreateDefs): Could not load creature def 5"},
         [](auto* l) { ASSERT_TRUE(l); EXPECT_FALSE(l->Get(4)); EXPECT_TRUE(l->Get(2)); }},
        // Keys after a rejected entry go nowhere.
        {Rat(1) + Rat(0, "Bad") + "RANGE: 7\n" + kBite, {"ERROR (LoadCreateDefs): Could not load creature def 0"},
         [](auto* l) { EXPECT_EQ(l->Get(1)->range, 0); EXPECT_FALSE(l->Get(1)->power); }},
        // A name without its closing quote takes nothing from the next line.
        {"C: 2 \"Rat 3 1 LAND NONE 1 1 1 1 1 1 0 0\n" + Rat(3, "Bat"),
         {"ERROR (LoadCreateDefs): Could not load creature def 2"},
         [](auto* l) { EXPECT_FALSE(l->Get(2)); EXPECT_EQ(l->Get(3)->name, "Bat"); }},
        // A short entry gives the next line back.
        {"C: 1 \"Rat\" 3 1 LAND HOSTILE 10 12\nRANGE: 3\nC: 2 \"Bat\" 3 1\nLOOK: \"Wings.\"\n", {},
         [](auto* l) {
             // The line ends after hp 10 and ac 12: ab stays 0, and "RANGE: 3" is still read as a
             // key.
             EXPECT_EQ(std::tuple(l->Get(1)->ac, l->Get(1)->ab, l->Get(1)->range), std::tuple(12, 0, 3));
             // "Bat" stops after two values, so moveCap stays 0, and the LOOK line after it still
             // reaches the entry.
             EXPECT_EQ(std::tuple(l->Get(2)->moveCap, l->Get(2)->look), std::tuple(0, "Wings."));
         }},
        {"C: 1 \"Rat\" 3 1\nEND\n" + Rat(2), {}, [](auto* l) { EXPECT_TRUE(l->Get(1)); EXPECT_FALSE(l->Get(2)); }},
        {Rat(1) + Rat(1, "Bat"), {}, [](auto* l) { EXPECT_EQ(l->Get(1)->name, "Bat"); }},
        {Rat(1) + kBite + "POWER: \"<NULL>\" 13 5 1 1 1 1 1\n", {},
         [](auto* l) { EXPECT_EQ(l->Get(1)->power->powerName, std::nullopt); EXPECT_EQ(l->Get(1)->power->powerType, 13); }},
        {Rat(1) + "POWER-SAVE: 3\nPOWER-IDRANGES: 1; 1-2\n" + kBite,
         {"ERROR (LoadCreateDefs): POWER-SAVE: without POWER:",
          "ERROR (LoadCreateDefs): POWER-IDRANGES: without POWER:"},
         [](auto* l) { EXPECT_EQ(l->Get(1)->power->saveType, 0); }},
        {Rat(1) + kBite + "POWER-IDRANGE: 50 40\n", {},
         [](auto* l) { EXPECT_EQ(std::tuple(l->Get(1)->power->idRangeLow, l->Get(1)->power->idRangeHigh), std::tuple(40, 40)); }},
        {Rat(1) + kBite + "POWER-IDRANGES: 2; 100-120 300-300\n" + Rat(2) + kBite + "POWER-IDRANGES: 3; 5-2 7\n" +
             Rat(3) + kBite + "POWER-IDRANGES: 1; 4-6 8-9\n" + Rat(4) + kBite + "POWER-IDRANGES: 2; 9-9 0-5 3-3\n",
         {},
         [&](auto* l) {
             using R = std::vector<std::pair<uint16_t, uint16_t>>;
             // A count of 2 reads both pairs as written.
             EXPECT_EQ(ranges(l, 1), (R{{100, 120}, {300, 300}}));
             // The reversed 5-2 reads as 5-5, and a bare 7 as 7-7.
             EXPECT_EQ(ranges(l, 2), (R{{5, 5}, {7, 7}}));
             // A count of 1 reads only the first pair; 8-9 is left out.
             EXPECT_EQ(ranges(l, 3), (R{{4, 6}}));
             // Reading ends at 0-5, so 3-3 is not taken either, although the count is 2.
             EXPECT_EQ(ranges(l, 4), (R{{9, 9}}));
         }},
        {Rat(1) + kBite + "POWER-IDRANGES: 70000; 1-2\n",
         {"ERROR (LoadCreateDefs): POWER-IDRANGES: count 70000 not in 1-65535"},
         [&](auto* l) { EXPECT_TRUE(ranges(l, 1).empty()); }},
        // Before the first entry most keys are ignored, a few end the load.
        {"RANGE: 3\nPOWER-IDRANGE: 1 2\n" + Rat(1), {}, [](auto* l) { EXPECT_EQ(l->Get(1)->range, 0); }},
        {"EPOWER: 3\n" + Rat(1), {"ERROR (LoadCreateDefs): EPOWER: before the first creature def"},
         [](auto* l) { EXPECT_FALSE(l); }},
        {"POWER-FX: 1 2\n" + Rat(1), {"ERROR (LoadCreateDefs): POWER-FX: before the first creature def"},
         [](auto* l) { EXPECT_FALSE(l); }},
        // Values that do not read leave the record alone.
        {Rat(1) + "SAVES: 1 2\nBOARD: 4\nTYPE: x\nLOOK: \"open\n", {}, [](auto* l) {
             // "SAVES:" with two values, "BOARD:" with one, "TYPE: x" and an unclosed LOOK quote
             // each leave their fields at zero or unset, and print nothing.
             const CGCreatureDef& c = *l->Get(1);
             EXPECT_EQ(std::tuple(c.saveRef, c.boardFlags, c.boardVehicle, c.typeA), std::tuple(0, 0, 0, 0));
             EXPECT_FALSE(c.look);
         }},
    };
    // The head is added to each body, and the loader is called through Load with 1, so it reads
    // DATA1.
    Run("CLIST: 4\n", cases, &LoadCreatureDefs);
}

TEST_F(ObjectDefsTest, SectionAndCapacity) {
    struct SectionCase {
        std::string text;
        Lines messages;
        bool loads;
    };
    const SectionCase cases[] = {
        {"CLIST: 0\n", {"ERROR (LoadCreateDefs): CLIST: capacity 0 not in 1-65535"}, false},
        {"CLIST: 65536\n", {"ERROR (LoadCreateDefs): CLIST: capacity 65536 not in 1-65535"}, false},
        {"CLIST:\n5\n", {}, false},
        {"NLIST: 3\nEND\n", {}, false},
        {"# CLIST: 3\n/*\nCLIST: 3\n*/\n", {}, false},
        {"NLIST: 3\nEND\nCLIST: 65535\n" + Rat(65535), {}, true},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(c.text);
        Lines printed;
        const auto list = Load(c.text, LoadCreatureDefs, &printed);
        EXPECT_EQ(printed, c.messages);
        EXPECT_EQ(list != nullptr, c.loads);
    }
    Lines printed;
    // The lambda adapts LoadCreatureDefs(2) to Load's call with 1. DATA2\objdefs.dat does not
    // exist, so with debug on only the DBG line and the open warning are printed, and no list
    // comes back.
    EXPECT_FALSE(Load("", [](int) { return LoadCreatureDefs(2); }, &printed, true));
    EXPECT_EQ(printed, (Lines{"DBG: Loading C definitions",
                              "WARNING (loading defs C): Could not open file: DATA2\\objdefs.dat"}));
}

TEST_F(ObjectDefsTest, NPCs) {
    using C = Case<CGNPCDef, decltype(&LoadNPCDefs)>;
    // MERCHANT reads as behaviour 12, followed by store 3 and the simple conversation text.
    const std::string bob = "N: 1 \"Bob\" MERCHANT 3 \"Good day.\"\n";
    const std::vector<C> cases = {
        {bob + "LOOK: \"A trader.\"\nOFFER: ITEM 7 2 100 40 9 \"Thanks!\" \"<NULL>\"\nOFFERONCE: 12\n"
               "GIVE: FLAG 8 1 13 0 \"Take it.\" \"No.\"\nCCONV: 21\nANCHOR: 258\nNOCHECKREP\nHIDENAME\nNOSETMET\n"
               "N: 2 \"<NULL>\" 4 0 \"<NULL>\"\n",
         {},
         [](auto* l) {
             const CGNPCDef& n = *l->Get(1);
             // The checks below trace Bob's keys. In OFFER, ITEM reads as resultKind 1, followed
             // by id 7, amount 2, gold 100, chance 40 and required flag 9; "<NULL>" gives an empty
             // refuseText. In GIVE, FLAG reads as kind 4. ANCHOR: 258 wraps to 2 in a uint8_t.
             // Entry 2 shows that "<NULL>" texts become nullopt and that a numeric behaviour is
             // taken as is.
             EXPECT_EQ(std::tuple(n.name, n.behaviour, n.store, n.simpleConv, n.look),
                       std::tuple(std::optional<std::string>("Bob"), uint8_t{12}, uint16_t{3},
                                  std::optional<std::string>("Good day."), std::optional<std::string>("A trader.")));
             ASSERT_TRUE(n.offer && n.give);
             const CGOfferDef& o = *n.offer;
             EXPECT_EQ(std::tuple(o.resultKind, o.resultId, o.resultAmount, o.goldRequired, o.chance, o.flagRequired,
                                  o.onceFlag),
                       std::tuple(uint16_t{1}, uint16_t{7}, 2, 100, uint8_t{40}, uint16_t{9}, uint16_t{12}));
             EXPECT_EQ(std::pair(o.acceptText, o.refuseText), std::pair(std::optional<std::string>("Thanks!"),
                                                                        std::optional<std::string>()));
             const CGGiveDef& g = *n.give;
             EXPECT_EQ(std::tuple(g.resultKind, g.resultId, g.resultAmount, g.onceFlag, g.flagRequired),
                       std::tuple(uint16_t{4}, uint16_t{8}, 1, uint16_t{13}, uint16_t{0}));
             EXPECT_EQ(g.refuseText, "No.");
             EXPECT_EQ(std::tuple(n.convScript, n.anchor, n.talkFlags),
                       std::tuple(uint16_t{21}, uint8_t{2}, uint8_t{kTalkNoCheckRep | kTalkHideName | kTalkNoSetMet}));
             EXPECT_EQ(std::tuple(l->Get(2)->name, l->Get(2)->behaviour, l->Get(2)->simpleConv),
                       std::tuple(std::nullopt, uint8_t{4}, std::nullopt));
         }},
        {bob + "OFFERONCE: 3\nOFFER: ITEM 7 2 100 40\n", {"ERROR (LoadCreateDefs): OFFERONCE: without OFFER:"},
         [](auto* l) { EXPECT_FALSE(l->Get(1)->offer); }},
        {bob + "GIVE: ITEM 1 1 0 0 \"a\" \"b\"\nGIVE: XHP 5 1 0 0 \"c\" \"d\"\n", {},
         [](auto* l) { EXPECT_EQ(l->Get(1)->give->giveText, "c"); }},
        {"N: 9 \"Far\" NONE 0 \"x\"\nLOOK: \"lost\"\n" + bob, {"ERROR (LoadCreateDefs): Could not load NPC def 9"},
         [](auto* l) { EXPECT_FALSE(l->Get(1)->look); }},
    };
    // All NPC cases share capacity 4.
    Run("NLIST: 4\n", cases, &LoadNPCDefs);
}

TEST_F(ObjectDefsTest, LocationsAndVehicles) {
    // DOWN reads as type 3 and ENTERBORDER as entryMode 5. 257 wraps to entryValue 1. ENTER and
    // NOBASETILE become locFlags bits.
    const auto locations = Load(
        "LLIST: 2\nL: 1 \"Trap door\" 12 DOWN ENTERBORDER 257\nENTER\nNOBASETILE\nLOOK: \"Dark.\"\nVTILE: 5\n"
        "LSOUND: 1 2\nLFX: 3 4\nBMESSAGE: \"Going down\"\nAMESSAGE: \"Down\"\nWAIT: 6\nCBUFFERING\n"
        "L: 3 \"Gate\" 1 NORMAL NORMAL 0\n",
        LoadLocationDefs);
    ASSERT_TRUE(locations && locations->Get(1));
    const CGLocationDef& l = *locations->Get(1);
    EXPECT_EQ(std::tuple(l.name, l.tile, l.type, l.entryMode, l.entryValue, l.locFlags),
              std::tuple(std::string("Trap door"), uint16_t{12}, uint16_t{3}, uint8_t{5}, uint8_t{1},
                         uint8_t{kLocEnter | kLocNoBaseTile}));
    EXPECT_EQ(std::tuple(l.vtile, l.sound1, l.sound2, l.fx1, l.fx2, l.wait, l.cBuffering),
              std::tuple(5, 1, 2, 3, 4, 6, 1));
    EXPECT_EQ(std::tuple(l.look, l.beforeMessage, l.afterMessage),
              std::tuple("Dark.", "Going down", "Down"));

    Lines printed;
    // The ship sets CARGOCAP before ITEMDEF and the canoe the reverse. In both, the second key is
    // refused with an error and the first one is kept.
    const auto vehicles = Load(
        "VLIST: 3\nV: 1 \"Ship\" 20 3 WATER 0.5 7\nCARGOCAP: 40\nITEMDEF: 9\nVSOUND: 4 5\nITEMS: 6 7 8\nAC: -1\n"
        "TYPE: 2\nWIND: 1\n"
        "V: 2 \"Canoe\" 21 4 6\nITEMDEF: 9\nCARGOCAP: 40\nAC: 3\nHP: 30\n",
        LoadVehicleDefs, &printed);
    EXPECT_EQ(printed, (Lines{"ERROR (LoadCreateDefs): A vehicle that holds cargo may not be portable",
                              "ERROR (LoadCreateDefs): A portable vehicle may not hold cargo"}));
    ASSERT_TRUE(vehicles && vehicles->Get(1) && vehicles->Get(2));
    const CGVehicleDef& ship = *vehicles->Get(1);
    // WATER reads as moveCap 6, and the rate factor 0.5 as given.
    EXPECT_EQ(std::tuple(ship.tile, ship.type, ship.moveCap, ship.rateFactor, ship.entryValue),
              std::tuple(uint16_t{20}, uint16_t{3}, uint16_t{6}, 0.5f, uint16_t{7}));
    // "AC: -1" lands in a uint16_t as 65535. TYPE sets vType.
    EXPECT_EQ(std::tuple(ship.cargoCapacity, ship.portableItem, ship.ac, ship.vType, ship.wind),
              std::tuple(40, uint16_t{0}, uint16_t{65535}, uint8_t{2}, uint8_t{1}));
    EXPECT_EQ(std::tuple(ship.moveSound, ship.boardSound, ship.itemSlot1, ship.itemSlot2, ship.itemSlot3),
              std::tuple(4, 5, 6, 7, 8));
    const CGVehicleDef& canoe = *vehicles->Get(2);
    // The canoe gives no rate factor, so it is 1.0. Its cargo stays 0 because ITEMDEF came first.
    EXPECT_EQ(std::tuple(canoe.moveCap, canoe.rateFactor, canoe.cargoCapacity, canoe.portableItem, canoe.ac, canoe.maxHp),
              std::tuple(uint16_t{6}, 1.0f, 0, uint16_t{9}, uint16_t{3}, uint16_t{30}));
}

TEST_F(ObjectDefsTest, Items) {
    using C = Case<CGItemDef, decltype(&LoadItemDefs)>;
    const auto item = [](const DefList<CGItemDef>* l, uint16_t id) -> const CGItemDef& { return *l->Get(id); };
    const std::vector<C> cases = {
        {"I: 1 \"Sword\" 5 WEAPON 12\nI: 2 \"Coin\" 6 CURRENCY 12m\nI: 3 \"Note\" 7 TOOL 0\nI: 4 \"Air\" 8 TOOL\n",
         {},
         [&](auto* l) {
             EXPECT_EQ(std::tuple(item(l, 1).weight, item(l, 2).weight, item(l, 3).weight, item(l, 4).weight),
                       std::tuple(12000, 12, 0, 0));
             EXPECT_EQ(std::tuple(item(l, 1).type, item(l, 2).type, item(l, 1).itemFlags), std::tuple(6, 1, kItemGet));
         }},
        {"I: 1 \"Chest\" 5 ICONTAINER 50\nGET: 1\nI: 2 \"Crate\" 5 ICONTAINER 50\nI: 3 \"Rock\" 5 TOOL 1\nGET: 0\n",
         {"ERROR (LoadCreateDefs): GET must be 0 for an interactive container, resetting"},
         [&](auto* l) {
             EXPECT_EQ(std::tuple(item(l, 1).itemFlags, item(l, 2).itemFlags, item(l, 3).itemFlags),
                       std::tuple(0, 0, 0));
         }},
        {"I: 1 \"Dart\" 5 TOOL 1\nWEAPON: 1 2 3 4 5 262\nAMMO: 3\nHP: 40\nOFFER: ITEM 1 1 1 1 1 \"a\" \"b\"\n",
         {},
         [&](auto* l) {
             const CGItemDef& d = item(l, 1);
             EXPECT_EQ(std::tuple(d.itemFlags, d.type, d.ammoType), std::tuple(kItemGet, 9, 3));
             EXPECT_EQ(std::tuple(d.weapon.attackBonus, d.weapon.range, d.weapon.attackDelay), std::tuple(1, 5, 6));
         }},
        {"I: 1 \"Wand\" 5 TOOL 1\nSPM: 1 2 3\nSPELL: REMOVE_MAPOBJ 4 5 -2 6 7 99\nSPM: 1 6 2 -PURE\nSPPOWER: 30\n"
         "RES: G4 CHANCE 30 junk UCHARGES 258 REPITEM 7\nRES: 9\nSECURITY: UNSAFE\nARMOR: 2\nSHIELD: 3\n"
         "USECHARGES: 2\nCHARGES: 9\nVEHICLE: 3\nMAX: 5\nCORE\n2H\nCOVERUSE\n",
         {"ERROR (LoadCreateDefs): SPM: without SPELL:"},
         [&](auto* l) {
             const CGItemDef& w = item(l, 1);
             ASSERT_TRUE(w.spell && w.resist);
             const CGSpellDef& s = *w.spell;
             EXPECT_EQ(std::tuple(s.spellType, s.spellValue4, s.spellValue5, s.spellValue1, s.spellValue2, s.spellValue3),
                       std::tuple(uint16_t{6}, uint16_t{4}, uint16_t{5}, int16_t{-2}, uint16_t{6}, uint16_t{7}));
             EXPECT_EQ(std::tuple(s.spm1, s.spm2, s.spm3, s.pure, w.power), std::tuple(1, 6, 2, 1, 30));
             const CGItemResist& r = *w.resist;
             EXPECT_EQ(std::tuple(r.flags, r.resistGroup, r.chance, r.uCharges, r.repItem), std::tuple(1, 4, 30, 2, 7));
             EXPECT_EQ(std::tuple(w.type, w.security, w.armorValue, w.useCharges, w.charges, w.refId, w.maxQuantity),
                       std::tuple(uint16_t{8}, uint8_t{102}, uint16_t{3}, uint8_t{2}, uint16_t{9}, uint16_t{3}, 5));
             EXPECT_EQ(std::tuple(w.itemFlags, w.itemFlags2),
                       std::tuple(kItemGet | kItemCore | kItem2H | kItemArmor | kItemRes, kItemCoverUse));
         }},
        {"I: 7 \"Far\" 5 TOOL 1\nCORE\nI: 1 \"Cup 5 TOOL 1\nI: 2 \"Mug\" 5 TOOL 1\n",
         {"ERROR (LoadCreateDefs): Could not load item def 7", "ERROR (LoadCreateDefs): Could not load item def 1"},
         [&](auto* l) { EXPECT_FALSE(l->Get(1)); EXPECT_EQ(item(l, 2).itemFlags, kItemGet); }},
        {"I: 1 \"Tome\" 5 TOOL 1\nSPPOWER: 4\nSPELL: LIGHT\n", {"ERROR (LoadCreateDefs): SPPOWER: without SPELL:"},
         [&](auto* l) { EXPECT_EQ(std::tuple(item(l, 1).power, item(l, 1).type, !item(l, 1).spell), std::tuple(0, 10, true)); }},
    };
    Run("ILIST: 4\n", cases, &LoadItemDefs);
}

TEST_F(ObjectDefsTest, LoadCreateDefsReadsEachKindFromItsOwnSection) {
    // The creature list has capacity 3. Rat(3) comes after that section's END, so it is not read.
    // The four sections are found in any order, and the file has no VLIST.
    Write("DATA1/objdefs.dat",
          "CLIST: 3\n" + Rat(1) + "END\n" + Rat(3) +
              "ILIST: 2\nI: 2 \"Key\" 4 KEY 1\nEND\n"
              "NLIST: 2\nN: 1 \"Bob\" NONE 0 \"Hi\"\nEND\n"
              "LLIST: 2\nL: 2 \"Sign\" 9 SIGN NORMAL 0\nEND\n");
    ConsoleCapture console;
    const ObjectDefs defs = LoadCreateDefs(1);
    ASSERT_TRUE(defs.creatures && defs.npcs && defs.locations && defs.items);
    EXPECT_FALSE(defs.vehicles);
    EXPECT_FALSE(defs.Creature(3));
    EXPECT_EQ(defs.NPC(1)->name, "Bob");
    // ByKind looks an id up in the list for that kind. It gives null for vehicles, which have no
    // list here, for the trigger kind, and for id 0.
    EXPECT_EQ(defs.ByKind(kKindCreature, 1)->name, "Rat");
    EXPECT_EQ(defs.ByKind(kKindLocation, 2)->tile, 9);
    EXPECT_EQ(defs.ByKind(kKindItem, 2)->name, "Key");
    EXPECT_FALSE(defs.ByKind(kKindVehicle, 1));
    EXPECT_FALSE(defs.ByKind(kKindTrigger, 1));
    EXPECT_FALSE(defs.ByKind(kKindItem, 0));
    EXPECT_TRUE(console.Lines().empty());
}

// The copy keeps the plain fields and the name and look texts. It drops the power record and the
// runtime data, and clears kRuntimeOwnsData while keeping the other runtime bits.
TEST(ObjectDefCopyTest, CopiesOwnNothingOfTheOriginal) {
    CGCreatureDef c;
    c.id = 4;
    c.name = "Rat";
    c.look = "Small.";
    c.hp = 9;
    c.pLevel = 3;
    c.power = std::make_unique<CGPowerDef>();
    c.runtimeFlags = kRuntimeOwnsData | 0x01;
    c.runtimeData = std::make_shared<int>(1);
    const CGCreatureDef copy = CopyCreatureDef(c);
    EXPECT_EQ(std::tuple(copy.id, copy.name, copy.look, copy.hp, copy.pLevel),
              std::tuple(c.id, c.name, c.look, c.hp, c.pLevel));
    EXPECT_FALSE(copy.power);
    EXPECT_FALSE(copy.runtimeData);
    EXPECT_EQ(copy.runtimeFlags, 0x01);

    CGNPCDef n;
    n.id = 4;
    n.name = "Bob";
    n.simpleConv = "Hi";
    n.store = 2;
    n.offer = std::make_unique<CGOfferDef>();
    n.give = std::make_unique<CGGiveDef>();
    // In an NPC copy the name is kept, but simpleConv, offer and give are left empty.
    const CGNPCDef npc = CopyNPCDef(n);
    EXPECT_EQ(std::tuple(npc.id, npc.name, npc.store), std::tuple(n.id, n.name, n.store));
    EXPECT_FALSE(npc.simpleConv || npc.offer || npc.give);
}

}  // namespace
}  // namespace vantor
