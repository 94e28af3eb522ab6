// Data-file reading throughput on a generated 50 MB file of key lines and
// entry lists: loading the text alone, walking the keys, and a loader that
// reads every value with the field and list readers.
//
//   bench_datafile                      the Google Benchmark runs
//   bench_datafile --generate FILE      writes the test file (for datafile_vs_wc.sh)
//   bench_datafile --read FILE          reads it like the loader benchmark once,
//                                       prints the seconds taken
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

// 50 << 20 is 52,428,800 bytes. GenerateText stops at the first record that takes the text to this
// size or past it, so the file ends a little over it.
constexpr size_t kFileBytes = size_t{50} << 20;

// Creature-definition-like records until the text reaches the wanted size.
std::string GenerateText(size_t bytes) {
    std::string text = "KORVELSTANDARD DATA V1\n\nLIST: 1000000\n";
    char line[256];
    // The size is checked before each record, so the last record can overshoot the limit by at
    // most one record.
    for (int id = 1; text.size() < bytes; ++id) {
        // For id 60 the record holds "HP: 10 60", "SPELLS: 5 4 5 3 4 8" and "FLAGS: 8; 1 60; 3 7;
        // 8 1". snprintf cuts a record at 255 characters.
        std::snprintf(line, sizeof line,
                      "# creature %d\n"
                      "C: %d\n"
                      "NAME: \"Creature number %d\"\n"
                      "HP: %d %d\n"
                      "SPELLS: 5 %d %d 3 4 %d\n"
                      "FLAGS: 8; 1 %d; 3 7; 8 1\n"
                      "DESC: A long description line with words, numbers %d and punctuation.\n"
                      "FEARLESS\n",
                      id, id, id, id % 50, id % 90, id % 7, id % 11, id % 13, id % 250, id);
        text += line;
    }
    return text;
}

// The loader of the benchmark: what a definitions loader does per key.
struct Totals {
    long long records = 0, sum = 0;
};

Totals LoadAll(CTextDataFile& file) {
    Totals t;
    // The loop runs until NextKey yields an empty result. FEARLESS and any other unlisted key fall
    // through here, and the next NextKey call moves past them.
    while (const auto key = file.NextKey()) {
        if (key == "C:") {
            t.records++;
            // value_or(0) lets a missing or bad value add nothing instead of ending the load.
            t.sum += file.ReadInt().value_or(0);
        } else if (key == "NAME:") {
            t.sum += static_cast<long long>(ReadQuotedString(*file.File()).value_or("").size());
        } else if (key == "HP:") {
            // int16_t matches %hd. For id 60 this adds 10 + 60 = 70.
            int16_t hp = 0, maxHp = 0;
            Scan(file.ReadLine().value_or(""), "%hd %hd", &hp, &maxHp);
            t.sum += hp + maxHp;
        } else if (key == "SPELLS:") {
            // The array is read with a limit of 100, and only its first element goes into the sum.
            if (const auto spells = ReadSizedWordArray(file.File(), 100)) t.sum += (*spells)[0];
        } else if (key == "FLAGS:") {
            if (const auto flags = LoadCreateBListOpenFile(file.File())) t.sum += flags->Count();
        } else if (key == "DESC:") {
            t.sum += static_cast<long long>(file.ReadLine().value_or("").size());
        }
    }
    return t;
}

// A scenario root holding the generated file, shared by the benchmarks.
class BenchRoot {
public:
    // The root is built on the first Get, before any timing loop starts, so the 50 MB generation
    // and the platform start happen once per process. It is destroyed at exit, which shuts the
    // platform down and removes the directory.
    static BenchRoot& Get() {
        static BenchRoot root;
        return root;
    }
    const std::string& Text() const { return text_; }

private:
    BenchRoot() {
        // mkdtemp fills in the XXXXXX, and any failure aborts because no benchmark can run without
        // the file.
        std::string pattern = (fs::temp_directory_path() / "vantor_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dir_ = pattern;
        fs::create_directories(dir_ / "DATA1");
        text_ = GenerateText(kFileBytes);
        // The file is written in binary, so its bytes are exactly text_, and the byte counts
        // reported below match the file.
        std::ofstream(dir_ / "DATA1" / "objdefs.dat", std::ios::binary) << text_;
        plat::Options options;
        options.headless = true;
        // The benchmarks open "DATA1\\objdefs.dat" by that name, and it is found under this root.
        options.root = dir_.string();
        std::string error;
        if (!plat::Init(options, error)) std::abort();
    }
    ~BenchRoot() {
        plat::Shutdown();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    std::string text_;
};

void BM_OpenOnly(benchmark::State& state) {
    BenchRoot& root = BenchRoot::Get();
    for (auto _ : state) {
        CTextDataFile file;
        if (!file.Open("DATA1\\objdefs.dat")) state.SkipWithError("open failed");
        // DoNotOptimize keeps the compiler from dropping the open.
        benchmark::DoNotOptimize(file.File());
    }
    // Throughput is counted over the whole file for every iteration, even though this benchmark
    // only opens it.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * root.Text().size()));
}
BENCHMARK(BM_OpenOnly)->Unit(benchmark::kMillisecond);

void BM_NextKeyOnly(benchmark::State& state) {
    BenchRoot& root = BenchRoot::Get();
    for (auto _ : state) {
        CTextDataFile file;
        file.Open("DATA1\\objdefs.dat");
        long long keys = 0;
        while (file.NextKey()) keys++;
        benchmark::DoNotOptimize(keys);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * root.Text().size()));
}
BENCHMARK(BM_NextKeyOnly)->Unit(benchmark::kMillisecond);

void BM_KeysAndFieldReaders(benchmark::State& state) {
    BenchRoot& root = BenchRoot::Get();
    for (auto _ : state) {
        CTextDataFile file;
        file.Open("DATA1\\objdefs.dat");
        const Totals t = LoadAll(file);
        benchmark::DoNotOptimize(t.sum);
        // The counter is set again on each iteration, always to the same record count.
        state.counters["records"] = static_cast<double>(t.records);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * root.Text().size()));
}
BENCHMARK(BM_KeysAndFieldReaders)->Unit(benchmark::kMillisecond);

// --read: one full load of a file given by host path, timed.
int ReadOnce(const char* path) {
    plat::Options options;
    options.headless = true;
    std::string error;
    if (!plat::Init(options, error)) return 1;
    // No root is set here, so the host path is made absolute before the clock starts.
    const std::string absolute = fs::absolute(path).string();
    // The timing covers the open, the full load and the close, but not the platform start.
    const auto start = std::chrono::steady_clock::now();
    CTextDataFile file;
    if (!file.Open(absolute)) return 1;
    const Totals t = LoadAll(file);
    file.Close();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    // The output is the seconds taken and then the record count.
    std::printf("%.6f %lld\n", seconds.count(), t.records);
    plat::Shutdown();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --generate writes the file without starting the platform.
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0) {
        std::ofstream(argv[2], std::ios::binary) << GenerateText(kFileBytes);
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--read") == 0) return ReadOnce(argv[2]);
    // Initialize takes its own command-line flags before the registered benchmarks run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
