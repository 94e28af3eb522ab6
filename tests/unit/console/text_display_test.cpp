/*
 * Tests the TextDisplay behind the fixture's td. The areas covered are word and hard wrap, the
 * ring of buffer lines and scroll-back, the 511-character message cut, debug lines, font
 * selection, resizing, inverse-video attributes, partial redraws compared pixel for pixel with
 * full ones, and the transcript file. Most tests call Start with an empty key script, print
 * through ConsolePrintf or td's own write calls, and read the result back with Row, LineText or
 * the platform framebuffer. The pixel checks assume 8 by 15 pixel cells, the size that the font
 * test pins for the default font.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "console_fixture.h"

namespace vantor::test {
namespace {

using TextDisplayTest = ConsoleFixture;

// One wrap scenario. The cursor is first moved to startColumn by writing that many 'x' without a
// newline; then the text is printed with word or hard wrap, and the rows and final cursor are
// compared.
struct WrapCase {
    const char* name;
    int startColumn;  // filled with 'x' before the text
    std::string text;
    bool hard;
    std::vector<std::string> rows;  // expected rows 0.., then the cursor row
    int cursorRow;
};

TEST_F(TextDisplayTest, WrapsAtWordsOrExactColumns) {
    const std::string x59(59, 'x');
    const std::string w70(70, 'w');
    // The display is 64 columns wide. At column 59 only 5 cells remain, so word wrap sends 'def'
    // to the next row, while hard wrap fills the row with 'abc d'. 64 characters exactly fill row
    // 0, and the closing newline then leaves row 1 empty. A space at column 2 is too far back to
    // break at, so the 70-character word is cut at the edge.
    const WrapCase cases[] = {
        {"two words, five columns left", 59, "abc def", false, {x59 + "abc", "def"}, 2},
        {"long word cut at the edge", 0, w70, false, {w70.substr(0, 64), w70.substr(64)}, 2},
        {"exact width gives an empty line", 0, std::string(64, 'e'), false, {std::string(64, 'e'), ""}, 2},
        {"space too far back is not used", 0, "ab " + w70, false, {"ab " + w70.substr(0, 61), w70.substr(61)}, 2},
        {"hard wrap ignores spaces", 59, "abc def", true, {x59 + "abc d", "ef"}, 2},
    };
    Start("");
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        td->Clear();
        td->Write(std::string(static_cast<size_t>(c.startColumn), 'x'), false);
        if (c.hard)
            td->PrintHardWrapped(c.text, true);
        else
            td->PrintWrapped(c.text, true);
        for (size_t r = 0; r < c.rows.size(); ++r) EXPECT_EQ(Row(static_cast<int>(r)), c.rows[r]) << "row " << r;
        EXPECT_EQ(td->CursorRow(), c.cursorRow);
        // Both print calls are passed true, which ends the text with a newline, so the cursor is
        // at column 0 in every case.
        EXPECT_EQ(td->CursorColumn(), 0);
    }
}

TEST_F(TextDisplayTest, RingKeepsNewestLinesAndScrollBackStopsAtOldest) {
    Start("");
    for (int i = 1; i <= 30; ++i) ConsolePrintf("line %d", i);
    // Not wrapped yet: back to the very first line, no further.
    td->ScrollView(-1000);
    // 30 printed lines plus the empty cursor line make 31 lines on a 25-row view, so the view can
    // go back at most 31 - 25 = 6 rows.
    EXPECT_EQ(td->ScrollOffset(), -6);
    EXPECT_EQ(Row(0), "line 1");
    td->ScrollToBottom();

    for (int i = 31; i <= 100; ++i) ConsolePrintf("line %d", i);
    EXPECT_TRUE(td->Wrapped());
    for (int l = 0; l < td->BufferLines(); ++l) EXPECT_NE(td->LineText(l).substr(0, 7), "line 1 ");
    td->ScrollToTop();
    EXPECT_EQ(Row(0), "line 2");
    td->ScrollView(-5);
    EXPECT_EQ(Row(0), "line 2");
    td->ScrollPages(1);
    EXPECT_EQ(Row(0), "line 27");
    td->ScrollView(1000);
    EXPECT_EQ(td->ScrollOffset(), 0);
    EXPECT_EQ(Row(23), "line 100");
    EXPECT_EQ(Row(24), "");
}

TEST_F(TextDisplayTest, PrintingWhileScrolledBackJumpsToNewestFirst) {
    Start("");
    for (int i = 1; i <= 60; ++i) ConsolePrintf("line %d", i);
    td->ScrollPages(-1);
    ASSERT_EQ(Row(23), "line 35");
    ConsolePrintfNoNewline("new");
    EXPECT_EQ(td->ScrollOffset(), 0);
    EXPECT_EQ(Row(23), "line 60");
    EXPECT_EQ(Row(24), "new");
    // CaretX is in pixels, so three 8-pixel cells put it at 24.
    EXPECT_EQ(td->CaretX(), 3 * 8);
}

TEST_F(TextDisplayTest, MessagesAreCutAt511Characters) {
    Start("");
    const std::string big(600, 'a');
    ConsolePrintf("%s", big.c_str());
    size_t printed = 0;
    for (int l = 0; l < td->BufferLines(); ++l) {
        std::string line = td->LineText(l);
        printed += static_cast<size_t>(std::count(line.begin(), line.end(), 'a'));
    }
    // The 600 characters are counted across every buffer line, because the text wraps over several
    // rows.
    EXPECT_EQ(printed, 511u);
    // Data is printed as data, never as a format.
    ConsolePrintf("%s", "100%d");
    EXPECT_EQ(Row(td->CursorRow() - 1), "100%d");

    // Debug lines are dropped until ToggleDebugMessages turns them on. It returns the new state,
    // true and then false, and printed debug lines get a 'DBG: ' prefix.
    ConsoleDebugPrintf("hidden %d", 1);
    EXPECT_EQ(Row(td->CursorRow() - 1), "100%d");
    EXPECT_TRUE(ToggleDebugMessages());
    ConsoleDebugPrintf("shown %d", 2);
    EXPECT_FALSE(ToggleDebugMessages());
    EXPECT_EQ(Row(td->CursorRow() - 1), "DBG: shown 2");
}

// A default FontDescriptor with scale 0 resolves to type 1 with 8 by 15 cells. BuiltInFont(4) at
// scale 2 gives cells of 16 by 30, twice the default.
TEST_F(TextDisplayTest, FontSearchStartsAtTheDefaultTypeAndScales) {
    Start("");
    int type = -1;
    ASSERT_TRUE(td->SelectFont(FontDescriptor{}, 0, &type));
    int w = 0, h = 0;
    td->GetCellSize(w, h);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 15);
    ASSERT_TRUE(td->SelectFont(BuiltInFont(4), 2, &type));
    td->GetCellSize(w, h);
    EXPECT_EQ(type, 0);  // the descriptor itself was accepted
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 30);
}

TEST_F(TextDisplayTest, ResizeFitsTheWindowAndKeepsTheRingInOrder) {
    Start("", 10, 4, 4);
    for (int i = 1; i <= 6; ++i) ConsolePrintf("l%d", i);
    ASSERT_TRUE(td->Wrapped());
    // Resizing must lay out the ring oldest line first: l4, l5, l6 and the cursor row, then empty
    // rows. The next line printed therefore lands on row 3.
    ASSERT_TRUE(td->Resize(8, 6));
    td->Redraw();
    const char* expected[] = {"l4", "l5", "l6", "", "", ""};
    for (int r = 0; r < 6; ++r) EXPECT_EQ(Row(r), expected[r]) << "row " << r;
    ConsolePrintf("l7");
    EXPECT_EQ(Row(3), "l7");

    // 800 x 650 client, 8 x 15 cells, origin 0,400: limited by the maximum size
    // across and by the window down.
    td->SetSize(64, 25);
    td->MoveOrigin(0, 400);
    ASSERT_TRUE(td->AutoTextSize(0, 0));
    // 650 - 400 = 250 pixels remain below the origin, and 250 / 15 = 16 whole rows fit, while the
    // columns stay at 64.
    EXPECT_EQ(td->Columns(), 64);
    EXPECT_EQ(td->Rows(), (650 - 400) / 15);
}

TEST_F(TextDisplayTest, AttributePairsDrawInverseVideoAcrossLines) {
    Start("", 10, 4, 4);
    td->CreateAttributeBuffer();
    td->Write("  ", false);
    td->SetAttributeAtCursor(1);  // inverse from column 2 ...
    td->Write("  ", true);
    td->Write("  ", false);
    td->SetAttributeAtCursor(1);  // ... to column 2 of the next line
    td->Write("  ", true);
    td->Redraw();
    // Samples the middle of a cell at x = column * 8 + 4, y = row * 15 + 7, and counts white as
    // lit. The inverse run goes from column 2 of row 0 up to column 2 of row 1, where the second
    // marker ends it.
    auto cellIsLit = [](int column, int row) {
        const uint32_t* px = plat::FramebufferPixels();
        return px[static_cast<size_t>(row * 15 + 7) * plat::FramebufferWidth() + column * 8 + 4] == 0xFFFFFFu;
    };
    const bool expected[2][5] = {{false, false, true, true, true}, {true, true, false, false, false}};
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 5; ++col) EXPECT_EQ(cellIsLit(col, row), expected[row][col]) << row << "," << col;
}

// The display redraws only cells that changed and moves rows on a scroll; after
// every kind of change the pixels must be those of a full redraw, including
// when someone else drew over the text area in between.
TEST_F(TextDisplayTest, PartialRedrawsGiveTheFullRedrawsPixels) {
    Start("", 12, 5, 8);
    td->CreateAttributeBuffer();
    const int width = 12 * 8, height = 5 * 15;
    // Copies the 12 by 5 cell text area, 96 by 75 pixels, row by row out of the wider framebuffer.
    auto area = [&] {
        std::vector<uint32_t> out;
        for (int y = 0; y < height; ++y)
            out.insert(out.end(), plat::FramebufferPixels() + y * plat::FramebufferWidth(),
                       plat::FramebufferPixels() + y * plat::FramebufferWidth() + width);
        return out;
    };
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"first lines", [&] { for (int i = 0; i < 4; ++i) td->PrintWrapped("line " + std::to_string(i), true); }},
        {"scroll by printing", [&] { for (int i = 4; i < 7; ++i) td->PrintWrapped("line " + std::to_string(i), true); }},
        {"several lines at once", [&] { td->PrintWrapped("a long text that wraps over three rows", true); }},
        {"scrolling lines of other lengths", [&] {
             for (const char* line : {"a line of 12", "b", "cc cc", "", "dddddd"}) td->PrintWrapped(line, true);
         }},
        {"highlight", [&] {
             td->Write("ab", false);
             td->SetAttributeAtCursor(1);
             td->Write("cd", false);
             td->SetAttributeAtCursor(1);
             td->Write("ef", true);
         }},
        {"colours change", [&] {
             td->SetTextColour({255, 0, 0});
             td->PrintWrapped("red", true);
             td->Redraw();
         }},
        {"foreign draw, then a partial write", [&] {
             // This paints over the text area outside the display's control; the following partial
             // redraw must not leave those pixels standing.
             plat::FillRect(20, 10, 30, 40, {0, 200, 0});
             td->Write("x", false);
             td->PrintWrapped("y", true);
         }},
        {"foreign draw, then a scroll", [&] {
             plat::FillRect(0, 50, width, 10, {0, 0, 200});
             td->PrintWrapped("z", true);
         }},
        {"scroll back and forth", [&] {
             td->ScrollView(-3);
             td->ScrollView(1);
             td->ScrollToBottom();
         }},
        {"erase back", [&] {
             td->Write("abcdef", false);
             td->EraseBack(3);
         }},
        {"clear", [&] { td->Clear(); }},
    };
    // Steps build on each other, so each later step redraws over the rows, colours and attributes
    // the earlier ones left.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // This redraw repaints only what the step changed. Its pixels must equal those of the
        // redraw that follows the magenta fill.
        td->Redraw();
        const std::vector<uint32_t> partial = area();
        // Paint the area over: the display must draw every cell again.
        plat::FillRect(0, 0, width, height, {255, 0, 255});
        td->Redraw();
        EXPECT_EQ(partial, area());
    }
}

// Lines reach the transcript only once they are completed, and then as they are shown. Trailing
// spaces of 'Hello   ' are gone, and the edited command, 'CMD: ' plus 61 characters, appears as 64
// + 2 characters. The long word is split at column 64. Neither the separate statusBar display nor
// the still-open final prompt appears in the file.
TEST_F(TextDisplayTest, TranscriptHasCompletedLinesOnceEachAsShown) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "vantor_console_transcript";
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "t.txt";
    const std::string longWord(70, 'z');
    // A name, then a line edited after it wrapped (Home, insert X, End),
    // then a prompt that is still open when the session ends.
    Start("Bob{Enter}" + std::string(60, 'q') + "{Home}X{End}{Enter}", 64, 25, 100, file.string());
    ConsolePrintf("Hello   ");
    ConsolePrintfNoNewline("Name? ");
    std::string name;
    input.ReadLine(name, 20, false);
    ConsolePrintfNoNewline("CMD: ");
    std::string cmd;
    input.EditLine(cmd, 200, false, true);
    ConsolePrintf("%s", longWord.c_str());
    TextDisplay statusBar;  // not part of the transcript
    statusBar.SetSize(10, 4);
    statusBar.InitBuffer(4);
    statusBar.PrintWrapped("HP 10", true);
    ConsolePrintfNoNewline("CMD: ");

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const std::vector<std::string> expected = {
        "Hello", "Name? Bob", "CMD: X" + std::string(58, 'q'), "qq", longWord.substr(0, 64), longWord.substr(64),
    };
    EXPECT_EQ(lines, expected);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vantor::test
