/*
 * Checks LoadEffectTable on effects files written into a temporary scenario root. A LIST: line
 * sizes the table. Each DEF: starts an effect, and the keys after it fill that effect or, after
 * POWER:, its power definition. Broken keys print a message, and some of them also discard the
 * table. GetEffectByGID is checked against a loaded table to see how a MULTI effect's list
 * resolves to effects.
 */
#include "scenario/effects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class EffectsTest : public test::TempRootTest {
protected:
    // Writes DATA1/effects.dat, loads it for scenario 1 with the console captured, and hands back
    // the printed lines when asked.
    std::unique_ptr<EffectTable> Load(const std::string& text, Lines* printed = nullptr) {
        Write("DATA1/effects.dat", text);
        ConsoleCapture console;
        auto table = LoadEffectTable("DATA1\\effects.dat", 1);
        if (printed) *printed = console.Lines();
        return table;
    }
};

struct PowerCase {
    // These are the lines appended after the POWER: line of effect 12.
    const char* lines;  // after "POWER:" of effect 12
    // The function sets, on a default power, the fields the lines should have changed.
    std::function<void(CGPowerDef&)> expect;  // applied to the fresh power
    Lines messages;
};

TEST_F(EffectsTest, PowerKeysFillThePowerOfTheCurrentEffect) {
    // RID with no value takes the effect's own identifier, 12. Byte fields keep only the value
    // modulo 256: 258 gives 2, 260 gives 4 and 300 gives 44, while DURATION keeps 300. WPARAM
    // fills the same two fields as IDRANGE. SAVERED above 99 and a PSCRIPT whose script file is
    // absent each print an error, but the table still loads. An unknown key does not stop the keys
    // after it.
    const PowerCase cases[] = {
        {"SAVE: 14\n", [](CGPowerDef& p) { p.saveType = 14; }, {}},
        {"RESITEM: 5 2\nRESREPITEM: 9\n",
         [](CGPowerDef& p) { p.resistItem = 5, p.resistItemValue = 2, p.resRepItem = 9; }, {}},
        {"RID: 30\n", [](CGPowerDef& p) { p.resistId = 30; }, {}},
        {"RID\n", [](CGPowerDef& p) { p.resistId = 12; }, {}},
        {"DAMAGE: 2 6 1\n", [](CGPowerDef& p) { p.powerDice = 2, p.powerSides = 6, p.powerBonus = 1; }, {}},
        // A value never comes from the next line.
        {"DAMAGE: 2\n3 4\n", [](CGPowerDef& p) { p.powerDice = 2; }, {}},
        {"FREQUENCY: 258\nTURNRATE: 3\nPLEVEL: 260\nCHANCE: 300\n",
         [](CGPowerDef& p) { p.frequency = 2, p.turnRate = 3, p.pLevel = 4, p.powerChance = 44; }, {}},
        {"DURATION: 300\nRANGE: 5\nCHECKLOS\nRANGEFX: 6\n",
         [](CGPowerDef& p) { p.powerDuration = 300, p.powerRange = 5, p.checkLOS = 1, p.rangeFxTile = 6; }, {}},
        {"FX: 7 8\nRIFX: 9 10\n",
         [](CGPowerDef& p) { p.fxTile = 7, p.fxValue = 8, p.resistFxTile = 9, p.resistFxValue = 10; }, {}},
        {"IDRANGE: 3 4\n", [](CGPowerDef& p) { p.idRangeLow = 3, p.idRangeHigh = 4; }, {}},
        {"WPARAM: 3 4\n", [](CGPowerDef& p) { p.idRangeLow = 3, p.idRangeHigh = 4; }, {}},
        {"SAVETYPE: REF\n", [](CGPowerDef& p) { p.saveKind = 2; }, {}},
        {"SAVETYPE: 3\n", [](CGPowerDef& p) { p.saveKind = 3; }, {}},
        {"MODTYPE: AB\n", [](CGPowerDef& p) { p.idRangeHigh = 3; }, {}},
        {"PMESSAGE: \"You burn for %d\"\n", [](CGPowerDef& p) { p.pMessage = "You burn for %d"; }, {}},
        {"SAVERED: 99\n", [](CGPowerDef& p) { p.idRangeLow = 99; }, {}},
        {"SAVERED: 100\n", [](CGPowerDef&) {}, {"ERROR (LoadEffectTable): Invalid save reduction 100"}},
        {"DOINITIALFX\nDOSAVE\n", [](CGPowerDef& p) { p.powerFlags = kPowerDoInitialFx | kPowerDoSave; }, {}},
        {"PSCRIPT: 8\n", [](CGPowerDef& p) { p.scriptId = 8; },
         {"ERROR (LoadEffectTable): Could not load external script 8 (effect 12)"}},
        {"UNKNOWN: 1 2\nSAVE: 3\n", [](CGPowerDef& p) { p.saveType = 3; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        Lines printed;
        // Each case starts from the same LIST, DEF and POWER lines, so only its own lines differ.
        // The 3 after "Fire" must leave every compared field at its default.
        auto table = Load(std::string("LIST: 20\nDEF: 12 POWER\nPOWER: DAMAGE \"Fire\" 3\n") + c.lines, &printed);
        ASSERT_TRUE(table);
        CGEffect* e = table->Get(12);
        ASSERT_TRUE(e && e->power);
        // The expected power starts from a default CGPowerDef, so any field a case does not set
        // must stay at its default in the loaded power.
        CGPowerDef want;
        want.effectId = 12;
        want.powerType = kPowerDamage;
        want.powerName = "Fire";
        c.expect(want);
        const CGPowerDef& p = *e->power;
        EXPECT_EQ(p.effectId, want.effectId);
        EXPECT_EQ(p.powerName, want.powerName);
        EXPECT_EQ(p.powerType, want.powerType);
        EXPECT_EQ(p.saveType, want.saveType);
        EXPECT_EQ(p.resistItem, want.resistItem);
        EXPECT_EQ(p.resistItemValue, want.resistItemValue);
        EXPECT_EQ(p.resRepItem, want.resRepItem);
        EXPECT_EQ(p.resistId, want.resistId);
        EXPECT_EQ(p.powerDice, want.powerDice);
        EXPECT_EQ(p.powerSides, want.powerSides);
        EXPECT_EQ(p.powerBonus, want.powerBonus);
        EXPECT_EQ(p.frequency, want.frequency);
        EXPECT_EQ(p.turnRate, want.turnRate);
        EXPECT_EQ(p.pLevel, want.pLevel);
        EXPECT_EQ(p.powerChance, want.powerChance);
        EXPECT_EQ(p.powerDuration, want.powerDuration);
        EXPECT_EQ(p.powerRange, want.powerRange);
        EXPECT_EQ(p.checkLOS, want.checkLOS);
        EXPECT_EQ(p.rangeFxTile, want.rangeFxTile);
        EXPECT_EQ(p.fxTile, want.fxTile);
        EXPECT_EQ(p.fxValue, want.fxValue);
        EXPECT_EQ(p.resistFxTile, want.resistFxTile);
        EXPECT_EQ(p.resistFxValue, want.resistFxValue);
        EXPECT_EQ(p.idRangeLow, want.idRangeLow);
        EXPECT_EQ(p.idRangeHigh, want.idRangeHigh);
        EXPECT_EQ(p.saveKind, want.saveKind);
        EXPECT_EQ(p.pMessage, want.pMessage);
        EXPECT_EQ(p.powerFlags, want.powerFlags);
        EXPECT_EQ(p.scriptId, want.scriptId);
        EXPECT_EQ(printed, c.messages);
    }
}

TEST_F(EffectsTest, EffectKeysAndTypes) {
    auto table = Load(
        "# effects\n"
        "LIST: 10\n"
        "DEF: 1 LDOOR\nMESSAGE: \"The door opens\"\nSCRIPT: 40\nTRAPMULTI\n"
        "DEF: 2 17\nREFID: 41\n"
        "DEF: 3 GET\nPOWER: SCRIPT \"<NULL>\"\n"
        "/* DEF: 4 BOARD\n */\n"
        "DEF: 5 HIDDEN\nPOWER: STUN \"Daze\"\nPOWER: SLEEP \"Nap\"\nMULTI: 1 2\n"
        "DEF: 6 USE\nMESSAGE: \"first\"\nPOWER: STUN \"Daze\"\nDEF: 6 GET\n");
    ASSERT_TRUE(table);
    const CGEffect* door = table->Get(1);
    ASSERT_TRUE(door);
    EXPECT_EQ(door->effectType, kEffectLDoor);
    EXPECT_EQ(door->message, "The door opens");
    EXPECT_EQ(door->hasScript, 1);
    EXPECT_EQ(door->scriptId, 40);
    EXPECT_EQ(door->effectFlags, kEffectTrapMulti);
    EXPECT_FALSE(door->power);

    const CGEffect* numbered = table->Get(2);
    ASSERT_TRUE(numbered);
    EXPECT_EQ(numbered->effectType, 17);
    EXPECT_EQ(numbered->hasScript, 0);
    EXPECT_EQ(numbered->scriptId, 41);

    const CGEffect* get = table->Get(3);
    ASSERT_TRUE(get && get->power);
    EXPECT_EQ(get->effectType, kEffectPower);  // POWER: makes it a POWER effect
    EXPECT_EQ(get->power->powerType, kPowerScript);
    EXPECT_FALSE(get->power->powerName);
    EXPECT_EQ(get->power->effectId, 3);

    EXPECT_FALSE(table->Get(4));
    // The last of POWER: and MULTI: decides what the effect is.
    const CGEffect* multi = table->Get(5);
    ASSERT_TRUE(multi && multi->multi);
    EXPECT_EQ(multi->effectType, kEffectMulti);
    EXPECT_FALSE(multi->power);
    EXPECT_EQ(std::vector<uint16_t>(multi->multi->Values().begin(), multi->multi->Values().end()),
              (std::vector<uint16_t>{1, 2}));
    // A repeated identifier replaces the earlier effect whole.
    const CGEffect* again = table->Get(6);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->effectType, kEffectGet);
    EXPECT_FALSE(again->message || again->power);
}

TEST_F(EffectsTest, PowerScriptIsLoadedFromTheScenario) {
    // PSCRIPT 7 is resolved to DATA1/script7.dat, so this file must exist before the load for the
    // script to attach without a message.
    Write("DATA1/script7.dat", "SCRIPT: 1\n1 NOOP\nEND\n");
    Lines printed;
    auto table = Load("LIST: 3\nDEF: 2 POWER\nPOWER: SCRIPT \"Curse\"\nPSCRIPT: 7\n", &printed);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->Get(2)->power->script);
    EXPECT_EQ(printed, Lines{});
}

