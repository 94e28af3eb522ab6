// The overhead display's drawing cost: one animation step of a 15 x 11 view
// of 16-pixel tiles at scale 4, one blit per cell and through the
// full-screen buffer, set against a plain memcpy of the same number of
// framebuffer bytes; and one full redraw of the 64 x 64 view map at scale 1.
// Headless: the framebuffer is the same one the window backend presents.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/frame_set.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "platform/platform.h"

namespace {

using namespace vantor;

constexpr int kWindowWidth = 960, kWindowHeight = 704;  // 15 x 11 cells of 16 x 4 pixels

// Frame and tile sets of a given tile size: 8 tiles, every other one
// animated over two frames; a 64 x 64 map of them.
struct Scene {
    CBArraySet frames;
    CTileSet tiles;
    CTileMap map;

    explicit Scene(int tileSize) {
        frames.Init(tileSize, tileSize, 4, 16, 0);
        tiles.Init(16, 0, 0);
        for (int id = 1; id <= 16; ++id) {
            std::vector<uint8_t> pixels(size_t(tileSize) * size_t(tileSize) * 4);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 7 + id * 31);
            frames.Append(uint16_t(id), std::move(pixels));
        }
        for (int id = 1; id <= 8; ++id) {
            auto tile = std::make_unique<CTile>();
            const uint16_t list[] = {uint16_t(id), uint16_t(id + 8)};
            tile->SetFrameList(std::span(list, id % 2 ? 2 : 1));
            tiles.PushTile(uint16_t(id), std::move(tile));
        }
        CBArray array;
        array.Create(64, 64, kMapDepth);
        map.SetTiles(std::move(array));
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) map.SetTile(x, y, uint16_t(1 + (x * 3 + y * 5) % 8));
        map.startX = map.startY = 32;
    }
};

bool StartPlatform() {
    plat::Options options;
    options.headless = true;
    std::string error;
    if (!plat::Init(options, error) || !plat::CreateMainWindow(false, kWindowWidth, kWindowHeight, "bench")) {
        std::fprintf(stderr, "platform: %s\n", error.c_str());
        return false;
    }
    return true;
}

void Animation(benchmark::State& state, bool fsb) {
    static Scene scene(16);
    CMDisplay display;
    display.Init(0, 0, 15, 11, 4);
    display.SetSets(&scene.tiles, &scene.frames);
    display.SetMap(&scene.map);
    display.SetFSBMode(fsb);
    display.BuildView();
    int counter = 0;
    for (auto _ : state) {
        display.Animate(counter++);
        benchmark::DoNotOptimize(plat::FramebufferPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kWindowWidth * kWindowHeight * 4);
}

void BM_AnimateStandard(benchmark::State& state) { Animation(state, false); }
void BM_AnimateFullScreenBuffer(benchmark::State& state) { Animation(state, true); }

void MemcpyOf(benchmark::State& state, size_t bytes) {
    std::vector<uint8_t> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

void BM_MemcpyAnimationBytes(benchmark::State& state) { MemcpyOf(state, size_t(kWindowWidth) * kWindowHeight * 4); }

// The view map: 64 x 64 cells of 8-pixel tiles at scale 1, composed and
// drawn from scratch: BuildView, ResolveFrames, then one blit per cell
// (argument 0) or the full-screen buffer and one blit (argument 1).
void BM_ViewMapRedraw(benchmark::State& state) {
    static Scene scene(8);
    CMDisplay display;
    display.Init(0, 0, 64, 64, 1);
    display.SetSets(&scene.tiles, &scene.frames);
    display.SetMap(&scene.map);
    display.SetFSBMode(state.range(0) != 0);
    for (auto _ : state) {
        display.BuildView();
        display.ResolveFrames();
        if (display.FSBMode()) display.RenderFSBuffer();
        display.Display();
        benchmark::DoNotOptimize(plat::FramebufferPixels());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 512 * 512 * 4);
}

void BM_MemcpyViewMapBytes(benchmark::State& state) { MemcpyOf(state, size_t(512) * 512 * 4); }

BENCHMARK(BM_AnimateStandard);
BENCHMARK(BM_AnimateFullScreenBuffer);
BENCHMARK(BM_MemcpyAnimationBytes);
BENCHMARK(BM_ViewMapRedraw)->Arg(0)->Arg(1);
BENCHMARK(BM_MemcpyViewMapBytes);

}  // namespace

int main(int argc, char** argv) {
    if (!StartPlatform()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    plat::Shutdown();
    return 0;
}
