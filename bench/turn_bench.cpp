// The turn cycle on a large map: a 256 x 256 map whose creature list holds
// 1,000 creatures of mixed behaviour (hostile ones that wait for sight of
// the party, wanderers round their homes, chasers, followers, merchants and
// fleeing ones that turn at bay), under the closest-enemy rule, a new game
// started on it through the game context, then EndTurn timed turn by turn,
// as each pass command ends, through an I/O boundary that shows nothing.
// The reference, side by side: the least a creature's step needs, a
// passability look at each of its four neighbours, for every creature.
// Every allocation inside the timed turns is counted (global operator new
// is replaced below): a turn should make none.
//
//   bench_turn [turns]      (default 2,000)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/alloc_counter.h"
#include "bench/bench_root.h"
#include "bench/bench_support.h"
#include "bench/world_bench.h"
#include "core/message_loop.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set_loader.h"
#include "platform/platform.h"
#include "world/game_context.h"
#include "world/movement/blocking.h"

using vantor::bench::g_allocations;

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kMapSide = 256;
constexpr int kCreatures = 1000;
constexpr int kStart = kMapSide / 2;

// Floor everywhere, a wall every few squares; water beyond the edges.
bool WriteMap(const fs::path& file) {
    CBArray tiles;
    if (!tiles.Create(kMapSide, kMapSide, kMapDepth)) return false;
    CTileMap map;
    if (!map.SetTiles(std::move(tiles))) return false;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x) map.SetTile(x, y, (x * 7 + y * 13) % 23 == 0 ? 2 : 1);
    return map.GetMapArray()->Save(file.string());
}

// Behaviours by creature: HOSTILE waiting for sight within 12 squares,
// WANDER round home, ATTACK, FOLLOW, MERCHANT, RETREAT.
constexpr int kStates[] = {3, 5, 8, 4, 12, 6};

// The creatures spread over the map, away from the party's square.
std::string CreatureList() {
    std::string text = "KORVELSTANDARD DATA V1\n\nCLIST: " + std::to_string(kCreatures) + "\n";
    char line[160];
    for (int id = 1; id <= kCreatures; ++id) {
        const int x = (id * 37) % kMapSide, y = (id * 101 / 7) % kMapSide;
        const int state = kStates[id % 6];
        std::snprintf(line, sizeof line, "C: %d %d %d %d; %d 0 %d\n", id, 1 + id % 4, x == kStart ? x + 1 : x, y,
                      5 + id % 20, state);
        text += line;
        if (state == 3) text += "AIDIST: 12\nAGROLOS\n";
        if (state == 5 || state == 12) {
            std::snprintf(line, sizeof line, "ANCHOR: %d %d\nAIDIST: 3\n", x == kStart ? x + 1 : x, y);
            text += line;
        }
    }
    return text + "END\n";
}


}  // namespace

