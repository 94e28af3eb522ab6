/*
 * Tests CMDisplay line of sight on views that show a map cell for cell, reading each cell back as
 * a digit with '.' for a cell drawn black. Each case builds the view, resolves frames, applies
 * line of sight from the centre or from a given view cell, clears the screen and draws. Cells
 * behind the sight-blocking tile 2 come out empty while the blocker itself stays visible, and
 * views of at most three cells a side lose nothing.
 */
#include <gtest/gtest.h>

#include <optional>

#include "graphics/map_display.h"
#include "unit/graphics/map_display_fixture.h"

namespace vantor {
namespace {

using test::MapDisplayTest;
using test::MapOf;
using test::Rows;

// Tile 2 blocks sight; the view shows the map cell for cell, so the map rows
// are also the picture before line of sight.
struct SightCase {
    const char* name;
    Rows map;
    std::optional<std::pair<int, int>> from;  // none: from the centre
    // Expected screen rows after drawing; '.' marks the cells line of sight emptied.
    Rows expected;
};

// In the 7 by 7 cases the centre is cell (3,3): a blocker at (4,3) empties columns 5 and 6 in
// every row, one at (3,2) empties rows 0 and 1, and one at (4,2) empties only where those meet.
// From (1,1), a blocker at (2,1) empties columns 3 to 6.
TEST_F(MapDisplayTest, BlockingTilesEmptyWhatLiesBehindThem) {
    const SightCase cases[] = {
        {"east of the centre: every column beyond, full height",
         {"1111111", "1111111", "1111111", "1111211", "1111111", "1111111", "1111111"},
         {},
         {"11111..", "11111..", "11111..", "11112..", "11111..", "11111..", "11111.."}},
        {"north of the centre: every row above",
         {"1111111", "1111111", "1112111", "1111111", "1111111", "1111111", "1111111"},
         {},
         {".......", ".......", "1112111", "1111111", "1111111", "1111111", "1111111"}},
        {"north-east: the corner beyond it",
         {"1111111", "1111111", "1111211", "1111111", "1111111", "1111111", "1111111"},
         {},
         {"11111..", "11111..", "1111211", "1111111", "1111111", "1111111", "1111111"}},
        {"from a cell near the corner",
         {"1111111", "1121111", "1111111", "1111111", "1111111", "1111111", "1111111"},
         std::pair(1, 1),
         {"111....", "112....", "111....", "111....", "111....", "111....", "111...."}},
        // Views too small for a scan: nothing lies behind any cell.
        {"1 x 1", {"2"}, {}, {"2"}},
        {"2 x 2", {"22", "22"}, {}, {"22", "22"}},
        {"3 x 3", {"222", "222", "222"}, {}, {"222", "222", "222"}},
        {"3 x 1", {"222"}, {}, {"222"}},
        {"1 x 3", {"2", "2", "2"}, {}, {"2", "2", "2"}},
        {"2 x 2 from a corner", {"22", "22"}, std::pair(0, 0), {"22", "22"}},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = MapOf(c.map);
        // w / 2 and h / 2 put the map's middle cell at the view's middle, e.g. 3 for a width of 7.
        const int w = int(c.map[0].size()), h = int(c.map.size());
        CMDisplay display;
        Show(display, *map, w, h, w / 2, h / 2);
        display.BuildView();
        display.ResolveFrames();
        if (c.from) {
            ASSERT_TRUE(display.ApplyLineOfSightFrom(c.from->first, c.from->second));
        } else {
            display.ApplyLineOfSight();
        }
        // Cleared so emptied cells read as black '.', not as an earlier picture.
        ClearScreen();
        ASSERT_TRUE(display.Draw());
        EXPECT_EQ(Screen(display), c.expected);
    }
}

// The view is 2 by 2, so column 2 and row −1 lie outside it.
TEST_F(MapDisplayTest, SightFromACellOutsideTheViewIsRefused) {
    auto map = MapOf({"11", "11"});
    CMDisplay display;
    Show(display, *map, 2, 2, 1, 1);
    EXPECT_FALSE(display.ApplyLineOfSightFrom(2, 0));
    EXPECT_FALSE(display.ApplyLineOfSightFrom(0, -1));
}

}  // namespace
}  // namespace vantor
