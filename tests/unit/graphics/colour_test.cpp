/*
 * Tests the colour functions on byte arrays of 4-byte pixels, and the drawing of such an array
 * into the headless window. Picture builds a one-row array from lists of pixel bytes and Pixels
 * reads it back, so each case compares whole pixels before and after one call. The cases cover
 * multiplying or adding per-channel factors with truncation and clamping to 0..255, a skip colour,
 * per-channel minimums, greyscale conversion around a transparent value, the error lines printed
 * for missing arguments, and the bottom-row-first order on screen.
 */
#include "graphics/colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/byte_array.h"
#include "unit/graphics/graphics_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Colour = test::HeadlessRoot;
using ByteArrayScreen = test::HeadlessRoot;
using Bytes = std::vector<uint8_t>;

// A row of 4-byte pixels.
CBArray Picture(const std::vector<Bytes>& pixels) {
    // Height 1 and depth 4, so pixel i lands at column i of row 0; a failed Create is reported but
    // the loop still runs.
    CBArray a;
    EXPECT_TRUE(a.Create(int(pixels.size()), 1, 4));
    for (size_t i = 0; i < pixels.size(); ++i) a.SetElement(int(i), 0, pixels[i].data());
    return a;
}

std::vector<Bytes> Pixels(const CBArray& a) {
    std::vector<Bytes> out;
    // Copies exactly four bytes per element, so it only suits arrays of depth 4 such as those
    // Picture makes.
    for (int x = 0; x < a.Width(); ++x) out.emplace_back(a.ElementAt(x, 0), a.ElementAt(x, 0) + 4);
    return out;
}

TEST_F(Colour, AdjustmentsTruncateClampAndSkip) {
    const Bytes skip = {1, 2, 3, 4};
    // First pixel, worked: multiply gives 100×1.5=150, 200×1.5=300 clamped to 255, 10×−1 clamped
    // to 0; add gives 100−20.5=79.5 truncated to 79, 200+60 clamped to 255, 10+0.9 truncated to
    // 10; with minimum, 100×0.5=50 is raised to 90 and 10 to 50. The fourth byte, 7, stays in
    // every case.
    const std::vector<Bytes> before = {{100, 200, 10, 7}, skip};
    const uint8_t minimum[] = {90, 0, 50};
    struct Case {
        const char* name;
        std::function<bool(CBArray&)> adjust;
        Bytes first;  // the skipped pixel never changes
    } cases[] = {
        {"multiply",
         [&](CBArray& a) { return CBAAdjustAllColors(&a, true, std::vector{1.5, 1.5, -1.0}, skip.data()); },
         {150, 255, 0, 7}},
        {"add",
         [&](CBArray& a) { return CBAAdjustAllColors(&a, false, std::vector{-20.5, 60.0, 0.9}, skip.data()); },
         {79, 255, 10, 7}},
        {"with minimum",
         [&](CBArray& a) {
             return CBAAdjustAllColorsEx(&a, true, std::vector{0.5, 1.0, 1.0}, skip.data(), minimum);
         },
         {90, 200, 50, 7}},
    };
    for (const Case& c : cases) {
        // Names the case in any failure inside the loop.
        SCOPED_TRACE(c.name);
        CBArray a = Picture(before);
        ASSERT_TRUE(c.adjust(a));
        EXPECT_EQ(Pixels(a), (std::vector<Bytes>{c.first, skip}));
    }
    // Without a skip colour every pixel changes.
    CBArray a = Picture(before);
    // A one-factor list adds only to the first channel: 100+1 and 1+1, while the other bytes keep
    // their values.
    ASSERT_TRUE(CBAAdjustAllColors(&a, false, std::vector{1.0}, nullptr));
    EXPECT_EQ(Pixels(a), (std::vector<Bytes>{{101, 200, 10, 7}, {2, 2, 3, 4}}));
}

