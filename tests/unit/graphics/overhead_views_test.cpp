// The view map, the picture panel and pictures of the
// graphics test scenario written as PNGs for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>

#include "graphics/map_set.h"
#include "graphics/picture_panel.h"
#include "graphics/tile_set_loader.h"
#include "graphics/view_map.h"
#include "unit/graphics/map_display_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using test::MapDisplayTest;
using test::Rows;

uint32_t RgbOf(const uint8_t* pixel) { return uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0]; }

TEST_F(MapDisplayTest, ViewMapShowsTheMapWithItsOverlayAndTheParty) {
    Write("DATA1/VMTILESET.dat",
          "KORVELSTANDARD DATA V1\nFS: 1 2 2 4 8\nF: 1 2\nEND\nTS: 1 8 0\nT: 1\nT: 2\n");
    for (int n : {1, 2}) {
        CBArray frame;
        ASSERT_TRUE(frame.Create(2, 2, 4));
        const auto pixels = test::SolidFrame(n);  // its first 16 bytes: two rows of frame colour
        ASSERT_TRUE(frame.CopyData(pixels.data()));
        ASSERT_TRUE(frame.Save((root_ / ("DATA1/VM" + std::to_string(n) + ".til")).string()));
    }
    CViewMap viewMap;
    ASSERT_TRUE(viewMap.LoadSets(1));
    EXPECT_FALSE(viewMap.HasAlternate());
    int width = 0, height = 0;
    ASSERT_TRUE(viewMap.GetPixelSize(2, width, height));
    EXPECT_EQ(std::pair(width, height), std::pair(256, 256));
    ASSERT_TRUE(viewMap.Init(10, 20, 2, 1));

    auto map = test::MapOf(Rows(10, "1111111111"));
    CBArray overlay;
    ASSERT_TRUE(overlay.Create(10, 10, kMapDepth));
    const uint8_t two[2] = {2, 0};
    overlay.SetElement(0, 0, two);
    ASSERT_TRUE(viewMap.Show(map.get(), &overlay, 3, 4, 2));
    // Cell (c, r) starts at (10 + 4c, 20 + 4r); the party is in the centre cell (32, 32).
    auto cell = [](int c, int r) { return Pixel(10 + 4 * c + 1, 20 + 4 * r + 1); };
    EXPECT_EQ(cell(32, 32), test::FrameRgb(2));
    EXPECT_EQ(cell(29, 28), test::FrameRgb(2));  // the overlay at (0, 0)
    EXPECT_EQ(cell(34, 33), test::FrameRgb(1));
    EXPECT_EQ(cell(28, 28), 0u);  // beyond the map's edge

    ASSERT_TRUE(viewMap.MoveWindow(1, 0));
    EXPECT_EQ(cell(31, 32), test::FrameRgb(2));
    ASSERT_TRUE(viewMap.CentreOnParty());
    EXPECT_EQ(cell(32, 32), test::FrameRgb(2));
    viewMap.Hide();
    EXPECT_FALSE(viewMap.Showing());
    EXPECT_EQ(viewMap.Display().GetOverlay(), nullptr);
}

TEST_F(MapDisplayTest, PicturePanelDrawsTheWholePictureScaled) {
    CBArray picture;
    ASSERT_TRUE(picture.Create(3, 2, 4));
    const auto top = PixelFromRgb(200, 10, 10), bottom = PixelFromRgb(10, 10, 200);
    for (int x = 0; x < 3; ++x) {
        picture.SetElement(x, 0, bottom.data());  // stored bottom row first
        picture.SetElement(x, 1, top.data());
    }
    CPicturePanel panel;
    EXPECT_FALSE(panel.DrawPanel());
    panel.InitPanel(0, 0, 2);
    panel.SetPanelOffset(5, 7);
    EXPECT_EQ(std::pair(panel.X(), panel.Y()), std::pair(10, 14));
    panel.SetPanelImage(&picture);
    ASSERT_TRUE(panel.DrawPanel());
    EXPECT_EQ(Pixel(10, 14), RgbOf(top.data()));
    EXPECT_EQ(Pixel(15, 15), RgbOf(top.data()));
    EXPECT_EQ(Pixel(15, 17), RgbOf(bottom.data()));
    EXPECT_EQ(Pixel(16, 17), 0u);

    CBArray map;
    ASSERT_TRUE(map.Create(3, 2, kMapDepth));
    panel.SetPanelImage(&map);
    EXPECT_FALSE(panel.DrawPanel());  // only 4-byte pixels can be shown
}

// Draws the scenario's three maps as the game would and writes them beside
// the test program; checks the hero's picture stands upright in the centre.
TEST_F(MapDisplayTest, ScenarioMapsDrawnAsPictures) {
    const auto tests = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::filesystem::copy(tests / "data" / "gfx_scenario" / "DATA1", root_ / "DATA1",
                          std::filesystem::copy_options::recursive);
    const auto out = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "overhead_screens";
    std::filesystem::create_directories(out);
    ConsoleCapture console;
    auto sets = LoadCreateTileSets(1, "");
    ASSERT_TRUE(sets);
    constexpr uint16_t kHero = 4;
    const uint8_t* hero = sets.frames->GetByID(5);
    ASSERT_NE(hero, nullptr);

    struct Picture {
        uint16_t mapId;
        const char* file;
        bool sight;
    } pictures[] = {{1, "town.png", false}, {1, "town_sight.png", true}, {2, "world_wrap.png", false},
                    {3, "cave_echo.png", false}};
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        auto map = LoadTileMap(1, p.mapId);
        ASSERT_NE(map, nullptr);
        CMDisplay display;
        ASSERT_TRUE(display.Init(0, 0, 15, 11, 2));
        ASSERT_TRUE(display.SetSets(sets.tiles.get(), sets.frames.get()));
        // The cave has no start position; the world is seen across its corner.
        if (!display.SetMap(map.get())) {
            ASSERT_TRUE(display.CentreAtFraction(0.5, 0.5));
        }
        if (p.mapId == 2) {
            ASSERT_TRUE(display.SetCentre(0, 0));
            ASSERT_TRUE(display.SetFSBMode(true));
        }
        ClearScreen();
        display.BuildView();
        ASSERT_TRUE(display.SetViewCell(0, 0, kHero));
        display.ResolveFrames();
        if (p.sight) display.ApplyLineOfSight();
        if (display.FSBMode()) {
            ASSERT_TRUE(display.RenderFSBuffer());
        }
        ASSERT_TRUE(display.Display());
        ASSERT_TRUE(plat::WriteScreenshot((out / p.file).string()));

        // The centre cell (7, 5) at scale 2: row y of the picture is stored at row 15 - y.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(Pixel(7 * 32 + x, 5 * 32 + y), RgbOf(hero + ((15 - y / 2) * 16 + x / 2) * 4))
                    << x << "," << y;
    }
    EXPECT_EQ(console.Lines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace vantor
