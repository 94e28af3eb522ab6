#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "platform/platform.h"

namespace {

// A headless session with a small window whose framebuffer the tests inspect.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Options options;
        options.headless = true;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        ASSERT_TRUE(plat::CreateMainWindow(false, kWidth, kHeight, "t"));
    }
    void TearDown() override { plat::Shutdown(); }

    static uint32_t At(int x, int y) { return plat::FramebufferPixels()[y * kWidth + x]; }

    // Pixels of a rectangle of the framebuffer, row by row.
    static std::vector<uint32_t> Region(int x, int y, int w, int h) {
        std::vector<uint32_t> out;
        for (int r = y; r < y + h; ++r)
            for (int c = x; c < x + w; ++c) out.push_back(At(c, r));
        return out;
    }

    static constexpr int kWidth = 64, kHeight = 48;
};

TEST_F(Drawing, BuiltinFaceMetricsScaleWithHeight) {
    struct Case {
        std::string face;
        int height, weight, cellW, cellH;
    } cases[] = {{"Fixedsys", 15, 400, 8, 15}, {"FIXEDSYS", 30, 700, 16, 30}, {"fixedsys", 20, 400, 8, 15}};
    for (const Case& c : cases) {
        plat::FontHandle font = plat::CreateFont(c.face, c.height, c.weight);
        ASSERT_NE(font, 0) << c.face;
        plat::FontMetrics m;
        ASSERT_TRUE(plat::GetFontMetrics(font, m));
        EXPECT_EQ(m.height, c.cellH) << c.height;
        EXPECT_EQ(m.averageWidth, c.cellW) << c.height;
        EXPECT_EQ(m.spaceWidth, c.cellW) << c.height;
        EXPECT_TRUE(m.fixedPitch);
        plat::DeleteFont(font);
        EXPECT_FALSE(plat::GetFontMetrics(font, m));
    }
    plat::FontMetrics stock;
    ASSERT_TRUE(plat::GetFontMetrics(plat::GetStockFont(plat::StockFont::SystemFixed), stock));
    EXPECT_EQ(stock.height, 15);
}

TEST_F(Drawing, TextDrawsOpaqueCellsDeterministicallyAndClipped) {
    plat::FontHandle font = plat::CreateFont("Fixedsys", 15, 400);
    ASSERT_NE(font, 0);
    const plat::Rgb white{255, 255, 255}, blue{0, 0, 200};
    ASSERT_TRUE(plat::DrawText(font, 0, 0, "A ", 2, white, blue));
    std::vector<uint32_t> glyph = Region(0, 0, 8, 15);
    EXPECT_NE(std::count(glyph.begin(), glyph.end(), 0xFFFFFFu), 0) << "glyph is blank";
    EXPECT_EQ(std::count(glyph.begin(), glyph.end(), 0xFFFFFFu) + std::count(glyph.begin(), glyph.end(), 0xC8u),
              8 * 15) << "background is not opaque";
    std::vector<uint32_t> space = Region(8, 0, 8, 15);
    EXPECT_EQ(std::count(space.begin(), space.end(), 0xC8u), 8 * 15);
    // The same glyph drawn again elsewhere, partly off the left edge, matches.
    ASSERT_TRUE(plat::DrawText(font, -8, 20, "xA", 2, white, blue));
    EXPECT_EQ(Region(0, 20, 8, 15), glyph);
    // Nothing outside the cells changed.
    EXPECT_EQ(At(16, 0), 0u);
    EXPECT_EQ(At(8, 35), 0u);
    // Far off-screen runs are harmless.
    EXPECT_TRUE(plat::DrawText(font, 1 << 30, -(1 << 30), "abc", 3, white, blue));
    EXPECT_FALSE(plat::DrawText(0, 0, 0, "a", 1, white, blue));
}

