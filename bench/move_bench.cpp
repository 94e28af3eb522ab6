// Movement on a large map: a 256 x 256 map with 1,000 creatures placed on it,
// a new game started through the game context, then
//  - one overhead step as the arrow keys make it: TryMove (which requests the
//    redraw) and EndTurn, the party walking east and west along a clear row,
//    against EndTurn alone (a pass);
//  - CheckLine over lines 20 squares long that nothing blocks, so every square
//    is walked, against reading the sight codes of the same squares directly.
// Every allocation made while stepping is counted (global operator new is
// replaced below): a step should allocate nothing.
//
//   bench_move [steps]      (default 20,000)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_support.h"
#include "bench/world_bench.h"
#include "core/message_loop.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "graphics/tile_set_loader.h"
#include "platform/platform.h"
#include "world/game_context.h"
#include "world/movement/line_of_sight.h"
#include "world/movement/try_move.h"

using vantor::bench::g_allocations;

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kMapSide = 256;
constexpr int kCreatures = 1000;
constexpr int kStart = kMapSide / 2;
constexpr int kLineLength = 20;

// Walls scattered over the western half, none on the party's row; the
// eastern half is open, for the sight lines.
bool WriteMap(const fs::path& file) {
    CBArray tiles;
    if (!tiles.Create(kMapSide, kMapSide, kMapDepth)) return false;
    CTileMap map;
    if (!map.SetTiles(std::move(tiles))) return false;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            map.SetTile(x, y, x < kStart && y != kStart && (x * 7 + y * 13) % 23 == 0 ? 2 : 1);
    return map.GetMapArray()->Save(file.string());
}

// Spread over the map, off the party's row.
std::string CreatureList() {
    std::string text = "KORVELSTANDARD DATA V1\n\nCLIST: " + std::to_string(kCreatures) + "\n";
    char line[128];
    for (int id = 1; id <= kCreatures; ++id) {
        const int x = (id * 37) % kMapSide, y = (id * 101 / 7) % kMapSide;
        std::snprintf(line, sizeof line, "C: %d %d %d %d; %d\n", id, 1 + id % 4, x, y == kStart ? y + 1 : y,
                      5 + id % 20);
        text += line;
    }
    return text + "END\n";
}

struct PerCall {
    double median = 0, best = 0;  // nanoseconds
};

// Batches of `count` calls; nanoseconds per call.
template <class F>
PerCall Measure(int batches, int count, F&& call) {
    std::vector<double> ns;
    for (int b = 0; b < batches; ++b) {
        const double us = bench::MicrosecondsOf([&] {
            for (int i = 0; i < count; ++i) call(i);
        });
        ns.push_back(us * 1000.0 / count);
    }
    const bench::Timing t = bench::Summarise(ns);
    return {t.median, t.best};
}

void Fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
    const int steps = argc > 1 ? std::max(10, std::atoi(argv[1])) : 20000;
    constexpr int kBatches = 10;

    bench::TempRoot root("vantor_bench_move");
    const fs::path data = root.Path() / "DATA1";
    fs::create_directories(data);
    const fs::path testData = fs::path(VANTOR_TEST_DATA_DIR) / "gfx_scenario" / "DATA1";
    for (const char* name : {"TILESET.dat", "1.til", "2.til", "3.til", "4.til", "5.til"})
        fs::copy_file(testData / name, data / name);
    std::ofstream(data / "MAPSET.dat") << "KORVELSTANDARD DATA V1\nM: 1; " << kStart << " " << kStart
                                       << " 0\nB: ALL; FILL 3\n";
    if (!WriteMap(data / "1.map")) Fail("could not write the map");
    std::ofstream(data / "objdefs.dat") << bench::kWorldCreatureDefs;
    std::ofstream(data / "map1.dat") << CreatureList();
    std::ofstream(data / "pc.dat") << bench::BenchCharacter(kStart, kStart);
    std::ofstream(data / "scenario1.dat") << "KORVELSTANDARD DATA V1\n\n";

    bench::HeadlessSession session(1024, 768, root.Path().string());
    if (!session.Ok()) return 1;
    ResetFrameState();
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    if (!sets) Fail("could not load the tile sets");

    bench::QuietIO io;
    CGameContext game;
    if (!game.InitGameContext(&io, 1)) return 1;
    game.AttachTileSet(sets.tiles.get());
    if (!game.NewGameDChar() || !game.StartGame()) Fail("could not start the game");
    GameState& s = game.State();
    // Loading the game allocates: a count of 0 would mean the replacement above is not in use.
    if (g_allocations == 0) Fail("allocations are not being counted");
    if (s.map.tiles->Width() != kMapSide || !s.map.creatures || s.map.creatures->Capacity() != kCreatures)
        Fail("the generated map did not load whole");

    // East on even calls, back west on odd ones: the party stays near the start.
    const auto step = [&](int i) {
        if (movement::TryMove(s, io, i % 2 ? -1 : 1, 0) != movement::MoveResult::kMoved) Fail("a step was refused");
        if (game.EndTurn() != TurnResult::kDone || !game.Running()) Fail("the turn failed or play ended");
    };
    const auto pass = [&](int) {
        if (game.EndTurn() != TurnResult::kDone || !game.Running()) Fail("the turn failed or play ended");
    };
    for (int i = 0; i < 100; ++i) step(i);  // the first turns run set-up work once

    const size_t before = g_allocations;
    const PerCall stepTime = Measure(kBatches, steps / kBatches, step);
    const double allocsPerStep = static_cast<double>(g_allocations - before) / (steps / kBatches * kBatches);
    const PerCall passTime = Measure(kBatches, steps / kBatches, pass);
    if (s.character.x != kStart || s.character.y != kStart) Fail("the party did not come back to its start");

    // Lines in the open eastern half, 20 squares east and up to 19 north or
    // south: every square between the ends is looked at.
    const auto lineStart = [](int i, int& x, int& y, int& x2, int& y2) {
        x = kStart + 4 + i % (kStart - kLineLength - 8);
        y = kLineLength + (i * 7) % (kMapSide - 2 * kLineLength);
        x2 = x + kLineLength;
        y2 = y + (i * 5) % (2 * kLineLength - 1) - (kLineLength - 1);
    };
    int clear = 0;
    const int lines = steps * 5;
    const PerCall lineTime = Measure(kBatches, lines / kBatches, [&](int i) {
        int x, y, x2, y2;
        lineStart(i, x, y, x2, y2);
        clear += movement::CheckLine(s, x, y, x2, y2);
    });
    // The same squares' sight codes read straight from the map and tile set.
    const CTileMap& map = *s.map.tiles;
    CTileSet& tiles = *s.placementTiles;
    int open = 0;
    const PerCall readTime = Measure(kBatches, lines / kBatches, [&](int i) {
        int x, y, x2, y2;
        lineStart(i, x, y, x2, y2);
        bool seen = true;
        for (int k = 1; k < kLineLength; ++k) {
            const int cy = y + ((y2 - y) * k + (y2 > y ? kLineLength / 2 : -kLineLength / 2)) / kLineLength;
            const CTile* t = tiles.GetTile(map.GetTile(x + k, cy));
            seen = seen && !(t && t->sightCode == kSightBlocked);
        }
        open += seen;
    });
    if (clear != lines / kBatches * kBatches) Fail("a sight line over open ground was blocked");

    std::printf("Movement on a %d x %d map with %d creatures\n", kMapSide, kMapSide, kCreatures);
    std::printf("  step (TryMove + redraw request + EndTurn): median %.0f ns  best %.0f ns; %.2f allocations per step\n",
                stepTime.median, stepTime.best, allocsPerStep);
    std::printf("  EndTurn alone (a pass):                    median %.0f ns  best %.0f ns\n", passTime.median,
                passTime.best);
    std::printf("  CheckLine over %d squares:                 median %.1f ns  best %.1f ns (%d lines, all clear)\n",
                kLineLength, lineTime.median, lineTime.best, lines);
    std::printf("  reading the same squares' sight codes:     median %.1f ns  best %.1f ns (%d clear)\n",
                readTime.median, readTime.best, open);
    bench::TableRow("Overhead step, 256x256 map, 1,000 creatures (per step)",
                    bench::Format("%.0f ns", stepTime.median) + bench::Format(", %.2f allocs", allocsPerStep),
                    bench::Format("EndTurn alone %.0f ns", passTime.median), stepTime.median / passTime.median,
                    "little over a pass, 0 allocs");
    bench::TableRow("CheckLine over 20 open squares (per line)", bench::Format("%.1f ns", lineTime.median),
                    bench::Format("direct sight reads %.1f ns", readTime.median), lineTime.median / readTime.median,
                    "within a few times direct reads");
    return 0;
}
