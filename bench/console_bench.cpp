// Console drawing, headless, against a plain copy of as many pixels in the
// same run: one full redraw of the text area (after something else drew over
// it, so every cell is rasterised again), and one printed line that scrolls
// the area, as every line of a turn's messages does.
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "console/text_display.h"

namespace {

using namespace vantor;

// The demo's text area: 48 x 34 cells of 8 x 15 pixels.
constexpr int kColumns = 48, kRows = 34;

void SetUpDisplay(TextDisplay& td) {
    td.SetWindowAndOrigin(0, 0);
    td.SetSize(kColumns, kRows);
    td.InitBuffer(100);
    td.SelectFont(BuiltInFont(1), 1, nullptr);
    for (int i = 0; i < 100; ++i) td.PrintWrapped(std::string(kColumns - 1, static_cast<char>('a' + i % 26)), true);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    bench::HeadlessSession session;
    if (!session.Ok()) return 1;
    TextDisplay td;
    SetUpDisplay(td);
    int cw = 0, ch = 0;
    td.GetCellSize(cw, ch);
    const int width = kColumns * cw, height = kRows * ch;
    const size_t pixels = static_cast<size_t>(width) * height;
    std::vector<uint32_t> from(pixels, 0x00ffffff), to(pixels);
    auto copy = [&] {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        asm volatile("" : : "r"(to.data()) : "memory");
    };

    const auto [redraw, redrawCopy] = bench::MeasurePair(
        runs,
        [&] {
            plat::FillRect(0, 0, width, height, {1, 2, 3});
            td.Redraw();
        },
        copy);
    // Messages of a turn: different lines, so neighbouring rows share no
    // text and every row's pixels really move, with lengths spread like the
    // lines of the scenario tests' transcripts (deciles 9 to 38 characters).
    const char* const lines[] = {
        "You rest.",
        "Gold: 12, Food: 31",
        "Nothing happens here.",
        "CMD: North - blocked!",
        "A guard watches you closely.",
        "The caravan rests by the well.",
        "You hear water dripping below you.",
        "You find 3 arrows and a rusty iron key.",
        "Lyra says: Mind the bridge, it sways in wind.",
    };
    int n = 0;
    const auto [scroll, scrollCopy] = bench::MeasurePair(
        runs, [&] { td.PrintWrapped(lines[n++ % std::size(lines)], true); }, copy);

    std::printf("text area %d x %d cells, %d x %d pixels; medians of %d paired runs; printed lines of 9 to 45 "
                "characters\n",
                kColumns, kRows, width, height, runs);
    bench::TableRow("full text-display redraw (area drawn over first)", bench::Format("%.1f us", redraw.median),
                    bench::Format("memcpy %.1f us", redrawCopy.median), redraw.median / redrawCopy.median,
                    "(was 7.5x)");
    bench::TableRow("one printed line scrolling the text area", bench::Format("%.1f us", scroll.median),
                    bench::Format("memcpy %.1f us", scrollCopy.median), scroll.median / scrollCopy.median, "<= 1x");
    return 0;
}
