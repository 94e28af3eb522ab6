// The Special Options page (F2 in the main menu): developer tools, the console
// benchmarks and a small options menu.
#include <cstdio>

#include "console/console.h"
#include "console/console_input.h"
#include "console/text_display.h"
#include "devtools/file_tools.h"
#include "devtools/dev_tools.h"
#include "frame/game_ui.h"

namespace vantor {

namespace {

// Shows the Special Options page on the full-screen display and reads one key. It runs the chosen
// developer tool, the benchmark loop or the small options menu on the other text display, then
// switches back and redraws the main menu. The benchmark loop times a repeated print between two
// local-time stamps, and the options menu toggles debug messages. A quit request seen after a key
// read ends the page at once, skipping the switch back and the redraw.
const char* const kToolLines[] = {
    "A: Vector Frame Display", "B: Sound Set Player", "C: Bitmap Conversion Tool",
    "D: Image Viewer",         "E: Data File Strip Tool", "F: Combine File Tool",
};

// Prints the label followed by the local hour, minute, second and millisecond; snprintf truncates
// rather than overruns the 64-byte buffer.
void PrintTimeStamp(const char* label) {
    plat::LocalTime t = plat::GetLocalTime();
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "H:%d M:%d S:%d MS:%d", t.hour, t.minute, t.second,
                  t.millisecond);
    ConsolePrintf("%s%s", label, stamp);
}

}  // namespace

void CGameUI::SpecialOptionsPage() {
    TextDisplay& page = *fsb_;
    page.Clear();
    page.SetRowAtFraction(0.5, 11);
    page.PrintAtFraction(0.5, "Special Options Menu", true);
    page.NewLine();
    bool first = true;
    for (const char* line : kToolLines) {
        // Only the first tool line is placed with the margin; the rest follow it clipped.
        if (first)
            page.PrintAtFractionWithMargin(0.5, line, true);
        else
            page.PrintClipped(line, true);
        first = false;
    }
    page.PrintClipped("Z: Benchmarks", true);
    page.NewLine();
    ConsolePrintfNoNewline("CHOICE: ");
    int key = ConsoleGetKey();
    if (IsQuitRequested()) return;

    // The tools and menus print to td_, and fsb_ keeps the page until the switch back below.
    SwitchConsoleDisplay(td_.get());
    switch (key) {
    case 'A':
        ReportNotAvailable("Vector Frame Display");
        PressAnyKey();
        break;
    case 'B':
        RunSoundSetPlayer(cfg_.scenarioId);
        break;
    case 'C':
        RunBitmapConversionTool();
        break;
    case 'D':
        RunImageViewer();
        break;
    case 'E':
        RunDataFileStripTool();
        break;
    case 'F':
        RunCombineFileTool();
        break;
    case 'Z':
        BenchmarkMenu();
        break;
    // F2 pressed on this page opens the small options menu.
    case static_cast<int>(plat::vk::F2):
        SmallOptionsMenu();
        break;
    default:
        break;
    }
    if (IsQuitRequested()) return;
    SwitchConsoleDisplay(fsb_.get());
    DrawMainMenu();
}

void CGameUI::BenchmarkMenu() {
    for (;;) {
        ConsolePrintf("*** Benchmarks ***");
        ConsolePrintf("0: Exit");
        ConsolePrintf("1) TextDisplay");
        ConsolePrintf("2) TD");
        ConsolePrintfNoNewline("Choice: ");
        int choice = 0;
        // A failed read, a quit request or 0 leaves the loop; any other choice than 1 or 2 shows
        // the menu again.
        if (!ConsoleInputInt(choice) || IsQuitRequested() || choice == 0) return;
        if (choice != 1 && choice != 2) continue;
        ConsolePrintfNoNewline("Iterations: ");
        int iterations = 0;
        if (!ConsoleInputInt(iterations) || IsQuitRequested()) return;
        PrintTimeStamp("Start time: ");
        TextDisplay* display = GetConsoleDisplay();
        // A zero or negative count prints only the two stamps; a quit request stops early, but the
        // end stamp is still printed.
        for (int i = 0; i < iterations && !IsQuitRequested(); ++i) {
            if (choice == 1)
                display->PrintWrapped("TEST LINE", true);
            else
                ConsolePrintf("TEST LINE %d", i);
        }
        PrintTimeStamp("End time: ");
    }
}

void CGameUI::SmallOptionsMenu() {
    ConsolePrintf("OPTIONS MENU");
    ConsolePrintf("*** Options Menu ***");
    ConsolePrintf("D: Toggle Debug Messages");
    ConsolePrintfNoNewline("> ");
    int key = ConsoleGetKey();
    if (IsQuitRequested()) return;
    // Only D acts; any other key just ends the line.
    if (key == 'D') {
        ConsolePrintf("Toggle DBG");
        ConsolePrintf("%s", ToggleDebugMessages() ? "DBG ON" : "DBG OFF");
        PressAnyKey();
    } else {
        ConsoleNewLine();
    }
}

}  // namespace vantor