struct FailCase {
    const char* text;
    bool loads;
    Lines messages;
};

TEST_F(EffectsTest, BrokenFiles) {
    // Keys before any DEF: or power, a DEF: before LIST:, and a size that is 0, beyond 65535, on
    // the next line or missing all discard the table. An empty DEF: only prints its error, and the
    // table still loads.
    const FailCase cases[] = {
        {"LIST: 5\nDEF: 3 USE\nSAVE: 4\n", false, {"ERROR (LoadEffectTable): SAVE: without power"}},
        {"LIST: 5\nMESSAGE: \"x\"\n", false, {"ERROR (LoadEffectTable): MESSAGE: without effect"}},
        {"LIST: 5\nRID\n", false, {"ERROR (LoadEffectTable): RID without power"}},
        {"DEF: 1 USE\nLIST: 5\n", false, {"ERROR (LoadEffectTable): Effect defined before LIST"}},
        {"LIST: 0\n", false, {"ERROR (LoadEffectTable): Could not get list"}},
        {"LIST: 65536\n", false, {"ERROR (LoadEffectTable): Could not get list"}},
        {"LIST:\n5\n", false, {"ERROR (LoadEffectTable): Could not get list"}},
        {"", false, {"ERROR (LoadEffectTable): Could not get list"}},
        {"LIST: 5\nDEF:\n", true, {"ERROR (LoadEffectTable): Invalid effect definition"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Lines printed;
        EXPECT_EQ(static_cast<bool>(Load(c.text, &printed)), c.loads);
        EXPECT_EQ(printed, c.messages);
    }
}

TEST_F(EffectsTest, KeysOfARejectedDefinitionReachNoListedEffect) {
    Lines printed;
    // Effect 9 does not fit a list of 5. Its MESSAGE, POWER and SAVE lines must be dropped, not
    // applied to effect 3, which keeps its default save and no message.
    auto table = Load(
        "LIST: 5\nDEF: 3 POWER\nPOWER: DAMAGE \"Fire\"\n"
        "DEF: 9 GET\nMESSAGE: \"lost\"\nPOWER: STUN \"Daze\"\nSAVE: 7\n",
        &printed);
    ASSERT_TRUE(table);
    EXPECT_EQ(printed, Lines{"ERROR (LoadEffectTable): Could not add effect 9"});
    const CGEffect* fire = table->Get(3);
    ASSERT_TRUE(fire && fire->power);
    EXPECT_EQ(fire->power->powerType, kPowerDamage);
    EXPECT_EQ(fire->power->saveType, 0);
    EXPECT_FALSE(fire->message);
}

TEST_F(EffectsTest, SecondListStartsAFreshTable) {
    // The keys between the second "LIST:" and the next "DEF:" still belong to
    // the effect of the replaced table; they must neither crash nor reach the
    // new one.
    Lines printed;
    // Each LIST: replaces the table, so effect 1 is gone, and the MULTI: after the last LIST: has
    // no effect to fill. The capacity comes from the last LIST: alone, and none of these orphaned
    // keys prints anything.
    auto table = Load(
        "LIST: 10\nDEF: 1 LDOOR\nLIST: 10\nMESSAGE: \"old\"\nSCRIPT: 40\nPOWER: DAMAGE \"Fire\"\nSAVE: 3\n"
        "LIST: 4\nMULTI: 1 2\nDEF: 2 USE\nREFID: 7\n",
        &printed);
    ASSERT_TRUE(table);
    EXPECT_EQ(printed, Lines{});
    EXPECT_EQ(table->Capacity(), 4);
    EXPECT_FALSE(table->Get(1));
    ASSERT_TRUE(table->Get(2));
    EXPECT_EQ(table->Get(2)->scriptId, 7);
    EXPECT_FALSE(table->Get(2)->message);
}

TEST_F(EffectsTest, MissingFile) {
    // Unlike the spells loader, the warning here follows a debug line and carries no DBG: prefix
    // of its own.
    ConsoleCapture console(true);
    EXPECT_FALSE(LoadEffectTable("DATA1\\effects.dat", 1));
    EXPECT_EQ(console.Lines(), (Lines{"DBG: Loading effects table",
                                      "WARNING (LoadEffectTable): Could not open file: DATA1\\effects.dat"}));
}

TEST_F(EffectsTest, MultiListIsCutAt256) {
    std::string values;
    // 257 values are written, the list keeps the first 256, and the array reader prints the limit.
    for (int i = 1; i <= 257; ++i) values += " " + std::to_string(i);
    Lines printed;
    auto table = Load("LIST: 5\nDEF: 1 MULTI\nMULTI:" + values + "\n", &printed);
    ASSERT_TRUE(table && table->Get(1)->multi);
    EXPECT_EQ(table->Get(1)->multi->Count(), 256);
    EXPECT_EQ(printed, Lines{"ERROR (LoadCreateWORDArrayOpenFile): Array exceeds max size (256)"});
}

TEST_F(EffectsTest, GetEffectByGID) {
    // The MULTI effect's own identifier returns the effect itself. Other identifiers must be both
    // in its list and defined in the table, and an effect that is not MULTI resolves nothing.
    auto table = Load("LIST: 9\nDEF: 1 MULTI\nMULTI: 4 2 6\nDEF: 2 USE\nDEF: 4 GET\nDEF: 5 GET\n");
    ASSERT_TRUE(table);
    CGEffect& multi = *table->Get(1);
    EXPECT_EQ(GetEffectByGID(multi, 1, *table), &multi);
    EXPECT_EQ(GetEffectByGID(multi, 2, *table), table->Get(2));
    EXPECT_EQ(GetEffectByGID(multi, 4, *table), table->Get(4));
    EXPECT_EQ(GetEffectByGID(multi, 5, *table), nullptr);  // defined, not listed
    EXPECT_EQ(GetEffectByGID(multi, 6, *table), nullptr);  // listed, not defined
    EXPECT_EQ(GetEffectByGID(*table->Get(4), 2, *table), nullptr);  // not a MULTI

    ConsoleCapture console;
    // An effect typed MULTI with no list, and then with a list that has no values, each give null
    // with its own error line.
    CGEffect bare;
    bare.id = 7;
    bare.effectType = kEffectMulti;
    EXPECT_EQ(GetEffectByGID(bare, 2, *table), nullptr);
    bare.multi = std::make_unique<CWordList>();
    EXPECT_EQ(GetEffectByGID(bare, 2, *table), nullptr);
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (GetEffectByGID): MULTI effect missing list",
                                      "ERROR (GetEffectByGID): MULTI effect missing list array"}));
}

}  // namespace
}  // namespace vantor
