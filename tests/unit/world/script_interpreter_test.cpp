// The interpreter's control flow through whole scripts: jumps and tags, the
// safety limit, nesting, result states, keywords and conversations, input
// commands, chance and the turn script.
#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "unit/world/script_fixture.h"

namespace vantor {
namespace {

using test::ScriptTest;

TEST_F(ScriptTest, ABodyRunsToItsFirstEmptyPositionAndBindingRaisesTheSafetyLimit) {
    std::string body = "150\n";
    for (int i = 0; i < 149; ++i) body += "1 NOOP\n";
    body += "2 PING\n";
    ASSERT_TRUE(Run(body));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"Script running"}));
    EXPECT_EQ(State(), kStateNorm);
}

TEST_F(ScriptTest, ALoopStopsAtTheSafetyLimitAndTheRunEndsNormally) {
    ASSERT_TRUE(Run("2\n1 NOOP\n2 GOTO 1\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"SCRIPT ERROR (Safety Mechanism): Reached safety value of 100"}));
    // The limit is clamped: SetSafety 40000 is 32767, 0 is 1.
    ASSERT_TRUE(Run("3\n1 SetSafety 0\n2 NOOP\n3 GOTO 2\n"));
    EXPECT_EQ(io_.lines.back(), "SCRIPT ERROR (Safety Mechanism): Reached safety value of 1");
    ASSERT_TRUE(Run("3\n1 SetSafety 40000\n2 NOOP\n3 GOTO 2\n"));
    EXPECT_EQ(io_.lines.back(), "SCRIPT ERROR (Safety Mechanism): Reached safety value of 32767");
}

TEST_F(ScriptTest, JumpsFindTagsFromTheStartForwardOrBackward) {
    // N5 from position 2 finds the later line 5; P5 from position 4 the one before.
    ASSERT_TRUE(Run("7\n5 M first\n1 GOTO 3\n3 GOTO N5\n5 M second\n2 GOTO 0\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"first", "second"}));
    io_.lines.clear();
    ASSERT_TRUE(Run("6\n1 GOTO 4\n5 M back\n2 GOTO 0\n4 GOTO P5\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"back"}));
    io_.lines.clear();
    ASSERT_TRUE(Run("3\n1 GOTO 9\n2 M after\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"SCRIPT ERROR (GOTO): Invalid tag 9", "SCRIPT ERROR: Line 0", "after"}));
}

TEST_F(ScriptTest, CheckStateSeesTheStateOfTheCommandBefore) {
    ASSERT_TRUE(Run("5\n1 GOTO\n2 CheckState ERROR 4\n3 M no\n4 CheckState !NORM 6\n5 M yes\n"));
    // GOTO failed (ERROR): jump to 4; CheckState succeeded (NORM), so !NORM falls through.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"SCRIPT ERROR (GOTO): Argument underrun", "SCRIPT ERROR: Line 0", "yes"}));
    ASSERT_TRUE(Run("2\n1 BREAK ABORT\n2 M never\n"));
    EXPECT_EQ(State(), kStateAbort);
    EXPECT_EQ(S().scripts.lastResult, kStateAbort);
}

TEST_F(ScriptTest, NestingStopsAtEightEngines) {
    // The limit itself; a script that runs itself reaches it in the calls tests.
    ScriptList* list = nullptr;
    auto nested = Load("1\n1 NOOP\n");
    list = nested.get();
    S().scripts.depth = kMaxScriptNesting;
    EXPECT_FALSE(scripts::RunScript(S(), io_, list));
    EXPECT_EQ(io_.lines.back(), "ERROR (RunScript): Too many script engine instances nested (8)");
    S().scripts.depth = 0;
}

TEST_F(ScriptTest, ConversationsMatchKeywordsAndStarsAndIgnoreUnderscores) {
    const std::string conv =
        "12\n1 AddKeyWords NAME 10 job* 20\n2 DoConvInput\n3 M ended\n4 GOTO 0\n"
        "10 M \"I am Oda.\"\n11 GOTO 2\n20 M \"I keep the inn.\"\n21 GOTO 2\n";
    io_.lineAnswers = {"name", "_quiet", "weather", "JOBS here", ""};
    ASSERT_TRUE(Run(conv));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"> name", "I am Oda.", "> _quiet", "> weather", "Huh?",
                                                   "> JOBS here", "I keep the inn.", "> ", "ended"}));
    io_.lines.clear();
    io_.lineAnswers = {"!EXIT"};
    ASSERT_TRUE(Run(conv));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"> !EXIT"}));
    // A "*" added first takes every input.
    io_.lines.clear();
    io_.lineAnswers = {"anything"};
    ASSERT_TRUE(Run("4\n1 AddKeyWords * 3 name 4\n2 DoConvInput\n3 M star\n4 M name\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"> anything", "star", "name"}));
    // A keyword without its tag.
    io_.lines.clear();
    ASSERT_TRUE(Run("1\n1 AddKeyWords name\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (AddKeyWords): Argument underrun");
}

TEST_F(ScriptTest, ConversationResetsTheSafetyCounterEachTime) {
    std::string answers;
    for (int i = 0; i < 60; ++i) io_.lineAnswers.push_back("again");
    io_.lineAnswers.push_back("");
    // Each pass runs two commands; 60 passes are 120 commands, past the limit
    // of 100, but the counter restarts at each input.
    ASSERT_TRUE(Run("3\n1 AddKeyWords again 1\n2 DoConvInput\n1 NOOP\n"));
    EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), "> again"), 60);
    EXPECT_EQ(std::count_if(io_.lines.begin(), io_.lines.end(),
                            [](const std::string& l) { return l.find("Safety") != std::string::npos; }),
              0);
}

TEST_F(ScriptTest, VerifyAsksAndJumpsOnYes) {
    const std::string body = "4\n1 Verify 3\n2 GOTO 0\n3 M agreed\n";
    io_.keys = {'Y'};
    ASSERT_TRUE(Run(body));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"YES", "agreed"}));
    io_.lines.clear();
    io_.keys = {'X'};
    ASSERT_TRUE(Run(body));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"NO"}));
    // -ND takes only Y or N; -NOT jumps on no.
    io_.lines.clear();
    io_.keys = {'X', 'Q', 'N'};
    ASSERT_TRUE(Run("4\n1 Verify 3 -NOT -ND\n2 GOTO 0\n3 M declined\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"NO", "declined"}));
    EXPECT_TRUE(io_.keys.empty());
}

TEST_F(ScriptTest, KeyInputTurnsArrowsIntoWords) {
    io_.keys = {38};  // up
    ASSERT_TRUE(Run("4\n1 AddKeyWords UP 3\n2 DoKeyInput -SHOW\n3 M north\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"UPnorth"}));
    io_.lines.clear();
    io_.keys = {'Z'};
    ASSERT_TRUE(Run("4\n1 AddKeyWords UP 3\n2 DoKeyInput -LOUD\n3 M next\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"SCRIPT ERROR (DoKeyInput): Invalid option: -LOUD", "SCRIPT ERROR: Line 1", "next"}));
}

TEST_F(ScriptTest, WeightedChoiceTakesTheFirstPairReachingTheRoll) {
    const std::string body = "8\n1 CRandom 1 10 0 20 3 30\n10 M a\n11 GOTO 0\n20 M b\n21 GOTO 0\n30 M c\n";
    std::map<std::string, int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        SeedRandomWith(seed);
        io_.lines.clear();
        ASSERT_TRUE(Run(body));
        ASSERT_EQ(io_.lines.size(), 1u);
        ++seen[io_.lines[0]];
    }
    EXPECT_GT(seen["a"], 0);
    EXPECT_GT(seen["c"], seen["a"]);
    EXPECT_EQ(seen.count("b"), 0u);  // weight 0 is never chosen
    io_.lines.clear();
    ASSERT_TRUE(Run("2\n1 CRandom 1 10 2\n2 M next\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (CRandom): Argument underrun");
}

TEST_F(ScriptTest, TheTurnScriptStepsOncePerTurnAndWaits) {
    Write("DATA1/script7.dat", "KORVELSTANDARD\nSCRIPT: 3\n1 M bell\n2 WaitTurns 3\n3 GOTO 1\n");
    ASSERT_TRUE(scripts::SetTurnScript(S(), io_, 7));
    std::vector<int> rang;
    for (int turn = 0; turn < 9; ++turn) {
        io_.lines.clear();
        ASSERT_TRUE(scripts::RunTurnScript(S(), io_));
        if (!io_.lines.empty()) rang.push_back(turn);
    }
    // WaitTurns 3: two idle turns, the wait ends on the third, which rings.
    EXPECT_EQ(rang, (std::vector<int>{0, 3, 6}));
    // A negative wait waits nothing.
    Write("DATA1/script8.dat", "KORVELSTANDARD\nSCRIPT: 3\n1 M tick\n2 WaitTurns -5\n3 GOTO 1\n");
    ASSERT_TRUE(scripts::SetTurnScript(S(), io_, 8));
    io_.lines.clear();
    ASSERT_TRUE(scripts::RunTurnScript(S(), io_));
    EXPECT_EQ(io_.lines.back(), "SCRIPT ERROR (Safety Mechanism): Reached safety value of 100");
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

using test::ScriptTest;

TEST_F(ScriptTest, AStepBudgetStopsEveryEngineOnceSpent) {
    S().scripts.stepBudget = 50;
    // Without the budget this would step 32,767 lines.
    ASSERT_TRUE(Run("2\n1 SetSafety 32767\n2 GOTO 2\n"));
    EXPECT_EQ(S().scripts.stepsTaken, 50u);
    EXPECT_TRUE(io_.lines.empty());
    // Spent: nothing more runs until the host gives more.
    ASSERT_TRUE(Run("1\n1 PING\n"));
    EXPECT_TRUE(io_.lines.empty());
    S().scripts.stepsTaken = 0;
    ASSERT_TRUE(Run("1\n1 PING\n"));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"Script running"}));
}

}  // namespace
}  // namespace vantor
