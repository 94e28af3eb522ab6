// Definition loaders against the bare reader: a generated 5,000-line script
// file loaded by the script loader, and a generated objdefs.dat of 20,000
// definitions (4,000 of each kind) loaded by LoadCreateDefs, each timed
// against walking the same file with the data-file reader's NextKey loop (and
// skipping each line's rest), which is the least any loader of the file must
// do. Best of several runs of each, in the same process; prints both times
// and their ratio.
//
//   bench_defs [runs]      (default 30 runs per measurement)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "datafile/text_data_file.h"
#include "platform/platform.h"
#include "scenario/object_defs.h"
#include "script/script_loader.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kScriptLines = 5000;
constexpr int kDefsPerKind = 4000;

// A script of the usual mix: messages and conversation, flag checks and
// jumps, items and money, map and tile changes, with a comment now and then.
std::string GenerateScript(int lines, int* commands) {
    static const char* const kTemplates[] = {
        "Message \"The old keeper looks up from the fire and nods slowly (%d).\"",
        "CheckFlag %d 1 %d",
        "SetFlag %d 1",
        "GOTO %d",
        "Def %d \"Lantern of the north tower\"",
        "CMessage 2 \"A cold wind blows through the hall %d.\"",
        "CheckItem %d 1 %d",
        "GiveItem %d 1",
        "TakeItem %d 1",
        "Pay %d",
        "Random 1 %d",
        "Teleport 3 %d 12 1",
        "AlterTiles %d 12 3 0",
        "PlaceMapObj 1 %d 5 5",
        "CheckPos %d 12 %d",
        "Sound %d",
        "WaitTurns %d",
        "AddKeyWords \"NAME\" %d \"JOB\" %d \"BYE\" 900",
        "Damage 2 6 %d",
        "Heal %d",
        "DoKeyWord",
        "NOOP",
        "BREAK",
    };
    constexpr int kTemplateCount = static_cast<int>(sizeof kTemplates / sizeof kTemplates[0]);

    std::vector<std::string> body;
    char line[256];
    int n = 0;
    for (int i = 0; i < lines - 2; ++i) {
        if (i % 25 == 24) {
            std::snprintf(line, sizeof line, "# part %d of the conversation", i / 25);
        } else {
            const int a = 10 + i % 490, b = 100 + (i * 7) % 4900;
            char command[192];
            std::snprintf(command, sizeof command, kTemplates[(i * 5 + i / 7) % kTemplateCount], a, b);
            std::snprintf(line, sizeof line, "%d %s", 10 * (n + 1), command);
            ++n;
        }
        body.emplace_back(line);
    }
    std::string text = "SCRIPT: " + std::to_string(n) + "\n";
    for (const std::string& l : body) text += l + "\n";
    text += "END\n";
    *commands = n;
    return text;
}

