// Listing a 500-item inventory (INVENTORY with weight tracking): the order,
// the numbered lines with quantity and weight, through an I/O boundary that
// shows nothing.
//
// The reference formats the same 500 lines with snprintf and no game: the
// ratio is what walking the inventory and its order cost on top of the text.
//
//   bench_inventory [lists]      (default 2,000)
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
#include "platform/platform.h"
#include "world/game_context.h"
#include "world/inventory/inventory.h"
#include "world/inventory/inventory_commands.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kItems = 500;

}  // namespace

int main(int argc, char** argv) {
    const int lists = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    const fs::path data = bench::MakeScratchScenario("inventory");
    if (data.empty()) return 1;
    {
        std::ofstream defs(data / "objdefs.dat");
        defs << bench::kWorldCreatureDefs << "ILIST: " << kItems << "\n";
        for (int i = 1; i <= kItems; ++i) defs << "I: " << i << " \"trinket number " << i << "\" 1 TOOL 10m\n";
        defs << "END\n";
    }
    std::ofstream(data / "map1.dat") << "KORVELSTANDARD DATA V1\n";
    std::ofstream(data / "pc.dat") << bench::BenchCharacter(1, 1, "500 6 500 8 9 10");  // strong enough to carry all 500
    std::ofstream(data / "scenario1.dat") << "KORVELSTANDARD DATA V1\nCCWEIGHTMULT: 1\n";

    if (!bench::StartHeadless()) return 1;
    bench::QuietIO io;
    CGameContext game;
    if (!bench::StartBenchGame(game, io)) return 1;
    GameState& s = game.State();
    for (uint16_t id = 1; id <= kItems; ++id) {
        if (!inventory::GiveInvItem(s, io, id, 2)) {
            std::fprintf(stderr, "could not give item %d\n", id);
            return 1;
        }
    }
    io.lines = 0;
    inventory::ShowInventory(s, io);
    if (io.lines < kItems) {
        std::fprintf(stderr, "the list has %lld lines\n", io.lines);
        return 1;
    }

    char line[128];
    long long sink = 0;
    const auto [listTime, refTime] = bench::MeasurePair(
        lists, [&] { inventory::ShowInventory(s, io); },
        [&] {
            for (int i = 1; i <= kItems; ++i) {
                const int n = std::snprintf(line, sizeof line, "%d: %d trinket number %d (W:%g)", i, 2, i, 2 * 0.01);
                io.Print(std::string_view(line, static_cast<size_t>(n)), true);
                sink += n;
            }
        });
    std::printf("Listing a %d-item inventory with weights, %d lists (%lld characters formatted by the reference)\n",
                kItems, lists, sink);
    std::printf("  per list: median %.1f us  best %.1f us\n", listTime.median, listTime.best);
    std::printf("  the same lines by snprintf: median %.1f us  best %.1f us\n", refTime.median, refTime.best);
    bench::TableRow("Inventory list, 500 items with weights (per list)", bench::Format("%.1f us", listTime.median),
                    bench::Format("snprintf %.1f us", refTime.median), listTime.median / refTime.median,
                    "report (no goal)");
    return 0;
}
