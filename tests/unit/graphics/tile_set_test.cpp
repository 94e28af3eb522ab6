/*
 * Checks CTile, the word-to-code functions, CTileSet and CBArraySet directly, without files. A
 * tile holds a frame list chosen by an animation counter, plus sight and terrain codes, an info
 * number and a name. A tile set owns tiles in numbered slots with a start index, a push cursor, an
 * optional default tile for missing IDs and a cached lookup answer. A frame set holds fixed-size
 * pixel blocks by ID. The tests trace slot numbers through adds, removes and wraps, and check that
 * refused calls change neither the set nor the caller's array.
 */
#include "graphics/tile_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "core/last_error.h"
#include "graphics/frame_set.h"
#include "unit/graphics/graphics_fixture.h"

namespace vantor {
namespace {

using Ids = std::vector<uint16_t>;

// A failed SetFrameList is recorded by EXPECT but the tile is still returned, so the calling test
// goes on.
std::unique_ptr<CTile> Tile(std::initializer_list<uint16_t> frames) {
    auto tile = std::make_unique<CTile>();
    EXPECT_TRUE(tile->SetFrameList(Ids(frames)));
    return tile;
}

TEST(TileTest, AnimationCyclesThroughTheFrameList) {
    CTile tile;
    // A tile with no frames has no frame for any counter.
    EXPECT_FALSE(tile.GetFrameForCounter(0));
    ASSERT_TRUE(tile.SetFrameList(Ids{1, 2, 3}));
    Ids shown;
    // The frame is the counter modulo the frame count; for example, counter 4 gives 4 mod 3 = 1,
    // which is the second frame, 2.
    for (uint32_t counter = 0; counter < 7; ++counter) shown.push_back(*tile.GetFrameForCounter(counter));
    EXPECT_EQ(shown, (Ids{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(tile.GetFrameForCounter(UINT32_MAX), 1);  // 2^32 - 1 = 0 mod 3

    EXPECT_FALSE(tile.SetFrames(0));
    EXPECT_FALSE(tile.SetFrames(kMaxTileFrames + 1));
    EXPECT_FALSE(tile.SetFrameList(Ids(kMaxTileFrames + 1, 7)));
    EXPECT_EQ(tile.FrameCount(), 3);  // refused sizes change nothing
    // Resizing resets the list: slot 0 held 1 before and reads 0 after, as the check below shows.
    ASSERT_TRUE(tile.SetFrames(kMaxTileFrames));
    EXPECT_TRUE(tile.SetFrame(kMaxTileFrames - 1, 9));
    EXPECT_FALSE(tile.SetFrame(kMaxTileFrames, 9));
    EXPECT_FALSE(tile.SetFrame(-1, 9));
    EXPECT_EQ(tile.GetFrameForCounter(kMaxTileFrames - 1), 9);
    EXPECT_EQ(tile.GetFrameForCounter(0), 0);

    CTile copy;
    tile.SetName("Lava");
    tile.sightCode = kSightClear;
    tile.terrainCode = 77;
    tile.infoNumber = 5;
    // CopyFrom takes the name, the frame list and all three codes.
    copy.CopyFrom(tile);
    EXPECT_EQ(copy.Name(), "Lava");
    EXPECT_EQ(copy.FrameCount(), kMaxTileFrames);
    EXPECT_EQ(copy.sightCode, kSightClear);
    EXPECT_EQ(copy.terrainCode, 77);
    EXPECT_EQ(copy.infoNumber, 5);
}

// Sight and terrain number the same words differently, with BLOCKED as 2/1 and UNBLOCKED as 1/2.
// Words are case-sensitive. A number keeps its leading digits and is cut to the field's width:
// "300" gives 300 − 256 = 44 for sight, and "70000" gives 70000 − 65536 = 4464 for terrain and
// 70000 − 273 · 256 = 112 for sight.
TEST(TileTest, SightAndTerrainWords) {
    struct Case {
        const char* word;
        uint8_t sight;
        uint16_t terrain;
    };
    const Case cases[] = {
        {"UNBLOCKED", 1, 2}, {"BLOCKED", 2, 1}, {"CLEAR", 3, 0},    {"ALL", 0, 3},     {"EMPTY", 0, 4},
        {"LAND", 0, 5},      {"WATER", 0, 6},   {"blocked", 0, 0},  {"Water", 0, 0},   {"", 0, 0},
        {"7", 7, 7},         {"300", 44, 300},  {"-1", 255, 65535}, {"12abc", 12, 12}, {"70000", 112, 4464},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SightCodeFromWord(c.word), c.sight) << c.word;
        EXPECT_EQ(TerrainCodeFromWord(c.word), c.terrain) << c.word;
    }
}

TEST(TileSetTest, LookupFallsBackToTheDefaultTileAndCachesTheAnswer) {
    CTileSet set;
    // Capacity 8, start index 0, with tile 2 as the default for missing IDs.
    ASSERT_TRUE(set.Init(8, 0, 2));
    ASSERT_TRUE(set.AddTile(1, Tile({10})));
    ASSERT_TRUE(set.AddTile(2, Tile({20})));
    CTile* one = set.GetTileAt(set.FindIndex(1));
    CTile* fallback = set.GetTileAt(set.FindIndex(2));

    EXPECT_EQ(set.GetTile(1), one);
    EXPECT_EQ(set.GetTile(1), one);
    EXPECT_EQ(set.GetTile(9), fallback);
    EXPECT_EQ(set.GetTile(0), nullptr);  // 0 is no tile, not a missing one

    // The answer for 9 was the default; adding 9 must not keep serving it.
    ASSERT_TRUE(set.AddTile(9, Tile({90})));
    // Adding an ID must replace a cached fallback answer for it.
    ASSERT_NE(set.GetTile(9), fallback);
    EXPECT_EQ(set.GetTile(9)->Frames()[0], 90);

    // Replacing the cached tile serves the new one.
    ASSERT_EQ(set.GetTile(1), one);
    // Replacing the tile in a slot must update the cached pointer as well.
    ASSERT_TRUE(set.SetTileAt(set.FindIndex(1), 1, Tile({11})));
    EXPECT_EQ(set.GetTile(1)->Frames()[0], 11);

    // Removing the default tile while a missing ID is cached with it: the
    // next lookup must not hand out the freed tile (ASan would see it).
    ASSERT_EQ(set.GetTile(5), fallback);
    // Removing the default tile must clear a cached fallback that points to it.
    ASSERT_TRUE(set.RemoveTile(2));
    EXPECT_EQ(set.GetTile(5), nullptr);
    EXPECT_EQ(set.GetTile(2), nullptr);

    // Without a default tile a missing ID has no tile.
    set.SetDefaultTileID(0);
    EXPECT_EQ(set.GetTile(5), nullptr);
    // HighestID stays 9 after the removals, since 9 is still present.
    EXPECT_EQ(set.HighestID(), 9);
}

TEST(TileSetTest, PushIntoAFullSetFailsInsteadOfWritingPastTheSlots) {
    CTileSet set;
    // There is no default tile here, so a refused ID finds nothing at all.
    ASSERT_TRUE(set.Init(2, 0, 0));
    ASSERT_TRUE(set.PushTile(4, Tile({4})));
    ASSERT_TRUE(set.PushTile(5, Tile({5})));
    // Both slots are taken; the third push is refused and nothing is stored.
    EXPECT_FALSE(set.PushTile(6, Tile({6})));
    EXPECT_EQ(set.GetTile(6), nullptr);
    EXPECT_EQ(set.GetIDAt(0), 4);
    EXPECT_EQ(set.GetIDAt(1), 5);
    EXPECT_FALSE(set.AddTile(6, Tile({6})));

    // The cursor wrapped to the start: a freed first slot takes the next push.
    std::unique_ptr<CTile> taken;
    // The removed tile is handed back to the caller rather than destroyed.
    ASSERT_TRUE(set.RemoveTileAt(0, &taken));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->Frames()[0], 4);
    EXPECT_TRUE(set.PushTile(6, Tile({6})));
    EXPECT_EQ(set.GetIDAt(0), 6);
    // Slot 5 does not exist, and ID 4 was already removed.
    EXPECT_FALSE(set.RemoveTileAt(5));
    EXPECT_FALSE(set.RemoveTile(4));
}

TEST(TileSetTest, FreeSlotSearchWrapsToTheStartIndex) {
    CTileSet set;
    // Start index 1 leaves slot 0 outside the free-slot search, so three adds fill slots 1 to 3.
    ASSERT_TRUE(set.Init(4, 1, 0));
    for (uint16_t id : {1, 2, 3}) ASSERT_TRUE(set.AddTile(id, Tile({id})));
    EXPECT_EQ((Ids{set.GetIDAt(0), set.GetIDAt(1), set.GetIDAt(2), set.GetIDAt(3)}), (Ids{0, 1, 2, 3}));
    ASSERT_TRUE(set.RemoveTile(2));
    // The free-slot search finds slot 2, the slot left by the removal.
    EXPECT_TRUE(set.AddTile(7, Tile({7})));
    EXPECT_EQ(set.GetIDAt(2), 7);
    // Slot 0 lies before the start index: only reachable by index.
    EXPECT_FALSE(set.AddTile(8, Tile({8})));
    EXPECT_TRUE(set.SetTileAt(0, 8, Tile({8})));
    EXPECT_EQ(set.GetTile(8)->Frames()[0], 8);

    // Capacity 0, a start index equal to the capacity, a negative start and a capacity above the
    // maximum are all refused with the same message.
    for (auto [capacity, start] : {std::pair{0, 0}, {4, 4}, {4, -1}, {kMaxSetCapacity + 1, 0}}) {
        // Cleared first so that each refusal is shown to set the message itself.
        LastErrorText[0] = 0;
        EXPECT_FALSE(set.Init(capacity, start, 0)) << capacity << " " << start;
        EXPECT_STREQ(LastErrorText, "ERROR (CTileSet::Init): Failed to create container array");
    }
    EXPECT_EQ(set.GetTile(8)->Frames()[0], 8);  // a refused Init keeps the set
}

// ---------------------------------------------------------------- frames

CBArray Picture(int width, int height, int depth, uint8_t value) {
    // Helper that makes an owned array of the given size with every byte set to value.
    CBArray a;
    EXPECT_TRUE(a.Create(width, height, depth));
    a.Fill(value);
    return a;
}

// The frame size is checked before the capacity and start, so a bad size reports only the size. A
// start index must be below the capacity, as the accepted call at the end shows.
TEST(FrameSetTest, InitChecksSizesBeforeAllocating) {
    struct Case {
        int width, height, depth, capacity, start;
        const char* error;
    };
    const Case cases[] = {
        {0, 16, 4, 8, 0, "ERROR (CBArraySet::Init): Invalid frame size 0 x 16 x 4"},
        {16, 16, -4, 8, 0, "ERROR (CBArraySet::Init): Invalid frame size 16 x 16 x -4"},
        {65536, 65536, 4, 8, 0, "ERROR (CBArraySet::Init): Invalid frame size 65536 x 65536 x 4"},
        {16, 16, 4, 0, 0, "ERROR (CBArraySet::Init): Invalid capacity 0 or start index 0"},
        {16, 16, 4, 8, 8, "ERROR (CBArraySet::Init): Invalid capacity 8 or start index 8"},
        {16, 16, 4, kMaxSetCapacity + 1, 0, "ERROR (CBArraySet::Init): Invalid capacity 65537 or start index 0"},
    };
    for (const auto& c : cases) {
        CBArraySet set;
        EXPECT_FALSE(set.Init(c.width, c.height, c.depth, c.capacity, c.start));
        EXPECT_STREQ(LastErrorText, c.error);
    }
    CBArraySet set;
    EXPECT_TRUE(set.Init(16, 16, 4, kMaxSetCapacity, kMaxSetCapacity - 1));
}

TEST(FrameSetTest, FramesAreTakenFromArraysOfTheSetsSizeOnly) {
    CBArraySet set;
    ASSERT_TRUE(set.Init(2, 3, 4, 2, 0));

    // Each shape differs in width, height or depth, or in all of them; a refused array keeps its
    // data.
    for (auto [width, height, depth] : {std::tuple{3, 2, 4}, {2, 3, 1}, {2, 3, 3}, {4, 6, 4}}) {
        CBArray wrong = Picture(width, height, depth, 1);
        EXPECT_FALSE(set.AddFrame(1, wrong, true));
        EXPECT_TRUE(wrong.HasData());  // refused: the caller keeps its array
    }
    CBArray empty;
    EXPECT_FALSE(set.AddFrame(1, empty, true));

    CBArray first = Picture(2, 3, 4, 0x11);
    // With true, the owned block moves into the set and the array is left empty.
    ASSERT_TRUE(set.AddFrame(7, first, true));
    EXPECT_FALSE(first.HasData());  // the block moved into the set
    ASSERT_NE(set.GetByID(7), nullptr);
    // Byte 23 is the last byte of a 2 x 3 x 4 frame.
    EXPECT_EQ(set.GetByID(7)[23], 0x11);

    // A view is copied: its owner still frees its own memory.
    CBArray owner = Picture(2, 3, 4, 0x22);
    CBArray view;
    ASSERT_TRUE(view.SetView(owner.GetData(), 2, 3, 4));
    // A view is copied even with false, so a later change to its owner does not reach the stored
    // frame.
    ASSERT_TRUE(set.AddFrame(8, view, false));
    owner.Fill(0);
    EXPECT_EQ(set.GetByID(8)[0], 0x22);

    CBArray third = Picture(2, 3, 4, 0x33);
    // When the set is full, both modes leave the caller's array intact.
    EXPECT_FALSE(set.AddFrame(9, third, true));   // full
    EXPECT_FALSE(set.AddFrame(9, third, false));  // full
    EXPECT_TRUE(third.HasData());
    EXPECT_EQ(third.Width(), 2);
    EXPECT_EQ(third.GetData()[5], 0x33);
}

TEST(FrameSetTest, ViewsShowTheStoredPixelsAndRemovalHandsThemBack) {
    CBArraySet set;
    ASSERT_TRUE(set.Init(2, 2, 4, 3, 0));
    ASSERT_TRUE(set.Append(5, std::vector<uint8_t>(16, 5)));
    ASSERT_TRUE(set.Append(6, std::vector<uint8_t>(16, 6)));
    // 15 bytes is not the 16-byte frame size of 2 x 2 x 4, so the frame is refused.
    EXPECT_FALSE(set.Append(7, std::vector<uint8_t>(15, 7)));  // not a frame of this set

    CBArray view;
    ASSERT_TRUE(set.ViewFrame(set.FindIndex(6), view));
    EXPECT_TRUE(view.IsView());
    const uint8_t red[4] = {0, 0, 255, 0};
    // Element (1, 1) starts at byte (1 · 2 + 1) · 4 = 12, so its third byte, 255, lands at index
    // 14.
    view.SetElement(1, 1, red);
    EXPECT_EQ(set.GetByID(6)[14], 255);
    // Slot 2 is empty, so there is no frame to view.
    EXPECT_FALSE(set.ViewFrame(2, view));

    std::vector<uint8_t> taken;
    ASSERT_TRUE(set.RemoveByID(5, &taken));
    EXPECT_EQ(taken, std::vector<uint8_t>(16, 5));
    EXPECT_EQ(set.GetByID(5), nullptr);
    EXPECT_EQ(set.FindIndex(5), kNoSlot);
    EXPECT_FALSE(set.RemoveByID(5));
    // Slot 0 is free again: the free-slot search wraps to it.
    CBArray frame = Picture(2, 2, 4, 9);
    // After the removal the next free slot is 2; the search then wraps to slot 0 for frame 10,
    // which gives 10, 6, 9.
    ASSERT_TRUE(set.AddFrame(9, frame, false));
    ASSERT_TRUE(set.AddFrame(10, frame = Picture(2, 2, 4, 10), false));
    EXPECT_EQ((Ids{set.GetIDAt(0), set.GetIDAt(1), set.GetIDAt(2)}), (Ids{10, 6, 9}));
    // SetAt overwrites slot 1, so ID 6 is no longer found.
    ASSERT_TRUE(set.SetAt(1, 11, std::vector<uint8_t>(16, 11)));
    EXPECT_EQ(set.GetByID(11)[0], 11);
    EXPECT_EQ(set.GetByID(6), nullptr);
}

}  // namespace
}  // namespace vantor
