// A scratch root for the benchmarks that run the engine on files of their
// own: made under the temporary directory, and removed, with the platform
// shut down, when the program ends.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/message_loop.h"
#include "platform/platform.h"

namespace vantor::bench {

inline std::filesystem::path& ScratchRoot() {
    static std::filesystem::path root;
    return root;
}

// The new root (absolute), empty when it could not be made.
inline std::filesystem::path MakeScratchRoot(const char* name) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / (std::string("vantor_bench_") + name + "_XXXXXX")).string();
    if (!mkdtemp(pattern.data())) return {};
    ScratchRoot() = fs::absolute(pattern);
    std::atexit([] {
        plat::Shutdown();
        std::error_code ec;
        fs::remove_all(ScratchRoot(), ec);
    });
    return ScratchRoot();
}

#ifdef VANTOR_TEST_DATA_DIR
// A scratch root holding the graphics test scenario (tiles and maps) for
// benchmarks that add definitions of their own; its DATA1, empty on failure.
inline std::filesystem::path MakeScratchScenario(const char* name) {
    namespace fs = std::filesystem;
    const fs::path root = MakeScratchRoot(name);
    if (root.empty()) return {};
    fs::copy(fs::path(VANTOR_TEST_DATA_DIR) / "gfx_scenario" / "DATA1", root / "DATA1", fs::copy_options::recursive);
    return root / "DATA1";
}
#endif

// The platform started headless on the scratch root, the frame state fresh.
inline bool StartHeadless() {
    plat::Options options;
    options.headless = true;
    options.root = ScratchRoot().string();
    std::string error;
    if (!plat::Init(options, error)) {
        std::fprintf(stderr, "platform: %s\n", error.c_str());
        return false;
    }
    ResetFrameState();
    return true;
}

}  // namespace vantor::bench
