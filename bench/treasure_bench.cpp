// Treasure awards from a nested extended table: a kill's table that rolls
// gold, a gem and a weapon, draws twice from a SELECT table whose entries
// include a sub-table, which itself nests one more. 10,000 awards are given
// to the character of a new game, through an I/O boundary that shows
// nothing, and timed in batches.
//
// The reference is the inventory work alone: GiveInvItem called as often
// per award as the awards added items (every addition prints one line, which
// the boundary counts), so the ratio is what walking the tables, rolling
// and formatting the messages cost on top of the additions themselves
// (formatting is about half of an award).
//
//   bench_treasure [awards]      (default 10,000)
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_root.h"
#include "bench/bench_support.h"
#include "bench/world_bench.h"
#include "core/message_loop.h"
#include "core/random.h"
#include "platform/platform.h"
#include "world/game_context.h"
#include "world/inventory/inventory.h"
#include "world/treasure/treasure.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr const char* kItems = R"(ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "ruby" 1 TOOL 0
I: 4 "emerald" 1 TOOL 0
I: 5 "dagger" 1 WEAPON 1
I: 6 "arrow" 1 AMMO 0
I: 7 "leather cap" 1 ARMOR 1
I: 8 "potion" 1 TOOL 0
END
)";

// Table 1 is the award; 2 is drawn from twice; 3 and 4 nest below it.
constexpr const char* kTables = R"(KORVELSTANDARD
LIST: 4
TABLE: 1 5
E: 0 2 3 6 0
E: 50 3 0 0 1
E: 25 5 0 0 0
A: 1 2
S: 0 2 0 0 2
TABLE: 2 4 SELECT
E: 40 6 2 6 0
E: 30 3 3 0 0
E: 20 3 0 0 1
S: 10 4 0 0 0
TABLE: 3 2
E: 0 7 0 0 0
E: 50 8 0 0 2
TABLE: 4 2
E: 0 4 0 0 1
S: 0 3 0 0 1
END
)";

}  // namespace

int main(int argc, char** argv) {
    const int awards = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;

    const fs::path data = bench::MakeScratchScenario("treasure");
    if (data.empty()) return 1;
    std::ofstream(data / "objdefs.dat") << bench::kWorldCreatureDefs << kItems;
    std::ofstream(data / "treasureex.dat") << kTables;
    std::ofstream(data / "map1.dat") << "KORVELSTANDARD DATA V1\n";
    std::ofstream(data / "pc.dat") << bench::BenchCharacter(1, 1);
    std::ofstream(data / "scenario1.dat") << "KORVELSTANDARD DATA V1\n\n";

    if (!bench::StartHeadless()) return 1;
    bench::QuietIO io;  // counts the lines: one per item added
    CGameContext game;
    if (!bench::StartBenchGame(game, io)) return 1;
    GameState& s = game.State();
    if (!s.tables.treasureEx || !s.tables.treasureEx->Get(4)) {
        std::fprintf(stderr, "the treasure tables did not load\n");
        return 1;
    }
    SeedRandomWith(12345);

    const auto award = [&] {
        if (!treasure::GiveTreasure(s, io, 1, nullptr, treasure::kTreasureKill)) {
            std::fprintf(stderr, "an award failed\n");
            std::exit(1);
        }
    };
    // The first awards make the entries; the next ones count the additions.
    for (int i = 0; i < 100; ++i) award();
    io.lines = 0;
    for (int i = 0; i < 1000; ++i) award();
    const double additions = static_cast<double>(io.lines) / 1000;

    // Batches of awards and of the same number of additions made directly
    // (spread over the items), run alternately so both see the same load.
    constexpr int kBatch = 100;
    const int batches = std::max(1, awards / kBatch);
    const int perBatch = std::max(1, static_cast<int>(additions * kBatch + 0.5));
    uint16_t next = 1;
    const auto [batchTime, refBatchTime] = bench::MeasurePair(
        batches,
        [&] {
            for (int i = 0; i < kBatch; ++i) award();
        },
        [&] {
            for (int k = 0; k < perBatch; ++k) {
                if (!inventory::GiveInvItem(s, io, next, 1)) std::exit(1);
                next = static_cast<uint16_t>(next % 8 + 1);
            }
        });
    const double awardUs = batchTime.median / kBatch, refUs = refBatchTime.median / kBatch;

    std::printf("Treasure awards from a nested extended table (IND, SELECT, 3 levels), %d awards in batches of %d\n",
                batches * kBatch, kBatch);
    std::printf("  per award: median %.3f us  best %.3f us; %.2f items added per award\n", awardUs,
                batchTime.best / kBatch, additions);
    std::printf("  the same additions by GiveInvItem: median %.3f us  best %.3f us per award\n", refUs,
                refBatchTime.best / kBatch);
    bench::TableRow("Treasure award, nested extended table (per award)", bench::Format("%.3f us", awardUs),
                    bench::Format("%.2f GiveInvItem", additions) + bench::Format(" %.3f us", refUs), awardUs / refUs,
                    "under 1 us (its 4 message lines formatted)");
    return 0;
}
