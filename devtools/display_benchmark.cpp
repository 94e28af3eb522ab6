/*
 * Runs a menu loop that asks for a benchmark item and an iteration count, then repeats that
 * display step between two printed wall-clock stamps. The elapsed time is read by comparing the
 * stamps. Items 4 and 5 switch the display to its full-screen buffer mode for the run, and the
 * earlier mode is restored afterwards whatever the outcome.
 */
#include "devtools/display_benchmark.h"

#include <cstdio>

#include "console/console.h"
#include "console/console_input.h"
#include "core/message_loop.h"
#include "graphics/map_display.h"
#include "platform/platform.h"

namespace vantor {

namespace {

// The menu text and its numbers must match the cases in RunDisplayBenchmarkItem. The count below
// is taken from this array.
const char* const kItems[] = {"1) CreateSTMap", "2) CreateSFMap", "3) Display", "4) FS buffer",
                              "5) FSB display test"};
constexpr int kItemCount = int(sizeof kItems / sizeof kItems[0]);

void PrintTimeStamp(const char* label) {
    const plat::LocalTime t = plat::GetLocalTime();
    char stamp[64];
    // Milliseconds are included because short runs may finish within a second. snprintf cuts the
    // text to fit the 64-byte buffer.
    std::snprintf(stamp, sizeof stamp, "H:%d M:%d S:%d MS:%d", t.hour, t.minute, t.second, t.millisecond);
    ConsolePrintf("%s%s", label, stamp);
}

}  // namespace

bool RunDisplayBenchmarkItem(CMDisplay& display, int item, int iterations) {
    if (item < 1 || item > kItemCount) return false;
    // Saved so the caller's mode can be put back after the run.
    const bool wasFSB = display.FSBMode();
    // The buffer items need the full-screen buffer whatever mode is chosen.
    if ((item == 4 || item == 5) && !display.SetFSBMode(true)) {
        ConsolePrintf("ERROR (UIBenchmark): SetFSBMode failed");
        return false;
    }
    bool ok = true;
    PrintTimeStamp("Start time: ");
    // A failed buffer render or a quit request stops the loop early. A count of zero or less still
    // prints both stamps.
    for (int i = 0; i < iterations && ok && !IsQuitRequested(); ++i) {
        switch (item) {
        case 1: display.BuildView(); break;
        case 2: display.ResolveFrames(); break;
        case 3: display.Display(); break;
        case 4:
        case 5:
            if (!display.RenderFSBuffer()) {
                ConsolePrintf("ERROR (UIBenchmark): RenderFSBuffer failed");
                ok = false;
            } else if (item == 5) {
                display.BlitFSBuffer();
            }
            break;
        }
    }
    PrintTimeStamp("End time: ");
    // The restore runs even after a failure, and its own result is not checked.
    display.SetFSBMode(wasFSB);
    return ok;
}

void RunDisplayBenchmark(CMDisplay& display) {
    for (;;) {
        ConsolePrintf("*** CMDisplay Benchmarks ***");
        ConsolePrintf("0: Exit");
        for (const char* item : kItems) ConsolePrintf("%s", item);
        ConsolePrintfNoNewline("Choice: ");
        int choice = 0;
        if (!ConsoleInputInt(choice) || IsQuitRequested() || choice == 0) return;
        // An out-of-range number shows the menu again without asking for iterations.
        if (choice < 1 || choice > kItemCount) continue;
        ConsolePrintfNoNewline("Iterations: ");
        int iterations = 0;
        if (!ConsoleInputInt(iterations) || IsQuitRequested()) return;
        // The result is ignored because failures were already printed.
        RunDisplayBenchmarkItem(display, choice, iterations);
    }
}

}  // namespace vantor
