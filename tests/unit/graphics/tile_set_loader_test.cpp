/*
 * Checks how a TILESET.dat description becomes a frame set and a tile set. LoadCreateFS reads the
 * FS: header and the F: frame lines up to END, loading each frame from a .til file. LoadCreateTS
 * reads the TS: header and the T: tile lines. LoadCreateTileSets does both for DATA1 and yields a
 * pair that is false unless both halves loaded. The fixture writes description and frame files
 * under a scratch root. ConsoleCapture records what the loaders print, with the DBG lines only
 * when it is built with true.
 */
#include "graphics/tile_set_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "core/last_error.h"
#include "unit/graphics/graphics_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Ids = std::vector<uint16_t>;
using Lines = std::vector<std::string>;

// Shared helpers; each test writes only the files its own description needs.
class TileSetLoaderTest : public test::HeadlessRoot {
protected:
    // Frame files "DATA1\<prefix><id>.til", every byte equal to the ID.
    void Frames(std::initializer_list<int> ids, int width = 2, int height = 2, int depth = 4,
                const std::string& prefix = "") {
        std::filesystem::create_directories(root_ / "DATA1");
        for (int id : ids) {
            CBArray frame;
            ASSERT_TRUE(frame.Create(width, height, depth));
            // Every byte holds the ID, so a single byte shows which file a stored frame came from,
            // as in GetByID(6)[15] == 6.
            frame.Fill(uint8_t(id));
            // On failure the message includes LastErrorText, so the reason Save refused appears in
            // the test output.
            ASSERT_TRUE(frame.Save("DATA1\\" + prefix + std::to_string(id) + ".til")) << LastErrorText;
        }
    }
    void Describe(const std::string& text, const std::string& prefix = "") {
        Write("DATA1/" + prefix + "TILESET.dat", text);
    }
    // Lists the IDs slot by slot, with 0 for each empty slot, so both the capacity and the order
    // of filling are compared.
    static Ids FrameIds(const CBArraySet& set) {
        Ids ids;
        for (int i = 0; i < set.Capacity(); ++i) ids.push_back(set.GetIDAt(i));
        return ids;
    }
};

// A tile line is the tile ID, then frame IDs, then after ';' a sight word, a terrain word, an info
// number and a quoted name. Without attributes the defaults are sight 1, terrain 0, info 0 and an
// empty name. An ID given alone becomes its own only frame.
TEST_F(TileSetLoaderTest, TileLines) {
    struct Case {
        const char* line;
        uint16_t id;
        Ids frames;
        uint8_t sight;
        uint16_t terrain;
        uint16_t info;
        const char* name;
    };
    // Uppercase words map to codes, while lowercase words give 0. Numbers are taken as codes, as
    // in "4 300 7". The name stops at ';' even inside quotes, and a name missing its closing quote
    // is still taken.
    const Case cases[] = {
        {"T: 12", 12, {12}, 1, 0, 0, ""},
        {"T: 17 17 18; BLOCKED WATER 0 \"Deep water\"", 17, {17, 18}, 2, 6, 0, "Deep water"},
        {"T: 20 21 0 22;CLEAR LAND 9 \"Sand\"", 20, {21, 22}, 3, 5, 9, "Sand"},
        {"T: 23 0 24", 23, {0, 24}, 1, 0, 0, ""},
        {"T: 25 BLOCKED", 25, {25}, 2, 0, 0, ""},
        {"T: 26 26 ; 4 300 7 \"Odd; name\"", 26, {26}, 4, 300, 7, "Odd"},
        {"T: 27 27; blocked Water", 27, {27}, 0, 0, 0, ""},
        {"T: 30 30; UNBLOCKED ALL 5 \"Unclosed", 30, {30}, 1, 3, 5, "Unclosed"},
        // The attribute scan ends with its line: the next line is a tile of
        // its own, not the words of this one.
        {"T: 28 28 ;", 28, {28}, 1, 0, 0, ""},
        {"T: 29", 29, {29}, 1, 0, 0, ""},
        {"T: 31 31;EMPTY", 31, {31}, 0, 0, 0, ""},
    };
    // This TS: line has no third number, so the set has no default tile; that is why GetTile(5)
    // later gives nullptr rather than a fallback.
    std::string file = "TS: 1 40\n";
    for (const auto& c : cases) file += std::string(c.line) + "\n";
    // Three malformed lines, with ID 0, no ID and a non-numeric ID; none of them may become a
    // tile.
    file += "T: 0 5; BLOCKED\nT:\nT: x 5\n";
    // This line lists 300 frames numbered 1 to 300. Only the first kMaxTileFrames are kept, so the
    // last kept frame equals kMaxTileFrames.
    std::string longLine = "T: 32";
    for (int i = 1; i <= 300; ++i) longLine += " " + std::to_string(i);
    file += longLine + "; CLEAR\n";
    Describe(file);

    auto set = LoadCreateTS("DATA1", "");
    ASSERT_TRUE(set);
    for (const auto& c : cases) {
        const CTile* tile = set->GetTile(c.id);
        ASSERT_TRUE(tile) << c.line;
        EXPECT_EQ(Ids(tile->Frames().begin(), tile->Frames().end()), c.frames) << c.line;
        EXPECT_EQ(tile->sightCode, c.sight) << c.line;
        EXPECT_EQ(tile->terrainCode, c.terrain) << c.line;
        EXPECT_EQ(tile->infoNumber, c.info) << c.line;
        EXPECT_EQ(tile->Name(), c.name) << c.line;
    }
    const CTile* crowded = set->GetTile(32);
    ASSERT_TRUE(crowded);
    EXPECT_EQ(crowded->FrameCount(), kMaxTileFrames);
    EXPECT_EQ(crowded->Frames().back(), kMaxTileFrames);
    EXPECT_EQ(crowded->sightCode, kSightClear);  // the words after the cut still count
    EXPECT_EQ(set->GetTile(5), nullptr);
    EXPECT_EQ(set->FindIndex(0), kNoSlot);
    EXPECT_EQ(set->HighestID(), 32);
}

