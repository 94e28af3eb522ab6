/*
 * Table-driven tests of CBArray drawing primitives on small arrays written as rows of characters,
 * one character per element. Each DrawCase is built with FromRows, then a lambda applies one
 * primitive and the test checks its return value. The result is compared through ToRows, and when
 * the primitive reports failure the array must still match the starting rows. The cases cover
 * lines, fills bounded by a stop colour, pattern boxes, scaled and mirrored blits, region copies,
 * colour replacement and the seven mirror types. Clipping, reversed arguments and extreme or NaN
 * scales are exercised too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "graphics/byte_array.h"
#include "unit/graphics/graphics_fixture.h"

namespace vantor {
namespace {

using test::FromRows;
using test::Ink;
using test::Rows;
using test::ToRows;

struct DrawCase {
    const char* name;
    Rows before;
    std::function<bool(CBArray&)> draw;
    bool ok;
    Rows after;  // the same as before when the primitive fails
};

void RunCases(const std::vector<DrawCase>& cases) {
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        CBArray a = FromRows(c.before);
        EXPECT_EQ(c.draw(a), c.ok);
        // When ok is false, after is left empty and never compared.
        EXPECT_EQ(ToRows(a), c.ok ? c.after : c.before);
    }
}

const Rows k5x3 = {".....", ".....", "....."};
// Primitives take colours as pointers to element bytes, so each ink is kept as the pointer Ink
// returns for its character.
const uint8_t* const kO = Ink('o');
const uint8_t* const kHash = Ink('#');

TEST(ByteArrayDraw, Lines) {
    // For (0,0) to (4,2) the slope is 0.5: y at x=1..4 is 0.5, 1, 1.5, 2. Rounding half up puts
    // x=1,2 on row 1 and x=3,4 on row 2. Truncating gives rows 0, 1, 1, 2 instead, which is why
    // the truncated and CLINE type 1 cases look alike.
    RunCases({
        {"rounded, shallow", k5x3, [](CBArray& a) { return a.DrawLine(kO, 0, 0, 4, 2); }, true,
         {"o....", ".oo..", "...oo"}},
        {"end points swapped", k5x3, [](CBArray& a) { return a.DrawLine(kO, 4, 2, 0, 0); }, true,
         {"o....", ".oo..", "...oo"}},
        {"steep walks the rows", {"...", "...", "..."}, [](CBArray& a) { return a.DrawLine(kO, 0, 0, 1, 2); },
         true, {"o..", ".o.", ".o."}},
        {"truncated", k5x3, [](CBArray& a) { return a.DrawLineAlt(kO, 0, 0, 4, 2, true); }, true,
         {"oo...", "..oo.", "....o"}},
        {"one point", k5x3, [](CBArray& a) { return a.DrawLine(kO, 2, 1, 2, 1); }, true,
         {".....", "..o..", "....."}},
        {"end point outside", k5x3, [](CBArray& a) { return a.DrawLine(kO, 0, 0, 5, 0); }, false, {}},
        {"CLINE type 1 truncates", k5x3, [](CBArray& a) { return a.DrawCLine(kO, 0, 0, 4, 2, 1, 0.0); },
         true, {"oo...", "..oo.", "....o"}},
        // The shift (slope 0.5 x factor 1) pushes the last point below the array.
        {"CLINE shifted and clipped", k5x3, [](CBArray& a) { return a.DrawCLine(kO, 0, 0, 4, 2, 0, 1.0); },
         true, {".....", "oo...", "..oo."}},
        {"CLINE absurd factor draws nothing", k5x3,
         [](CBArray& a) { return a.DrawCLine(kO, 0, 0, 4, 2, 0, 1e300); }, true, k5x3},
        {"HLine backwards draws nothing", k5x3, [](CBArray& a) { return a.DrawHLine(kO, 3, 1, 1); }, true,
         k5x3},
        {"VLine", k5x3, [](CBArray& a) { return a.DrawVLine(kO, 4, 1, 2); }, true, {".....", "....o", "....o"}},
        {"FillBox with corners in any order", k5x3, [](CBArray& a) { return a.FillBox(kO, 3, 2, 1, 1); },
         true, {".....", ".ooo.", ".ooo."}},
    });
}

TEST(ByteArrayDraw, FillsStopAtTheStopColour) {
    // Reading the cases: the first bool fills towards index 0 rather than away from it, and the
    // second truncates the line instead of rounding it. Each column or row is painted from the
    // line up to, but not onto, the stop colour.
    RunCases({
        {"vertical fill stops one row before the stop colour",
         {".....", ".....", "..#..", "....."},
         [](CBArray& a) { return a.FillVertical(kO, kHash, 0, 0, 4, 0, false, false); }, true,
         {"ooooo", "ooooo", "oo#oo", "oo.oo"}},
        {"towards row 0 from a diagonal", {"....", "....", "....", "...."},
         [](CBArray& a) { return a.FillVertical(kO, kHash, 3, 0, 0, 3, true, false); }, true,
         {"oooo", "ooo.", "oo..", "o..."}},
        {"vertical line fills its column", {"...", "...", "...", "..."},
         [](CBArray& a) { return a.FillVertical(kO, kHash, 1, 2, 1, 1, false, false); }, true,
         {"...", ".o.", ".o.", ".o."}},
        {"vertical line towards row 0", {"...", "...", "...", "..."},
         [](CBArray& a) { return a.FillVertical(kO, kHash, 1, 1, 1, 2, true, false); }, true,
         {".o.", ".o.", ".o.", "..."}},
        {"horizontal line fills its row", {"....", "....", "...."},
         [](CBArray& a) { return a.FillHorizontal(kO, kHash, 2, 1, 1, 1, true, false); }, true,
         {"....", "ooo.", "...."}},
        {"horizontal fill rounds the line", {".....", "....#", "....."},
         [](CBArray& a) { return a.FillHorizontal(kO, kHash, 0, 0, 1, 2, false, false); }, true,
         {"ooooo", ".ooo#", ".oooo"}},
        {"fill truncates when asked", {"....", "....", "...."},
         [](CBArray& a) { return a.FillHorizontal(kO, kHash, 0, 0, 1, 2, true, true); }, true,
         {"o...", "o...", "oo.."}},
        {"from a vertical line both ways; the first element is always painted",
         {"#...#", "..#.."}, [](CBArray& a) { return a.FillFromVerticalLine(kO, kHash, 2, 0, 1, 2); }, true,
         {"#ooo#", "ooooo"}},
        {"from a vertical line to the left", {"#...#", "....."},
         [](CBArray& a) { return a.FillFromVerticalLine(kO, kHash, 2, 1, 0, 1); }, true, {"#oo.#", "ooo.."}},
        {"unknown mode", {"...", "..."}, [](CBArray& a) { return a.FillFromVerticalLine(kO, kHash, 1, 0, 1, 3); },
         false, {}},
        {"end point outside", {"...", "..."},
         [](CBArray& a) { return a.FillVertical(kO, kHash, 0, 0, 3, 0, false, false); }, false, {}},
    });
}

TEST(ByteArrayDraw, PatternBoxes) {
    // PatternBox arguments are x, y, width, height, colour, gaps in x and y, then offsets. Gaps of
    // 1 paint every second column and row, e.g. columns 0, 2 and 4. A box reaching past the edge,
    // such as x 1 with width 5 on a 5-wide array, fails.
    RunCases({
        {"gaps 1 and 1", k5x3, [](CBArray& a) { return a.PatternBox(0, 0, 5, 3, kO, 1, 1, 0, 0); }, true,
         {"o.o.o", ".....", "o.o.o"}},
        {"offsets", k5x3, [](CBArray& a) { return a.PatternBox(0, 0, 5, 3, kO, 1, 0, 1, 1); }, true,
         {".....", ".o.o.", ".o.o."}},
        {"gaps 0 give a solid box", k5x3, [](CBArray& a) { return a.PatternBox(1, 1, 3, 2, kO, 0, 0, 0, 0); },
         true, {".....", ".ooo.", ".ooo."}},
        {"box outside", k5x3, [](CBArray& a) { return a.PatternBox(1, 0, 5, 3, kO, 0, 0, 0, 0); }, false, {}},
        {"scaled", {"......", "......"},
         [](CBArray& a) { return a.PatternBoxScaled(0, 0, 3, 2, kO, 1, 0, 0, 0, 2.0, 1.0); }, true,
         {"oo..oo", "oo..oo"}},
        {"scaled box outside", {"......", "......"},
         [](CBArray& a) { return a.PatternBoxScaled(0, 0, 3, 2, kO, 1, 0, 0, 0, 3.0, 1.0); }, false, {}},
        {"NaN scale", {"......", "......"},
         [](CBArray& a) { return a.PatternBoxScaled(0, 0, 3, 2, kO, 0, 0, 0, 0, std::nan(""), 1.0); }, false,
         {}},
    });
}

TEST(ByteArrayDraw, Blits) {
    const CBArray source = FromRows({"ab", "c."});
    const CBArray solid = FromRows({"ab", "cd"});
    RunCases({
        {"scaled with transparency", {".....", "....."},
         [&](CBArray& a) { return a.BlitImage(source, 1, 0, 2.0, 1.0, Ink('.')); }, true, {".aabb", ".cc.."}},
        {"mirrored", {".....", "....."},
         [&](CBArray& a) { return a.BlitImageMirrored(source, 1, 0, 2.0, 1.0, Ink('.')); }, true,
         {".bbaa", "...cc"}},
        {"elements outside are cut", {"...", "..."},
         [&](CBArray& a) { return a.BlitImage(solid, -1, 1, 1.0, 1.0, nullptr); }, true, {"...", "b.."}},
        {"scale below 1 still draws whole elements", {"...", "..."},
         [&](CBArray& a) { return a.BlitImage(solid, 0, 0, 0.5, 0.5, nullptr); }, true, {"d..", "..."}},
        {"onto itself", {"ab.", "..."}, [](CBArray& a) { return a.BlitImage(a, 1, 1, 1.0, 1.0, nullptr); }, true,
         {"ab.", ".ab"}},
        {"infinite scale", {"...", "..."},
         [&](CBArray& a) { return a.BlitImage(solid, 0, 0, 1e300, 1e300, nullptr); }, true, {"aaa", "aaa"}},
    });
    CBArray wide;
    // Create takes width, height and depth, so this source has 2-byte elements. The target has
    // 1-byte elements and the blit is refused.
    ASSERT_TRUE(wide.Create(2, 2, 2));
    CBArray target = FromRows({"..", ".."});
    EXPECT_FALSE(target.BlitImage(wide, 0, 0, 1.0, 1.0, nullptr));
}

TEST(ByteArrayDraw, CopyRegionClipsSourceAndDestination) {
    const CBArray source = FromRows({"abc", "def", "ghi"});
    const Rows blank = {"....", "....", "...."};
    // As traced from these cases, the arguments are a destination position and then two source
    // corners in either order, inclusive. Anything falling outside either array is dropped. In
    // "destination left of and above the array", source (1,1) lands on (0,0).
    RunCases({
        {"cut at the last column and row", blank,
         [&](CBArray& a) { return a.CopyRegion(source, 2, 1, 2, 2, 0, 0); }, true, {"....", "..ab", "..de"}},
        {"rectangle larger than the source", blank,
         [&](CBArray& a) { return a.CopyRegion(source, 0, 0, -1, -1, 5, 5); }, true, {"....", ".abc", ".def"}},
        {"destination left of and above the array", blank,
         [&](CBArray& a) { return a.CopyRegion(source, -1, -1, 0, 0, 2, 2); }, true, {"ef..", "hi..", "...."}},
        {"nothing overlaps", blank, [&](CBArray& a) { return a.CopyRegion(source, 4, 0, 0, 0, 2, 2); }, true,
         blank},
        {"within one array", {"ab..", "cd..", "...."},
         [](CBArray& a) { return a.CopyRegion(a, 1, 1, 0, 0, 1, 1); }, true, {"ab..", "cab.", ".cd."}},
    });
}

TEST(ByteArrayDraw, ColourReplacementAndTransparencyMap) {
    const CBArray overlay = FromRows({"x.", ".y"});
    RunCases({
        {"replace", {"a.a", ".a."}, [](CBArray& a) { return a.ReplaceColor(Ink('a'), kO); }, true,
         {"o.o", ".o."}},
        {"transparency map", {"ab", "cd"}, [&](CBArray& a) { return a.ApplyTransparencyMap(overlay, Ink('.')); },
         true, {"xb", "cy"}},
        {"transparency map of another size", {"abc", "def"},
         [&](CBArray& a) { return a.ApplyTransparencyMap(overlay, Ink('.')); }, false, {}},
    });
    // The whole element is compared, not its first byte.
    CBArray two;
    // These 2-byte elements share their first byte, so only a whole-element comparison tells them
    // apart.
    ASSERT_TRUE(two.Create(2, 1, 2));
    const uint8_t first[] = {1, 2}, second[] = {1, 3}, fresh[] = {9, 9};
    two.SetElement(0, 0, first);
    two.SetElement(1, 0, second);
    ASSERT_TRUE(two.ReplaceColor(first, fresh));
    EXPECT_EQ(std::vector<uint8_t>(two.GetData(), two.GetData() + 4), (std::vector<uint8_t>{9, 9, 1, 3}));
}

TEST(ByteArrayDraw, MirrorTypes) {
    const Rows square = {"abc", "def", "ghi"};
    // Types 1 and 7 transpose about the two diagonals, 2 and 4 flip horizontally and vertically, 3
    // and 5 rotate a quarter turn either way, and 6 rotates a half turn.
    const Rows expected[] = {
        {"adg", "beh", "cfi"}, {"cba", "fed", "ihg"}, {"cfi", "beh", "adg"}, {"ghi", "def", "abc"},
        {"gda", "heb", "ifc"}, {"ihg", "fed", "cba"}, {"ifc", "heb", "gda"},
    };
    for (int type = 1; type <= 7; ++type) {
        SCOPED_TRACE(type);
        CBArray a = FromRows(square);
        ASSERT_TRUE(a.Mirror(type));
        EXPECT_EQ(ToRows(a), expected[type - 1]);
    }

    const Rows wide = {"abcd", "efgh"};
    CBArray a = FromRows(wide);
    // Flips and the half turn each undo themselves when applied twice, which also works on a
    // non-square array.
    for (int type : {2, 4, 6}) {
        ASSERT_TRUE(a.Mirror(type));
        ASSERT_TRUE(a.Mirror(type));
        EXPECT_EQ(ToRows(a), wide) << type;
    }
    CBArray turned = FromRows(square);
    ASSERT_TRUE(turned.Mirror(3));
    // Types 3 and 5 turn in opposite directions, so applying one after the other restores the
    // square.
    ASSERT_TRUE(turned.Mirror(5));
    EXPECT_EQ(ToRows(turned), square);

    // Axis-swapping types need a square; unknown types change nothing.
    for (int type : {0, 1, 3, 5, 7, 8}) {
        // a is still the 4x2 array here. The odd types swap axes and need a square; 0 and 8 are
        // unknown types.
        EXPECT_FALSE(a.Mirror(type)) << type;
        EXPECT_EQ(ToRows(a), wide) << type;
    }
}

}  // namespace
}  // namespace vantor
