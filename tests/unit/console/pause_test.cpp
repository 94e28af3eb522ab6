#include "console_fixture.h"

namespace vantor::test {
namespace {

using PauseTest = ConsoleFixture;

const char* const kPrompt = "[Press any key to continue]";

// Counts the lines printed by the test when each page pause starts.
int g_linesPrinted = 0;
std::vector<int> g_pausedAfter;

int RecordingPause(TextDisplay& display) {
    g_pausedAfter.push_back(g_linesPrinted);
    return TextDisplayPause(display);
}

TEST_F(PauseTest, PausesEveryPageUntilQThenOnlyAfterTheNextPrompt) {
    Start("xQky");
    g_linesPrinted = 0;
    g_pausedAfter.clear();
    td->SetPauseCallback(RecordingPause, 24);
    td->SetPauseMode(kPauseOn);
    auto print = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ++g_linesPrinted;
            ConsolePrintf("line %d", g_linesPrinted);
        }
    };
    print(100);
    // x after line 24, Q after line 48; then nothing until an input request.
    EXPECT_EQ(g_pausedAfter, (std::vector<int>{24, 48}));
    EXPECT_EQ(td->GetPauseMode(), kPauseSuspended);
    ASSERT_GE(rowAtKey.size(), 2u);
    EXPECT_EQ(rowAtKey[0], kPrompt);
    EXPECT_EQ(rowAtKey[1], kPrompt);

    EXPECT_EQ(ConsoleGetKey(), 'K');
    EXPECT_EQ(td->GetPauseMode(), kPauseOn);
    print(24);
    EXPECT_EQ(g_pausedAfter, (std::vector<int>{24, 48, 124}));
    // The prompt is gone again and the caret is back where the text goes on.
    EXPECT_EQ(Row(td->CursorRow()), "");
    EXPECT_EQ(td->CursorColumn(), 0);
    EXPECT_TRUE(td->CaretEnabled());
}

TEST_F(PauseTest, PressAnyKeyRightAfterAPageReturnsAtOnce) {
    Start("abQ");
    td->SetPauseCallback(TextDisplayPause, 3);
    td->SetPauseMode(kPauseOn);
    for (int i = 0; i < 3; ++i) ConsolePrintf("line");  // the page pause takes a
    EXPECT_EQ(PressAnyKey(), 1);                        // no prompt, no key
    EXPECT_EQ(rowAtKey.size(), 1u);

    ConsolePrintf("Done.");
    EXPECT_EQ(PressAnyKey(), 1);  // takes b
    ASSERT_EQ(rowAtKey.size(), 2u);
    EXPECT_EQ(rowAtKey[1], kPrompt);
    EXPECT_EQ(Row(td->CursorRow()), "");
    EXPECT_EQ(Row(td->CursorRow() - 1), "Done.");

    ConsolePrintf("more");
    EXPECT_EQ(PressAnyKey(), 2);  // Q
}

TEST_F(PauseTest, PromptNearTheLineEndIsErasedAcrossTheWrap) {
    Start("a", 32, 10, 20);
    ConsolePrintfNoNewline("%s", std::string(20, 'w').c_str());
    EXPECT_EQ(PressAnyKey(), 1);
    ASSERT_EQ(rowAtKey.size(), 1u);
    EXPECT_EQ(Row(0), std::string(20, 'w'));
    EXPECT_EQ(Row(1), "");
    EXPECT_EQ(td->CursorRow(), 0);
    EXPECT_EQ(td->CursorColumn(), 20);
}

}  // namespace
}  // namespace vantor::test
