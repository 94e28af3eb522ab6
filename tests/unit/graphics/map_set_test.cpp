/*
 * Tests loading and saving tile maps for scenario 1, whose files live under DATA1 and whose
 * working copies go to save/Default1. LoadCreateMapMS reads the map's section from MAPSET.dat,
 * loads the tile file it names and applies templates and keys; LoadTileMap and LoadMapPlain cover
 * the cases without that file, and SaveMap writes the working copy that later loads prefer. The
 * MapSet fixture writes map 3 as "abc","def" and creates the save directory, and Load writes a
 * MAPSET.dat, loads map 3 and keeps the printed lines. The cases cover section keys, defaults,
 * one-line errors, template order, working copies, the saved byte layout, refused files and names,
 * a missing map set file and a bundled scenario.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "graphics/map_set.h"
#include "unit/graphics/graphics_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// A map file whose tiles are written as rows of characters: each character is
// its own tile ID, '.' is tile 0.
std::string MapFile(const test::Rows& rows) {
    // Each character becomes a two-byte tile ID, low byte first with a zero high byte; '.' gives
    // ID 0.
    std::string data;
    for (const std::string& row : rows)
        for (char c : row) data += c == '.' ? std::string(2, '\0') : std::string{c, '\0'};
    // A header line, then rows, columns and 2 bytes per tile, e.g. "2 3 2" for {"abc","def"}, then
    // "<Data>" and the tiles, rows top first.
    return "KORVELSTANDARD B1 V1\n" + std::to_string(rows.size()) + " " + std::to_string(rows[0].size()) +
           " 2\n<Data>\n" + data;
}

test::Rows TileRows(const CTileMap& map) {
    test::Rows rows;
    for (int y = 0; y < map.Height(); ++y) {
        std::string row;
        // Tile IDs here fit in one character; ID 0 prints as '.'.
        for (int x = 0; x < map.Width(); ++x) row += map.GetTile(x, y) ? char(map.GetTile(x, y)) : '.';
        rows.push_back(row);
    }
    return rows;
}

class MapSet : public test::HeadlessRoot {
protected:
    void SetUp() override {
        HeadlessRoot::SetUp();
        // Each test starts with map 3 as "abc","def" and an empty working-copy directory for
        // scenario 1.
        Write("DATA1/3.map", MapFile({"abc", "def"}));
        std::filesystem::create_directories(root_ / "save/Default1");
    }
    // Loads map 3 from the given MAPSET.dat and collects the printed lines.
    std::unique_ptr<CTileMap> Load(const std::string& mapset, uint16_t mapId = 3) {
        Write("DATA1/MAPSET.dat", mapset);
        ConsoleCapture console;
        // Scenario 1 reads from DATA1.
        auto map = LoadCreateMapMS(1, mapId);
        // Only lines printed during this load are kept.
        printed_ = console.Lines();
        return map;
    }
    Lines printed_;
};

// The section for map 2 is skipped; map 3's section names town.map with start 4 5 facing 1, and
// its lines up to "M: 4" set everything checked below. Map 4's DR and ECHO border do not reach map
// 3.
TEST_F(MapSet, SectionKeysFillTheMap) {
    Write("DATA1/town.map", MapFile({"xyz", "uvw"}));
    auto map = Load(
        "M: 2 other\nFP\nB: ALL; FILL 9\n"
        "M: 3 town; 4 5 1\n"
        "ALTSTART: 7 8 2\nFP\nDR\nGAMEDAT: towndata\nBCSHIFT: ALL 6\n"
        "B: ALL N; FILL 513; EXIT 12 -1 2 3\nBSTART: 10 11\nBMESSAGE: \"You leave.\"\nBCSHIFT: 4\n"
        "B: E; WRAP WRAP\nCRFIRSTTURN\n"
        "B: S;LINK 7 20 21 2\n"
        "B: W; LINKWRAP 8 -3 4\n"
        "DRB: N 30 31\n"
        "UDB: U D\nUDBMAP: 14\nUDBSTART: 1 2\nUDBEXIT\nUDCBUFFERING\n"
        "UDBG: D EXIT\n"
        "M: 4\nDR\nB: N; ECHO\n");
    ASSERT_NE(map, nullptr);
    // No key in map 3's section printed an error.
    EXPECT_EQ(printed_, Lines{});
    EXPECT_EQ(TileRows(*map), (test::Rows{"xyz", "uvw"}));
    EXPECT_EQ(map->mapId, 3);
    EXPECT_EQ(map->name, "town");
    // FP gives the first-person view.
    EXPECT_EQ(map->viewType, kViewFirstPerson);
    EXPECT_EQ(std::tuple(map->startX, map->startY, map->startFacing), std::tuple(4, 5, 1));
    EXPECT_EQ(std::tuple(map->altStartX, map->altStartY, map->altStartFacing), std::tuple(7, 8, 2));
    EXPECT_EQ(map->flags, kMapScreenLock | kMapFightingArea);
    EXPECT_EQ(map->gameDataName, "towndata");
    // BCSHIFT ALL 6 sets the map's own shift; the plain BCSHIFT 4 after the first B goes to that
    // border.
    EXPECT_EQ(map->collisionShift, 6);

    // "ALL" then "N": one entry, shared by the directions nothing replaced.
    const MapBorder* all = map->GetBorder(kBorderNE);
    ASSERT_NE(all, nullptr);
    for (int d : {kBorderSE, kBorderSW, kBorderNW}) EXPECT_EQ(map->GetBorder(d), all);
    // EXIT 12 −1 2 3 gives target map 12, x −1, y 2, facing 3, and BSTART gave the entry point 10
    // 11.
    EXPECT_EQ(std::tuple(all->fillKind, all->fillTile, all->action, all->targetMap),
              std::tuple(kFillTile, 513, kBorderExit, 12));
    EXPECT_EQ(std::tuple(all->x, all->y, all->facing, all->entryX, all->entryY, all->collisionShift),
              std::tuple(-1, 2, 3, 10, 11, 4));
    EXPECT_EQ(all->message, "You leave.");

    const MapBorder* e = map->GetBorder(kBorderE);
    // WRAP WRAP sets both fill and action, CRFIRSTTURN flags this newest entry, and with no BSTART
    // its entry point is the map's start 4 5.
    EXPECT_EQ(std::tuple(e->fillKind, e->action, e->flags, e->entryX, e->entryY),
              std::tuple(kFillWrap, kBorderWrap, kBorderCrFirstTurn, 4, 5));
    const MapBorder* s = map->GetBorder(kBorderS);
    // No fill word on S leaves kFillNothing.
    EXPECT_EQ(std::tuple(s->fillKind, s->action, s->targetMap, s->x, s->y, s->facing),
              std::tuple(kFillNothing, kBorderLink, 7, 20, 21, 2));
    const MapBorder* w = map->GetBorder(kBorderW);
    // LINKWRAP with no facing leaves 255.
    EXPECT_EQ(std::tuple(w->action, w->targetMap, w->x, w->y, w->facing), std::tuple(kBorderLinkWrap, 8, -3, 4, 255));
    // DRB replaced N with an exit that runs triggers, to 0 −1 facing 0, entering at 30 31.
    const MapBorder* n = map->GetBorder(kBorderN);
    EXPECT_EQ(std::tuple(n->action, n->flags, n->x, n->y, n->facing, n->entryX, n->entryY),
              std::tuple(kBorderExit, kBorderDoTriggers, 0, -1, 0, 30, 31));

    // UDB made one entry for both; UDBG then replaced the down border.
    const UpDownBorder* up = map->GetUpBorder();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(std::tuple(up->targetMap, up->entryX, up->entryY, up->exit, up->buffering), std::tuple(14, 1, 2, 1, 1));
    const UpDownBorder* down = map->GetDownBorder();
    ASSERT_NE(down, up);
    // The replacing down entry has target map 0 and no entry point.
    EXPECT_EQ(std::tuple(down->exit, down->targetMap, down->entryX), std::tuple(1, 0, kNoEntryPoint));
}

// Each setup leaves map 3 without a section: name "3" from the ID, no start, overhead view, no
// flags and no borders. In the second case FP and the border belong to map 2.
TEST_F(MapSet, DefaultsAndTheMapsOwnFile) {
    struct Case {
        const char* mapset;
        uint16_t mapId;
    } cases[] = {
        {"M: 3\n", 3},                      // a section with only the ID: 3.map
        {"M: 2\nFP\nB: ALL; FILL 1\n", 3},  // no section: 3.map, no map set data
        {"", 3},
    };
    for (const Case& c : cases) {
        auto map = Load(c.mapset, c.mapId);
        ASSERT_NE(map, nullptr) << c.mapset;
        EXPECT_EQ(printed_, Lines{});
        EXPECT_EQ(TileRows(*map), (test::Rows{"abc", "def"}));
        EXPECT_EQ(map->name, "3");
        EXPECT_EQ(std::tuple(map->startX, map->startY, map->startFacing, map->viewType, map->flags),
                  std::tuple(-1, -1, kNoFacing, kViewOverhead, 0));
        for (int d = 0; d < kBorderCount; ++d) EXPECT_EQ(map->GetBorder(d), nullptr);
        EXPECT_EQ(map->GetUpBorder(), nullptr);
    }
}

// Each bad line sits between "M: 3; 1 1" and FP; exactly its message is printed and the map still
// loads with FP applied, so only that line was skipped. Border keys fail with no current B or UDB
// entry, bad direction letters are named, TEMPLATE names that are missing, leave DATA1 or have
// other dimensions are refused, and so is a GAMEDAT name like ../x.dat.
TEST_F(MapSet, KeyErrorsSkipOnlyTheirLine) {
    Write("DATA1/wide.map", MapFile({"abcd", "efgh"}));
    Write("DATA1/deep.map", "KORVELSTANDARD B1 V1\n2 3 4\n<Data>\n" + std::string(24, 'x'));
    Write("secret.map", MapFile({"abc", "def"}));
    struct Case {
        const char* lines;
        const char* message;
    } cases[] = {
        {"BSTART: 1 2", "ERROR (LoadCreateMapMS, BSTART): Can't set border entry; border not defined"},
        {"BMESSAGE: \"x\"", "ERROR (LoadCreateMapMS, BMESSAGE): Can't set border entry; border not defined"},
        {"BCSHIFT: 1", "ERROR (LoadCreateMapMS, BCSHIFT): Can't set border entry; border not defined"},
        {"DOTRIGGERS", "ERROR (LoadCreateMapMS, DOTRIGGERS): Can't set border entry; border not defined"},
        {"CRFIRSTTURN", "ERROR (LoadCreateMapMS, CRFIRSTTURN): Can't set border entry; border not defined"},
        {"UDBMAP: 4", "ERROR (LoadCreateMapMS, UDBMAP): Can't set UD border entry; border not defined"},
        {"UDBSTART: 1 1", "ERROR (LoadCreateMapMS, UDBSTART): Can't set UD border entry; border not defined"},
        {"UDBEXIT", "ERROR (LoadCreateMapMS, UDBEXIT): Can't set UD border entry; border not defined"},
        {"UDCBUFFERING", "ERROR (LoadCreateMapMS, UDCBUFFERING): Can't set UD border entry; border not defined"},
        {"B: N Q; FILL 2", "ERROR (LoadCreateMapMS, B): Invalid border Q"},
        {"DRB: X 1 2\nBSTART: 1 1", "ERROR (LoadCreateMapMS, DRB): Invalid border X"},
        {"UDB: U X", "ERROR (LoadCreateMapMS, UDB): Invalid UD border X"},
        {"UDBG: Q 5 6", "ERROR (LoadCreateMapMS, UDB): Invalid UD border Q 5 6"},
        {"BCSHIFT: ALL", "ERROR (LoadCreateMapMS, BCSHIFT ALL): Missing parameter"},
        {"B: N\nBCSHIFT: x", "ERROR (LoadCreateMapMS, BCSHIFT): Missing parameter"},
        {"M:", "ERROR (LoadCreateMapMS, M): Missing map ID"},
        {"TEMPLATE:", "ERROR (LoadCreateMapMS, TEMPLATE): Missing file param"},
        {"TEMPLATE: none", "ERROR (LoadCreateMapMS, TEMPLATE): Could not load DATA1\\none.map"},
        {"TEMPLATE: ../secret", "ERROR (LoadCreateMapMS, TEMPLATE): Could not load DATA1\\../secret.map"},
        {"TEMPLATE: wide", "ERROR (LoadCreateMapMS, TEMPLATE): Template dims 2 4 2 do not match 2 3 2"},
        {"TEMPLATE: deep", "ERROR (LoadCreateMapMS, TEMPLATE): Template dims 2 3 4 do not match 2 3 2"},
        {"GAMEDAT: ../x.dat", "ERROR (LoadCreateMapMS, GAMEDAT): Invalid file name ../x.dat"},
    };
    for (const Case& c : cases) {
        // The invalid DRB side also leaves no current entry for BSTART.
        auto map = Load(std::string("M: 3; 1 1\n") + c.lines + "\nFP\n");
        ASSERT_NE(map, nullptr) << c.lines;
        // Only the DRB case prints a second error, from the BSTART after it.
        const bool drb = std::string(c.lines).starts_with("DRB");
        Lines expected{c.message};
        if (drb) expected.push_back("ERROR (LoadCreateMapMS, BSTART): Can't set border entry; border not defined");
        EXPECT_EQ(printed_, expected) << c.lines;
        EXPECT_EQ(TileRows(*map), (test::Rows{"abc", "def"})) << c.lines;
        EXPECT_EQ(map->viewType, kViewFirstPerson) << c.lines;
        // No case sets a game data name.
        EXPECT_FALSE(map->gameDataName.has_value());
    }
}

// Templates apply in file order over the base, zero tiles leaving what lies below: t1 gives
// Xbc/deY, then t2's Z at columns 0 and 2 of row 0 gives ZbZ/deY.
TEST_F(MapSet, TemplatesOverlayTheirNonZeroTilesInFileOrder) {
    Write("DATA1/t1.map", MapFile({"X..", "..Y"}));
    Write("DATA1/t2.map", MapFile({"Z.Z", "..."}));
    auto map = Load("M: 3\nTEMPLATE: t1\nTEMPLATE: t2\n");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(printed_, Lines{});
    EXPECT_EQ(TileRows(*map), (test::Rows{"ZbZ", "deY"}));
}

TEST_F(MapSet, WorkingCopyWinsAndKeepsItsChangesOverTemplates) {
    Write("DATA1/t1.map", MapFile({"X..", "..."}));
    const std::string mapset = "M: 3 town; 1 0\nTEMPLATE: t1\nFP\n";
    Write("DATA1/town.map", MapFile({"abc", "def"}));

    // First load: town.map overlaid by t1.
    auto first = Load(mapset);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TileRows(*first), (test::Rows{"Xbc", "def"}));
    ASSERT_TRUE(first->SetTile(0, 0, 'q'));
    // Saved under save/Default1 as 3.map, by map ID.
    ASSERT_TRUE(SaveMap(first.get(), 1));

    // The scenario's file is not read any more: its absence changes nothing.
    std::filesystem::remove(root_ / "DATA1/town.map");
    // The working copy's q stays at (0,0): the template's X is not applied over it.
    auto again = Load(mapset);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(printed_, Lines{});
    EXPECT_EQ(TileRows(*again), (test::Rows{"qbc", "def"}));
    // Map set data still come from MAPSET.dat.
    EXPECT_EQ(again->viewType, kViewFirstPerson);
    // Start x 1 comes from the section.
    EXPECT_EQ(again->startX, 1);

    // Maps without a section and plain loads take the working copy too.
    auto plain = LoadMapPlain(1, 3);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(TileRows(*plain), (test::Rows{"qbc", "def"}));
    // The only section is map 9's, so map 3 has none.
    auto absent = Load("M: 9\n");
    ASSERT_NE(absent, nullptr);
    EXPECT_EQ(TileRows(*absent), (test::Rows{"qbc", "def"}));
}

TEST_F(MapSet, SaveWritesTheMapFileAndLoadReadsItBack) {
    auto map = LoadTileMap(1, 3);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->SetTile(2, 1, 0x0201));
    // Column 3 is off the 3-column map: SetTile refuses it and GetTile gives 0.
    EXPECT_FALSE(map->SetTile(3, 0, 1));
    EXPECT_EQ(map->GetTile(3, 0), 0);
    ASSERT_TRUE(SaveMap(map.get(), 1));

    // Tile IDs are stored low byte first, rows top first.
    std::string expected = MapFile({"abc", "de?"});
    // Cell (2,1) is last in row order, so its two bytes end the file: 0x0201 as 01 then 02.
    expected.replace(expected.size() - 2, 2, "\x01\x02");
    EXPECT_EQ(Read("save/Default1/3.map"), expected);
    auto back = LoadTileMap(1, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetTile(2, 1), 0x0201);
    EXPECT_EQ(back->GetTile(0, 0), 'a');

    ConsoleCapture console;
    CTileMap empty;
    // A map with no tile array cannot be saved.
    empty.mapId = 7;
    EXPECT_FALSE(SaveMap(&empty, 1));
    EXPECT_FALSE(SaveMap(map.get(), 2));  // no save directory for scenario 2
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (SaveMap): Could not get map array for map 7",
                                      "ERROR (SaveMap): Could not save map save\\Default2\\3.map"}));
    // Nothing but the map itself is left behind: no temporary files.
    Lines names;
    // save holds only Default1 and Default1 only 3.map, so the listing order of each directory
    // does not matter.
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "save")) names.push_back(entry.path().filename());
    for (const auto& entry : std::filesystem::directory_iterator(root_ / "save/Default1"))
        names.push_back(entry.path().filename());
    EXPECT_EQ(names, (Lines{"Default1", "3.map"}));
}

// Each file is refused: depth other than 2, zero rows or columns, 40000 columns, or data shorter
// than 2×3×2 bytes. Loading fails with and without a section for map 3, the message gaining ", M"
// when a section names the file.
TEST_F(MapSet, RefusesFilesThatAreNoMaps) {
    const std::string header = "KORVELSTANDARD B1 V1\n";
    struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"depth 1", header + "2 3 1\n<Data>\n" + std::string(6, 'x')},
        {"depth 4", header + "2 3 4\n<Data>\n" + std::string(24, 'x')},
        {"no rows", header + "0 3 2\n<Data>\n"},
        {"no columns", header + "2 0 2\n<Data>\n"},
        {"too wide", header + "1 40000 2\n<Data>\n" + std::string(80000, 'x')},
        {"short data", header + "2 3 2\n<Data>\nabc"},
    };
    for (const Case& c : cases) {
        Write("DATA1/3.map", c.file);
        EXPECT_EQ(Load("M: 3\n"), nullptr) << c.what;
        EXPECT_EQ(printed_, Lines{"ERROR (LoadCreateMapMS, M): Could not load DATA1\\3.map"}) << c.what;
        EXPECT_EQ(Load(""), nullptr) << c.what;
        EXPECT_EQ(printed_, Lines{"ERROR (LoadCreateMapMS): Could not load DATA1\\3.map"}) << c.what;

        // A broken working copy is an error, not a reason to fall back to
        // the scenario's file and lose the saved changes.
        Write("save/Default1/3.map", c.file);
        Write("DATA1/3.map", MapFile({"abc", "def"}));
        ConsoleCapture console;
        EXPECT_EQ(LoadMapPlain(1, 3), nullptr) << c.what;
        EXPECT_EQ(console.Lines(), Lines{"ERROR: Could not load save\\Default1\\3.map"}) << c.what;
        // Removed so the next case starts again from DATA1.
        std::filesystem::remove(root_ / "save/Default1/3.map");
    }
}

// Section names that leave DATA1 or enter a subdirectory, by either slash, are refused even where
// the file exists; a 600-character name fails too.
TEST_F(MapSet, MapNamesStayInTheScenarioDirectory) {
    Write("DATA1/sub/x.map", MapFile({"abc", "def"}));
    Write("other.map", MapFile({"abc", "def"}));
    for (const char* name : {"../other", "sub\\x", "sub/x", ".."}) {
        EXPECT_EQ(Load(std::string("M: 3 ") + name + "\n"), nullptr) << name;
        EXPECT_EQ(printed_, Lines{"ERROR (LoadCreateMapMS, M): Could not load DATA1\\" + std::string(name) + ".map"});
    }
    EXPECT_EQ(Load("M: 3 " + std::string(600, 'n') + "\n"), nullptr);
}

TEST_F(MapSet, WithoutMapSetFileLoadTileMapLoadsThePlainMap) {
    // Debug mode also captures the DBG warning lines.
    ConsoleCapture console(/*debug=*/true);
    EXPECT_EQ(LoadCreateMapMS(1, 3), nullptr);
    auto map = LoadTileMap(1, 3);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(TileRows(*map), (test::Rows{"abc", "def"}));
    EXPECT_EQ(LoadTileMap(1, 4), nullptr);
    // One warning per call for the missing MAPSET.dat: LoadCreateMapMS then fails, while
    // LoadTileMap falls back to the plain file, which exists for map 3 but not for 4.
    EXPECT_EQ(console.Lines(), (Lines{"DBG: WARNING: Could not open file: DATA1\\MAPSET.dat",
                                      "DBG: WARNING: Could not open file: DATA1\\MAPSET.dat",
                                      "DBG: WARNING: Could not open file: DATA1\\MAPSET.dat",
                                      "ERROR: Could not load DATA1\\4.map"}));
}