// Five sections of kDefsPerKind definitions each, with the keys a scenario
// typically gives every kind.
std::string GenerateObjDefs(int perKind) {
    std::string text = "KORVELSTANDARD\n";
    char line[512];
    auto add = [&](const char* format, auto... args) {
        std::snprintf(line, sizeof line, format, args...);
        text += line;
    };
    add("CLIST: %d\n", perKind);
    for (int id = 1; id <= perKind; ++id) {
        add("C: %d \"Cave rat %d\" %d 1 LAND HOSTILE %d 11 2 1 4 1 %d %d\n", id, id, 3 + id % 200, 4 + id % 40,
            15 + id % 90, id % 30);
        add("LOOK: \"A rat the size of a dog, with yellow teeth.\"\nSAVES: 1 2 3\nTYPE: %d 2\nPLEVEL: %d\n", id % 7,
            1 + id % 9);
        if (id % 3 == 0) add("RANGE: 4\nRANGEFX: RED\nATTACKDELAY: 300\nFEARLESS\n");
        if (id % 10 == 0) add("POWER: \"Bite\" POISON 50 1 10 33 2 70\nPOWER-DAMAGE: 1 6 2\nPOWER-SAVE: 12\n");
    }
    add("END\nNLIST: %d\n", perKind);
    for (int id = 1; id <= perKind; ++id) {
        add("N: %d \"Trader %d\" MERCHANT %d \"Good day to you, traveller.\"\n", id, id, id % 20);
        add("LOOK: \"A stout trader in a green coat.\"\nCCONV: %d\n", 100 + id % 500);
        if (id % 4 == 0) add("OFFER: ITEM %d 2 100 40 9 \"Thanks!\" \"<NULL>\"\nOFFERONCE: 12\n", 1 + id % 900);
        if (id % 5 == 0) add("NOCHECKREP\nHIDENAME\n");
    }
    add("END\nLLIST: %d\n", perKind);
    for (int id = 1; id <= perKind; ++id) {
        add("L: %d \"Trap door %d\" %d DOWN ENTERBORDER %d\n", id, id, 12 + id % 100, id % 300);
        add("LOOK: \"A heavy door in the floor.\"\nLSOUND: 1 2\nBMESSAGE: \"Going down\"\nWAIT: 6\n");
        if (id % 2 == 0) add("ENTER\nNOBASETILE\n");
    }
    add("END\nVLIST: %d\n", perKind);
    for (int id = 1; id <= perKind; ++id) {
        add("V: %d \"Ship %d\" %d 3 WATER 0.5 7\n", id, id, 20 + id % 50);
        add("CARGOCAP: 40\nVSOUND: 4 5\nITEMS: 6 7 8\nHP: %d\nAC: 3\nWIND: 1\n", 30 + id % 70);
    }
    add("END\nILIST: %d\n", perKind);
    for (int id = 1; id <= perKind; ++id) {
        add("I: %d \"Short sword %d\" %d WEAPON %d\n", id, id, 5 + id % 300, 1 + id % 20);
        add("LOOK: \"A plain blade.\"\nWEAPON: 1 1 6 %d 1 2\nIMESSAGE: \"You swing the blade.\"\nISCRIPT: 40\n", id % 3);
        if (id % 6 == 0) add("USECHARGES: 2\nCHARGES: 9\nCORE\n");
    }
    add("END\n");
    return text;
}

// Best and median wall time of `runs` calls, in milliseconds.
using bench::Timing;

// Milliseconds of each run: best and median.
Timing Measure(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) ms.push_back(bench::MicrosecondsOf(work) / 1000.0);
    return bench::Summarise(ms);
}

// The floor for any loader of the file: every key line found, its rest skipped.
long long WalkKeys(const char* path) {
    CTextDataFile file;
    if (!file.Open(path)) std::abort();
    long long keys = 0;
    while (file.NextKey()) {
        file.SkipLine();
        ++keys;
    }
    return keys;
}

void Report(const char* what, size_t bytes, const Timing& loader, const Timing& walk) {
    std::printf("%s (%zu bytes)\n", what, bytes);
    std::printf("  loader:        best %8.3f ms  median %8.3f ms  (%.0f MB/s)\n", loader.best, loader.median,
                static_cast<double>(bytes) / (loader.best / 1000.0) / 1048576.0);
    std::printf("  NextKey walk:  best %8.3f ms  median %8.3f ms  (%.0f MB/s)\n", walk.best, walk.median,
                static_cast<double>(bytes) / (walk.best / 1000.0) / 1048576.0);
    std::printf("  ratio:         %.2f x the walk (best), %.2f x (median)\n", loader.best / walk.best,
                loader.median / walk.median);
}

}  // namespace