// "F: a b" loads the range a..b, and a reversed range loads nothing. END stops the frame lines,
// but the TS: and T: lines after it are still read, and only the first FS: line counts.
TEST_F(TileSetLoaderTest, FrameRangesEndAtEndButTilesDoNot) {
    Frames({3, 4, 5, 6, 7, 12});
    Describe(
        "KORVELSTANDARD DATA V1\n"
        "# F: 40 is a comment\n"
        "FS: 1 2 2 4 8\n"
        "F: 3 7\n"
        "F: 9 8\n"
        "F: 12\n"
        "END\n"
        "F: 20\n"  // after END: never loaded (there is no file for it)
        "TS: 1 4 2\n"
        "T: 1\n"
        "T: 2 3 4\n"
        "FS: 9 9 9 9 9\n");  // only the first FS: line counts
    ConsoleCapture console(true);
    auto sets = LoadCreateTileSets(1, "");
    ASSERT_TRUE(sets);
    // FS: gives capacity 8; the six frames fill the slots in file order and the last two slots
    // stay empty.
    EXPECT_EQ(FrameIds(*sets.frames), (Ids{3, 4, 5, 6, 7, 12, 0, 0}));
    // Byte 15 is the last byte of a 2 x 2 x 4 frame.
    EXPECT_EQ(sets.frames->GetByID(6)[15], 6);
    // A missing tile falls back to the default tile of the TS: line.
    EXPECT_EQ(sets.tiles->GetTile(99), sets.tiles->GetTile(2));
    // With debug on, the FS and TS halves each announce the file, then list the IDs they created.
    EXPECT_EQ(console.Lines(), (Lines{"DBG: Loading frameset: DATA1\\TILESET.dat",
                                      "DBG: Creating frames: 3 4 5 6 7 12",
                                      "DBG: Loading TileSet: DATA1\\TILESET.dat", "DBG: Creating tiles: 1 2"}));

    // The two halves read on their own give the same sets.
    auto frames = LoadCreateFS("DATA1", "");
    auto tiles = LoadCreateTS("DATA1", "");
    ASSERT_TRUE(frames && tiles);
    EXPECT_EQ(FrameIds(*frames), FrameIds(*sets.frames));
    // "T: 2 3 4" gives tile 2 the frames 3 and 4.
    EXPECT_EQ(tiles->GetTile(2)->Frames().size(), 2u);
}

