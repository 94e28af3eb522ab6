// Runs arbitrary bytes as a script body in a started game: the bytes are the
// body after "SCRIPT:" (size, then lines) and also DATA1/script1.dat, so a
// script may start itself by number or by name. Every prompt is answered
// with nothing, and the runtime's step budget bounds a run (nested runs and
// loops would otherwise multiply the safety limit). After each run no engine
// may be left running.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bench/world_bench.h"
#include "datafile/scanner.h"
#include "fuzz/fuzz_root.h"
#include "script/script_loader.h"
#include "world/game_context.h"
#include "world/scripts/interpreter.h"

namespace {


constexpr uint64_t kStepBudget = 20000;

std::filesystem::path g_data;
vantor::bench::QuietIO g_io;  // the benchmarks' I/O that shows nothing
vantor::CGameContext* g_game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    namespace fs = std::filesystem;
    const fs::path root = fuzz::StartFuzzRoot({});
    fs::copy(fs::path(VANTOR_TEST_DATA_DIR) / "gfx_scenario" / "DATA1", root / "DATA1", fs::copy_options::recursive);
    g_data = root / "DATA1";
    fuzz::WriteFuzzFile(g_data / "objdefs.dat",
                        "KORVELSTANDARD DATA V1\nCLIST: 4\nC: 1 \"wolf\" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0\nEND\n"
                        "ILIST: 4\nI: 1 \"bread\" 1 FOOD 1\nI: 2 \"gold coin\" 1 CURRENCY 0\nEND\n");
    fuzz::WriteFuzzFile(g_data / "pc.dat",
                        "KORVELSTANDARD DATA V1\n!GENERAL\nBDEF: 4 LAND\nDEF: 4 LAND\nPOS: 1 1 1 255\n"
                        "!CHARACTER\nNAME: Tamsin\nATTRIB: 5 6 7 8 9 10\nBCSTATS: 1 2 1 4 0\nHP: 30 50\n"
                        "FLAGS: 32\n!INVENTORY\nINV: 4; 1 1 2; 2 2 120\n");
    fuzz::WriteFuzzFile(g_data / "map1.dat", "KORVELSTANDARD DATA V1\nCLIST: 4\nC: 1 1 3 3; 10 0 0\nEND\n");
    g_game = new vantor::CGameContext();  // lives for the whole run
    if (!vantor::bench::StartBenchGame(*g_game, g_io)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "script1.dat", "SCRIPT: " + std::string(reinterpret_cast<const char*>(data), size));
    vantor::Scanner in(std::string_view(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<vantor::ScriptList> list = vantor::LoadScriptList(in, 1);
    if (!list) return 0;
    vantor::GameState& s = g_game->State();
    s.scripts.stepBudget = kStepBudget;
    s.scripts.stepsTaken = 0;
    vantor::scripts::RunScript(s, g_io, list.get());
    if (s.scripts.depth != 0 || s.scripts.stepsTaken > kStepBudget) abort();
    // Play may have ended (a script can win or kill); start afresh for the next input.
    if (!g_game->Running() && (!g_game->NewGameDChar() || !g_game->StartGame())) abort();
    return 0;
}
