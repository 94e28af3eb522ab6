// Helpers for the map display tests: a headless window, frame and tile sets
// built in memory (tile n shows a solid frame of its own colour with a light
// top row, so flipped pictures show), maps written as rows of digits, and the
// screen read back as rows of cell characters ('.' for black).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/colour.h"
#include "graphics/frame_set.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "platform/platform.h"
#include "unit/graphics/graphics_fixture.h"

namespace vantor::test {

constexpr int kCell = 4;  // frame width and height in the tests
constexpr uint32_t kTopRow = 0xFAFAFA;

// The colour of frame n (1..9), as the framebuffer holds it.
inline uint32_t FrameRgb(int n) { return uint32_t((n * 40) & 0xFF) << 16 | uint32_t(255 - n * 25) << 8 | uint32_t(60 + n * 15); }

inline std::vector<uint8_t> SolidFrame(int n) {
    std::vector<uint8_t> pixels(size_t(kCell * kCell * 4), 0);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            // Stored bottom row first: row kCell - 1 is the top of the picture.
            const uint32_t rgb = y == kCell - 1 ? kTopRow : FrameRgb(n);
            uint8_t* p = &pixels[size_t((y * kCell + x) * 4)];
            p[0] = uint8_t(rgb), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb >> 16);
        }
    return pixels;
}

// A map of the given rows, one digit per tile ID.
inline std::unique_ptr<CTileMap> MapOf(const Rows& rows) {
    auto map = std::make_unique<CTileMap>();
    CBArray tiles;
    EXPECT_TRUE(tiles.Create(int(rows[0].size()), int(rows.size()), kMapDepth));
    EXPECT_TRUE(map->SetTiles(std::move(tiles)));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) map->SetTile(int(x), int(y), uint16_t(rows[y][x] - '0'));
    return map;
}

inline std::shared_ptr<MapBorder> Border(uint8_t fillKind, uint16_t fillTile = 0) {
    auto border = std::make_shared<MapBorder>();
    border->fillKind = fillKind;
    border->fillTile = fillTile;
    return border;
}

inline void SetAllBorders(CTileMap& map, uint8_t fillKind) {
    auto border = Border(fillKind);
    for (int d = 0; d < kBorderCount; ++d) map.SetBorder(d, border);
}

class MapDisplayTest : public HeadlessRoot {
protected:
    void SetUp() override {
        HeadlessRoot::SetUp();
        ASSERT_TRUE(plat::CreateMainWindow(false, kWindowWidth, kWindowHeight, "t"));
        ASSERT_TRUE(frames_.Init(kCell, kCell, 4, 32, 0));
        ASSERT_TRUE(tiles_.Init(32, 0, 0));
        // Tiles 1..9 show frames 1..9; tile 2 blocks sight.
        for (int n = 1; n <= 9; ++n) {
            ASSERT_TRUE(frames_.Append(uint16_t(n), SolidFrame(n)));
            AddTile(uint16_t(n), {uint16_t(n)}, n == 2 ? kSightBlocked : kSightUnblocked);
        }
    }

    void AddTile(uint16_t id, std::vector<uint16_t> frameIds, uint8_t sight = kSightUnblocked) {
        auto tile = std::make_unique<CTile>();
        ASSERT_TRUE(tile->SetFrameList(frameIds));
        tile->sightCode = sight;
        ASSERT_TRUE(tiles_.PushTile(id, std::move(tile)));
    }

    // A display of the view size at the window's corner, showing the map.
    void Show(CMDisplay& display, CTileMap& map, int viewW, int viewH, int cx, int cy, int scale = 1) {
        ASSERT_TRUE(display.Init(0, 0, viewW, viewH, scale));
        ASSERT_TRUE(display.SetSets(&tiles_, &frames_));
        display.SetMap(&map);
        ASSERT_TRUE(display.SetCentre(cx, cy));
    }

    static uint32_t Pixel(int x, int y) { return plat::FramebufferPixels()[size_t(y) * kWindowWidth + size_t(x)]; }

    // One character per cell: the digit of the frame colour found below the
    // cell's top row, '.' for black, '?' for anything else.
    static Rows Screen(const CMDisplay& display) {
        Rows rows;
        const int size = kCell * display.Scale();
        for (int r = 0; r < display.ViewHeight(); ++r) {
            std::string row;
            for (int c = 0; c < display.ViewWidth(); ++c) {
                const uint32_t rgb = Pixel(display.ScreenX() + c * size, display.ScreenY() + r * size + size - 1);
                char ch = rgb == 0 ? '.' : '?';
                for (int n = 1; n <= 9; ++n)
                    if (rgb == FrameRgb(n)) ch = char('0' + n);
                row += ch;
            }
            rows.push_back(row);
        }
        return rows;
    }

    // The pixels of the window's top-left corner, row by row.
    static std::vector<uint32_t> Framebuffer(int width = kWindowWidth, int height = kWindowHeight) {
        std::vector<uint32_t> out;
        for (int y = 0; y < std::min(height, kWindowHeight); ++y)
            for (int x = 0; x < std::min(width, kWindowWidth); ++x) out.push_back(Pixel(x, y));
        return out;
    }
    static void ClearScreen() { plat::FillRect(0, 0, kWindowWidth, kWindowHeight, {}); }

    static constexpr int kWindowWidth = 640, kWindowHeight = 480;
    CBArraySet frames_;
    CTileSet tiles_;
};

}  // namespace vantor::test
