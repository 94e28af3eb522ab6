// Console throughput, headless: wrapped printing with scrolling redraws, and the
// framebuffer cost of one full redraw against a plain copy of as many pixels.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/text_display.h"
#include "core/window.h"
#include "platform/platform.h"

namespace {

struct HeadlessWindow {
    HeadlessWindow() {
        plat::Options options;
        options.headless = true;
        std::string error;
        plat::Init(options, error);
        plat::CreateMainWindow(false, 1024, 768, vantor::kWindowTitle);
    }
    ~HeadlessWindow() { plat::Shutdown(); }
};

void SetUpDisplay(vantor::TextDisplay& td) {
    td.SetWindowAndOrigin(0, 0);
    td.SetSize(64, 25);
    td.InitBuffer(100);
    td.SelectFont(vantor::BuiltInFont(1), 1, nullptr);
}

void BM_PrintWrappedLines(benchmark::State& state) {
    HeadlessWindow window;
    vantor::TextDisplay td;
    SetUpDisplay(td);
    const std::string line =
        "The caravan rests by the well; merchants argue about the price of salt and "
        "the guards play dice.";
    for (auto _ : state) {
        for (int i = 0; i < 100000; ++i) td.PrintWrapped(line, true);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_PrintWrappedLines)->Unit(benchmark::kMillisecond);

void BM_FullRedraw(benchmark::State& state) {
    HeadlessWindow window;
    vantor::TextDisplay td;
    SetUpDisplay(td);
    for (int i = 0; i < 100; ++i) td.PrintWrapped(std::string(63, static_cast<char>('a' + i % 26)), true);
    for (auto _ : state) {
        td.Redraw();
        benchmark::ClobberMemory();
    }
    int cw = 0, ch = 0;
    td.GetCellSize(cw, ch);
    state.counters["pixels"] = static_cast<double>(64 * cw) * (25 * ch);
}
BENCHMARK(BM_FullRedraw)->Unit(benchmark::kMicrosecond);

// The same number of pixels as one 64 x 25 redraw at 8 x 15 cells.
void BM_MemcpyRedrawPixels(benchmark::State& state) {
    const size_t pixels = 64 * 8 * 25 * 15;
    std::vector<uint32_t> from(pixels, 0x00ffffff), to(pixels);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), pixels * sizeof(uint32_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyRedrawPixels)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