TEST_F(Drawing, DoubleHeightGlyphReplicatesThePixels) {
    plat::FontHandle small = plat::CreateFont("Fixedsys", 15, 400), big = plat::CreateFont("Fixedsys", 30, 400);
    ASSERT_TRUE(plat::DrawText(small, 0, 0, "g", 1, {255, 255, 255}, {}));
    ASSERT_TRUE(plat::DrawText(big, 16, 0, "g", 1, {255, 255, 255}, {}));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(At(16 + x, y), At(x / 2, y / 2)) << x << "," << y;
}

TEST_F(Drawing, OtherFacesResolveToAnInstalledMonospaceFont) {
    plat::FontHandle font = plat::CreateFont("Courier New", 16, 400);
    ASSERT_NE(font, 0);
    plat::FontMetrics m;
    ASSERT_TRUE(plat::GetFontMetrics(font, m));
    EXPECT_EQ(m.height, 16);
    EXPECT_GT(m.averageWidth, 4);
    EXPECT_EQ(m.spaceWidth, m.averageWidth);
    EXPECT_TRUE(m.fixedPitch);
    ASSERT_TRUE(plat::DrawText(font, 0, 0, "W", 1, {255, 255, 255}, {}));
    std::vector<uint32_t> cell = Region(0, 0, m.averageWidth, 16);
    EXPECT_NE(std::count(cell.begin(), cell.end(), 0xFFFFFFu), 0);
}

