/*
 * Computes the automatic layout from the scenario's display settings and the tile size of the
 * frame set. Results go into DisplayPlacement, and some are written back into the DisplayConfig
 * positions. Later steps read what earlier ones left. The map pixel size comes from SetPosition.
 * The text display's y from TextAutoPosition feeds the status bar y, and the status bar x feeds
 * the text width limit. Every product and sum is done in 64 bits and then saturated, so no setting
 * can overflow an int.
 */
#include "frame/display_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "console/console.h"
#include "console/text_display.h"
#include "core/message_loop.h"
#include "graphics/frame_set.h"

namespace vantor {

namespace {

constexpr int64_t kIntMin = std::numeric_limits<int>::min();
constexpr int64_t kIntMax = std::numeric_limits<int>::max();

// Cuts a 64-bit value to the int range, so 3000000000 gives INT_MAX.
int Saturate(int64_t v) { return int(std::clamp(v, kIntMin, kIntMax)); }

// a * b cut to the int range.
int MulSat(int64_t a, int64_t b) {
    int64_t r = 0;
    // On overflow, factors of opposite sign give a negative true product, so the result saturates
    // to INT_MIN; otherwise it saturates to INT_MAX.
    if (__builtin_mul_overflow(a, b, &r)) return (a < 0) != (b < 0) ? int(kIntMin) : int(kIntMax);
    return Saturate(r);
}

// floor(v) cut to the int range; a value that is not a number gives 0.
int FloorToInt(double v) {
    if (std::isnan(v)) return 0;
    // Infinities clamp to the int ends, like any other value outside the range.
    return int(std::clamp(std::floor(v), double(kIntMin), double(kIntMax)));
}

// False without a frame set or when either tile side is not positive; the depth is read and
// discarded.
bool TileSize(const CBArraySet* frames, int& width, int& height) {
    if (!frames) return false;
    int depth = 0;
    frames->GetFrameSize(width, height, depth);
    return width > 0 && height > 0;
}

}  // namespace

bool TileRationScale(DisplayConfig& cfg, const CBArraySet* frames) {
    int tileW = 0, tileH = 0;
    if (!TileSize(frames, tileW, tileH)) {
        ConsolePrintf("ERROR (TileRationScale): Frameset not created");
        return false;
    }
    int screenW = 0, screenH = 0;
    GetScreenSize(&screenW, &screenH);
    // With 1024-pixel screen width, ratio 0.25 and 32-pixel tiles, a = floor(1024 * 0.25 / 32) =
    // 8. A ratio of 0, the default, gives 0.
    const int a = FloorToInt(double(screenW) * double(cfg.scaleRatioX) / tileW);
    const int b = FloorToInt(double(screenH) * double(cfg.scaleRatioY) / tileH);
    // A negative ratio would give a negative scale: such a candidate counts
    // as not given.
    if (a > 0 && a < b)
        cfg.scale = a;
    else if (b > 0)
        cfg.scale = b;
    return true;
}

bool SetPosition(DisplayConfig& cfg, DisplayPlacement& placement, const CBArraySet* frames) {
    int tileW = 0, tileH = 0;
    if (!TileSize(frames, tileW, tileH)) {
        ConsolePrintf("ERROR (TextAutoPosition): Frameset not created");
        return false;
    }
    int clientW = 0, clientH = 0;
    if (!GetClientSize(&clientW, &clientH)) {
        ConsolePrintf("ERROR (SetPosition): Could not get screen size");
        return false;
    }
    // A negative size (SCREENSIZE is only checked for zero) has no area.
    const int width = std::max(0, MulSat(MulSat(cfg.scale, cfg.mapTilesWide), tileW));
    const int height = std::max(0, MulSat(MulSat(cfg.scale, cfg.mapTilesHigh), tileH));
    placement.mapPixelWidth = width;
    placement.mapPixelHeight = height;
    // The relative value places the map in the leftover width: client 800, map 320 and 0.5 give x
    // = 240. A value of 1 puts the map against the right edge.
    if (cfg.mapRelX >= 0) cfg.mapX = FloorToInt((double(clientW) - width) * double(cfg.mapRelX));
    if (cfg.mapRelY >= 0) cfg.mapY = FloorToInt((double(clientH) - height) * double(cfg.mapRelY));
    return true;
}

bool TextAutoPosition(DisplayConfig& cfg, DisplayPlacement& placement, const CBArraySet* frames,
                      TextDisplay* textDisplay) {
    int tileW = 0, tileH = 0;
    if (!TileSize(frames, tileW, tileH)) {
        ConsolePrintf("ERROR (TextAutoPosition): Frameset not created");
        return false;
    }
    const int rows = MulSat(cfg.mapTilesHigh, tileH);
    // Map 5 tiles of 32 pixels high at scale 2 and mapY 0 gives y = (160 + 1) * 2 = 322. It is
    // computed even without auto placement, because the status bar uses it.
    placement.textDisplayY = Saturate(cfg.mapY + int64_t{MulSat(int64_t{rows} + 1, cfg.scale)});
    if (cfg.tdAutoPlace) {
        cfg.tdY = placement.textDisplayY;
        if (textDisplay) textDisplay->MoveOrigin(cfg.tdX, cfg.tdY);
    }
    return true;
}

bool TDSBAutoPosition(DisplayConfig& cfg, DisplayPlacement& placement, TextDisplay* statusBar) {
    if (!cfg.sbAutoPlace) {
        // The status bar keeps its configured x, which ApplyTextWidthLimit then reads.
        placement.statusBarX = cfg.sbX;
        return true;
    }
    int clientW = 0, clientH = 0;
    if (!GetClientSize(&clientW, &clientH)) {
        ConsolePrintf("ERROR (TDSBAutoPosition): Could not get screen size");
        return false;
    }
    int cellW = 0, cellH = 0;
    // Without a status bar the cell width stays 0, and the bar's x becomes the full client width.
    if (statusBar) statusBar->GetCellSize(cellW, cellH);
    // Client 800 and 10 columns of 8-pixel cells give x = 720.
    placement.statusBarX = Saturate(clientW - int64_t{cfg.sbColumns} * cellW);
    cfg.sbX = placement.statusBarX;
    // Uses the y left by TextAutoPosition, so that step has to run first.
    cfg.sbY = placement.textDisplayY;
    if (statusBar) statusBar->MoveOrigin(cfg.sbX, cfg.sbY);
    return true;
}

bool ApplyTextWidthLimit(const DisplayConfig& cfg, DisplayPlacement& placement, TextDisplay* textDisplay,
                         const TextDisplay* statusBar) {
    if (!cfg.tdAutoPlace) return true;
    int cellW = 0, cellH = 0;
    if (statusBar) statusBar->GetCellSize(cellW, cellH);
    // Status bar at 720 with 8-pixel cells gives a limit of 712. It returns false when there is no
    // text display or AutoTextSize fails.
    placement.textWidthLimit = Saturate(int64_t{placement.statusBarX} - cellW);
    return textDisplay && textDisplay->AutoTextSize(placement.textWidthLimit, 0);
}

void ApplyDefaultScales(DisplayConfig& cfg) {
    // Copies whatever scale holds at this call, so a later change to scale is not followed.
    if (cfg.fpScale == 0) cfg.fpScale = cfg.scale;
    if (cfg.vmScale == 0) cfg.vmScale = cfg.scale;
}

bool GetDisplayPosition(const DisplayConfig& cfg, const DisplayPlacement& placement, int width, int height,
                        int& x, int& y) {
    // A zero map size means SetPosition has not run yet, or the map has no area.
    if (placement.mapPixelWidth == 0 || placement.mapPixelHeight == 0) {
        ConsolePrintf("ERROR (GetDisplayPosition): MD size not set");
        return false;
    }
    // Integer division truncates toward zero, as the rule asks.
    x = Saturate(std::max<int64_t>(0, cfg.mapX + (int64_t{placement.mapPixelWidth} - width) / 2));
    y = Saturate(std::max<int64_t>(0, cfg.mapY + (int64_t{placement.mapPixelHeight} - height) / 2));
    return true;
}

}  // namespace vantor