// Any failure leaves both sets empty. Load and capacity errors print an ERROR line even without
// debug, while a header line that does not parse prints nothing.
TEST_F(TileSetLoaderTest, FailedLoads) {
    Frames({3, 4});
    // Frame 5 is one pixel too wide and frame 6 has depth 3; both must be refused against the 2 x
    // 2 x 4 frame set.
    Frames({5}, 3, 2, 4);
    Frames({6}, 2, 2, 3);
    struct Case {
        const char* what;
        const char* file;
        Lines messages;
    };
    const Case cases[] = {
        {"missing frame file", "FS: 1 2 2 4 8\nF: 3 4 2\nF: 7\nTS: 1 4\n",
         {"ERROR (LoadFrameByID): Could not load DATA1\\7.til"}},
        {"frame of another size", "FS: 1 2 2 4 8\nF: 5\nTS: 1 4\n",
         {"ERROR (LoadFrameByID): DATA1\\5.til is 3 x 2 x 4, the frame set's frames are 2 x 2 x 4"}},
        {"frame of another depth", "FS: 1 2 2 4 8\nF: 6\nTS: 1 4\n",
         {"ERROR (LoadFrameByID): DATA1\\6.til is 2 x 2 x 3, the frame set's frames are 2 x 2 x 4"}},
        {"full frame set", "FS: 1 2 2 4 1\nF: 3 4\nTS: 1 4\n",
         {"ERROR (LoadFrameByID): Could not add frame 4 to frameset"}},
        {"full tile set", "FS: 1 2 2 4 1\nTS: 1 2\nT: 1\nT: 2\nT: 3\n",
         {"ERROR (LoadCreateTS): Tile set full, could not add tile 3"}},
        {"no FS: line", "TS: 1 4\n", {}},
        {"FS: without a space", "FS:1 2 2 4 8\nTS: 1 4\n", {}},
        {"FS: indented", " FS: 1 2 2 4 8\nTS: 1 4\n", {}},
        {"FS: short", "FS: 1 2 2 4\nTS: 1 4\n", {}},
        {"frame set too large", "FS: 1 2 2 4 65537\nTS: 1 4\n", {}},
        {"frame too large", "FS: 1 100000 100000 4 8\nTS: 1 4\n", {}},
        {"negative capacity", "FS: 1 2 2 4 -8\nTS: 1 4\n", {}},
        {"no TS: line", "FS: 1 2 2 4 8\n", {}},
        {"TS: without capacity", "FS: 1 2 2 4 8\nTS: 1\n", {}},
        {"tile set too large", "FS: 1 2 2 4 8\nTS: 1 70000\n", {}},
    };
    // Each case overwrites the one description file.
    for (const auto& c : cases) {
        Describe(c.file);
        ConsoleCapture console;
        const auto sets = LoadCreateTileSets(1, "");
        EXPECT_FALSE(sets.frames || sets.tiles) << c.what;
        EXPECT_EQ(console.Lines(), c.messages) << c.what;
    }
    // LastErrorText still holds the error of the last case, the TS capacity of 70000.
    EXPECT_STREQ(LastErrorText, "ERROR (CTileSet::Init): Failed to create container array");
}

// Missing files and bad capacities are reported only as debug lines, so a normal run stays silent.
TEST_F(TileSetLoaderTest, DebugLinesTellWhyNothingLoaded) {
    Frames({3});
    {
        ConsoleCapture console(true);
        EXPECT_FALSE(LoadCreateFS("DATA1", ""));
        EXPECT_FALSE(LoadCreateTS("DATA1", ""));
        EXPECT_FALSE(LoadCreateTileSets(1, ""));
        EXPECT_EQ(console.Lines(),
                  (Lines{"DBG: Loading frameset: DATA1\\TILESET.dat",
                         "DBG: WARNING (LoadCreateFS): Could not open file: DATA1\\TILESET.dat",
                         "DBG: Loading TileSet: DATA1\\TILESET.dat",
                         "DBG: WARNING (LoadCreateTS): Could not open file: DATA1\\TILESET.dat",
                         "DBG: WARNING: Could not open file: DATA1\\TILESET.dat"}));
    }
    // Capacity 70000 is rejected by the frame set's Init. The TS: capacity of 0 makes the tile
    // set's Init fail.
    Describe("FS: 1 2 2 4 70000\nTS: 1 0\n");
    {
        ConsoleCapture console(true);
        EXPECT_FALSE(LoadCreateFS("DATA1", ""));
        EXPECT_FALSE(LoadCreateTS("DATA1", ""));
        EXPECT_EQ(console.Lines(),
                  (Lines{"DBG: Loading frameset: DATA1\\TILESET.dat",
                         "DBG: ERROR (CBArraySet::Init): Invalid capacity 70000 or start index 0",
                         "DBG: Loading TileSet: DATA1\\TILESET.dat",
                         "DBG: ERROR (CTileSet::Init): Failed to create container array"}));
    }
    // The error of a failing frame stands on a line of its own.
    Describe("FS: 1 2 2 4 8\nF: 3 4\n");
    // A failing frame prints its ERROR line without the DBG prefix. LastErrorText keeps the
    // lower-level CBArray::Load message, not the printed one.
    ConsoleCapture console(true);
    EXPECT_FALSE(LoadCreateFS("DATA1", ""));
    EXPECT_EQ(console.Lines(), (Lines{"DBG: Loading frameset: DATA1\\TILESET.dat", "DBG: Creating frames: 3 4",
                                      "ERROR (LoadFrameByID): Could not load DATA1\\4.til"}));
    EXPECT_EQ(std::string(LastErrorText), "CBArray::Load: Failed to open file \"DATA1\\4.til\"");
}