TEST_F(Drawing, ScaledBitmapIsBottomUpNearestNeighbourAndClipped) {
    // 2 x 2 BGRX, bottom row first: bottom = red, green; top = blue, white.
    const uint8_t bitmap[] = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    ASSERT_TRUE(plat::DisplayScaledBitmap(0, 0, bitmap, 2, 2, 3));
    EXPECT_EQ(Region(0, 0, 6, 1), (std::vector<uint32_t>{0xFF, 0xFF, 0xFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
    EXPECT_EQ(Region(0, 5, 6, 1),
              (std::vector<uint32_t>{0xFF0000, 0xFF0000, 0xFF0000, 0xFF00, 0xFF00, 0xFF00}));
    EXPECT_EQ(At(6, 0), 0u);
    EXPECT_EQ(At(0, 6), 0u);
    // Negative origin: only the bottom-right source pixel's last scaled row/column shows.
    plat::FillRect(0, 0, kWidth, kHeight, {});
    ASSERT_TRUE(plat::DisplayScaledBitmap(-5, -5, bitmap, 2, 2, 3));
    EXPECT_EQ(At(0, 0), 0xFF00u);
    EXPECT_EQ(At(1, 0), 0u);
    EXPECT_EQ(At(0, 1), 0u);
    // Right/bottom edge clipping writes nothing outside the buffer (ASan checks).
    EXPECT_TRUE(plat::DisplayScaledBitmap(kWidth - 1, kHeight - 1, bitmap, 2, 2, 4));
    EXPECT_EQ(At(kWidth - 1, kHeight - 1), 0xFFu);
    EXPECT_FALSE(plat::DisplayScaledBitmap(0, 0, bitmap, 2, 2, 0));
    EXPECT_FALSE(plat::DisplayScaledBitmap(0, 0, nullptr, 2, 2, 1));
    EXPECT_FALSE(plat::DisplayScaledBitmap(0, 0, bitmap, 0, 2, 1));
}

// A row of bitmaps drawn in one call gives the pixels of one call per bitmap,
// for every scale and for origins that clip on either side.
TEST_F(Drawing, BitmapRowMatchesOneBlitPerBitmap) {
    // Three 3 x 2 BGRX bitmaps with distinct pixels.
    std::vector<std::vector<uint8_t>> cells(3, std::vector<uint8_t>(3 * 2 * 4));
    for (size_t k = 0; k < cells.size(); ++k)
        for (size_t i = 0; i < cells[k].size(); ++i) cells[k][i] = static_cast<uint8_t>(k * 50 + i * 7 + (i % 4 == 3 ? 99 : 0));
    const uint8_t* row[] = {cells[0].data(), cells[1].data(), cells[2].data()};
    struct Case {
        int x, y, scale;
    };
    for (const Case c : {Case{0, 0, 1}, Case{5, 3, 2}, Case{-4, -1, 3}, Case{kWidth - 10, kHeight - 3, 2}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " x" << c.scale);
        plat::FillRect(0, 0, kWidth, kHeight, {1, 2, 3});
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(plat::DisplayScaledBitmap(c.x + k * 3 * c.scale, c.y, row[k], 3, 2, c.scale));
        const std::vector<uint32_t> single = Region(0, 0, kWidth, kHeight);
        plat::FillRect(0, 0, kWidth, kHeight, {1, 2, 3});
        ASSERT_TRUE(plat::DisplayScaledBitmapRow(c.x, c.y, row, 3, 3, 2, c.scale));
        EXPECT_EQ(Region(0, 0, kWidth, kHeight), single);
    }
    const uint8_t* withNull[] = {cells[0].data(), nullptr};
    EXPECT_FALSE(plat::DisplayScaledBitmapRow(0, 0, withNull, 2, 3, 2, 1));
}

// What a display that keeps its picture asks: which areas changed since its
// last draw. The answer may be larger, never smaller, and says when it is
// too old to know.
TEST_F(Drawing, DrawLogReportsEveryAreaChangedSince) {
    auto covers = [](const std::vector<plat::Rect>& areas, int x, int y) {
        for (const plat::Rect& r : areas)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        return false;
    };
    std::vector<plat::Rect> areas;
    const uint64_t start = plat::DrawSequence();
    ASSERT_TRUE(plat::AreasDrawnSince(start, areas));
    EXPECT_TRUE(areas.empty());

    plat::FillRect(2, 3, 4, 5, {9, 9, 9});
    plat::DrawText(plat::GetStockFont(plat::StockFont::SystemFixed), 30, 20, "ab", 2, {255, 255, 255}, {});
    const uint8_t pixel[] = {1, 2, 3, 0};
    plat::DisplayScaledBitmap(-3, 40, pixel, 1, 1, 5);  // clipped to x 0..1
    const uint64_t afterThree = plat::DrawSequence();
    ASSERT_TRUE(plat::AreasDrawnSince(start, areas));
    EXPECT_TRUE(covers(areas, 2, 3) && covers(areas, 5, 7));
    EXPECT_TRUE(covers(areas, 30, 20) && covers(areas, 45, 34));
    EXPECT_TRUE(covers(areas, 0, 40) && covers(areas, 1, 44));
    EXPECT_FALSE(covers(areas, 2, 40));
    ASSERT_TRUE(plat::AreasDrawnSince(afterThree, areas));
    EXPECT_TRUE(areas.empty());

    // Cells along one band merge into one area, so a long run of them stays answerable.
    for (int i = 0; i < 5000; ++i) plat::DisplayScaledBitmap(i % 64, 0, pixel, 1, 1, 1);
    ASSERT_TRUE(plat::AreasDrawnSince(afterThree, areas));
    EXPECT_TRUE(covers(areas, 0, 0) && covers(areas, 63, 0));
    // Scattered draws beyond the log's memory: the old question has no answer.
    for (int i = 0; i < 5000; ++i) plat::DisplayScaledBitmap(i % 64, (i * 7) % kHeight, pixel, 1, 1, 1);
    EXPECT_FALSE(plat::AreasDrawnSince(afterThree, areas));
    // Clearing the window answers every older question with "all of it".
    const uint64_t beforeClear = plat::DrawSequence();
    plat::InvalidateWindow(true);
    EXPECT_FALSE(plat::AreasDrawnSince(beforeClear, areas));
}

TEST_F(Drawing, ScrollAreaMovesRowsInsideTheAreaOnly) {
    for (int y = 0; y < kHeight; ++y) plat::FillRect(0, y, kWidth, 1, {0, 0, static_cast<uint8_t>(y)});
    ASSERT_TRUE(plat::ScrollArea(4, 10, 8, 6, -2));  // rows 10..15, up by two
    EXPECT_EQ(At(4, 10), 12u);
    EXPECT_EQ(At(11, 13), 15u);
    EXPECT_EQ(At(4, 14), 14u);  // left behind: old pixels
    EXPECT_EQ(At(3, 10), 10u);  // beside the area: untouched
    EXPECT_EQ(At(4, 16), 16u);  // below the area: untouched
    ASSERT_TRUE(plat::ScrollArea(0, 20, kWidth, 10, 3));  // down by three
    EXPECT_EQ(At(0, 23), 20u);
    EXPECT_EQ(At(0, 29), 26u);
    EXPECT_EQ(At(0, 30), 30u);
    ASSERT_TRUE(plat::ScrollArea(0, kHeight - 2, kWidth, 10, -1));  // clipped to the buffer
    EXPECT_EQ(At(0, kHeight - 2), static_cast<uint32_t>(kHeight - 1));
}

TEST_F(Drawing, CopyAreasMovesEachPartClippedAndReportsTheirBounds) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            plat::FillRect(x, y, 1, 1, {0, static_cast<uint8_t>(x), static_cast<uint8_t>(y)});
    auto pixel = [](int x, int y) { return static_cast<uint32_t>(x << 8 | y); };
    const uint64_t start = plat::DrawSequence();
    const plat::AreaCopy copies[] = {
        {4, 12, 6, 2, 4, 2},                // up ten rows
        {0, 20, 10, 1, 30, 21},             // across and down
        {kWidth - 3, 30, 8, 1, 10, 30},     // source clipped on the right: three pixels
        {0, 40, 5, 20, 50, kHeight - 2},    // destination clipped below: two rows
    };
    ASSERT_TRUE(plat::CopyAreas(copies, std::size(copies)));
    EXPECT_EQ(At(4, 2), pixel(4, 12));
    EXPECT_EQ(At(9, 3), pixel(9, 13));
    EXPECT_EQ(At(10, 2), pixel(10, 2));  // beside the part: untouched
    EXPECT_EQ(At(39, 21), pixel(9, 20));
    EXPECT_EQ(At(12, 30), pixel(kWidth - 1, 30));
    EXPECT_EQ(At(13, 30), pixel(13, 30));
    EXPECT_EQ(At(54, kHeight - 1), pixel(4, 41));
    std::vector<plat::Rect> areas;
    ASSERT_TRUE(plat::AreasDrawnSince(start, areas));
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].x, 4);
    EXPECT_EQ(areas[0].y, 2);
    EXPECT_EQ(areas[0].x + areas[0].width, 55);
    EXPECT_EQ(areas[0].y + areas[0].height, kHeight);
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Drawing, ScreenshotsAreByteIdenticalAndShowTheCaret) {
    const auto dir = std::filesystem::temp_directory_path() / ("plat_png_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    plat::FillRect(3, 4, 10, 10, {10, 20, 30});
    ASSERT_TRUE(plat::WriteScreenshot((dir / "a.png").string()));
    ASSERT_TRUE(plat::WriteScreenshot((dir / "b.png").string()));
    const std::string a = ReadFile(dir / "a.png");
    EXPECT_EQ(a.substr(1, 3), "PNG");
    EXPECT_EQ(a, ReadFile(dir / "b.png"));
    // A shown caret changes the picture but not the engine's pixels.
    ASSERT_TRUE(plat::CreateCaret(8, 15));
    ASSERT_TRUE(plat::ShowCaret());
    ASSERT_TRUE(plat::WriteScreenshot((dir / "c.png").string()));
    EXPECT_NE(a, ReadFile(dir / "c.png"));
    EXPECT_EQ(At(0, 0), 0u);
    // Hidden twice needs showing twice.
    ASSERT_TRUE(plat::HideCaret());
    ASSERT_TRUE(plat::HideCaret());
    ASSERT_TRUE(plat::ShowCaret());
    ASSERT_TRUE(plat::WriteScreenshot((dir / "d.png").string()));
    EXPECT_EQ(a, ReadFile(dir / "d.png"));
    std::filesystem::remove_all(dir);
}

}  // namespace
