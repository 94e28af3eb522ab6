/*
 * Checks the console print entries against a headless text display that is 64 columns wide. Each
 * case clears the display, sets the debug switch, prints, and then compares the first two rows and
 * the cursor. A second test checks that a message printed from inside a pause leaves the outer
 * message whole.
 */
#include <string>

#include "console_fixture.h"

namespace vantor::test {
namespace {

using ConsolePrintTest = ConsoleFixture;

struct EntryCase {
    const char* name;
    void (*print)();
    bool debug;
    std::string row;  // the first row, where the text lands
    // Row 1, column 0 after a line ending; just past the text when the line is left open.
    int cursorRow, cursorColumn;
};

TEST_F(ConsolePrintTest, EachEntryFormatsAndEndsItsLineAsItSays) {
    // 80 characters, wider than the 64 columns that Start gives by default.
    static const std::string s_long(80, 'c');
    const EntryCase cases[] = {
        {"line", [] { ConsolePrintf("a%db", 1); }, false, "a1b", 1, 0},
        {"no newline", [] { ConsolePrintfNoNewline("a%db", 2); }, false, "a2b", 0, 3},
        {"clipped at the line end", [] { ConsolePrintfClipped("%s", s_long.c_str()); }, false,
         std::string(64, 'c'), 1, 0},
        {"debug gets its prefix", [] { ConsoleDebugPrintf("a%db", 3); }, true, "DBG: a3b", 1, 0},
        {"debug raw", [] { ConsoleDebugPrintfRaw("a%db", 4); }, true, "a4b", 1, 0},
        {"debug without newline", [] { ConsoleDebugPrintfNoNewline("a%db", 5); }, true, "a5b", 0, 3},
        {"debug off prints nothing", [] { ConsoleDebugPrintf("a%db", 6); }, false, "", 0, 0},
        {"debug raw off prints nothing", [] { ConsoleDebugPrintfRaw("a%db", 7); }, false, "", 0, 0},
        {"debug no newline off prints nothing", [] { ConsoleDebugPrintfNoNewline("a%db", 8); }, false, "", 0, 0},
        {"no format is an empty line", [] { ConsolePrintf(nullptr); }, false, "", 1, 0},
    };
    Start("");
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        td->Clear();
        SetDebugMessages(c.debug);
        c.print();
        EXPECT_EQ(Row(0), c.row);
        EXPECT_EQ(Row(1), "");
        EXPECT_EQ(td->CursorRow(), c.cursorRow);
        EXPECT_EQ(td->CursorColumn(), c.cursorColumn);
    }
    // The debug switch is global; turning it off keeps it from reaching later tests.
    SetDebugMessages(false);
}

// A pause that prints, while the outer message is still being written out,
// a message longer than all of it.
int PrintingPause(TextDisplay& display) {
    ConsolePrintf("%s", std::string(400, 'i').c_str());
    return TextDisplayPause(display);
}

TEST_F(ConsolePrintTest, PrintInsideAPauseLeavesTheOuterMessageWhole) {
    Start("xy");
    td->SetPauseCallback(PrintingPause, 24);
    td->SetPauseMode(kPauseOn);
    for (int i = 1; i <= 23; ++i) ConsolePrintf("line %d", i);
    // Three rows of words: the page fills in the middle of it.
    std::string outer;
    for (int w = 0; w < 30; ++w) outer += "w" + std::to_string(w) + "xxx ";
    outer.pop_back();
    ConsolePrintf("%s", outer.c_str());

    std::string shown;
    for (int l = 0; l < td->BufferLines(); ++l) {
        std::string line = td->LineText(l);
        line.erase(line.find_last_not_of(' ') + 1);
        // Only lines of the outer message start with w. Joining them with spaces gives the message
        // back only if no word was lost, cut or reordered.
        if (line.rfind("w", 0) == 0) shown += (shown.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(shown, outer);
}

}  // namespace
}  // namespace vantor::test
