/*
 * Tests the display placement steps on a headless platform with a 1920 x 1080 screen. The steps
 * run in this order: TileRationScale settles the scale, SetPosition sizes and places the map
 * display, and TextAutoPosition and TDSBAutoPosition place the text display and status bar.
 * ApplyTextWidthLimit then narrows the text display. A DisplayPlacement carries the map pixel
 * size, text display y, status bar x and width limit from step to step, while positions are
 * written back into DisplayConfig. The last test checks that each step refuses to run without the
 * frame set, map size or window it needs.
 */
#include "frame/display_placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "console/text_display.h"
#include "graphics/frame_set.h"
#include "platform/platform.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// A headless platform; the window (800 x 650 client area) is created by the
// tests that need one. The headless screen is 1920 x 1080.
class DisplayPlacementTest : public ::testing::Test {
protected:
    // Each test gets a fresh headless platform. frames_ supplies the 16-pixel tiles the expected
    // numbers are built on.
    void SetUp() override {
        plat::Options options;
        options.headless = true;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        ASSERT_TRUE(frames_.Init(16, 16, 4, 1, 0));
    }
    void TearDown() override { plat::Shutdown(); }
    // The client area that positions are computed in: 800 x 650.
    static void OpenWindow() { ASSERT_TRUE(plat::CreateMainWindow(false, 800, 650, "t")); }

    // Gives a display a buffer and a font so that GetCellSize reports a real cell size.
    static void MakeDisplay(TextDisplay& display, int columns, int rows) {
        display.SetSize(columns, rows);
        ASSERT_TRUE(display.InitBuffer(rows));
        ASSERT_TRUE(display.SelectFont(BuiltInFont(1), 2, nullptr));
    }

    CBArraySet frames_;
};

// The map display is 9 tiles × 16 px × scale 2 = 288 px square. The text display goes one scaled
// pixel row below it: (9 × 16 + 1) × 2 = 290. The status bar ends at the window's right edge, 10
// cells wide. The text display is limited to one cell short of the status bar and shrinks to fit
// beside it, at most 64 x 25.
TEST_F(DisplayPlacementTest, TextAndStatusBarGoBelowAndBesideTheMapDisplay) {
    OpenWindow();
    DisplayConfig cfg;
    cfg.mapTilesWide = cfg.mapTilesHigh = 9;
    cfg.scale = 2;
    TextDisplay td, sb;
    MakeDisplay(td, cfg.tdColumns, cfg.tdRows);
    MakeDisplay(sb, cfg.sbColumns, cfg.sbRows);
    int cellW = 0, cellH = 0;
    td.GetCellSize(cellW, cellH);
    ASSERT_GT(cellW, 0);
    DisplayPlacement placement;
    ConsoleCapture console;

    // The order matters: the scale must be final before SetPosition computes the pixel size that
    // the text placement reads.
    ASSERT_TRUE(TileRationScale(cfg, &frames_));
    ASSERT_TRUE(SetPosition(cfg, placement, &frames_));
    ASSERT_TRUE(TextAutoPosition(cfg, placement, &frames_, &td));
    ASSERT_TRUE(TDSBAutoPosition(cfg, placement, &sb));
    ASSERT_TRUE(ApplyTextWidthLimit(cfg, placement, &td, &sb));
    EXPECT_EQ(console.Lines(), Lines{});

    EXPECT_EQ(cfg.scale, 2);
    EXPECT_EQ(std::pair(placement.mapPixelWidth, placement.mapPixelHeight), std::pair(288, 288));
    EXPECT_EQ(placement.textDisplayY, (9 * 16 + 1) * 2);
    EXPECT_EQ(std::pair(td.OriginX(), td.OriginY()), std::pair(0, 290));
    EXPECT_EQ(cfg.tdY, 290);
    const int sbX = 800 - 10 * cellW;
    EXPECT_EQ(placement.statusBarX, sbX);
    EXPECT_EQ(std::pair(sb.OriginX(), sb.OriginY()), std::pair(sbX, 290));
    EXPECT_EQ(placement.textWidthLimit, sbX - cellW);
    EXPECT_EQ(td.Columns(), std::min(64, (sbX - cellW) / cellW));
    EXPECT_EQ(td.Rows(), std::min(25, (650 - 290) / cellH));

    // Without auto placement the text display keeps its place and size, and
    // the status bar x is its configured one.
    cfg.tdAutoPlace = cfg.sbAutoPlace = false;
    cfg.tdY = 450;
    cfg.sbX = 123;
    const int columns = td.Columns();
    ASSERT_TRUE(TextAutoPosition(cfg, placement, &frames_, &td));
    ASSERT_TRUE(TDSBAutoPosition(cfg, placement, &sb));
    ASSERT_TRUE(ApplyTextWidthLimit(cfg, placement, &td, &sb));
    // With auto placement off, the configured y of 450 is left as it is and the display is not
    // moved from 290.
    EXPECT_EQ(std::pair(cfg.tdY, td.OriginY()), std::pair(450, 290));
    EXPECT_EQ(placement.statusBarX, 123);
    EXPECT_EQ(td.Columns(), columns);
}

