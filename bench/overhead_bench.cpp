// The overhead display's drawing cost against a plain memcpy of as many
// framebuffer bytes in the same run: one full redraw of the 64 x 64 view map
// at scale 1, and animation ticks of a 15 x 11 view of 16-pixel tiles at
// scale 4 (one blit per changed cell row, and through the full-screen
// buffer). Headless: the framebuffer is the one the window backend presents.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "graphics/frame_set.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "bench/bench_support.h"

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

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    bench::HeadlessSession session(kWindowWidth, kWindowHeight);
    if (!session.Ok()) return 1;
    auto memcpyOf = [](size_t bytes) {
        auto from = std::make_shared<std::vector<uint8_t>>(bytes, 1), to = std::make_shared<std::vector<uint8_t>>(bytes);
        return [from, to, bytes] {
            std::memcpy(to->data(), from->data(), bytes);
            asm volatile("" : : "r"(to->data()) : "memory");
        };
    };

    // The view map: 64 x 64 cells of 8-pixel tiles at scale 1, composed and
    // drawn from scratch (BuildView, ResolveFrames, every cell drawn).
    Scene small(8);
    CMDisplay viewMap;
    viewMap.Init(0, 0, 64, 64, 1);
    viewMap.SetSets(&small.tiles, &small.frames);
    viewMap.SetMap(&small.map);
    const auto [redraw, redrawCopy] = bench::MeasurePair(
        runs,
        [&] {
            viewMap.BuildView();
            viewMap.ResolveFrames();
            viewMap.Display();
        },
        memcpyOf(size_t(512) * 512 * 4));
    {
        // Where a redraw's time goes: composing the cells, then drawing them.
        std::vector<double> compose, draw;
        for (int i = 0; i < runs; ++i) {
            compose.push_back(bench::MicrosecondsOf([&] {
                viewMap.BuildView();
                viewMap.ResolveFrames();
            }));
            draw.push_back(bench::MicrosecondsOf([&] { viewMap.Display(); }));
        }
        std::printf("view map redraw: compose (BuildView, ResolveFrames) %.1f us, draw %.1f us (medians)\n",
                    bench::Summarise(compose).median, bench::Summarise(draw).median);
    }
    bench::TableRow("view map redraw, 64 x 64 cells of 8 px", bench::Format("%.1f us", redraw.median),
                    bench::Format("memcpy %.1f us", redrawCopy.median), redraw.median / redrawCopy.median, "<= 3x");

    // One animation tick of a 15 x 11 view of 16-pixel tiles at scale 4, where
    // half the tiles change frame on every tick.
    Scene large(16);
    for (bool fsb : {false, true}) {
        CMDisplay display;
        display.Init(0, 0, 15, 11, 4);
        display.SetSets(&large.tiles, &large.frames);
        display.SetMap(&large.map);
        display.SetFSBMode(fsb);
        display.BuildView();
        int counter = 0;
        const auto [tick, tickCopy] = bench::MeasurePair(runs, [&] { display.Animate(counter++); },
                                                         memcpyOf(size_t(kWindowWidth) * kWindowHeight * 4));
        bench::TableRow(fsb ? "animation tick, full-screen buffer (half the cells change)"
                            : "animation tick, cells (half the cells change)",
                        bench::Format("%.1f us", tick.median), bench::Format("memcpy of the window %.1f us", tickCopy.median),
                        tick.median / tickCopy.median, "only changed cells drawn");
    }
    // A tick on which no frame changes (tiles that never animate): nothing is drawn.
    {
        Scene still(16);
        for (int id = 1; id <= 8; ++id) {
            auto tile = std::make_unique<CTile>();
            const uint16_t frame = uint16_t(id);
            tile->SetFrameList(std::span(&frame, 1));
            still.tiles.SetTileAt(still.tiles.FindIndex(uint16_t(id)), uint16_t(id), std::move(tile));
        }
        CMDisplay display;
        display.Init(0, 0, 15, 11, 4);
        display.SetSets(&still.tiles, &still.frames);
        display.SetMap(&still.map);
        display.BuildView();
        display.RedrawContent();
        int counter = 0;
        const uint64_t before = plat::DrawSequence();
        const auto [idle, idleCopy] = bench::MeasurePair(runs, [&] { display.Animate(counter++); },
                                                         memcpyOf(size_t(kWindowWidth) * kWindowHeight * 4));
        bench::TableRow("animation tick with no frame change", bench::Format("%.1f us", idle.median),
                        bench::Format("memcpy of the window %.1f us", idleCopy.median), idle.median / idleCopy.median,
                        plat::DrawSequence() == before ? "nothing drawn: yes" : "nothing drawn: NO");
    }
    return 0;
}