// Worked: (30+60+91)/3+0.5 = 60.83 truncates to 60; (30+60+90)/3+0.5 = 60.5 gives 60, the
// transparent value, so 61 is used; 764/3+0.5 gives 255, again transparent, so 254. With weight −1
// only the other two channels are averaged, (10+30)/2 = 20, and 77 stays. The fourth byte keeps 9
// throughout.
TEST_F(Colour, GreyscaleNeverWrapsNorTurnsTransparent) {
    struct Case {
        std::vector<double> weights;
        int transparent;
        Bytes before, after;
    } cases[] = {
        {{1, 1, 1}, 0, {0, 0, 0, 9}, {0, 0, 0, 9}},            // transparent black stays black
        {{1, 1, 1}, 0, {30, 60, 91, 9}, {60, 60, 60, 9}},      // (181 / 3) + 0.5 truncated
        {{1, 1, 1}, 60, {30, 60, 90, 9}, {61, 61, 61, 9}},     // grey would be the transparent value
        {{1, 1, 1}, 255, {255, 255, 254, 9}, {254, 254, 254, 9}},  // ... stepping down at the top
        {{3, 3, 3}, 0, {200, 200, 200, 9}, {255, 255, 255, 9}},    // clamped, not wrapped
        {{1, -1, 1}, 0, {10, 77, 30, 9}, {20, 77, 20, 9}},     // a negative weight leaves its channel
    };
    for (const Case& c : cases) {
        CBArray a = Picture({c.before});
        ASSERT_TRUE(CBASetGreyscale(&a, c.weights, c.transparent));
        // No trace is set, so the failure message names the case by its first channel and
        // transparent value.
        EXPECT_EQ(Pixels(a)[0], c.after) << int(c.before[0]) << " transparent " << c.transparent;
    }
}

// Six failing calls, six error lines, in call order.
TEST_F(Colour, MissingArgumentsPrintTheirErrors) {
    ConsoleCapture console;
    CBArray empty;
    const std::vector<double> factors = {1.0};
    EXPECT_FALSE(CBAAdjustAllColors(nullptr, true, factors, nullptr));
    EXPECT_FALSE(CBAAdjustAllColors(&empty, true, factors, nullptr));
    // Empty factors are reported as missing parameters; the next call has factors and an equally
    // empty minimum list, yet reports the uncreated array instead.
    EXPECT_FALSE(CBAAdjustAllColorsEx(&empty, true, {}, nullptr, {}));
    EXPECT_FALSE(CBAAdjustAllColorsEx(&empty, true, factors, nullptr, {}));
    EXPECT_FALSE(CBASetGreyscale(nullptr, factors, 0));
    EXPECT_FALSE(CBASetGreyscale(&empty, factors, 0));
    EXPECT_EQ(console.Lines(), (std::vector<std::string>{
                                   "ERROR (CBAAdjustAllColors): Missing param(s)",
                                   "ERROR (CBAAdjustAllColors): Could not get array",
                                   "ERROR (CBAAdjustAllColorsEx): Missing param(s)",
                                   "ERROR (CBAAdjustAllColorsEx): Could not get array",
                                   "ERROR (CBASetGreyscale): Missing param(s)",
                                   "ERROR (CBASetGreyscale): Could not get array",
                               }));
}

// Array row 0 is drawn lowest on screen, row 1 above it.
TEST_F(ByteArrayScreen, PicturesReachTheWindowBottomRowFirst) {
    ASSERT_TRUE(plat::CreateMainWindow(false, 16, 16, "t"));
    CBArray a;
    ASSERT_TRUE(a.Create(1, 2, 4));
    const PixelColour bottom = PixelFromRgb(255, 0, 0), top = PixelFromRgb(0, 0, 300);
    a.SetElement(0, 0, bottom.data());
    a.SetElement(0, 1, top.data());
    // At (2,2) with scale 2 the single column covers x 2..3; array row 1 fills y 2..3 and row 0
    // fills y 4..5, so (3,3) is blue and (3,4) red.
    ASSERT_TRUE(a.DisplayScaled(2, 2, 2));
    // The framebuffer is row-major, one 0xRRGGBB word per pixel; the blue of 300 reads back as
    // 0xFF.
    const auto at = [](int x, int y) { return plat::FramebufferPixels()[y * plat::FramebufferWidth() + x]; };
    EXPECT_EQ(at(3, 3), 0x0000FFu);
    EXPECT_EQ(at(3, 4), 0xFF0000u);

    CBArray map;
    ASSERT_TRUE(map.Create(2, 2, 2));
    // Same call on an array of depth 2 is refused.
    EXPECT_FALSE(map.DisplayScaled(0, 0, 1));  // only 4-byte pixels can be shown
}

}  // namespace
}  // namespace vantor
