// The value family through whole scripts: flag arithmetic and bit windows,
// the conditions of the flag and value commands, stored values, ScriptVal's
// registers and object handles, and the error rule every world command
// follows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/world/script_fixture.h"
#include "world/scripts/script_values.h"

namespace vantor {
namespace {

using test::ScriptTest;
using Lines = std::vector<std::string>;

// Each case sets flag 1 to its starting value with SetFlag, then runs the command. For example,
// Flag -SET +10 on 250 gives 260, which wraps to 260 - 256 = 4. A -BRANGE 5 8 window is the flag's
// high nibble, so -SET 3 there on 15 adds 3 * 16 = 48 and gives 63.
TEST_F(ScriptTest, FlagWritesCapWrapAndKeepToTheirBitWindow) {
    struct Case {
        int before;
        const char* command;
        int after;
    };
    const Case cases[] = {
        {250, "SetFlag 1 +10", 255},  // SetFlag stops at the ceiling...
        {5, "SetFlag 1 -10", 0},      // ...and the floor
        {7, "SetFlag 1 300", 44},     // a plain value is cut to the byte
        {7, "SetFlag 1 +-300", 0},
        {250, "Flag 1 -SET +10", 4},  // Flag wraps like a byte
        {5, "Flag 1 -SET -10", 251},
        {15, "Flag 1 -BRANGE 5 8 -SET 3", 63},  // bits 4..7 become 3, the low nibble stays
        {15, "Flag 1 -BRANGE 5 8 -SET 20", 79},  // 20 is cut to the window's four bits (4)
        {31, "Flag 1 -BRANGE 1 4 -SET +1", 16},  // 15 + 1 wraps inside the window: no carry into bit 4
        {0, "Flag 1 -BRANGE 3 4 -SETBIT 1 1", 4},     // bit 1 of the window is bit 3 of the flag
        {255, "Flag 1 -BRANGE 5 8 -SETBIT 2 0", 223},  // only that bit is written back
        {0, "Flag 1 -SETBIT 8 1", 128},
        {0, "SetBFlag 1 3", 4},
        {4, "SetBFlag 1 3 !", 0},
        {3, "SetBFlag 1 1 0", 2},
    };
    // The setup flag is written by SetFlag, which caps rather than wraps, so every starting value
    // must already fit in 0..255.
    for (const Case& c : cases) {
        io_.lines.clear();
        // Tag 1 writes the starting value and tag 2 runs the command under test. Both run in one
        // outermost script, so state is read right after tag 2.
        ASSERT_TRUE(Run("2\n1 SetFlag 1 " + std::to_string(c.before) + "\n2 " + c.command + "\n")) << c.command;
        EXPECT_EQ(Flag(1), c.after) << c.command;
        // Flag 2 must stay 0. No cap, wrap or window write may carry into the next flag byte,
        // which a stored value starting at flag 1 would read as its second byte.
        EXPECT_EQ(Flag(2), 0) << c.command;
        // None of these writes prints anything. An error line here would mean the command was
        // rejected rather than clamped or wrapped.
        EXPECT_TRUE(io_.lines.empty()) << c.command;
    }
    // On SFLAG the bit goes to the script flag and no game flag changes.
    S().scripts.sflag = 0;
    // -SETBIT 1 1 on SFLAG sets its lowest bit, so SFLAG goes from 0 to 1. -DISPLAY then prints
    // the result without ending the line, so it shows up in Partial() rather than in lines.
    ASSERT_TRUE(Run("2\n1 SetFlag 1 0\n2 Flag SFLAG -SETBIT 1 1 -DISPLAY\n"));
    EXPECT_EQ(S().scripts.sflag, 1);
    EXPECT_EQ(Flag(1), 0);
    EXPECT_EQ(io_.Partial(), "1");
}

// A case jumps when tag 2 sends control to tag 9, which prints "jumped". Otherwise tag 3's GOTO 0
// ends the run silently. Worked numbers: 48 is binary 110000, so the bits-5..6 window holds 3. A
// range low-high matches inclusively, so "!= 2-6" fails on 5 and "> 2-6" holds only above 6. "258"
// compares as its low byte, 2.
TEST_F(ScriptTest, FlagAndValueConditionsDecideTheJump) {
    struct Case {
        int flag;
        const char* command;
        bool jumps;
    };
    const Case cases[] = {
        {5, "Flag 1 -CHECK == 3 -CHECK == 5 -TAG 9", true},  // either check sets the condition
        {4, "Flag 1 -CHECK == 3 -CHECK == 5 -TAG 9", false},
        {4, "Flag 1 -CHECK == 3 -CHECK == 5 -NOT -TAG 9", true},
        {5, "Flag 1 -CHECK != 2-6 -TAG 9", false},
        {7, "Flag 1 -CHECK > 2-6 -TAG 9", true},
        {6, "Flag 1 -CHECK > 2-6 -TAG 9", false},
        {2, "Flag 1 -CHECK <= 2-6 -TAG 9", true},
        {48, "Flag 1 -BRANGE 5 6 -CHECK == 3 -TAG 9", true},  // the window's value is 3
        {2, "Flag 1 -CHECKBIT 2 1 -TAG 9", true},
        {5, "CCheckFlag 1 5 9", true},  // "5" is 5-5
        {6, "CCheckFlag 1 5 9", false},
        {7, "CCheckFlag 1 > 3-6 9", true},
        {1, "CheckFlagSwitch 1 4 10 257 9", true},  // only the low byte counts
        {2, "CheckFlagSwitch 1 4 10 257 9", false},
        {2, "CheckFlag 1 258 9", true},
        {2, "CheckBFlag 1 2 1 9", true},
        {2, "CheckBFlag 1 1 1 9", false},
        {0, "ScriptVal -SETN 10 -SETN +5 -CHECKN == 15 9", true},
        {0, "ScriptVal -SETN 10 -SETN -15 -CHECKN == -5 9", true},  // "-" subtracts
        {0, "ScriptVal -SETN 10 -CHECKN == 3--2 9", false},  // a high below the low is the low
        {9, "ScriptVal -GETFLAG 1 -CHECKN >= 9 9", true},
    };
    // The script's size is 4 because it holds four positions, tags 1, 2, 3 and 9. Tag 9 comes
    // after GOTO 0, so it is reached only through a jump.
    for (const Case& c : cases) {
        io_.lines.clear();
        ASSERT_TRUE(Run("4\n1 SetFlag 1 " + std::to_string(c.flag) + "\n2 " + c.command + "\n3 GOTO 0\n9 M jumped\n"))
            << c.command;
        // An empty expected list also shows that no condition printed an error.
        EXPECT_EQ(io_.lines, c.jumps ? Lines{"jumped"} : Lines{}) << c.command;
    }
}

// A stored value is four consecutive flags read as one number: 1 in flags 1 and 2 reads as 1 + 256
// = 257. The game persists between Run calls, so each later script starts from the flags the
// previous one left.
TEST_F(ScriptTest, StoredValuesShareTheFlagBytesAndAddIn64Bits) {
    ASSERT_TRUE(Run("7\n1 SetFlag 1 1\n2 CheckStoredValue 1 == 1 4\n3 GOTO 0\n4 SetFlag 2 1\n"
                    "5 CheckStoredValue 1 == 257 9\n6 GOTO 0\n9 M both\n"));
    EXPECT_EQ(io_.lines, Lines{"both"});
    // -258 takes 257 to -1: every byte 255.
    ASSERT_TRUE(Run("1\n1 AdjustStoredValue 1 -258\n"));
    // The value was 257; adding -258 in 64 bits gives -1, and storing that back writes 255 into
    // all four bytes.
    EXPECT_EQ((std::vector<int>{Flag(1), Flag(2), Flag(3), Flag(4)}), (std::vector<int>{255, 255, 255, 255}));
    // The largest value plus one wraps to the smallest instead of overflowing.
    ASSERT_TRUE(Run("2\n1 SetFlag 4 127\n2 AdjustStoredValue 1 1\n"));
    EXPECT_EQ((std::vector<int>{Flag(1), Flag(2), Flag(3), Flag(4)}), (std::vector<int>{0, 0, 0, 128}));
    // CheckStoredValue reads the bytes as a signed value, so 0x80000000 compares as a negative
    // number.
    ASSERT_TRUE(Run("3\n1 CheckStoredValue 1 < 0 9\n2 GOTO 0\n9 M negative\n"));
    EXPECT_EQ(io_.lines.back(), "negative");
    // The last stored value of 32 flags is 29.
    ASSERT_TRUE(Run("1\n1 AdjustStoredValue 29 5\n"));
    EXPECT_EQ(Flag(29), 5);
}

// A failing world command prints its own error, then the line error, and Run returns false. The
// following "M after" never prints, so the error ends the whole run.
TEST_F(ScriptTest, AWorldCommandErrorPrintsItsLinesAndEndsTheRun) {
    struct Case {
        const char* command;
        const char* error;
    };
    // Flag 33 and SetFlag 40 lie past the 32 game flags. CheckStoredValue 30 needs flags 30..33,
    // so it fails too, as does 0. A -BRANGE 5 6 window has only two bits, so -SETBIT 3 is refused.
    const Case cases[] = {
        {"Flag 1 -BOGUS", "SCRIPT ERROR (Flag): Invalid option: -BOGUS"},
        {"Flag", "SCRIPT ERROR (Flag): Argument underrun"},
        {"Flag 1 -SET", "SCRIPT ERROR (Flag -SET): Argument underrun"},
        {"Flag 33", "SCRIPT ERROR (Flag): Could not get value"},
        {"Flag 1 -CHECK =< 3 -TAG 9", "SCRIPT ERROR (Flag -CHECK): Unknown condition: =<"},
        {"Flag 1 -CHECKBIT 9 1", "SCRIPT ERROR (Flag -CHECKBIT): Invalid bit 9 (must be 1-8)"},
        {"Flag 1 -CHECKBIT 1 2", "SCRIPT ERROR (Flag -CHECKBIT): Invalid value 2 (must be 0-1)"},
        {"Flag 1 -BRANGE 6 5", "SCRIPT ERROR (Flag -BRANGE): Invalid lower bit 6 (may not be greater than upper bit 5)"},
        {"Flag 1 -BRANGE 0 5", "SCRIPT ERROR (Flag -BRANGE): Invalid lower bit 0 (must be 1-8)"},
        {"Flag 1 -BRANGE 5 6 -SETBIT 3 1", "SCRIPT ERROR (Flag -SETBIT): Invalid bit 3 (must be 1-2)"},
        {"Flag 1 -NOT -TAG 77", "SCRIPT ERROR (Flag -TAG): Invalid tag 77"},
        {"SetFlag 40 1", "SCRIPT ERROR (SetFlag): Could not get value of flag 40"},
        {"SetBFlag 1 9", "SCRIPT ERROR (SetBFlag): Bit 9 out of range"},
        {"CheckFlag 1 0 77", "SCRIPT ERROR (CheckFlag): Invalid tag 77"},
        {"CCheckFlag 1 ~ 0 9", "SCRIPT ERROR (CCheckFlag): Unknown condition: ~"},
        {"CheckFlagSwitch 1 0", "SCRIPT ERROR (CheckFlagSwitch): Argument underrun"},
        {"CheckStoredValue 30 == 1 9", "SCRIPT ERROR (CheckStoredValue): Could not get flag"},
        {"CheckStoredValue 0 == 1 9", "SCRIPT ERROR (CheckStoredValue): Could not get flag"},
        {"CheckStoredValue 1 == 0 77", "SCRIPT ERROR (CheckStoredValue): Invalid tag 77"},
        {"AdjustStoredValue 1", "SCRIPT ERROR (AdjustStoredValue): Argument underrun"},
        {"ScriptVal", "SCRIPT ERROR (ScriptVal): Argument underrun"},
        {"ScriptVal -SETN 1 -CHECKN == 1", "SCRIPT ERROR (ScriptVal -CHECKN): Argument underrun"},
        {"ScriptVal -SETN 1 -CHECKN == 1 77", "SCRIPT ERROR (ScriptVal -CHECKN): Invalid tag 77"},
        {"ScriptVal -SETN 1 -SETFLAG 33", "SCRIPT ERROR (ScriptVal -SETFLAG): Could not set new value for flag 33"},
        {"ScriptVal -GETDEFN 5 0", "SCRIPT ERROR (ScriptVal -GETDEFN): Failed to get value from def command line 5 arg 0"},
        {"ScriptVal -SETDEFN 5 0", "SCRIPT ERROR (ScriptVal -SETDEFN): Failed to set def command line 5 arg 0 to 0"},
        {"ScriptVal -LOUD", "SCRIPT ERROR (ScriptVal): Invalid option: -LOUD"},
        {"Check MOOD == 1 9", "SCRIPT ERROR (Check): Unknown type: MOOD"},
        {"Check XP == 1", "SCRIPT ERROR (Check): Argument underrun"},
        {"Check XP ~ 1 9", "SCRIPT ERROR (Check): Unknown condition: ~"},
        {"Check TILEDEFINED == 1 9", "SCRIPT ERROR (Check -TILEDEFINED): Argument underrun"},
        {"Check ZMDIR == 1 9", "SCRIPT ERROR (Check): ZMDIR is not available in this build"},
        {"CheckCondition HUNGRY 9", "SCRIPT ERROR (CheckCondition): Invalid type \"HUNGRY\""},
        {"CheckScriptType NONE 9 -LOUD", "SCRIPT ERROR (CheckScriptType): Invalid option: -LOUD"},
        {"CheckMapLoadType ANY 9", "SCRIPT ERROR (CheckMapLoadType): Unknown type: ANY"},
        {"SetRedraw 1 -NOW", "SCRIPT ERROR (SetRedraw): Invalid option: -NOW"},
    };
    for (const Case& c : cases) {
        io_.lines.clear();
        // ASSERT_FALSE shows the failure reaches the caller. The exact two-line match shows
        // "after" was not printed.
        ASSERT_FALSE(Run(std::string("2\n1 ") + c.command + "\n2 M after\n")) << c.command;
        EXPECT_EQ(io_.lines, (Lines{c.error, "SCRIPT ERROR: Line 0"})) << c.command;
    }
}

TEST_F(ScriptTest, ScriptValMovesNumbersThroughValuesDefsFlagsAndKeywords) {
    ASSERT_TRUE(Run("4\n1 Def 0 x\n2 ScriptVal -SETN 7 -SETNUMBERVAL -SETN +5 -SETAMOUNTVAL -SETDEFN 1 1\n"
                    "3 ScriptVal -SETN 300 -SETFLAG 3 -SETN 9 -SETKEYWORD hello\n"
                    "4 ScriptVal -GETKEYWORD HELLO -DISPLAYN -GETDEFN 1 1 -DISPLAYN -GETNUMBERVAL -DISPLAYN\n"));
    EXPECT_EQ(S().scripts.numberValue, 7);
    EXPECT_EQ(S().scripts.amountValue, 12);
    EXPECT_EQ(Flag(3), 44);  // the low byte
    EXPECT_EQ(io_.Partial(), "9127");
    // What a script wrote into its Def line is what later commands read.
    EXPECT_EQ(list_->Get(1)->GetArg(1), "12");
}

// These tests run on a map with one creature, whose handle is preset as the script's creature
// value.
class ScriptObjectTest : public ScriptTest {
protected:
    // The 12 x 10 town with a wolf on (2, 1).
    void SetUp() override {
        ScriptTest::SetUp();
        // The base SetUp has already started a game. This replaces it, so the map and creature
        // list are the ones given here.
        game_ = StartPlay(io_, test::kWorldObjDefs, "CLIST: 4\nC: 1 1 2 1\nEND\n", std::nullopt, true);
        // The handle takes the generation current after the restart. Tests build stale handles by
        // changing that generation or the id.
        wolf_ = {ScriptObjectKind::kCreature, 1, S().scripts.mapGeneration};
        S().scripts.creature = wolf_;
    }
    // Reads the creature straight from the map, so positions can be checked apart from any script
    // handle.
    const CGCreature& Wolf() { return *S().map.creatures->Get(1); }
    ScriptObjectRef wolf_;
};

TEST_F(ScriptObjectTest, DefLinesKeepHandlesNeverAddresses) {
    ASSERT_TRUE(Run("3\n1 Def 0\n2 ScriptVal -GETCREATUREVAL -SETDEFO 1 0\n3 ScriptVal -GETDEFO 1 0 -SETTARGETVAL\n"));
    EXPECT_EQ(S().scripts.target, wolf_);
    EXPECT_EQ(list_->Get(1)->GetArg(0), scripts::FormatObjectRef(wolf_));
    // An address, or any text that is not a handle, is refused.
    for (const char* text : {"0x55d0c0ffee00", "@1:1", "@9:1:1", "@1:1:1junk"}) {
        io_.lines.clear();
        ASSERT_FALSE(Run(std::string("2\n1 Def \"") + text + "\"\n2 ScriptVal -GETDEFO 1 0 -SETCREATUREVAL\n")) << text;
        EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -GETDEFO): Failed to get value from def command line 1 arg 0");
    }
}

TEST_F(ScriptObjectTest, HandlesAreCheckedWhereTheyAreUsed) {
    struct Case {
        const char* command;
        const char* error;
    };
    const Case cases[] = {
        // The character is no creature.
        {"ScriptVal -GETACHAR -SETCREATUREVAL", "SCRIPT ERROR (ScriptVal -SETCREATUREVAL): Object value is not a creature"},
        {"ScriptVal -GETCREATUREVAL -SETACHAR", "SCRIPT ERROR (ScriptVal -SETACHAR): Object value is not a character"},
        {"ScriptVal -GETARRAYVAL 0", "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Object value is not an array"},
    };
    // Each handle is checked against the kind the receiving option needs, and a mismatch ends the
    // run.
    for (const Case& c : cases) {
        io_.lines.clear();
        ASSERT_FALSE(Run(std::string("1\n1 ") + c.command + "\n")) << c.command;
        EXPECT_EQ(io_.lines.front(), c.error);
    }
    // A handle of a map that is gone, and one whose creature is gone.
    for (const ScriptObjectRef stale : {ScriptObjectRef{ScriptObjectKind::kCreature, 1, wolf_.generation - 1},
                                        ScriptObjectRef{ScriptObjectKind::kCreature, 3, wolf_.generation}}) {
        S().scripts.creature = stale;
        io_.lines.clear();
        ASSERT_FALSE(Run("1\n1 ScriptVal -CREATURETOPOS\n"));
        EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -CREATURETOPOS): Creature value undefined");
    }
    // The active character stays itself.
    ASSERT_TRUE(Run("1\n1 ScriptVal -GETACHAR -SETACHAR\n"));
}

