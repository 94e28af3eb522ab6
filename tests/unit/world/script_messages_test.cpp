// Composed messages: CMessage's pieces and game values, PMessage's prices,
// and script text printed as data wherever a script prints it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "unit/world/script_fixture.h"

namespace vantor {
namespace {

using test::ScriptTest;
using Lines = std::vector<std::string>;

TEST_F(ScriptTest, CMessageBuildsOneTextFromItsPieces) {
    S().character.facing = 3;
    S().scripts.sflag = 6;
    S().scripts.numberValue = -4;
    S().scripts.posX = 7;
    S().tables.complexSpells = std::make_unique<CSpellList>(4);
    auto flare = std::make_unique<CGCSpell>();
    flare->id = 2;
    flare->spellName = "Flare";
    flare->spCost = 100;
    S().tables.complexSpells->Add(std::move(flare));
    struct Case {
        const char* command;
        Lines lines;
        const char* partial;
    };
    const std::vector<Case> cases = {
        {"CM Hello -NL World", {"Hello"}, "World"},  // -NL ends a line; the end leaves the last one open
        {"CM \"Hi, \" -PCNAME !", {}, "Hi, Tamsin!"},
        {"CM \"Facing \" -DIR", {}, "Facing WEST"},
        {"CM -SFLAG / -TARGETNUMBER / -TARGETX", {}, "6/-4/7"},
        {"CM -CURRENCY \" coins, \" -ICOUNT 1 \" loaves, \" -ICOUNT 3 \" torches\"", {}, "120 coins, 2 loaves, 0 torches"},
        {"CM -ICOUNT TARGET", {}, "0"},  // no script target
        {"CM -CREDIT -CREATURE", {}, "0"},  // no script creature
        {"CM -SHM NEUSE", {}, "No effect"},
        {"CM before -SHM OTHER after", {}, "before"},  // another -SHM value ends the command
        {"CM -PARTYONLY \"Only with a party\"", {}, ""},
        {"CM -LOUD 5", {}, "-LOUD5"},  // not an option of CMessage: printed as it is
        {"CM \"100% %s %n %d\"", {}, "100% %s %n %d"},
        // The cost times 3 is cut to a byte (300 is 44); an unknown spell costs 0.
        {"CM -SPELLNAME 2 : -SPCOST 2*3 : -SPCOST 2 : -SPCOST 2+3 : -SPCOST 9 -SPELLNAME 9", {}, "Flare:44:100:100:0"},
    };
    for (const Case& c : cases) {
        io_ = test::ScriptedIO();
        ASSERT_TRUE(Run(std::string("1\n1 ") + c.command + "\n")) << c.command;
        EXPECT_EQ(io_.lines, c.lines) << c.command;
        EXPECT_EQ(io_.Partial(), c.partial) << c.command;
    }
    // -ICOUNT TARGET counts the item the target names while it stands for one.
    uint16_t coins = 0;
    S().PC().inventory->ForEach([&](const CGItem& item) {
        if (item.defId == 2) coins = item.id;
    });
    const ScriptObjectRef targets[] = {{ScriptObjectKind::kInventory, coins, 0},
                                       {ScriptObjectKind::kItem, coins, S().scripts.mapGeneration - 1},
                                       {ScriptObjectKind::kCreature, coins, S().scripts.mapGeneration}};
    const char* const counts[] = {"120", "0", "0"};
    for (int i = 0; i < 3; ++i) {
        S().scripts.target = targets[i];
        io_ = test::ScriptedIO();
        ASSERT_TRUE(Run("1\n1 CM -ICOUNT TARGET\n"));
        EXPECT_EQ(io_.Partial(), counts[i]);
    }
}

TEST_F(ScriptTest, CMessageReadsDefLinesAsTheyStandNow) {
    ASSERT_TRUE(Run("4\n1 Def old \"two words\"\n2 ScriptVal -SETN 42 -SETDEFN 1 0\n3 CM -DEF 1 | -DEFARGS 1 | -DEFARGS 4\n"
                    "4 NOOP a b\n"));
    EXPECT_EQ(io_.Partial(), "42|42 two words|a b");  // -DEFARGS reads any line
    for (const char* command : {"CM -DEF 4", "CM -DEF 9", "CM -DEFARGS 9"}) {
        io_ = test::ScriptedIO();
        ASSERT_FALSE(Run(std::string("2\n1 ") + command + "\n4 NOOP\n")) << command;
        EXPECT_EQ(io_.lines, (Lines{std::string("SCRIPT ERROR (CMessage -DEF): Invalid DEF tag ") + command[strlen(command) - 1],
                                    "SCRIPT ERROR: Line 0"}));
    }
}

TEST_F(ScriptTest, PricesFollowTheCharactersModifier) {
    // INT 10 and CHA 14: a modifier of 0.94.
    S().PC().intel = 10;
    S().PC().cha = 14;
    S().scripts.amountValue = 3;
    struct Case {
        const char* command;
        const char* printed;
    };
    const Case cases[] = {
        {"CM -PRICE 100 / -SELLPRICE 94 / -PRICE 1", "94/100/1"},
        {"PMessage \"Cost: \" -PRICE 100", "Cost: 94"},
        {"PMessage -EXACT -PRICE 100", "100"},
        {"PMessage -SELL -PRICE 94", "100"},
        {"PMessage -QMULT -PRICE 10", "27"},           // 9 a piece, three of them
        {"PMessage -PMP 50 -PRICE 100", "97"},         // half the attributes count
        {"PMessage -PRICE 100 -SELL -PRICE 94", "94100"},  // settings apply from where they stand
    };
    for (const Case& c : cases) {
        io_ = test::ScriptedIO();
        ASSERT_TRUE(Run(std::string("1\n1 ") + c.command + "\n")) << c.command;
        EXPECT_EQ(io_.Partial(), c.printed) << c.command;
    }
    // INT 10 and CHA 10: the single-precision modifier lies just below 0.95.
    S().PC().cha = 10;
    io_ = test::ScriptedIO();
    ASSERT_TRUE(Run("1\n1 CM -PRICE 50\n"));
    EXPECT_EQ(io_.Partial(), "47");
    struct Error {
        const char* command;
        const char* error;
    };
    const Error errors[] = {
        {"CM", "SCRIPT ERROR (CMessage): Argument underrun"},
        {"CM -PRICE 0", "SCRIPT ERROR (CMessage -PRICE): Invalid cost 0"},
        {"CM -SELLPRICE", "SCRIPT ERROR (CMessage -SELLPRICE): Argument underrun"},
        {"CM -SPELLNAME", "SCRIPT ERROR (CMessage -SPNAME): Argument underrun"},
        {"PMessage -PRICE -5", "SCRIPT ERROR (PMessage -PRICE): Invalid cost -5"},
        {"PMessage -PMP", "SCRIPT ERROR (PMessage -PMP): Argument underrun"},
        {"PMessage -BOGUS", "SCRIPT ERROR (PMessage): Invalid option: -BOGUS"},
    };
    for (const Error& e : errors) {
        io_ = test::ScriptedIO();
        ASSERT_FALSE(Run(std::string("1\n1 ") + e.command + "\n")) << e.command;
        EXPECT_EQ(io_.lines, (Lines{e.error, "SCRIPT ERROR: Line 0"}));
    }
    // Past (INT + CHA) / 2 = 200 no price can be made.
    S().PC().intel = 250;
    S().PC().cha = 250;
    io_ = test::ScriptedIO();
    ASSERT_FALSE(Run("1\n1 PMessage -SELL -PRICE 10\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (PMessage -PRICE): Price modifer out of range");
}

TEST_F(ScriptTest, ScriptTextIsPrintedAsData) {
    S().scripts.debug = 1;
    ASSERT_TRUE(Run("2\n1 DBG \"50% %s %n\"\n2 M \"%d%%\"\n"));
    EXPECT_EQ(io_.lines, (Lines{"50% %s %n", "%d%%"}));
}

}  // namespace
}  // namespace vantor
