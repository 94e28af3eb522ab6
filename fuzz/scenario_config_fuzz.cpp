// Feeds arbitrary bytes to the rules configuration reader as
// DATA1/scenario1.dat in a temporary scenario root, with a console display
// attached so that every message is formatted and wrapped.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/text_display.h"
#include "fuzz/fuzz_root.h"
#include "platform/platform.h"
#include "scenario/scenario_config.h"

namespace {

std::filesystem::path g_root;
std::string g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzz::StartFuzzRoot({"DATA1"});
    g_file = (g_root / "DATA1" / "scenario1.dat").string();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(g_file.c_str(), "wb");
    if (!f) abort();
    if (size && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);

    vantor::ScenarioConfig cfg;
    if (!vantor::ReadConfigFile(cfg, 1)) abort();  // the file exists: reading must succeed
    // What was read is bounded by the line limits.
    if (cfg.strReady.size() > 2047 || cfg.strWear.size() > 2047) abort();
    if (cfg.lightRate == 0 && cfg.lightPointRate != 1) abort();
    if (cfg.lightPointRate == 0 || cfg.poisonDamageRate == 0) abort();
    if (cfg.retreatCheckBaseXp < 0) abort();
    for (const vantor::PluginLine& p : cfg.plugins)
        if (p.text.empty() || p.text.size() > 2047) abort();
    return 0;
}
