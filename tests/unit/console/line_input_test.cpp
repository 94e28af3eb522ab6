/*
 * Drives the console line input with scripted keys and checks the text each routine returns, the
 * rows left on the fixture's display td and where the cursor ends. Table-driven tests call Start
 * for each case, run one input routine and call TearDown before the next case. The tests cover
 * several input paths: the full editor in insert and overtype mode, the simple ReadLine, and the
 * stepwise Init, GetKey, ProcessKey and End interface. They also cover number input into narrow
 * integer types, the yes/no and direction prompts, and Page Up scrolling while a key wait is still
 * open.
 */
#include "console/console_input.h"
#include "console_fixture.h"

namespace vantor::test {
namespace {

using LineInputTest = ConsoleFixture;

// One editor script and the text expected after it in each mode. Named keys are written in braces,
// and {paste ...} sets the clipboard text that Ctrl+V then inserts.
struct EditCase {
    const char* keys;
    const char* insertResult;
    const char* overtypeResult;
};

// Each line is typed on a 12-column display, so several cases cross a wrap;
// after Return the screen must show exactly the submitted text.
const EditCase kEditCases[] = {
    {"ac{Left}b{End}{Enter}", "abc", "ab"},
    {"abc{Home}{Enter}", "", ""},
    {"abc{Left}{Enter}", "ab", "ab"},
    {"usr/local{Ctrl+Left}X{End}{Enter}", "usr/Xlocal", "usr/Xocal"},
    {"one two{Home}{Ctrl+Right}X{End}{Enter}", "one Xtwo", "one Xwo"},
    {"a//b c{Ctrl+Left}{Ctrl+Left}X{End}{Enter}", "a//Xb c", "a//X c"},
    {"abc{Left}{Left}{Insert}{End}{Enter}", "a bc", "a bc"},
    {"ac{Left}{Ctrl+Insert}b{End}{Enter}", "ab", "abc"},
    {"abc{Home}{Delete}{End}{Enter}", "bc", "bc"},
    {"abc{Esc}xy{Enter}", "xy", "xy"},
    {"abcd{Left}{Left}{Backspace}{End}{Enter}", "acd", "acd"},
    {"abc{Ctrl+Backspace}{Enter}", "ab", "ab"},
    {"abc{Left}{Ctrl+Backspace}{End}{Enter}", "a c", "a c"},
    {"{paste hello}x{Ctrl+V}{Enter}", "xhello", "xhello"},
    {"abcdefghijklmn{Home}X{End}{Enter}", "Xabcdefghijklmn", "Xbcdefghijklmn"},
    {"abcdefghijklmn{Home}{Right}{Right}{Delete}{Delete}{End}{Enter}", "abefghijklmn", "abefghijklmn"},
    {"abcdefghijklmn{Left}{Left}{Left}{Home}{Ctrl+Right}{Enter}", "abcdefghijklmn", "abcdefghijklmn"},
};

TEST_F(LineInputTest, EditorKeysGiveTextAndMatchingScreenInBothModes) {
    // Every case runs twice, first in insert mode and then in overtype mode; EditLine's last
    // argument selects the mode.
    for (const bool insert : {true, false}) {
        for (const EditCase& c : kEditCases) {
            const std::string expected = insert ? c.insertResult : c.overtypeResult;
            SCOPED_TRACE(std::string(c.keys) + (insert ? " (insert)" : " (overtype)"));
            // Each case gets its own Start and its own TearDown, so no keys or rows carry over
            // from the case before it.
            Start(c.keys, 12, 6, 20);
            std::string text;
            input.EditLine(text, kMaxLineLength, false, insert);
            EXPECT_EQ(text, expected);
            // Counts the rows the submitted text fills, plus one. For 'abefghijklmn' (12
            // characters), 12 / 12 + 1 = 2, so row 1 must be empty and the cursor ends on row 2.
            const int rows = static_cast<int>(expected.size()) / 12 + 1;
            // std::min keeps the substr start inside the string; a start equal to the size gives
            // the empty row that a completely filled last row leaves.
            for (int r = 0; r < rows; ++r)
                EXPECT_EQ(Row(r), expected.substr(std::min(expected.size(), static_cast<size_t>(r) * 12), 12))
                    << "row " << r;
            // The row below the text must be blank, so no characters that were typed and then
            // edited away may remain there.
            EXPECT_EQ(Row(rows), "");
            EXPECT_EQ(td->CursorRow(), rows);
            EXPECT_FALSE(IsQuitRequested());
            TearDown();
        }
    }
}

// WordLeftDistance counts back over separators and then one word. 'usr/local' at 9 gives 5
// ('local'), and 'dir/  ' at 6 gives 6, since '/' and the spaces count too. WordRightDistance('one
// \\/', 1) passes 'ne' and then the three separators, so 2 + 3 = 5.
TEST_F(LineInputTest, WordDistancesSkipSeparatorsBeforeTheCursor) {
    EXPECT_EQ(WordLeftDistance("usr/local", 9), 5);
    EXPECT_EQ(WordLeftDistance("dir/  ", 6), 6);
    EXPECT_EQ(WordLeftDistance("a", 1), 0);
    EXPECT_EQ(WordRightDistance("one two", 0), 4);
    EXPECT_EQ(WordRightDistance("one \\/", 1), 5);
    EXPECT_EQ(WordRightDistance("one", 3), 0);
}

TEST_F(LineInputTest, PasteStopsTheEditorAtTheMaximum) {
    // The 'z' after Ctrl+V is never consumed by EditLine; ConsoleGetKey later reports it in upper
    // case.
    Start("{paste " + std::string(2000, 'p') + "}{Ctrl+V}z");
    std::string text;
    input.EditLine(text, kMaxLineLength, false, true);
    EXPECT_EQ(text, std::string(511, 'p'));
    // The input ended at once: the next key is still there.
    EXPECT_EQ(ConsoleGetKey(), 'Z');
}

TEST_F(LineInputTest, ReadLineEditsAndStopsAtTheMaximum) {
    const struct {
        const char* keys;
        int maximum;
        const char* result;
        int cursorRow;  // 1 after Return, 0 when the maximum ended the line
    } cases[] = {
        {"abc{Backspace}{Enter}", 20, "ab", 1},
        {"abc{Esc}de{Enter}", 20, "de", 1},
        {"a{Left}{F5}b{Enter}", 20, "ab", 1},
        {"abcd", 3, "abc", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        std::string text;
        // ReadLine handles Backspace and Esc, which empties the line, but drops Left and F5. With
        // a maximum of 3 it returns as soon as 'abc' is typed, with no Return, so the cursor stays
        // on row 0 and 'd' is left for the next read.
        input.ReadLine(text, c.maximum, false);
        EXPECT_EQ(text, c.result);
        EXPECT_EQ(Row(0), c.result);
        EXPECT_EQ(td->CursorRow(), c.cursorRow);
        if (c.cursorRow == 0) {
            EXPECT_EQ(ConsoleGetKey(), 'D');
        }
        TearDown();
    }
}

// On 12 columns the 13th character, 'm', sits alone on row 1. The second Backspace has to step
// back onto the end of row 0, and row 1 must end up empty.
TEST_F(LineInputTest, BackspaceCrossesAWrappedLineStart) {
    Start("abcdefghijklm{Backspace}{Backspace}{Enter}", 12, 6, 20);
    std::string text;
    input.ReadLine(text, 40, false);
    EXPECT_EQ(text, "abcdefghijk");
    EXPECT_EQ(Row(0), "abcdefghijk");
    EXPECT_EQ(Row(1), "");
}

// The script ends after 'ab' with no Return. The quit request then ends ReadLine's wait with the
// typed text, and ConsoleGetKey returns 0 without waiting.
TEST_F(LineInputTest, QuitEndsAWaitWithWhatWasTyped) {
    Start("ab");
    std::string text;
    input.ReadLine(text, 20, false);
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(ConsoleGetKey(), 0);
}

// A form field: the caller ends the field on an arrow key and stops taking
// characters once the field is full.
TEST_F(LineInputTest, StepwiseInputLeavesArrowsToTheCaller) {
    Start("abcd{Backspace}x{Down}");
    // With false passed as Init's second argument, this earlier content does not appear in the
    // result.
    std::string field = "ignored";
    ASSERT_EQ(input.Init(&field, false), 1);
    int code = 0;
    bool isCharacter = false;
    while (input.GetKey(&code, &isCharacter) == 1) {
        if (!isCharacter && (code == plat::vk::Up || code == plat::vk::Down)) break;
        // A character is allowed only while the field holds fewer than 3. So a, b and c are taken,
        // d is refused, Backspace removes c, and x fits, giving 'abx'.
        if (input.ProcessKey(&field, code, isCharacter && field.size() < 3) == 2) break;
    }
    input.End(&field);
    EXPECT_EQ(code, static_cast<int>(plat::vk::Down));
    EXPECT_EQ(field, "abx");
    EXPECT_EQ(Row(0), "abx");
    EXPECT_EQ(input.GetWaitState(), CGetString::kNotWaiting);

    ConsoleNewLine();
    // ConsoleNewLine puts the error on its own row. A null field makes ProcessKey return 0 and
    // print the error, which is then read one row above the cursor.
    EXPECT_EQ(input.ProcessKey(nullptr, 'a', true), 0);
    EXPECT_EQ(Row(td->CursorRow() - 1), "ERROR (CGetStringProcessKey): Missing parameter(s)");
}

TEST_F(LineInputTest, NumbersFromLines) {
    const struct {
        const char* keys;
        bool ok;
        int byteValue;
    } cases[] = {
        {"300{Enter}", true, 0},
        {"{Enter}", false, 77},
        {"42{Enter}", true, 42},
        {"-1{Enter}", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Start(c.keys);
        // Out-of-range input is stored as 0 with a true result: both 300 and -1 give 0. An empty
        // line returns false and leaves the preset 77 untouched.
        uint8_t value = 77;
        EXPECT_EQ(ConsoleInputByte(value), c.ok);
        EXPECT_EQ(value, c.byteValue);
        TearDown();
    }
    // 70000 exceeds 65535, so the unsigned word is set to 0. The signed short instead keeps the
    // low 16 bits: 70000 - 65536 = 4464.
    Start("70000{Enter}70000{Enter}");
    uint16_t word = 5;
    EXPECT_TRUE(ConsoleInputWord(word));
    EXPECT_EQ(word, 0);
    int16_t shortValue = 0;
    EXPECT_TRUE(ConsoleInputShort(shortValue));
    EXPECT_EQ(shortValue, static_cast<int16_t>(70000 - 65536));
}

TEST_F(LineInputTest, ModeSelectsTheSimpleInputOrTheEditor) {
    // The same keys: the simple input ignores Left, the insert editor uses it.
    const char* keys = "ac{Left}b{Enter}ac{Left}b{Enter}";
    Start(keys);
    // With kInputModeNotSet and mode 0, the simple input ignores Left and gives 'acb'. Passing
    // kInputModeInsert for the second line uses the editor, where Left moves before 'c' and 'b' is
    // inserted there.
    SetInputMode(kInputModeNotSet);
    EXPECT_STREQ(ConsoleInputLineByMode(0, 0), "acb");
    EXPECT_STREQ(ConsoleInputLineByMode(0, kInputModeInsert), "ab");  // Return submits up to the cursor
    TearDown();
    Start("X{Enter}");
    SetInputMode(kInputModeInsert);
    std::string text;
    // ConsoleEditText starts from 'abc' with the cursor after it, so the typed X is appended. The
    // global mode is then set back to kInputModeNotSet so it does not carry into later tests.
    EXPECT_TRUE(ConsoleEditText(text, "abc"));
    EXPECT_EQ(text, "abcX");
    SetInputMode(kInputModeNotSet);
}

TEST_F(LineInputTest, PromptsPrintTheAnswer) {
    // The keys are spent in order. Down answers the first prompt, and x is not a direction. The
    // space answers AskYesNo and y answers ConfirmQuit. The strict prompt passes over q and Space
    // until N. The last call finds the script empty.
    Start("{Down}x yq{Space}N");
    uint8_t direction = 255;
    EXPECT_TRUE(PromptDirection(direction));
    EXPECT_EQ(direction, 2);
    EXPECT_EQ(Row(0), "SOUTH");
    EXPECT_FALSE(PromptDirection(direction));
    EXPECT_EQ(Row(1), "NONE!");
    EXPECT_EQ(direction, 2);
    EXPECT_FALSE(AskYesNo());  // space
    EXPECT_EQ(Row(2), "NO");
    EXPECT_TRUE(ConfirmQuit());  // y
    EXPECT_EQ(Row(3), "Are you sure you want to quit? YES");
    EXPECT_FALSE(AskYesNoStrict());  // q and space are passed over, N answers
    EXPECT_EQ(Row(4), "NO");
    EXPECT_FALSE(AskYesNoStrict());  // quit: nothing printed
    EXPECT_EQ(Row(5), "");
}

TEST_F(LineInputTest, PageUpScrollsBackWithoutEndingTheWait) {
    // PgUp scrolls the view back 25 rows while ConsoleGetKey keeps waiting, and x ends the wait.
    // The offset stays at -25, and the next read returns 0 because the script is used up.
    Start("{PgUp}x");
    for (int i = 1; i <= 60; ++i) ConsolePrintf("line %d", i);
    EXPECT_EQ(ConsoleGetKey(), 'X');
    EXPECT_EQ(td->ScrollOffset(), -25);
    EXPECT_EQ(ConsoleGetKeyEcho(), 0);
}

}  // namespace
}  // namespace vantor::test
