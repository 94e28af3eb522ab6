// Named saves of a large working save: 100 maps, each a 64 x 64 tile map
// and a map file with 200 objects. Stores the working save as a combined
// file and as a directory, and loads each back (unpack or copy into a fresh
// directory, check it, swap it in), against tar cf / tar xf and cp -r of the
// same tree in the same run. Best of several runs; prints times and ratios.
//
//   bench_save [runs]      (default 10 runs per measurement)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "bench/bench_support.h"
#include "persist/save_slots.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

constexpr int kMaps = 100;
constexpr int kMapSide = 64;
// Half of each map's objects are creatures and half are items.
constexpr int kObjectsPerMap = 200;

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, before the next file
    // is written.
    std::ofstream(path, std::ios::binary) << bytes;
}

void GenerateWorkingSave(const fs::path& dir) {
    fs::create_directories(dir);
    WriteFile(dir / "save.dat", "KORVELSTANDARD DATA V1\n\nDATAID: 1\nBORDERDIR: 0\n");
    WriteFile(dir / "pc.dat", "KORVELSTANDARD DATA V1\n\n!CHARACTER\nNAME: Bench\nHP: 30 30\n");
    // There are 64 * 64 * 2 + 32 = 8,224 bytes, the same for every map.
    std::string tiles(static_cast<size_t>(kMapSide * kMapSide * 2 + 32), '\0');
    for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = static_cast<char>((i * 7) & 0xFF);
    for (int m = 1; m <= kMaps; ++m) {
        // The literal 100 in both list headers matches kObjectsPerMap / 2 only while that constant
        // is 200.
        std::string text = "KORVELSTANDARD DATA V1\nSAVE: 1\nGROUP: 1\n\nCLIST: 100\n";
        for (int i = 1; i <= kObjectsPerMap / 2; ++i)
            text += "C: " + std::to_string(i) + " 1 " + std::to_string(i % kMapSide) + " " +
                    std::to_string(i / kMapSide) + "\n";
        text += "END\nILIST: 100\n";
        for (int i = 1; i <= kObjectsPerMap / 2; ++i)
            text += "I: " + std::to_string(i) + " 2 " + std::to_string(i % kMapSide) + " " +
                    std::to_string(10 + i / kMapSide) + "; 1 0\n";
        text += "END\n";
        WriteFile(dir / ("map" + std::to_string(m) + ".dat"), text);
        WriteFile(dir / (std::to_string(m) + ".map"), tiles);
    }
}

// prepare runs outside the timed span; any failed operation ends the process with status 1; the
// result is the smallest run in milliseconds.
double Best(int runs, const std::function<void()>& prepare, const std::function<bool()>& work) {
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        if (!work()) {
            std::fprintf(stderr, "a measured operation failed\n");
            std::exit(1);
        }
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count());
    }
    return best;
}

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

void Report(const char* what, double ours, const char* otherName, double other) {
    // A ratio below 1 means the engine's operation was faster than the tool it is compared with.
    std::printf("%-34s %8.2f ms   %-10s %8.2f ms   ratio %.2f\n", what, ours, otherName, other, ours / other);
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // mkdtemp replaces the XXXXXX in place, and a failure to create the directory ends the run.
    std::string pattern = (fs::temp_directory_path() / "vantor_save_bench_XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root = pattern;
    plat::Options options;
    options.headless = true;
    options.root = root.string();
    std::string error;
    if (!plat::Init(options, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const fs::path save = root / "save";
    GenerateWorkingSave(save / "Default1");
    // The single quotes keep the path as one shell word.
    const std::string q = "'" + save.string() + "'";
    const auto nothing = [] {};
    // clear(name) returns a prepare step that deletes save/name, so every timed store writes to a
    // missing target.
    const auto clear = [&](const char* name) { return [&save, name] { fs::remove_all(save / name); }; };

    const double cfStore = Best(runs, clear("bench.cf"), [] { return StoreNamedSave(1, "save\\bench.cf"); });
    const double tarCreate = Best(runs, clear("bench.tar"), [&] {
        return Shell("tar cf " + q + "/bench.tar -C " + q + " Default1");
    });
    const double dirStore = Best(runs, clear("bench"), [] { return StoreNamedSave(1, "save\\bench"); });
    // Because benchcp is removed first, cp -r creates it as the copy rather than nesting Default1
    // inside an existing directory.
    const double cpStore = Best(runs, clear("benchcp"), [&] { return Shell("cp -r " + q + "/Default1 " + q + "/benchcp"); });

    // Each step must succeed in order (find, prepare, swap) before the previous working save is
    // dropped; a failure returns false, and Best then exits.
    const auto load = [](const char* name) {
        return [name] {
            const auto source = FindNamedSave(name);
            std::string dir;
            if (!source || !PrepareLoadDir(1, *source, 0, dir) || !SwapInLoadDir(1)) return false;
            DropPreviousWorkingSave(1);
            return true;
        };
    };
    const double cfLoad = Best(runs, nothing, load("bench.cf"));
    const double tarExtract = Best(runs, clear("untar"), [&] {
        // The target directory for tar -C has to exist, so it is recreated inside the timing after
        // clear removes it.
        fs::create_directories(save / "untar");
        return Shell("tar xf " + q + "/bench.tar -C " + q + "/untar");
    });
    const double dirLoad = Best(runs, nothing, load("bench"));
    const double cpLoad = Best(runs, clear("cpback"), [&] { return Shell("cp -r " + q + "/bench " + q + "/cpback"); });

    std::printf("working save: %d maps of %d x %d with %d objects, best of %d runs\n", kMaps, kMapSide, kMapSide,
                kObjectsPerMap, runs);
    Report("named save, combined file", cfStore, "tar cf", tarCreate);
    Report("named save, directory", dirStore, "cp -r", cpStore);
    Report("load, combined file", cfLoad, "tar xf", tarExtract);
    Report("load, directory", dirLoad, "cp -r", cpLoad);

    // The row of the summary table: loading the combined save against tar xf
    // of the same tree started without a shell (so tar pays only its own
    // process start), medians of paired runs, wall time.
    {
        std::vector<double> engine, tar;
        // At least 10 pairs are timed, even when fewer runs were asked for.
        for (int i = 0; i < std::max(runs, 10); ++i) {
            const auto start = std::chrono::steady_clock::now();
            if (!load("bench.cf")()) return 1;
            engine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // Resetting the untar directory happens outside both timings; RunProcess reports tar's
            // own wall time.
            fs::remove_all(save / "untar");
            fs::create_directories(save / "untar");
            const bench::ProcessCost t =
                bench::RunProcess({"tar", "xf", (save / "bench.tar").string(), "-C", (save / "untar").string()});
            if (!t.ok) return 1;
            tar.push_back(t.wallMs);
        }
        const double e = bench::Summarise(engine).median, r = bench::Summarise(tar).median;
        bench::TableRow("loading a named save, " + std::to_string(kMaps) + " maps (unpack, check, swap; wall)",
                        bench::Format("%.1f ms", e), bench::Format("tar xf process %.1f ms", r), e / r, "<= 1x");
    }
    plat::Shutdown();
    // The whole temporary tree, including the generated save and the tool outputs, is removed
    // after shutdown.
    fs::remove_all(root);
    return 0;
}