TEST_F(ScriptObjectTest, ArrayElementsAreReadWithinTheArray) {
    // Id 5 on the array handle must equal arraySerial for the handle to be live. Index 1 is the
    // second element, the character.
    const ScriptObjectRef pc{ScriptObjectKind::kCharacter, S().PC().id, 0};
    S().scripts.array = {wolf_, pc};
    S().scripts.arraySerial = 5;
    S().scripts.target = {ScriptObjectKind::kArray, 5, 0};
    ASSERT_TRUE(Run("1\n1 ScriptVal -GETARRAYVAL 1 -SETTARGETVAL\n"));
    EXPECT_EQ(S().scripts.target, pc);
    S().scripts.target = {ScriptObjectKind::kArray, 5, 0};
    // Valid indexes are 0 and 1 for an array of 2, so 2 is refused.
    ASSERT_FALSE(Run("1\n1 ScriptVal -GETARRAYVAL 2\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Invalid index 2 (array of 2)");
    // A newer array makes the old handle fail.
    S().scripts.arraySerial = 6;
    io_.lines.clear();
    ASSERT_FALSE(Run("1\n1 ScriptVal -GETARRAYVAL 0\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Object value is not an array");
}

TEST_F(ScriptObjectTest, PositionsMoveTheCreatureOnTheObjectMapWithinTheMap) {
    // -CREATURETOPOS copies the wolf's cell (2, 1) into the script position.
    ASSERT_TRUE(Run("1\n1 ScriptVal -CREATURETOPOS\n"));
    EXPECT_EQ(S().scripts.posX, 2);
    EXPECT_EQ(S().scripts.posY, 1);
    S().scripts.posX = 3;
    S().scripts.posY = 2;
    const int redraws = io_.redrawRequests;
    // -POSTOCREATURE moves the creature's coordinates and its object-map entry together, clearing
    // the old cell and asking for a redraw.
    ASSERT_TRUE(Run("1\n1 ScriptVal -POSTOCREATURE\n"));
    EXPECT_EQ(Wolf().x, 3);
    EXPECT_EQ(Wolf().y, 2);
    const CGObjectMapElement* top = S().map.objects->GetTop(3, 2, kKindCreature);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->object, 1);
    EXPECT_EQ(S().map.objects->GetTop(2, 1, kKindCreature), nullptr);
    EXPECT_GT(io_.redrawRequests, redraws);
    // The map is 12 x 10, so valid cells are x 0..11 and y 0..9. Each position here is just
    // outside, and the wolf stays at x 3.
    for (const auto& [x, y] : {std::pair{12, 0}, std::pair{0, 10}, std::pair{-1, 0}}) {
        S().scripts.posX = static_cast<int16_t>(x);
        S().scripts.posY = static_cast<int16_t>(y);
        io_.lines.clear();
        ASSERT_FALSE(Run("1\n1 ScriptVal -POSTOCREATURE\n"));
        EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -POSTOCREATURE): Position " + std::to_string(x) + " " +
                                         std::to_string(y) + " is outside the map");
        EXPECT_EQ(Wolf().x, 3);
    }
    // An empty handle is refused like a stale one.
    S().scripts.creature = {};
    io_.lines.clear();
    ASSERT_FALSE(Run("1\n1 ScriptVal -POSTOCREATURE\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (ScriptVal -POSTOCREATURE): Creature value undefined");
}

