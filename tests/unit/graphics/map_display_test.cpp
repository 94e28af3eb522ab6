/*
 * Tests how CMDisplay turns a tile map into pixels in the headless window. The usual path is Show
 * (Init, SetSets, SetMap, SetCentre), then BuildView, ResolveFrames and Draw, after which the
 * fixture's Screen reads each cell back as the digit of its frame colour. The cases cover border
 * entries (fill tile, wrap, echo, none) and overlays for cells off or on the map, the full-screen
 * buffer drawing the same pixels as per-cell blits, animation timing and the cells a tick redraws,
 * redraws after the sets change, map and view coordinates through wrapping borders, blank mode and
 * effect overlays, and the set-ups the display refuses.
 */
#include "graphics/map_display.h"

#include <gtest/gtest.h>

#include <tuple>

#include "unit/graphics/map_display_fixture.h"

namespace vantor {
namespace {

using test::MapDisplayTest;
using test::MapOf;
using test::Rows;
using test::kCell;
using test::SolidFrame;

// One border case; borders sets the map's border entries before the display is shown.
struct ViewCase {
    const char* name;
    Rows map;
    std::function<void(CTileMap&)> borders;
    int viewW, viewH, centreX, centreY;
    std::vector<std::tuple<int, int, uint16_t>> overlay;  // x, y, tile
    Rows expected;
};

// Every case draws at scale 2. In the 20 by 20 wrap case the 9 by 9 view centred on (0,0) starts
// at map (−4,−4), which wraps to (16,16) and shows 3, while view cell (3,3) is map (−1,−1), i.e.
// (19,19), showing 2. In the overlay case view cell (c,r) is map (c−2, r−1); overlay entry 0 at
// (1,0) leaves the map's tile 2, while entry 9 replaces tile 1 wherever (0,0) wraps to.
TEST_F(MapDisplayTest, BordersShowWhatTheirEntriesSay) {
    const Rows fiveByFive(5, "11111");
    const Rows twoByTwo{"12", "34"};
    const Rows threeByThree{"123", "456", "789"};
    Rows twenty(20, std::string(20, '1'));
    // Marks map (0,0), (16,16) and (19,19) so the wrap case shows where the view's corners land.
    twenty[0][0] = '4', twenty[16][16] = '3', twenty[19][19] = '2';
    const ViewCase cases[] = {
        {"fill west, nothing north-west",
         fiveByFive,
         [](CTileMap& m) { m.SetBorder(kBorderW, test::Border(kFillTile, 5)); },
         9, 9, 0, 0, {},
         {".........", ".........", ".........", ".........", "555511111", "555511111", "555511111", "555511111",
          "555511111"}},
        {"wrap: the bottom-right corner in the top-left cells",
         twenty, [](CTileMap& m) { test::SetAllBorders(m, kFillWrap); }, 9, 9, 0, 0, {},
         {"311111111", "111111111", "111111111", "111211111", "111141111", "111111111", "111111111", "111111111",
          "111111111"}},
        {"wrap round a map smaller than the view",
         twoByTwo, [](CTileMap& m) { test::SetAllBorders(m, kFillWrap); }, 7, 7, 0, 0, {},
         {"4343434", "2121212", "4343434", "2121212", "4343434", "2121212", "4343434"}},
        {"overlay entries replace tiles, also through a wrapping border",
         twoByTwo, [](CTileMap& m) { test::SetAllBorders(m, kFillWrap); }, 5, 3, 0, 0, {{0, 0, 9}, {1, 0, 0}},
         {"34343", "92929", "34343"}},
        {"echo repeats the edge rows and columns, corners stay empty",
         threeByThree, [](CTileMap& m) { test::SetAllBorders(m, kFillEcho); }, 5, 5, 1, 1, {},
         {".123.", "11233", "44566", "77899", ".789."}},
        {"no entry shows nothing",
         threeByThree, [](CTileMap&) {}, 5, 5, 2, 2, {},
         {"123..", "456..", "789..", ".....", "....."}},
    };
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each case, as the borders callback changes it.
        auto map = MapOf(c.map);
        c.borders(*map);
        CMDisplay display;
        Show(display, *map, c.viewW, c.viewH, c.centreX, c.centreY, 2);
        // An overlay exists only for cases that set overlay cells.
        if (!c.overlay.empty()) {
            ASSERT_TRUE(display.CreateOverlay());
        }
        for (auto [x, y, tile] : c.overlay) ASSERT_TRUE(display.SetOverlayCell(x, y, tile));
        // Cleared first so cells with no border entry read as black '.'.
        ClearScreen();
        display.BuildView();
        display.ResolveFrames();
        ASSERT_TRUE(display.Draw());
        EXPECT_EQ(Screen(display), c.expected);
    }
}

TEST_F(MapDisplayTest, FullScreenBufferDrawsTheSamePixelsAsOneBlitPerCell) {
    // Every combination of map shape, view shape, centre and scale, drawn both
    // ways; one display throughout, so the buffer must follow each new view
    // size. Sizes that leave the window are clipped, never written outside.
    const Rows maps[] = {{"7"}, {"1234567"}, {"12", "34", "56"}, {"12345", "67891", "23456", "78912"}};
    struct View {
        int w, h, scale;
    } views[] = {{1, 1, 1}, {2, 3, 3}, {9, 9, 1}, {9, 9, 3}, {5, 1, 2}, {64, 64, 1}};
    CMDisplay display;
    for (const Rows& rows : maps)
        for (uint8_t fill : {kFillNothing, kFillTile, kFillWrap, kFillEcho})
            for (auto [viewW, viewH, scale] : views)
                for (auto [cx, cy] : {std::pair{0, 0}, std::pair{int(rows[0].size()) - 1, int(rows.size()) - 1}}) {
                    SCOPED_TRACE(testing::Message() << rows.size() << " rows, fill " << int(fill) << ", view "
                                                    << viewW << "x" << viewH << ", scale " << scale);
                    auto map = MapOf(rows);
                    // Fill tile 8 is used only by kFillTile; every direction shares this one
                    // entry.
                    auto border = test::Border(fill, 8);
                    for (int d = 0; d < kBorderCount; ++d) map->SetBorder(d, border);
                    Show(display, *map, viewW, viewH, cx, cy, scale);
                    display.BuildView();
                    display.ResolveFrames();
                    // Line of sight runs too, so both drawing paths start from the same emptied
                    // cells.
                    display.ApplyLineOfSight();
                    // One cell more than the display covers, to see nothing spills.
                    const int width = (viewW + 1) * test::kCell * scale, height = (viewH + 1) * test::kCell * scale;
                    // Both passes begin on the same black area, so pixels neither path writes
                    // compare equal, including the extra cell row and column.
                    plat::FillRect(0, 0, width, height, {});
                    ASSERT_TRUE(display.Draw());
                    const auto standard = Framebuffer(width, height);

                    // Same display and resolved view; only the drawing path changes, with
                    // RenderFSBuffer filling the buffer and Display putting it on screen.
                    ASSERT_TRUE(display.SetFSBMode(true));
                    plat::FillRect(0, 0, width, height, {});
                    ASSERT_TRUE(display.RenderFSBuffer());
                    ASSERT_TRUE(display.Display());
                    ASSERT_EQ(Framebuffer(width, height), standard);
                    const CBArray* buffer = display.GetFSBuffer();
                    ASSERT_NE(buffer, nullptr);
                    // The buffer holds the view unscaled, viewW × kCell by viewH × kCell, while
                    // the screen matched the scaled per-cell draw, so scaling takes place when the
                    // buffer is shown.
                    EXPECT_EQ(std::pair(buffer->Width(), buffer->Height()),
                              std::pair(viewW * test::kCell, viewH * test::kCell));
                    }
}

// Tile 10 alternates frames 6 and 7. With frequency 3, counters 0, 3 and 6 advance the animation
// frame to 1, 2 and 3, and frame n of a two-frame tile shows entry n mod 2, giving 7 over counters
// 0–2, 6 over 3–5 and 7 over 6–7.
TEST_F(MapDisplayTest, AnimationAdvancesOnMultiplesOfItsFrequency) {
    AddTile(10, {6, 7});
    auto map = MapOf({"1"});
    map->SetTile(0, 0, 10);
    for (bool fsb : {false, true}) {
        CMDisplay display;
        Show(display, *map, 1, 1, 0, 0);
        ASSERT_TRUE(display.SetFSBMode(fsb));
        ASSERT_TRUE(display.SetAnimFrequency(3));
        // Frequency 0 is refused and the 3 set just before is kept.
        EXPECT_FALSE(display.SetAnimFrequency(0));
        display.BuildView();
        std::string shown;
        for (int counter = 0; counter < 8; ++counter) {
            display.Animate(counter);
            // Row 0 of a 1 by 1 view is one character.
            shown += Screen(display)[0];
        }
        EXPECT_EQ(shown, "77766677") << "fsb " << fsb;
        EXPECT_EQ(display.AnimFrame(), 3);

        // With animation off, a tick leaves the frame at 3.
        display.SetAnimation(false);
        display.Animate(9);
        EXPECT_EQ(display.AnimFrame(), 3);
        // −1 wraps to 23 and 23 + 2 wraps to 1, so the frame counts 0..23.
        display.SetAnimFrame(-1);
        EXPECT_EQ(display.AnimFrame(), 23);
        display.AdjustAnimFrame(2);
        EXPECT_EQ(display.AnimFrame(), 1);
    }
}

// A timer tick draws only the cells whose frame changes (nothing at all when
// none does), repairs cells someone else drew over, and leaves the screen as
// a full redraw would.
TEST_F(MapDisplayTest, AnimationTickDrawsOnlyTheCellsThatChange) {
    // Tile 10 changes frame every tick; tile 11 lists frame 5 twice, so it animates without ever
    // changing what it shows.
    AddTile(10, {6, 7});
    AddTile(11, {5, 5});
    auto map = MapOf({"111", "111", "111"});
    map->SetTile(1, 1, 10);
    map->SetTile(2, 0, 11);
    // True when pixel (x,y) lies inside one of the drawn rectangles.
    auto covers = [](const std::vector<plat::Rect>& areas, int x, int y) {
        for (const plat::Rect& r : areas)
            if (x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height) return true;
        return false;
    };
    for (bool fsb : {false, true}) {
        SCOPED_TRACE(fsb ? "full-screen buffer" : "cells");
        CMDisplay display;
        // Scale 2 makes each cell 8 pixels, so view column c starts at x = 8c; the 3 by 3 view
        // shows the map cell for cell.
        Show(display, *map, 3, 3, 1, 1, 2);
        ASSERT_TRUE(display.SetFSBMode(fsb));
        display.BuildView();
        ASSERT_TRUE(display.RedrawContent());
        std::vector<plat::Rect> areas;

        uint64_t before = plat::DrawSequence();
        display.Animate(0);
        // After the first tick tile 11 shows 5 and tile 10 shows 7.
        EXPECT_EQ(Screen(display), (Rows{"115", "171", "111"}));
        ASSERT_TRUE(plat::AreasDrawnSince(before, areas));
        // (8,8) is the top-left pixel of the centre cell, the one whose frame changed.
        EXPECT_TRUE(covers(areas, 2 * kCell, 2 * kCell));
        if (!fsb) {
            // (0,0) is a plain cell and (16,0) is tile 11's cell; in cell mode neither is redrawn.
            // Buffer mode is not checked for this.
            EXPECT_FALSE(covers(areas, 0, 0) || covers(areas, 4 * kCell, 0));
        }

        // A display whose cells all keep their frames draws nothing on a tick.
        display.SetMap(nullptr);
        auto still = MapOf({"555"});
        Show(display, *still, 3, 1, 1, 0, 2);
        ASSERT_TRUE(display.SetFSBMode(fsb));
        display.BuildView();
        ASSERT_TRUE(display.RedrawContent());
        before = plat::DrawSequence();
        display.Animate(0);
        // DrawSequence unchanged: the tick drew nothing.
        EXPECT_EQ(plat::DrawSequence(), before);

        // Drawn over by someone else: the next tick puts the cell back.
        plat::FillRect(2 * kCell, 0, 1, 1, {1, 2, 3});
        display.Animate(0);
        const std::vector<uint32_t> repaired = Framebuffer(6 * kCell, 2 * kCell);
        ASSERT_TRUE(display.RedrawContent());
        // The tick's result equals a full redraw, so the overwritten pixel was restored.
        EXPECT_EQ(Framebuffer(6 * kCell, 2 * kCell), repaired);
        // display is declared before still and outlives it, so the map pointer is cleared before
        // still is destroyed.
        display.SetMap(nullptr);
    }
}

// Tile and frame look-ups are kept between redraws, but a change of either set
// shows at the next redraw.
TEST_F(MapDisplayTest, RedrawsFollowChangesOfTheSets) {
    // Fixture tiles 1 and 2 show frames 1 and 2.
    auto map = MapOf({"12"});
    CMDisplay display;
    Show(display, *map, 2, 1, 1, 0);
    display.BuildView();
    ASSERT_TRUE(display.RedrawContent());
    EXPECT_EQ(Screen(display), (Rows{"12"}));
    // Frame 1 keeps its ID but gets colour 3's pixels; then tile 2 is replaced by one showing
    // frame 4.
    ASSERT_TRUE(frames_.SetAt(frames_.FindIndex(1), 1, SolidFrame(3)));
    auto tile = std::make_unique<CTile>();
    ASSERT_TRUE(tile->SetFrameList(std::vector<uint16_t>{4}));
    ASSERT_TRUE(tiles_.SetTileAt(tiles_.FindIndex(2), 2, std::move(tile)));
    // A new BuildView and redraw show both changes.
    display.BuildView();
    ASSERT_TRUE(display.RedrawContent());
    EXPECT_EQ(Screen(display), (Rows{"34"}));
}

// Both maps are 10 by 10 under a 5 by 5 view centred on (0,0), so view cell (c,r) is map (c−2,
// r−2): (9,9) is (−1,−1) wrapped and lands at (1,1), (1,0) lands at (3,2), and (5,5) would need
// column 7.
TEST_F(MapDisplayTest, CellsFollowMapPositionsThroughWrappingBorders) {
    auto wrapped = MapOf(Rows(10, "1111111111"));
    test::SetAllBorders(*wrapped, kFillWrap);
    auto walled = MapOf(Rows(10, "1111111111"));
    struct Case {
        CTileMap* map;
        int x, y;
        bool found;
        int column, row;
    } cases[] = {
        {wrapped.get(), 9, 9, true, 1, 1},   // across the north-west corner
        {wrapped.get(), 1, 0, true, 3, 2},   // plainly in view
        {wrapped.get(), 5, 5, false, 0, 0},  // in no copy the view shows
        {walled.get(), 9, 9, false, 0, 0},   // no wrapping: out of view
        {walled.get(), 10, 0, false, 0, 0},  // not on the map
    };
    for (const Case& c : cases) {
        CMDisplay display;
        Show(display, *c.map, 5, 5, 0, 0);
        int column = -1, row = -1;
        ASSERT_EQ(display.MapToView(c.x, c.y, column, row), c.found) << c.x << "," << c.y;
        if (c.found) {
            EXPECT_EQ(std::pair(column, row), std::pair(c.column, c.row));
        }
        // Setting a cell by map position succeeds exactly where MapToView finds one.
        EXPECT_EQ(display.SetViewCellAtMap(c.x, c.y, 4), c.found);
    }

    CMDisplay display;
    Show(display, *wrapped, 5, 5, 0, 0);
    display.BuildView();
    ASSERT_TRUE(display.SetViewCellAtMap(9, 9, 4));
    // SetViewCell counts from the centre cell: (0,0) is view (2,2), and (3,0) would be column 5,
    // past the view.
    ASSERT_TRUE(display.SetViewCell(0, 0, 3));
    EXPECT_FALSE(display.SetViewCell(3, 0, 3));
    display.ResolveFrames();
    ASSERT_TRUE(display.Draw());
    EXPECT_EQ(Screen(display), (Rows{"11111", "14111", "11311", "11111", "11111"}));
    int x = 0, y = 0;
    // View (0,0) is map (−2,−2); ViewToMap returns false for it even though the borders wrap, and
    // still reports the unwrapped position.
    EXPECT_FALSE(display.ViewToMap(0, 0, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(-2, -2));
    // (4,3) less the offset 2 gives (2,1).
    EXPECT_TRUE(display.ViewToMap(4, 3, x, y));
    EXPECT_EQ(std::pair(x, y), std::pair(2, 1));

    // Moving the centre wraps round the map, however far it goes.
    ASSERT_TRUE(display.MoveCentre(-21, 33));
    display.GetCentre(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(9, 3));
    EXPECT_FALSE(display.SetCentre(10, 0));
    // 0.5×10 = 5 and 0.99×10 = 9.9, truncated to 9; 1.0 gives 10, off the map, so it is refused.
    EXPECT_TRUE(display.CentreAtFraction(0.5, 0.99));
    display.GetCentre(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(5, 9));
    EXPECT_FALSE(display.CentreAtFraction(1.0, 0.0));
}

// Frame 3 is removed after ResolveFrames; its cell then draws black in both drawing paths.
TEST_F(MapDisplayTest, FramesRemovedAfterResolvingDrawBlank) {
    auto map = MapOf({"13"});
    CMDisplay display;
    Show(display, *map, 2, 1, 1, 0);
    display.BuildView();
    display.ResolveFrames();
    ASSERT_TRUE(frames_.RemoveByID(3));
    ASSERT_TRUE(display.Draw());
    EXPECT_EQ(Screen(display), Rows{"1."});
    ASSERT_TRUE(display.SetFSBMode(true));
    ASSERT_TRUE(display.RenderFSBuffer());
    ASSERT_TRUE(display.BlitFSBuffer());
    EXPECT_EQ(Screen(display), Rows{"1."});
}

TEST_F(MapDisplayTest, BlankModeEffectsAndClearing) {
    auto map = MapOf({"111", "111", "111"});
    CMDisplay display;
    Show(display, *map, 3, 3, 1, 1);
    // With blank mode on, built cells stay empty and only the cell set afterwards shows.
    display.SetBlankMode(true);
    display.BuildView();
    ASSERT_TRUE(display.SetViewCell(0, 0, 4));  // darkness: only the party shows
    display.ResolveFrames();
    ASSERT_TRUE(display.Draw());
    EXPECT_EQ(Screen(display), (Rows{"...", ".4.", "..."}));

    display.SetBlankMode(false);
    display.BuildView();
    CTile* five = tiles_.GetTile(5);
    // A 2 by 2 grid, row by row; the null entry leaves the map's tile.
    CTile* effect[] = {five, nullptr, five, five};
    // These arguments are refused; the next call puts the grid on view cells (1,0) to (2,1).
    EXPECT_FALSE(display.SetEffectOverlay(effect, 1, 1, 3, 1));
    ASSERT_TRUE(display.SetEffectOverlay(effect, 1, 0, 2, 1));
    // The tick draws the effect tiles.
    display.Animate(0);
    EXPECT_EQ(Screen(display), (Rows{"151", "155", "111"}));
    // The tile reported for view (1,0) is the effect's.
    EXPECT_EQ(display.GetCellTile(1, 0), five);

    // Every cell then reads black.
    ASSERT_TRUE(display.ClearToBlack());
    EXPECT_EQ(Screen(display), (Rows{"...", "...", "..."}));
}

TEST_F(MapDisplayTest, SetUpRefusesWhatItCannotDraw) {
    CMDisplay display;
    // Refused: no tile set, and a frame set of 2-byte pixels.
    EXPECT_FALSE(display.SetSets(nullptr, &frames_));
    CBArraySet twoBytes;
    ASSERT_TRUE(twoBytes.Init(4, 4, 2, 4, 0));
    EXPECT_FALSE(display.SetSets(&tiles_, &twoBytes));
    // Refused widths past kMaxViewExtent and 2048 by 2048; after them the view is still 1 by 1.
    EXPECT_FALSE(display.Init(0, 0, kMaxViewExtent + 1, 1, 1));
    EXPECT_FALSE(display.Init(0, 0, 2048, 2048, 1));
    EXPECT_EQ(std::pair(display.ViewWidth(), display.ViewHeight()), std::pair(1, 1));

    // An overlay must fit the map it is shown with, and goes with it.
    auto map = MapOf({"11", "11"});
    auto other = MapOf({"111"});
    Show(display, *map, 3, 3, 0, 0);
    CBArray wrongSize;
    ASSERT_TRUE(wrongSize.Create(3, 1, kMapDepth));
    // A 3 by 1 overlay does not fit the 2 by 2 map.
    EXPECT_FALSE(display.AttachOverlay(&wrongSize));
    ASSERT_TRUE(display.CreateOverlay());
    EXPECT_TRUE(display.SetOverlayCell(1, 1, 5));
    EXPECT_TRUE(display.MoveOverlayCell(1, 1, 0, 1));
    // Column 2 is off the 2-column map.
    EXPECT_FALSE(display.SetOverlayCell(2, 0, 5));
    EXPECT_FALSE(display.SetMap(other.get()));  // start outside: attached, not centred
    // Changing the map drops the overlay even though SetMap returned false, and the new map stays
    // attached.
    EXPECT_EQ(display.GetOverlay(), nullptr);
    EXPECT_EQ(display.GetMap(), other.get());
}

}  // namespace
}  // namespace vantor