// The child of the whole-process comparison: the definitions of DATA1 under root.
int LoadDefsProcess(const char* root) {
    plat::Options options;
    options.headless = true;
    options.root = root;
    std::string error;
    if (!plat::Init(options, error)) return 1;
    const ObjectDefs defs = LoadCreateDefs(1);
    const bool ok = defs.creatures && defs.items;
    plat::Shutdown();
    return ok ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--load-defs") return LoadDefsProcess(argv[2]);
    // For profiling the loader on its own: the large file the whole-process
    // comparison uses, written to ROOT/DATA1/objdefs.dat.
    if (argc == 3 && std::string(argv[1]) == "--write-objdefs") {
        fs::create_directories(fs::path(argv[2]) / "DATA1");
        std::ofstream(fs::path(argv[2]) / "DATA1" / "objdefs.dat", std::ios::binary) << GenerateObjDefs(60000);
        return 0;
    }
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;
    bench::TempRoot temp("vantor_bench_defs");
    const fs::path& root = temp.Path();
    fs::create_directories(root / "DATA1");

    int commands = 0;
    const std::string script = GenerateScript(kScriptLines, &commands);
    std::ofstream(root / "DATA1" / "script1.dat", std::ios::binary) << script;

    bench::HeadlessSession session(640, 480, root.string());
    if (!session.Ok()) return 1;
    // Both read the file once first, so neither pays for a cold cache, and the
    // loader must take every command.
    if (WalkKeys("DATA1\\script1.dat") != commands + 2) return 1;
    const auto first = LoadScriptByID(1, 1);
    if (!first || first->GetCount() != commands) {
        std::fprintf(stderr, "the generated script did not load\n");
        return 1;
    }

    const Timing loader = Measure(runs, [] {
        if (!LoadScriptByID(1, 1)) std::abort();
    });
    const Timing walk = Measure(runs, [] { WalkKeys("DATA1\\script1.dat"); });
    std::printf("script file: %d lines, %d commands\n", kScriptLines, commands);
    Report("LoadScriptByID", script.size(), loader, walk);

    const std::string objdefs = GenerateObjDefs(kDefsPerKind);
    std::ofstream(root / "DATA1" / "objdefs.dat", std::ios::binary) << objdefs;
    WalkKeys("DATA1\\objdefs.dat");
    {
        const ObjectDefs defs = LoadCreateDefs(1);
        const size_t want = kDefsPerKind;
        if (!defs.creatures || !defs.npcs || !defs.locations || !defs.vehicles || !defs.items ||
            !defs.Creature(want) || !defs.NPC(want) || !defs.Location(want) || !defs.Vehicle(want) ||
            !defs.Item(want)) {
            std::fprintf(stderr, "the generated objdefs.dat did not load\n");
            return 1;
        }
    }
    const int defRuns = std::max(1, runs / 3);
    const Timing defsLoader = Measure(defRuns, [] { LoadCreateDefs(1); });
    const Timing defsWalk = Measure(defRuns, [] { WalkKeys("DATA1\\objdefs.dat"); });
    std::printf("\nobjdefs.dat: %d definitions, 5 kinds\n", 5 * kDefsPerKind);
    Report("LoadCreateDefs", objdefs.size(), defsLoader, defsWalk);

    // Whole processes side by side: the loader on a large objdefs.dat against
    // wc -l on the same file, CPU time and peak memory from the kernel.
    {
        // Identifiers stop at 65535, so at most 60,000 definitions per kind (about 40 MB).
        const int perKind = int(std::min<int64_t>(60000, int64_t{kDefsPerKind} * (50 << 20) / int64_t(objdefs.size())));
        const std::string big = GenerateObjDefs(perKind);
        const fs::path file = root / "DATA1" / "objdefs.dat";
        std::ofstream(file, std::ios::binary) << big;
        const std::string self = fs::canonical("/proc/self/exe").string();
        const auto [engine, wc] = bench::RunPair(std::max(3, runs / 6), {self, "--load-defs", root.string()},
                                                 {"wc", "-l", file.string()});
        if (!engine.ok || !wc.ok) {
            std::fprintf(stderr, "the whole-process loader or wc failed\n");
            return 1;
        }
        std::printf("\nobjdefs.dat of %.1f MB: LoadCreateDefs process %.1f ms CPU, peak %.1f MiB; wc -l %.1f ms CPU\n",
                    big.size() / 1048576.0, engine.cpuMs, engine.peakMiB, wc.cpuMs);
        bench::TableRow(bench::Format("LoadCreateDefs, %.0f MB objdefs.dat (whole process, CPU)", big.size() / 1e6),
                        bench::Format("%.0f ms", engine.cpuMs) + bench::Format(", peak %.0f MiB", engine.peakMiB),
                        bench::Format("wc -l %.0f ms", wc.cpuMs), engine.cpuMs / wc.cpuMs,
                        bench::Format("<= 6x, peak <= file %.0f MiB + records", big.size() / 1048576.0));
    }
    return 0;
}