// The character has 150 XP and facing 2, and the map counts as loaded from a saved game. Each case
// jumps to tag 9 only when its comparison holds.
TEST_F(ScriptTest, ChecksCompareTheCharacterTheMapAndTheScript) {
    S().PC().xp = 150;
    S().character.facing = 2;
    S().scripts.mapLoadType = kMapLoadLoadGame;
    struct Case {
        const char* command;
        bool jumps;
    };
    const Case cases[] = {
        {"Check XP >= 150 9", true},
        {"Check XP > 150 9", false},
        {"Check DIR == 2 9", true},
        {"Check CREDIT == 0 9", true},  // no script creature
        {"Check FEATURE-PARTY == 1 9", true},
        {"Check TILEDEFINED == 1 9 1", false},  // no tile set in these tests
        {"CheckCondition WOUNDED 9", true},     // 30 of 50
        {"CheckCondition POISONED 9", false},
        {"CheckScriptType NONE 9", true},
        {"CheckScriptType CONV 9 -NOT", true},
        {"CheckMapLoadType LOADGAME 9", true},
        {"CheckMapLoadType NONE 9", false},
    };
    // As in the flag conditions, GOTO 0 at tag 2 ends the run when the check does not jump.
    for (const Case& c : cases) {
        io_.lines.clear();
        ASSERT_TRUE(Run(std::string("3\n1 ") + c.command + "\n2 GOTO 0\n9 M jumped\n")) << c.command;
        EXPECT_EQ(io_.lines, c.jumps ? Lines{"jumped"} : Lines{}) << c.command;
    }
}

}  // namespace
}  // namespace vantor
