// The script interpreter's speed on a counting loop: one ScriptVal line that
// gets the number value, adds one, sets it back, compares and jumps to
// itself, run on the base engine of a started game. The safety limit caps a
// run at 32,767 lines, so the count is made of runs of 30,000 lines each.
// Prints the seconds the loop took and the nanoseconds per command; with
// --seconds only the seconds (for script_vs_lua.sh).
//
//   bench_script [count] [--seconds]     (default count 30,000,000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include "bench/bench_root.h"
#include "bench/world_bench.h"
#include "datafile/scanner.h"
#include "script/script_loader.h"
#include "world/game_context.h"
#include "world/scripts/interpreter.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kPerRun = 30000;
constexpr const char* kLoop =
    "2\n"
    "1 SetSafety 32767\n"
    "10 ScriptVal -GETNUMBERVAL -SETN +1 -SETNUMBERVAL -CHECKN < 30000 10\n";

}  // namespace

int main(int argc, char** argv) {
    long long count = 30000000;
    bool secondsOnly = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0)
            secondsOnly = true;
        else
            count = std::max(1LL, std::atoll(argv[i]));
    }
    const long long runs = std::max(1LL, count / kPerRun);

    const fs::path data = bench::MakeScratchScenario("script");
    if (data.empty()) return 1;
    std::ofstream(data / "objdefs.dat") << bench::kWorldCreatureDefs;
    std::ofstream(data / "map1.dat") << "KORVELSTANDARD DATA V1\n";
    std::ofstream(data / "pc.dat") << bench::BenchCharacter(1, 1);
    std::ofstream(data / "scenario1.dat") << "KORVELSTANDARD DATA V1\n";
    if (!bench::StartHeadless()) return 1;
    bench::QuietIO io;
    CGameContext game;
    if (!bench::StartBenchGame(game, io)) return 1;
    GameState& s = game.State();
    Scanner in(kLoop);
    const std::unique_ptr<ScriptList> list = LoadScriptList(in, 1);
    if (!list) return 1;

    const auto run = [&] {
        s.scripts.numberValue = 0;
        if (!scripts::RunScript(s, io, list.get()) || s.scripts.numberValue != kPerRun) {
            std::fprintf(stderr, "the loop did not count to %d (got %d)\n", kPerRun, s.scripts.numberValue);
            std::exit(1);
        }
    };
    run();  // the first run compiles the list
    const auto start = std::chrono::steady_clock::now();
    for (long long r = 0; r < runs; ++r) run();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const double commands = static_cast<double>(runs) * (kPerRun + 1);
    if (secondsOnly) {
        std::printf("%.6f %lld\n", took.count(), runs * kPerRun);
        return 0;
    }
    std::printf("ScriptVal counting loop: %lld iterations in %.3f s, %.1f ns per command\n", runs * kPerRun,
                took.count(), took.count() * 1e9 / commands);
    return 0;
}
