// What the benchmark programs share: a headless session, a temporary root,
// paired timings, whole-process runs (CPU time and peak memory from the
// kernel, no shell in between) and the rows of the summary table that
// bench/table.sh collects.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"

extern char** environ;

namespace vantor::bench {

// A headless platform with a window of the given size; shut down on scope exit.
class HeadlessSession {
public:
    explicit HeadlessSession(int width = 1024, int height = 768, const std::string& root = "") {
        plat::Options options;
        options.headless = true;
        options.root = root;
        std::string error;
        ok_ = plat::Init(options, error) && plat::CreateMainWindow(false, width, height, "bench");
        if (!ok_) std::fprintf(stderr, "platform: %s\n", error.c_str());
    }
    ~HeadlessSession() { plat::Shutdown(); }
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_ = false;
};

// A fresh directory under the system's temporary directory, removed on scope exit.
class TempRoot {
public:
    explicit TempRoot(const char* name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (std::string(name) + "_XXXXXX")).string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~TempRoot() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Timing {
    double best = 0, median = 0;  // in the unit the measurement used
};

inline Timing Summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return {samples.front(), samples[samples.size() / 2]};
}

// Wall time of one call in microseconds.
template <class F>
double MicrosecondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Runs a and b alternately, so both see the same machine load; microseconds.
template <class A, class B>
std::pair<Timing, Timing> MeasurePair(int runs, A&& a, B&& b) {
    std::vector<double> ta, tb;
    for (int i = 0; i < runs; ++i) {
        ta.push_back(MicrosecondsOf(a));
        tb.push_back(MicrosecondsOf(b));
    }
    return {Summarise(ta), Summarise(tb)};
}

struct ProcessCost {
    double wallMs = 0;  // from the spawn to the end of the wait
    double cpuMs = 0;   // user + system
    double peakMiB = 0; // peak resident set
    bool ok = false;
};

// Runs a program (found on PATH) without a shell, output discarded, and
// returns what the kernel accounted to it.
inline ProcessCost RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ProcessCost cost;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid) {
            cost.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
            cost.peakMiB = usage.ru_maxrss / 1024.0;
            cost.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            cost.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return cost;
}

// Two programs run alternately; the medians of their CPU times (and the
// largest peak memory each reached).
inline std::pair<ProcessCost, ProcessCost> RunPair(int runs, const std::vector<std::string>& a,
                                                   const std::vector<std::string>& b) {
    std::vector<double> ta, tb;
    ProcessCost ca, cb;
    ca.ok = cb.ok = true;
    for (int i = 0; i < runs; ++i) {
        const ProcessCost x = RunProcess(a), y = RunProcess(b);
        ca.ok = ca.ok && x.ok;
        cb.ok = cb.ok && y.ok;
        ta.push_back(x.cpuMs);
        tb.push_back(y.cpuMs);
        ca.peakMiB = std::max(ca.peakMiB, x.peakMiB);
        cb.peakMiB = std::max(cb.peakMiB, y.peakMiB);
    }
    ca.cpuMs = Summarise(ta).median;
    cb.cpuMs = Summarise(tb).median;
    return {ca, cb};
}

// One row of the summary table: bench/table.sh collects the lines that start
// with "TABLE" from every benchmark program and script.
inline void TableRow(const std::string& what, const std::string& engine, const std::string& reference, double ratio,
                     const std::string& goal) {
    std::printf("TABLE\t%s\t%s\t%s\t%.2fx\t%s\n", what.c_str(), engine.c_str(), reference.c_str(), ratio, goal.c_str());
    std::fflush(stdout);
}

inline std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace vantor::bench
