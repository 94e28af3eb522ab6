// Feeds arbitrary bytes to the display configuration reader as DATA1/main.cfg
// (with an included file beside it), then checks that every size and
// position that was applied lies within what a screen can hold.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/display_config.h"
#include "fuzz/fuzz_root.h"

namespace {

// Set once at start-up; each input overwrites this same file.
std::filesystem::path g_file;

// Both ends are inclusive, so a size of 0 fails a lower bound of 1.
bool Within(int v, int low, int high) { return v >= low && v <= high; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const auto& root = fuzz::StartFuzzRoot({"DATA1"});
    g_file = root / "DATA1" / "main.cfg";
    // Written once, before any input, so a main.cfg that includes it finds it.
    fuzz::WriteFuzzFile(root / "DATA1" / "common.cfg", std::string("SCALE: 2\nTDSIZE: 70 20\n"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_file, data, size);
    vantor::DisplayConfig cfg;
    std::vector<std::string> errors;
    // Problems are gathered into the vector rather than stopping the read, and are printed only
    // after the bounds check.
    vantor::ReadDisplayConfig(cfg, nullptr, &errors);
    // Sizes are resolved against a 1920 x 1080 screen, so the check covers values after this step.
    vantor::ApplyRelativeWindowSize(cfg, 1920, 1080);
    using Limits = vantor::DisplayLimits;
    // Positions may be negative, down to minus the limit; sizes, text cells, scales and tile
    // counts must be at least 1.
    const bool ok = Within(cfg.windowWidth, 1, Limits::kWindowSide) && Within(cfg.windowHeight, 1, Limits::kWindowSide) &&
                    Within(cfg.tdX, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.tdY, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.sbX, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.sbY, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.mapX, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.mapY, -Limits::kPosition, Limits::kPosition) &&
                    Within(cfg.tdColumns, 1, Limits::kTextCells) && Within(cfg.tdRows, 1, Limits::kTextCells) &&
                    Within(cfg.sbColumns, 1, Limits::kTextCells) && Within(cfg.sbRows, 1, Limits::kTextCells) &&
                    Within(cfg.tdFontScale, 1, Limits::kFontScale) && Within(cfg.fsbFontScale, 1, Limits::kFontScale) &&
                    Within(cfg.sbFontScale, 1, Limits::kFontScale) && Within(cfg.scale, 1, Limits::kScale) &&
                    Within(cfg.mapTilesWide, 1, Limits::kMapTiles) && Within(cfg.mapTilesHigh, 1, Limits::kMapTiles);
    if (!ok) abort();
    // The "%s" format prints each message as plain text, so bytes taken from the input are never
    // read as format codes.
    for (const std::string& error : errors) vantor::ConsolePrintf("%s", error.c_str());
    return 0;
}