TEST_F(MapSet, TheGraphicsTestScenarioLoads) {
    // Three parent steps from this file's directory reach tests, so the source is
    // tests/data/gfx_scenario/DATA1.
    const auto source = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "data" /
                        "gfx_scenario" / "DATA1";
    // Replaces the DATA1 written by SetUp with the bundled scenario.
    std::filesystem::remove_all(root_ / "DATA1");
    std::filesystem::copy(source, root_ / "DATA1", std::filesystem::copy_options::recursive);
    ConsoleCapture console;
    auto town = LoadTileMap(1, 1), world = LoadTileMap(1, 2), cave = LoadTileMap(1, 3);
    ASSERT_TRUE(town && world && cave);
    EXPECT_EQ(console.Lines(), Lines{});
    EXPECT_EQ(std::tuple(town->Width(), town->Height(), world->Width(), world->Height(), cave->Width(), cave->Height()),
              std::tuple(12, 10, 12, 10, 8, 6));
    // Walls, water and floor where the drawings put them.
    EXPECT_EQ(std::tuple(town->GetTile(0, 0), town->GetTile(2, 2), town->GetTile(5, 9), world->GetTile(0, 0)),
              std::tuple(2, 3, 1, 3));

    EXPECT_EQ(town->GetBorder(kBorderN)->fillKind, kFillTile);
    EXPECT_EQ(town->GetBorder(kBorderN)->fillTile, 3);
    EXPECT_EQ(town->GetBorder(kBorderS)->action, kBorderExit);
    EXPECT_EQ(town->GetDownBorder()->targetMap, 3);
    // The world wraps on every side and the cave echoes on every side.
    for (int d = 0; d < kBorderCount; ++d) {
        EXPECT_EQ(world->GetBorder(d)->fillKind, kFillWrap) << d;
        EXPECT_EQ(world->GetBorder(d)->action, kBorderWrap) << d;
        EXPECT_EQ(cave->GetBorder(d)->fillKind, kFillEcho) << d;
    }
}

}  // namespace
}  // namespace vantor