// Against the 1920 x 1080 screen, a = 1920 × ratioX / 16 and b = 1080 × ratioY / 16. For 0.1 that
// is 12 and 6, and the smaller, 6, is taken. Ratios of 0 leave the scale at 3, and a huge ratio
// stops at INT_MAX.
TEST_F(DisplayPlacementTest, TileRatioScaleTakesTheSmallerFittingScale) {
    struct Case {
        float ratioX, ratioY;
        int scale;
    } cases[] = {
        {0, 0, 3},                  // not asked for
        {0.1f, 0.1f, 6},            // a = 192 / 16 = 12, b = 108 / 16 = 6
        {0.05f, 0.5f, 6},           // a = 6, b = 33
        {0.1f, 0, 3},               // a alone is not taken
        {-0.5f, 0.1f, 6},           // a negative scale is never taken
        {0.1f, -0.1f, 3},
        {NAN, 0.1f, 6},
        {1e30f, 1e30f, INT_MAX},    // saturated, not overflowed
    };
    for (const Case& c : cases) {
        DisplayConfig cfg;
        cfg.scale = 3;
        cfg.scaleRatioX = c.ratioX;
        cfg.scaleRatioY = c.ratioY;
        ASSERT_TRUE(TileRationScale(cfg, &frames_));
        EXPECT_EQ(cfg.scale, c.scale) << c.ratioX << " " << c.ratioY;
    }
}

// A fraction places the map in the space the client area leaves free. For example, x = (800 − 288)
// × 0.5 = 256 and y = floor((650 − 288) × 0.5) = 181. At scale 6 the map is 864 px, so (800 − 864)
// / 2 = −32 and floor((650 − 864) × 0.5) = −107.
TEST_F(DisplayPlacementTest, RelativePositionsUseTheFreeClientSpace) {
    OpenWindow();
    struct Case {
        float relX, relY;
        int tiles, scale;
        int x, y;
    } cases[] = {
        {0.5f, 0.5f, 9, 2, 256, 181},   // (800 - 288) / 2, floor((650 - 288) / 2)
        {1, 0, 9, 2, 512, 0},
        {-1, 0.25f, 9, 2, 7, 90},       // a negative fraction keeps SCREENPOS
        {0.5f, 0.5f, 9, 6, -32, -107},  // larger than the client area: placed where it falls
    };
    for (const Case& c : cases) {
        DisplayConfig cfg;
        cfg.mapX = cfg.mapY = 7;
        cfg.mapRelX = c.relX;
        cfg.mapRelY = c.relY;
        cfg.mapTilesWide = cfg.mapTilesHigh = c.tiles;
        cfg.scale = c.scale;
        DisplayPlacement placement;
        ASSERT_TRUE(SetPosition(cfg, placement, &frames_));
        EXPECT_EQ(std::pair(cfg.mapX, cfg.mapY), std::pair(c.x, c.y)) << c.relX << " " << c.relY;
    }

    // Sizes from the file beyond any sensible range stay within int.
    DisplayConfig cfg;
    // INT_MAX tiles at scale INT_MAX saturates to INT_MAX pixels, and a negative tile count gives
    // 0. TextAutoPosition must then still succeed without a text display.
    cfg.mapTilesWide = INT_MAX;
    cfg.mapTilesHigh = -5;
    cfg.scale = INT_MAX;
    DisplayPlacement placement;
    ASSERT_TRUE(SetPosition(cfg, placement, &frames_));
    EXPECT_EQ(std::pair(placement.mapPixelWidth, placement.mapPixelHeight), std::pair(INT_MAX, 0));
    ASSERT_TRUE(TextAutoPosition(cfg, placement, &frames_, nullptr));
}

// A display is centred on the map at (10, 20), size 288. For example, 10 + (288 − 128) / 2 = 90.
// For 291 x 293, integer division gives −1 and −2, so the result is (9, 18). A 600 x 400 display
// would start at (−146, −36) and is held at (0, 0).
TEST_F(DisplayPlacementTest, DisplaysAreCentredOnTheMapDisplayAndKeptOnScreen) {
    DisplayConfig cfg;
    cfg.mapX = 10;
    cfg.mapY = 20;
    const DisplayPlacement placement{0, 0, 288, 288, 0};
    struct Case {
        int width, height, x, y;
    } cases[] = {
        {128, 128, 90, 100},
        {291, 293, 9, 18},  // -3 / 2 and -5 / 2 truncate toward zero
        {600, 400, 0, 0},   // would start left of and above the window
    };
    for (const Case& c : cases) {
        int x = -1, y = -1;
        ASSERT_TRUE(GetDisplayPosition(cfg, placement, c.width, c.height, x, y));
        EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.width << "x" << c.height;
    }
}

// Each of the six failing calls leaves exactly one console line, in call order. GetDisplayPosition
// fails because this placement has no map size yet.
TEST_F(DisplayPlacementTest, StepsReportWhatTheyLack) {
    DisplayConfig cfg;
    DisplayPlacement placement;
    int x = 0, y = 0;
    ConsoleCapture console;
    EXPECT_FALSE(TileRationScale(cfg, nullptr));
    EXPECT_FALSE(SetPosition(cfg, placement, nullptr));
    EXPECT_FALSE(TextAutoPosition(cfg, placement, nullptr, nullptr));
    EXPECT_FALSE(GetDisplayPosition(cfg, placement, 10, 10, x, y));
    // No window yet: no client area to place in.
    EXPECT_FALSE(SetPosition(cfg, placement, &frames_));
    EXPECT_FALSE(TDSBAutoPosition(cfg, placement, nullptr));
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (TileRationScale): Frameset not created",
                                      "ERROR (TextAutoPosition): Frameset not created",
                                      "ERROR (TextAutoPosition): Frameset not created",
                                      "ERROR (GetDisplayPosition): MD size not set",
                                      "ERROR (SetPosition): Could not get screen size",
                                      "ERROR (TDSBAutoPosition): Could not get screen size"}));
}

}  // namespace
}  // namespace vantor
