// The automatic placement of the displays once a game is initialised: the
// tile ratio scale, the map display's position and size, the text display
// below it, the status bar beside that, the text display's width limit, and
// the centring of other displays (view map, picture panel) on the map
// display.
//
// Order in InitGame: TileRationScale, SetPosition, (overhead display
// created), TextAutoPosition, TDSBAutoPosition, ApplyTextWidthLimit. Each
// step that needs the tile size fails with its message without a frame set.
// Values from main.cfg are not range-checked when read, so everything here is
// computed in 64 bits and saturated to the int range.
#pragma once

#include "frame/display_config.h"

namespace vantor {

class CBArraySet;
class TextDisplay;

// What the placement computes and the UI controller keeps.
struct DisplayPlacement {
    int statusBarX = 0;
    int textDisplayY = 0;  // the text display's automatic y
    int mapPixelWidth = 0;
    int mapPixelHeight = 0;
    int textWidthLimit = 0;
};

// Scale from SCALERATIO: the tile size as fractions of the screen. The smaller
// non-zero candidate wins; with the default ratios nothing changes.
bool TileRationScale(DisplayConfig& cfg, const CBArraySet* frames);
// The map display's pixel size and, for non-negative SCREENPOSREL values, its
// position in the free client space (cfg.mapX, cfg.mapY).
bool SetPosition(DisplayConfig& cfg, DisplayPlacement& placement, const CBArraySet* frames);
// The text display's automatic y (one tile row plus a pixel below the map
// display); with auto placement it becomes TDPOS y and the display moves.
bool TextAutoPosition(DisplayConfig& cfg, DisplayPlacement& placement, const CBArraySet* frames,
                      TextDisplay* textDisplay);
// With status bar auto placement: the status bar goes to the right edge of
// the client area at the text display's automatic y (SBPOS is updated).
// Otherwise the status bar x is SBPOS x.
bool TDSBAutoPosition(DisplayConfig& cfg, DisplayPlacement& placement, TextDisplay* statusBar);
// With text display auto placement: the text display ends one status bar cell
// before the status bar, and fits the client area (AutoTextSize).
bool ApplyTextWidthLimit(const DisplayConfig& cfg, DisplayPlacement& placement, TextDisplay* textDisplay,
                         const TextDisplay* statusBar);
// First-person and view-map scales of 0 mean SCALE.
void ApplyDefaultScales(DisplayConfig& cfg);
// The top-left corner that centres a display of the given pixel size on the
// map display, never negative.
bool GetDisplayPosition(const DisplayConfig& cfg, const DisplayPlacement& placement, int width, int height,
                        int& x, int& y);

}  // namespace vantor