// The prefix is put before TILESET.dat and before each .til name, so each prefix reads its own
// family of files.
TEST_F(TileSetLoaderTest, PrefixesPickTheSetFamilyAndNamesStayInTheDirectory) {
    Frames({3}, 2, 2, 4, "VM");
    Describe("FS: 1 2 2 4 2\nF: 3\nTS: 1 2\nT: 1 3\n", "VM");
    auto sets = LoadCreateTileSets(1, kViewMapSetPrefix);
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets.frames->GetByID(3)[0], 3);
    EXPECT_FALSE(LoadCreateTileSets(1, kOverheadSetPrefix));
    EXPECT_FALSE(LoadCreateTileSets(1, kViewMapAltSetPrefix));

    // A description file and a frame one directory up: a prefix that leads
    // there must not reach them.
    Write("TILESET.dat", "FS: 1 2 2 4 2\nTS: 1 2\n");
    Write("DATA1/sub/TILESET.dat", "FS: 1 2 2 4 2\nTS: 1 2\n");
    std::filesystem::copy_file(root_ / "DATA1" / "VM3.til", root_ / "3.til");
    // Parent-directory steps in either separator style, a subdirectory, and an overlong name must
    // all fail.
    const std::string prefixes[] = {"..\\", "../", "sub\\", std::string(600, 'A')};
    for (const std::string& prefix : prefixes) {
        ConsoleCapture console;
        EXPECT_FALSE(LoadCreateTileSets(1, prefix)) << prefix;
        EXPECT_FALSE(LoadCreateFS("DATA1", prefix)) << prefix;
        EXPECT_FALSE(LoadFrameByID(*sets.frames, 3, "DATA1", prefix, false)) << prefix;
        // Only the frame loader prints; the two set loaders fail without a message.
        ASSERT_EQ(console.Lines().size(), 1u) << prefix;
        EXPECT_TRUE(console.Lines()[0].starts_with("ERROR (LoadFrameByID): Could not load DATA1\\")) << prefix;
    }
    // The failed loads leave the existing frame set as it was: frame 3 is still in slot 0 and slot
    // 1 is still empty.
    EXPECT_EQ(sets.frames->FindIndex(3), 0);
    EXPECT_EQ(sets.frames->GetIDAt(1), 0);
}

TEST_F(TileSetLoaderTest, TheGraphicsTestScenarioLoads) {
    // The scenario data lies under tests/data, three directories above this source file.
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
                        "gfx_scenario" / "DATA1";
    std::filesystem::copy(source, root_ / "DATA1", std::filesystem::copy_options::recursive);
    ConsoleCapture console;
    auto sets = LoadCreateTileSets(1, "");
    ASSERT_TRUE(sets);
    EXPECT_TRUE(console.Lines().empty());
    int width, height, depth;
    sets.frames->GetFrameSize(width, height, depth);
    EXPECT_EQ((std::vector{width, height, depth}), (std::vector{16, 16, 4}));
    for (uint16_t id = 1; id <= 5; ++id) EXPECT_TRUE(sets.frames->GetByID(id)) << id;
    // Frames 3 and 4 differ, so the two-frame water tile shows a visible change.
    EXPECT_NE(std::memcmp(sets.frames->GetByID(3), sets.frames->GetByID(4), sets.frames->FrameBytes()), 0);

    struct Expected {
        uint16_t id;
        Ids frames;
        uint8_t sight;
        uint16_t terrain;
        const char* name;
    };
    for (const auto& e : {Expected{1, {1}, kSightUnblocked, kTerrainUnblocked, "Floor"},
                          Expected{2, {2}, kSightBlocked, kTerrainBlocked, "Wall"},
                          Expected{3, {3, 4}, kSightUnblocked, kTerrainWater, "Water"},
                          Expected{4, {5}, kSightUnblocked, kTerrainUnblocked, "Hero"}}) {
        const CTile* tile = sets.tiles->GetTile(e.id);
        ASSERT_TRUE(tile) << e.id;
        EXPECT_EQ(Ids(tile->Frames().begin(), tile->Frames().end()), e.frames) << e.id;
        EXPECT_EQ(tile->sightCode, e.sight) << e.id;
        EXPECT_EQ(tile->terrainCode, e.terrain) << e.id;
        EXPECT_EQ(tile->Name(), e.name) << e.id;
    }
    // The scenario's TS: line has no default tile, so an unknown ID finds nothing.
    EXPECT_EQ(sets.tiles->GetTile(5), nullptr);
}

}  // namespace
}  // namespace vantor