int main(int argc, char** argv) {
    const int turns = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    const fs::path g_root = bench::MakeScratchRoot("turn");
    if (g_root.empty()) return 1;
    const fs::path data = g_root / "DATA1";
    fs::create_directories(data);
    // The tile set (frames and tiles) of the graphics test scenario; the map is our own.
    const fs::path testData = fs::path(VANTOR_TEST_DATA_DIR) / "gfx_scenario" / "DATA1";
    for (const char* name : {"TILESET.dat", "1.til", "2.til", "3.til", "4.til", "5.til"})
        fs::copy_file(testData / name, data / name);
    std::ofstream(data / "MAPSET.dat") << "KORVELSTANDARD DATA V1\nM: 1; " << kStart << " " << kStart
                                       << " 0\nB: ALL; FILL 3\n";
    if (!WriteMap(data / "1.map")) {
        std::fprintf(stderr, "could not write the map\n");
        return 1;
    }
    std::ofstream(data / "objdefs.dat") << bench::kWorldCreatureDefs
                                   << "ILIST: 4\nI: 1 \"bread\" 1 FOOD 1\nI: 2 \"gold coin\" 1 CURRENCY 0\nEND\n";
    std::ofstream(data / "map1.dat") << CreatureList();
    std::ofstream(data / "pc.dat") << bench::BenchCharacter(kStart, kStart, "5 6 7 8 9 10", "INV: 4; 1 1 2; 2 2 120");
    std::ofstream(data / "scenario1.dat") << "KORVELSTANDARD DATA V1\n\nAIATTACKTYPE: CLOSEST\nFINDENEMYDIST: 3\n";

    if (!bench::StartHeadless()) return 1;
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    if (!sets) {
        std::fprintf(stderr, "could not load the tile sets\n");
        return 1;
    }

    bench::QuietIO io;
    CGameContext game;
    if (!game.InitGameContext(&io, 1)) return 1;
    game.AttachTileSet(sets.tiles.get());
    if (!game.NewGameDChar() || !game.StartGame()) {
        std::fprintf(stderr, "could not start the game\n");
        return 1;
    }
    // Every generated creature must stand on the map, or the turns below
    // would walk an emptier list than claimed.
    const CurrentMap& map = game.State().map;
    int placed = 0;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            for (const CGObjectMapElement* e = map.objects->GetTop(x, y, 0); e; e = map.objects->GetElement(e->next, 0))
                placed += e->kind == kKindCreature;
    if (map.tiles->Width() != kMapSide || !map.creatures || map.creatures->Capacity() != kCreatures ||
        placed != kCreatures) {
        std::fprintf(stderr, "the generated map did not load whole (%d creatures placed)\n", placed);
        return 1;
    }

    const auto turn = [&] {
        if (game.EndTurn() != TurnResult::kDone || !game.Running()) {
            std::fprintf(stderr, "the turn failed or play ended\n");
            std::exit(1);
        }
    };
    for (int i = 0; i < 50; ++i) turn();  // the first turns run set-up work once

    // Timed in alternating batches with the reference, so both see the same
    // machine load.
    std::vector<double> acting, looks;
    acting.reserve(static_cast<size_t>(turns));
    looks.reserve(static_cast<size_t>(turns));
    size_t actingAllocs = 0;
    int open = 0;
    const auto look = [&] {
        const GameState& s = game.State();
        const auto start = std::chrono::steady_clock::now();
        s.map.creatures->ForEach([&](const CGCreature& c) {
            for (int d = 0; d < 4; ++d)
                open += !movement::IsSquareBlocked(s, c.x + kDirectionDx[d], c.y + kDirectionDy[d], 5, true);
        });
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        looks.push_back(took.count());
    };
    constexpr int kBatch = 100;
    for (int done = 0; done < turns; done += kBatch) {
        const int n = std::min(kBatch, turns - done);
        for (int i = 0; i < n; ++i) {
            const size_t before = g_allocations;
            const auto start = std::chrono::steady_clock::now();
            turn();
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            actingAllocs += g_allocations - before;
            acting.push_back(took.count());
        }
        for (int i = 0; i < n; ++i) look();
    }
    if (open == 0) {
        std::fprintf(stderr, "every neighbour looked blocked\n");
        return 1;
    }
    const auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double actingMedian = median(acting), lookMedian = median(looks);
    const double allocsPerTurn = static_cast<double>(actingAllocs) / turns;
    int moved = 0;
    std::printf("EndTurn on a %d x %d map with %d creatures of mixed behaviour, %d turns\n", kMapSide,
                kMapSide, kCreatures, turns);
    std::printf("  creatures acting: median %.2f us  best %.2f us  99th %.2f us; %.2f allocations per turn\n",
                actingMedian, acting.front(), acting[acting.size() * 99 / 100], allocsPerTurn);
    std::printf("  four passability looks per creature: median %.2f us  best %.2f us\n", lookMedian, looks.front());
    std::printf("  per acting creature and turn: %.1f ns (median)\n", actingMedian * 1000.0 / kCreatures);
    game.State().map.creatures->ForEach([&](const CGCreature& c) { moved += c.state == 8 || c.state == 7; });
    std::printf("  creatures chasing the party at the end: %d\n", moved);
    bench::TableRow("EndTurn, 256x256 map, 1,000 acting creatures (per turn)",
                    bench::Format("%.0f us", actingMedian) + bench::Format(", %.2f allocs", allocsPerTurn),
                    bench::Format("4 square looks each %.0f us", lookMedian), actingMedian / lookMedian,
                    "1 ms or less, 0 allocs");
    return 0;
}
