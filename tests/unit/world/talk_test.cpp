// Talking to creatures (TALK, across a counter too), yelling and offering
// gold: the commands that start a creature's conversation script or the
// scenario's own scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/world/world_fixture.h"
#include "world/commands/command_table.h"
#include "world/inventory/carried.h"

namespace vantor {
namespace {

// Maren (talk data 1) keeps a conversation script and a gift of bread once
// (flag 3); Tobiah (talk data 2) has only a reply. A counter stands south of
// the party with Tobiah behind it.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "villager" 4 0 LAND STATIC 10 2 1 1 4 0 5 0
END
NLIST: 4
N: 1 "Maren" STATIC 0 "unused"
CCONV: 5
GIVE: ITEM 1 1 3 0 "Maren hands you bread." "'No more bread, love.'"
N: 2 "Tobiah" STATIC 0 "The wolf is west of the river."
OFFER: ITEM 3 1 10 0 0 "Tobiah gives you his torch." "'Ten, no less.'"
END
ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "torch" 1 LIGHT 1
I: 4 "counter" 1 TOOL 0
EFFECT: 1
GET: 0
END
)";

constexpr const char* kConversation = R"(KORVELSTANDARD DATA V1
SCRIPT: 8
1 AddKeyWords BREAD* 10 * 20
2 DoConvInput
3 BREAK
10 M "'Fresh this morning.'"
11 GOTO 2
20 M "'Eh?'"
21 GOTO 2
END
)";

class TalkTest : public test::WorldTest {
protected:
    static constexpr const char* kBehindTheCounter =
        "CLIST: 4\nC: 1 1 2 1; 10 1 0\nC: 2 1 1 3; 10 2 0\nEND\nILIST: 4\nI: 1 4 1 2; 1 0\nEND\n";
    void Start(const std::string& rules = "", const std::string& map = kBehindTheCounter) {
        Write("DATA1/script5.dat", kConversation);
        Write("DATA1/effects.dat", "KORVELSTANDARD DATA V1\nLIST: 2\nDEF: 1 COUNTER\n");
        game_ = StartPlay(io_, kDefs, map, rules, true);
    }
    GameState& S() { return game_->State(); }
    void Run(uint8_t command) { commands::RunCommand(S(), io_, command, commands::PlayMode::kOverhead); }
    // The text was shown, within a line or as one (a line may follow a prompt).
    bool Printed(const std::string& text) const {
        for (const std::string& line : io_.lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

    test::ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
};

TEST_F(TalkTest, AConversationAnswersKeywordsThenTheGiftFollowsOnce) {
    Start();
    io_.directions = {1};
    io_.lineAnswers = {"bread please", "weather?", ""};
    Run(commands::kCmdTalk);
    // The scripted I/O echoes no direction.
    const std::vector<std::string> expected = {"TALK --  -- Maren", "> bread please", "'Fresh this morning.'",
                                               "> weather?", "'Eh?'", "> ", "Maren hands you bread."};
    ASSERT_GE(io_.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(io_.lines.begin(), io_.lines.begin() + expected.size()), expected);
    EXPECT_EQ(S().scripts.type, kScriptTypeNone);
    // The gift's flag is set: the second talk only refuses.
    io_.lines.clear();
    io_.directions = {1};
    io_.lineAnswers = {"!EXIT"};
    Run(commands::kCmdTalk);
    EXPECT_TRUE(Printed("'No more bread, love.'"));
    EXPECT_FALSE(Printed("Maren hands you bread."));
}

TEST_F(TalkTest, TalkReachesAcrossACounterAndNobodyGivesNoResponse) {
    Start();
    io_.directions = {2, 3};
    Run(commands::kCmdTalk);
    EXPECT_TRUE(Printed("TALK --  -- Tobiah"));
    EXPECT_TRUE(Printed("The wolf is west of the river."));
    Run(commands::kCmdTalk);
    EXPECT_TRUE(Printed("FUNNY, NO RESPONSE!"));
}

TEST_F(TalkTest, YellRunsTheYellScriptOrReadsALineWithoutIt) {
    Start();
    Run(commands::kCmdYell);
    EXPECT_TRUE(Printed("YELL WHAT?"));
    EXPECT_EQ(io_.asked.size(), 1u);  // no script: the line is read all the same
    Write("DATA1/script-yell.dat",
          "SCRIPT: 4\n1 AddKeyWords HELLO* 3\n2 DoStringInput -IMESSAGE \"...silence.\"\n3 M \"hello... lo...\"\n");
    io_.lines.clear();
    io_.lineAnswers = {"HELLO there"};
    Run(commands::kCmdYell);
    EXPECT_TRUE(Printed("hello... lo..."));
}

TEST_F(TalkTest, OfferTakesTheGoldAndGivesWhatItBuys) {
    Start("OFFER: 5\n");
    io_.directions = {1, 2};
    io_.numbers = {1, 2};
    Run(commands::kCmdOffer);  // Maren: 5 gold for nothing
    EXPECT_TRUE(Printed("Thank you very much!"));
    EXPECT_EQ(inventory::CountItemsOfType(S(), kItemCurrency), 115);
    io_.directions = {2};  // Tobiah is behind the counter: nobody there
    Run(commands::kCmdOffer);
    EXPECT_TRUE(Printed("OFFER TO WHOM?"));
}

TEST_F(TalkTest, OnlyAnOfferThatReachesThePriceBuysWhatItOffers) {
    // Tobiah in front of the party: ten gold (two times five) buys his torch.
    Start("OFFER: 5\n", "CLIST: 4\nC: 2 1 1 2; 10 2 0\nEND\n");
    io_.directions = {2, 2};
    io_.numbers = {1, 2};
    Run(commands::kCmdOffer);  // five reaches no entry: thanks, and the gold is gone
    EXPECT_TRUE(Printed("Thank you very much!"));
    EXPECT_EQ(inventory::CountItemsOfType(S(), kItemLight), 0);
    Run(commands::kCmdOffer);
    EXPECT_TRUE(Printed("Tobiah gives you his torch."));
    EXPECT_EQ(inventory::CountItemsOfType(S(), kItemCurrency), 105);
    EXPECT_EQ(inventory::CountItemsOfType(S(), kItemLight), 1);
}

}  // namespace
}  // namespace vantor
