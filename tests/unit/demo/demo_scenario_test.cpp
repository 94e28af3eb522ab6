// The demo scenario as the engine sees it: the authoring tools are run on the
// scenario's sources into a fresh root, and the result is loaded with the
// engine's own loaders. Also the tools' messages for bad sources.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/message_loop.h"
#include "frame/display_config.h"
#include "frame/game_ui.h"
#include "frame/key_map.h"
#include "graphics/byte_array.h"
#include "graphics/colour.h"
#include "graphics/map_set.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set_loader.h"
#include "platform/platform.h"
#include "scenario/object_lists.h"
#include "scenario/object_paths.h"
#include "scenario/scenario_config.h"
#include "scenario/scenario_tables.h"
#include "scenario/terrain_tables.h"
#include "sound/sound_set.h"
#include "sound/wave_file.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"
#include "world/game_context.h"
#include "world/movement/blocking.h"
#include "world/movement/use_location.h"
#include "world/vehicles/flight.h"
#include "unit/demo/demo_fixture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

TEST_F(DemoScenarioTest, TileSetLoadsWithEveryFrameItNames) {
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    ASSERT_TRUE(sets) << LastErrorText;
    int width, height, depth;
    sets.frames->GetFrameSize(width, height, depth);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 16);
    EXPECT_EQ(depth, 4);

    int tileCount = 0;
    bool animatedWater = false;
    for (int i = 0; i < sets.tiles->Capacity(); ++i) {
        CTile* tile = sets.tiles->GetTileAt(i);
        if (!tile) continue;
        ++tileCount;
        EXPECT_FALSE(tile->Name().empty()) << "tile " << sets.tiles->GetIDAt(i);
        for (uint16_t frame : tile->Frames())
            EXPECT_NE(sets.frames->GetByID(frame), nullptr) << "tile " << tile->Name() << " frame " << frame;
        if (tile->Name() == "water") animatedWater = tile->FrameCount() >= 2 && tile->terrainCode == kTerrainWater;
    }
    EXPECT_GE(tileCount, 24);
    EXPECT_TRUE(animatedWater);
}

// The view map draws the same maps and objects: every tile has its
// view-map twin, at half size.
TEST_F(DemoScenarioTest, ViewMapSetHasEveryTileAtHalfSize) {
    TileSets overhead = LoadCreateTileSets(1, kOverheadSetPrefix);
    TileSets viewMap = LoadCreateTileSets(1, kViewMapSetPrefix);
    ASSERT_TRUE(overhead && viewMap) << LastErrorText;
    int width, height, depth;
    viewMap.frames->GetFrameSize(width, height, depth);
    EXPECT_EQ(std::tuple(width, height, depth), std::tuple(8, 8, 4));
    for (int i = 0; i < overhead.tiles->Capacity(); ++i) {
        const CTile* tile = overhead.tiles->GetTileAt(i);
        if (!tile) continue;
        const int twin = viewMap.tiles->FindIndex(overhead.tiles->GetIDAt(i));
        ASSERT_GE(twin, 0) << tile->Name();
        for (uint16_t frame : viewMap.tiles->GetTileAt(twin)->Frames())
            EXPECT_NE(viewMap.frames->GetByID(frame), nullptr) << tile->Name() << " frame " << frame;
    }
}

TEST_F(DemoScenarioTest, MapsUseOnlyKnownTilesAndConnect) {
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    ASSERT_TRUE(sets);
    std::vector<std::unique_ptr<CTileMap>> maps;
    for (int id = 1; id <= kDemoMapCount; ++id) {
        maps.push_back(LoadCreateMapMS(1, id));
        ASSERT_NE(maps.back(), nullptr) << "map " << id;
    }
    const CTileMap& overworld = *maps[0];
    EXPECT_GE(overworld.Width(), 48);
    EXPECT_GE(overworld.Height(), 48);
    for (const auto& map : maps) EXPECT_LE(map->Width() * map->Height(), overworld.Width() * overworld.Height());

    for (const auto& map : maps) {
        SCOPED_TRACE("map " + std::to_string(map->mapId));
        for (int y = 0; y < map->Height(); ++y)
            for (int x = 0; x < map->Width(); ++x)
                ASSERT_GE(sets.tiles->FindIndex(map->GetTile(x, y)), 0)
                    << "(" << x << ", " << y << ") tile " << map->GetTile(x, y);
        EXPECT_TRUE(Walkable(*sets.tiles, *map, map->startX, map->startY)) << "start";

        for (int side = 0; side < 4; ++side) {
            const MapBorder* border = map->GetBorder(BorderForDirection(side));
            ASSERT_NE(border, nullptr) << "side " << side;
            // What lies beyond the edge is a tile of the set.
            if (border->fillKind == kFillTile) {
                EXPECT_GE(sets.tiles->FindIndex(border->fillTile), 0);
            }
            if (border->action == kBorderBlocked) continue;
            // An edge that can be crossed has a square to cross it from.
            const bool vertical = side == 1 || side == 3;
            const int length = vertical ? map->Height() : map->Width();
            int open = 0;
            for (int i = 0; i < length; ++i) {
                const int x = vertical ? (side == 1 ? map->Width() - 1 : 0) : i;
                const int y = vertical ? i : (side == 0 ? 0 : map->Height() - 1);
                open += Walkable(*sets.tiles, *map, x, y);
            }
            EXPECT_GT(open, 0) << "side " << side << " can be crossed but has no open square";
            if (border->action == kBorderWrap) {
                // Coming round must work both ways.
                const MapBorder* opposite = map->GetBorder(BorderForDirection((side + 2) % 4));
                ASSERT_NE(opposite, nullptr);
                EXPECT_EQ(opposite->action, kBorderWrap) << "side " << side;
            }
            if (border->action == kBorderLink) {
                ASSERT_GE(border->targetMap, 1);
                ASSERT_LE(border->targetMap, kDemoMapCount);
                EXPECT_TRUE(Walkable(*sets.tiles, *maps[border->targetMap - 1], border->x, border->y))
                    << "side " << side << " links to (" << border->x << ", " << border->y << ") of map "
                    << border->targetMap;
            }
        }
    }

    // Down from the village arrives on a walkable square of the cellar, and up
    // from the cellar on one of the village.
    const CTileMap& cellar = *maps[1];
    const CTileMap& village = *maps[2];
    const UpDownBorder* down = village.GetDownBorder();
    const UpDownBorder* up = cellar.GetUpBorder();
    ASSERT_TRUE(down && up);
    EXPECT_EQ(down->targetMap, 2);
    EXPECT_EQ(up->targetMap, 3);
    EXPECT_TRUE(Walkable(*sets.tiles, cellar, down->entryX, down->entryY));
    EXPECT_TRUE(Walkable(*sets.tiles, village, up->entryX, up->entryY));
}

// The character walks dry land and the fen, where a step costs more; the
// balloon comes down where one can walk; the key map binds known commands.
TEST_F(DemoScenarioTest, TerrainAndKeyTablesLoadAndFitTheMaps) {
    ScenarioTables tables;
    {
        ConsoleCapture console;
        ASSERT_TRUE(LoadScenarioTables(1, tables));
        EXPECT_EQ(console.Lines(), std::vector<std::string>{});
    }
    ASSERT_TRUE(tables.terrainGroups && tables.terrainInfo);
    const std::vector<uint16_t>* walked = tables.terrainGroups->Find(kWalker);
    ASSERT_NE(walked, nullptr);
    EXPECT_NE(std::find(walked->begin(), walked->end(), kTerrainLand), walked->end());
    EXPECT_NE(std::find(walked->begin(), walked->end(), kMarsh), walked->end());
    const CGTerrainCap* cost = tables.terrainInfo->FindCap(kWalker);
    ASSERT_NE(cost, nullptr);
    EXPECT_GT(cost->Find(kMarsh).value_or(0), 0);

    // The marsh tile is the fen's terrain, and the fen is on the valley map.
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    ASSERT_TRUE(sets);
    const auto overworld = LoadCreateMapMS(1, 1);
    ASSERT_NE(overworld, nullptr);
    int marsh = 0;
    for (int y = 0; y < overworld->Height(); ++y)
        for (int x = 0; x < overworld->Width(); ++x) marsh += TerrainOf(*sets.tiles, overworld->GetTile(x, y)) == kMarsh;
    EXPECT_GT(marsh, 4);

    ConsoleCapture console;
    const auto keymap = LoadKeymap((root_ / "DATA1" / "keymap.dat").string());
    ASSERT_TRUE(keymap.has_value());
    EXPECT_FALSE(keymap->empty());
    for (const KeyMapEntry& entry : *keymap) EXPECT_NE(entry.command, 0) << "key " << int(entry.key);
    KeyMapList unused, overrides;
    EXPECT_TRUE(CreateKMLists(*keymap, unused, overrides));
    EXPECT_EQ(unused.size() + overrides.size(), keymap->size());
    EXPECT_EQ(console.Lines(), std::vector<std::string>{});
}

TEST_F(DemoScenarioTest, SoundsAreShortQuietAndComplete) {
    auto set = LoadSoundSetForScenario(1);
    ASSERT_NE(set, nullptr);
    for (uint16_t id = 1; id <= 8; ++id) EXPECT_NE(set->Get(id), nullptr) << "sound " << id;

    for (const char* file : {"2.wav", "3.wav", "4.wav", "5.wav", "8.wav"}) {
        const std::string bytes = ReadFile(root_ / "DATA1" / file);
        const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
        const auto layout = ParseWave({data, bytes.size()});
        ASSERT_TRUE(layout) << file;
        ASSERT_TRUE(plat::IsPlayableFormat(layout->format)) << file;
        ASSERT_EQ(layout->format.bitsPerSample, 16);
        const size_t samples = layout->dataSize / 2;
        EXPECT_LE(samples, layout->format.samplesPerSec * 3 / 10) << file << " is longer than 300 ms";
        int peak = 0;
        for (size_t i = 0; i < samples; ++i) {
            const int16_t s = int16_t(data[layout->dataOffset + 2 * i] | data[layout->dataOffset + 2 * i + 1] << 8);
            peak = std::max(peak, std::abs(int(s)));
        }
        EXPECT_GT(peak, 3000) << file << " is nearly silent";
        EXPECT_LT(peak, 30000) << file << " clips";
        // Starts and ends at rest, so it does not click.
        const auto sampleAt = [&](size_t i) {
            return std::abs(int(int16_t(data[layout->dataOffset + 2 * i] | data[layout->dataOffset + 2 * i + 1] << 8)));
        };
        EXPECT_LT(sampleAt(0), 600) << file;
        EXPECT_LT(sampleAt(samples - 1), 600) << file;
    }
}

TEST_F(DemoScenarioTest, DisplaysFitTheWindowSideBySide) {
    DisplayConfig cfg;
    ASSERT_TRUE(ReadDisplayConfig(cfg, nullptr));
    EXPECT_TRUE(cfg.title.has_value());
    ASSERT_FALSE(cfg.tdAutoPlace);
    ASSERT_FALSE(cfg.sbAutoPlace);

    struct Box {
        int x0, y0, x1, y1;  // x1, y1 exclusive
    };
    const auto cellOf = [](int scale, int& w, int& h) {
        const plat::FontHandle font = plat::CreateFont("Fixedsys", 15 * scale, 0);
        plat::FontMetrics m;
        ASSERT_TRUE(plat::GetFontMetrics(font, m));
        w = m.averageWidth;
        h = m.height;
        plat::DeleteFont(font);
    };
    int tdW, tdH, sbW, sbH;
    cellOf(cfg.tdFontScale, tdW, tdH);
    cellOf(cfg.sbFontScale, sbW, sbH);
    const int tile = 16 * cfg.scale;
    const Box boxes[] = {
        {cfg.mapX, cfg.mapY, cfg.mapX + cfg.mapTilesWide * tile, cfg.mapY + cfg.mapTilesHigh * tile},
        {cfg.tdX, cfg.tdY, cfg.tdX + cfg.tdColumns * tdW, cfg.tdY + cfg.tdRows * tdH},
        {cfg.sbX, cfg.sbY, cfg.sbX + cfg.sbColumns * sbW, cfg.sbY + cfg.sbRows * sbH},
    };
    for (const Box& b : boxes) {
        EXPECT_GE(b.x0, 0);
        EXPECT_GE(b.y0, 0);
        EXPECT_LE(b.x1, cfg.windowWidth);
        EXPECT_LE(b.y1, cfg.windowHeight);
    }
    for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j) {
            const Box &a = boxes[i], &b = boxes[j];
            EXPECT_TRUE(a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0)
                << "displays " << i << " and " << j << " overlap";
        }
    // An odd number of tiles keeps the party in the middle of the view.
    EXPECT_EQ(cfg.mapTilesWide % 2, 1);
    EXPECT_EQ(cfg.mapTilesHigh % 2, 1);
}

TEST_F(DemoScenarioTest, RulesStartOnAMapOfTheMapSet) {
    ScenarioConfig cfg;
    ASSERT_TRUE(ReadConfigFile(cfg, 1));
    EXPECT_NE(LoadCreateMapMS(1, cfg.startMap), nullptr);
}

// Every object the maps place names a definition the scenario has, and
// stands on its map where it can be reached; the tables themselves load
// without a message.
TEST_F(DemoScenarioTest, MapObjectsNameKnownDefinitionsAndStandOnTheirMaps) {
    ScenarioTables tables;
    {
        ConsoleCapture console;
        ASSERT_TRUE(LoadScenarioTables(1, tables));
        EXPECT_EQ(console.Lines(), std::vector<std::string>{});
    }
    const ObjectDefs& defs = tables.defs;
    ASSERT_TRUE(defs.creatures && defs.npcs && defs.locations && defs.vehicles && defs.items);
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    ASSERT_TRUE(sets);
    int signs = 0, aircraft = 0, windBound = 0;

    for (int mapId = 1; mapId <= kDemoMapCount; ++mapId) {
        SCOPED_TRACE("map " + std::to_string(mapId));
        const auto tiles = LoadCreateMapMS(1, mapId);
        ASSERT_NE(tiles, nullptr);
        const std::string path = ScenarioMapPath(1, mapId);
        // On the map, on a square that is not solid rock or wall.
        const auto reachable = [&](const CGMapObject& o) { return Walkable(*sets.tiles, *tiles, o.x, o.y); };
        int placed = 0;

        ConsoleCapture console;
        auto creatures = LoadObjectList<CGCreature>(path, &defs);
        if (creatures.status == LoadStatus::kLoaded) {
            creatures.list->ForEach([&](const CGCreature& c) {
                ++placed;
                EXPECT_NE(defs.Creature(c.defId), nullptr) << "creature " << c.id;
                EXPECT_TRUE(c.npcDefId == 0 || defs.NPC(c.npcDefId)) << "creature " << c.id;
                EXPECT_TRUE(reachable(c)) << "creature " << c.id << " at " << c.x << "," << c.y;
            });
        } else {
            EXPECT_EQ(creatures.status, LoadStatus::kMissing);
        }
        auto locations = LoadObjectList<CGLocation>(path, &defs);
        ASSERT_EQ(locations.status, LoadStatus::kLoaded);
        locations.list->ForEach([&](const CGLocation& l) {
            ++placed;
            const CGLocationDef* def = defs.Location(l.defId);
            ASSERT_NE(def, nullptr) << "location " << l.id;
            EXPECT_TRUE(reachable(l)) << "location " << l.id << " at " << l.x << "," << l.y;
            // A sign has something to say.
            if (def->type == movement::kLocationSign) {
                ++signs;
                EXPECT_TRUE(l.message && !l.message->empty()) << "sign " << l.id;
            }
            // A location that leads somewhere lands on a square of its target
            // map one can stand on (a target map's own start when none is given).
            if (l.destMap) {
                const auto dest = LoadCreateMapMS(1, l.destMap);
                ASSERT_NE(dest, nullptr) << "location " << l.id;
                const int x = l.destX == 65535 ? dest->startX : l.destX;
                const int y = l.destY == 65535 ? dest->startY : l.destY;
                EXPECT_TRUE(Walkable(*sets.tiles, *dest, x, y)) << "location " << l.id;
            }
        });
        // Craft stand where they can move off, and one can step aboard them
        // from a neighbouring square; maps without craft have no vehicle section.
        auto vehicles = LoadObjectList<CGVehicle>(path, &defs);
        if (vehicles.status == LoadStatus::kLoaded) {
            vehicles.list->ForEach([&](const CGVehicle& v) {
                ++placed;
                const CGVehicleDef* def = defs.Vehicle(v.defId);
                ASSERT_NE(def, nullptr) << "vehicle " << v.id;
                ASSERT_TRUE(tiles->Contains(v.x, v.y)) << "vehicle " << v.id;
                const uint16_t ground = TerrainOf(*sets.tiles, tiles->GetTile(v.x, v.y));
                EXPECT_TRUE(def->moveCap == movement::kMoveAll || ground == def->moveCap || ground == kTerrainUnblocked)
                    << "vehicle " << v.id << " stands on terrain " << ground;
                const uint16_t own = TerrainOf(*sets.tiles, def->tile);
                EXPECT_TRUE(own == kTerrainUnblocked || own == kTerrainLand) << "vehicle " << v.id;
                aircraft += def->vType == vehicles::kVehicleAircraft;
                windBound += def->wind != 0;
            });
        } else {
            EXPECT_EQ(vehicles.status, LoadStatus::kMissing);
        }
        auto items = LoadObjectList<CGItem>(path, &defs);
        if (items.status == LoadStatus::kLoaded) {
            items.list->ForEach([&](const CGItem& i) {
                ++placed;
                EXPECT_NE(defs.Item(i.defId), nullptr) << "item " << i.id;
                EXPECT_TRUE(reachable(i)) << "item " << i.id << " at " << i.x << "," << i.y;
                // What a chest holds and the key that opens it are items too.
                if (i.refType == kRefKey) {
                    EXPECT_NE(defs.Item(i.refId2), nullptr) << "key of item " << i.id;
                }
                if (const CGTreasureTableEx* table = i.Table()) {
                    for (const auto& entry : table->Entries()) {
                        if (entry && entry->entryKind != kTreasureSubTable) {
                            EXPECT_NE(defs.Item(entry->refId), nullptr) << "treasure of item " << i.id;
                        }
                    }
                } else if (const CGItemDef* def = defs.Item(i.defId); def && def->type == kItemContainer) {
                    // A chest without a table of its own draws on treasureex.dat.
                    const uint16_t named = i.refId ? i.refId : def->treasure;
                    ASSERT_TRUE(tables.treasureEx);
                    EXPECT_NE(tables.treasureEx->Get(named), nullptr) << "table " << named << " of item " << i.id;
                }
            });
        } else {
            EXPECT_EQ(items.status, LoadStatus::kMissing);
        }
        EXPECT_EQ(console.Lines(), std::vector<std::string>{});
        EXPECT_GT(placed, 0);
    }
    EXPECT_GE(signs, 3);
    EXPECT_EQ(aircraft, 1);
    EXPECT_EQ(windBound, 1);
}

// ------------------------------------------------------------------ tools

class AuthoringToolTest : public test::TempRootTest {};

TEST_F(AuthoringToolTest, SourcesBecomeFramesAndMapsTheRightWayUp) {
    Write("tiles.txt",
          "SIZE: 2 2\nPALETTE:\na 10 20 30\nb 40 50 60\nEND\n"
          "FRAME: 1 top row a, bottom row b\naa\nbb\n"
          "FRAME: 3 ON 1 the same with one pixel changed\n.b\n..\n"
          "TILE: 5 1 3; BLOCKED WATER 7 \"pool\"\nDEFAULT: 5\nVIEWMAP: 2\n");
    Write("map.txt", "SIZE: 3 2\nLEGEND:\n. 1\nx 2\nEND\nROWS:\nx..\n..x\nEND\n");
    ASSERT_EQ(RunTool(root_, MAKE_TILES_PATH, "tiles.txt DATA1").status, 0);
    ASSERT_EQ(RunTool(root_, MAKE_MAP_PATH, "map.txt DATA1/m.map").status, 0);

    // Pictures are stored bottom row first: the top row is the last one.
    const auto a = PixelFromRgb(10, 20, 30), b = PixelFromRgb(40, 50, 60);
    for (const auto& [file, topLeft, topRight] :
         {std::tuple{"DATA1/1.til", a, a}, std::tuple{"DATA1/3.til", a, b}}) {
        CBArray frame;
        ASSERT_TRUE(frame.Load((root_ / file).string())) << LastErrorText;
        EXPECT_EQ(0, std::memcmp(frame.ElementAt(0, 1), topLeft.data(), 4)) << file;
        EXPECT_EQ(0, std::memcmp(frame.ElementAt(1, 1), topRight.data(), 4)) << file;
        EXPECT_EQ(0, std::memcmp(frame.ElementAt(0, 0), b.data(), 4)) << file;
    }
    TileSets sets = LoadCreateTileSets(1, kOverheadSetPrefix);
    ASSERT_TRUE(sets);
    CTile* tile = sets.tiles->GetTile(5);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(std::vector<uint16_t>(tile->Frames().begin(), tile->Frames().end()), (std::vector<uint16_t>{1, 3}));
    EXPECT_EQ(tile->sightCode, kSightBlocked);
    EXPECT_EQ(tile->terrainCode, kTerrainWater);
    EXPECT_EQ(tile->infoNumber, 7);
    EXPECT_EQ(tile->Name(), "pool");
    EXPECT_EQ(sets.tiles->GetTile(99), tile);  // the default tile

    // The view-map set: the same tiles, each 2 x 2 block of a picture one
    // pixel of their average colour.
    TileSets viewMap = LoadCreateTileSets(1, kViewMapSetPrefix);
    ASSERT_TRUE(viewMap);
    ASSERT_NE(viewMap.tiles->GetTile(5), nullptr);
    EXPECT_EQ(viewMap.tiles->GetTile(5)->Name(), "pool");
    for (const auto& [file, average] : {std::pair{"DATA1/VM1.til", PixelFromRgb(25, 35, 45)},
                                        std::pair{"DATA1/VM3.til", PixelFromRgb(33, 43, 53)}}) {
        CBArray frame;
        ASSERT_TRUE(frame.Load((root_ / file).string())) << LastErrorText;
        ASSERT_EQ(std::pair(frame.Width(), frame.Height()), std::pair(1, 1)) << file;
        EXPECT_EQ(0, std::memcmp(frame.ElementAt(0, 0), average.data(), 4)) << file;
    }

    // Maps are stored northern row first.
    CTileMap map;
    ASSERT_TRUE(map.LoadTiles((root_ / "DATA1/m.map").string())) << LastErrorText;
    ASSERT_EQ(map.Width(), 3);
    ASSERT_EQ(map.Height(), 2);
    EXPECT_EQ(map.GetTile(0, 0), 2);
    EXPECT_EQ(map.GetTile(1, 0), 1);
    EXPECT_EQ(map.GetTile(2, 1), 2);
}

TEST_F(AuthoringToolTest, BadSourcesAreReportedByLine) {
    const std::string tiles = "SIZE: 2 2\nPALETTE:\na 1 2 3\nEND\n";
    const std::string frame = "FRAME: 1 plain\naa\naa\n";
    const std::string map = "SIZE: 3 2\nLEGEND:\n. 1\nx 2\nEND\nROWS:\n";
    struct Case {
        const char* tool;
        std::string source;
        std::string message;
    };
    const Case cases[] = {
        {MAKE_TILES_PATH, tiles + "FRAME: 1 short row\naa\na\n", "src.txt:7: row is 1 characters wide, frames are 2"},
        {MAKE_TILES_PATH, tiles + "FRAME: 1 odd colour\naa\nab\n",
         "src.txt:7: colour 'b' is not in the palette (column 2)"},
        {MAKE_TILES_PATH, tiles + "FRAME: 1 no base\na.\naa\n",
         "src.txt:6: '.' shows the base frame, but this frame has none (FRAME: <id> ON <base>)"},
        {MAKE_TILES_PATH, tiles + "FRAME: 2 ON 1 base below\n", "src.txt:5: base frame 1 is not defined above"},
        {MAKE_TILES_PATH, tiles + frame + "TILE: 1 2; UNBLOCKED LAND 0 \"x\"\n", "src.txt:8: frame 2 is not defined"},
        {MAKE_TILES_PATH, tiles + frame + "TILE: 1 1; SEETHROUGH LAND 0 \"x\"\n",
         "src.txt:8: sight code (UNBLOCKED, BLOCKED, CLEAR) must be a number from 0 to 255, not 'SEETHROUGH'"},
        {MAKE_TILES_PATH, tiles + frame + "TILE: 1 1; UNBLOCKED LAND 0\n",
         "src.txt:8: expected <sight> <terrain> <info> \"<name>\" after the ';'"},
        {MAKE_TILES_PATH, "SIZE: 2 2\nPALETTE:\na 1 2 300\nEND\n",
         "src.txt:3: blue must be a number from 0 to 255, not '300'"},
        {MAKE_TILES_PATH, "SIZE: 2 2\nPALETTE:\na 1 2 3\n", "src.txt:3: PALETTE without END"},
        {MAKE_TILES_PATH, tiles + "VIEWMAP: 3\n", "src.txt:5: frames of 2 x 2 pixels cannot be shrunk by 3"},
        {MAKE_TILES_PATH, tiles + "VIEWMAP: 2\nVIEWMAP: 1\n", "src.txt:6: VIEWMAP given twice"},
        {MAKE_MAP_PATH, map + "...\n..\nEND\n", "src.txt:8: row is 2 characters wide, the map is 3"},
        {MAKE_MAP_PATH, map + "...\n.y.\nEND\n", "src.txt:8: 'y' is not in the legend (column 2)"},
        {MAKE_MAP_PATH, map + "...\nEND\n", "src.txt:8: 1 rows, the map is 2 high"},
        {MAKE_MAP_PATH, map + "...\n...\n...\nEND\n", "src.txt:9: more than 2 rows"},
        {MAKE_MAP_PATH, "LEGEND:\n. 1\nEND\nROWS:\n", "src.txt:4: SIZE must come before ROWS"},
        {MAKE_MAP_PATH, "SIZE: 1 1\nLEGEND:\n. 1\n. 2\n", "src.txt:4: '.' is in the legend twice"},
    };
    for (const Case& c : cases) {
        Write("src.txt", c.source);
        const ToolRun run = RunTool(root_, c.tool, "src.txt out");
        EXPECT_EQ(run.status, 1) << c.source;
        EXPECT_EQ(run.errors, c.message) << c.source;
    }
    // Nothing is written from a bad source.
    EXPECT_FALSE(fs::exists(root_ / "out"));
}

// Every tool answers a wrong command line with its usage (status 2) and a
// file it cannot read or write with its own name (status 1).
TEST_F(AuthoringToolTest, CommandLineAndFileFailuresNameTheTool) {
    Write("map.txt", "SIZE: 1 1\nLEGEND:\n. 1\nEND\nROWS:\n.\nEND\n");
    Write("tiles.txt", "SIZE: 1 1\nPALETTE:\na 1 2 3\nEND\nFRAME: 1 dot\na\nTILE: 1 1; CLEAR LAND 0 \"dot\"\n");
    Write("plain", "a file where a directory would be\n");
    const std::string root = fs::absolute(root_).string();
    struct Case {
        const char* tool;
        std::string args;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {MAKE_TILES_PATH, "tiles.txt", 2, "usage: make_tiles <source> <output directory>"},
        {MAKE_MAP_PATH, "", 2, "usage: make_map <source> <output .map file>"},
        {MAKE_WAVES_PATH, "a b", 2, "usage: make_waves <output directory>"},
        {MAKE_TILES_PATH, "none.txt out", 1, "make_tiles: cannot read none.txt"},
        {MAKE_MAP_PATH, "none.txt out.map", 1, "make_map: cannot read none.txt"},
        {MAKE_TILES_PATH, "tiles.txt plain/sub", 1, "make_tiles: could not write " + root + "/plain/sub/1.til"},
        {MAKE_MAP_PATH, "map.txt plain/m.map", 1, "make_map: could not write " + root + "/plain/m.map"},
        {MAKE_WAVES_PATH, "plain/sub", 1, "make_waves: could not write plain/sub/2.wav"},
    };
    for (const Case& c : cases) {
        const ToolRun run = RunTool(root_, c.tool, c.args);
        EXPECT_EQ(run.status, c.status) << c.tool << " " << c.args;
        EXPECT_EQ(run.errors, c.message) << c.tool << " " << c.args;
    }
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Distinct colours of the map display's area (13 x 13 tiles of 48 pixels at
// 8, 8), sampled.
size_t MapAreaColours() {
    const uint32_t* pixels = plat::FramebufferPixels();
    const int width = plat::FramebufferWidth();
    std::vector<uint32_t> colours;
    for (int y = 8; y < 8 + 13 * 48; y += 3)
        for (int x = 8; x < 8 + 13 * 48; x += 3) colours.push_back(pixels[y * width + x]);
    std::sort(colours.begin(), colours.end());
    colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
    return colours.size();
}

// The demo played by a key script given by each test.
class DemoKeysTest : public DemoScenarioTest {
protected:
    virtual const char* Keys() const = 0;
    void Configure(plat::Options& options) override {
        options.keysText = Keys();
        options.transcriptPath = (root_ / "transcript.txt").string();
    }
    void TearDown() override {
        ResetFrameState();
        DemoScenarioTest::TearDown();
    }
    // Plays the script to its end; the colours of the map area as the last
    // picture shows it, and the transcript.
    std::pair<size_t, std::string> Play() {
        ResetFrameState();
        size_t colours = 0;
        {
            CGameUI ui;
            EXPECT_TRUE(ui.Startup());
            while (!IsQuitRequested()) PumpOneMessage();
            colours = MapAreaColours();
        }
        plat::Shutdown();
        return {colours, ReadFile(root_ / "transcript.txt")};
    }
};

// The whole engine on the demo: the main menu, a new game, a few turns and
// quitting, as a player would do it, with the transcript and the picture
// checked afterwards.
class DemoPlayTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{Space}{wait 200}{Space}{wait 200}{Space}{wait 200}"; }
};

TEST_F(DemoPlayTest, ANewGameShowsTheValleyAndPassesTurnsWithoutErrors) {
    ResetFrameState();
    {
        CGameUI ui;
        ASSERT_TRUE(ui.Startup());
        // The script ends by closing the window, which asks to quit.
        while (!IsQuitRequested()) PumpOneMessage();
        ASSERT_NE(ui.Game(), nullptr);
        EXPECT_TRUE(ui.Game()->Running());
        EXPECT_EQ(ui.Control().mode, kModeOverhead);
        ASSERT_NE(plat::FramebufferPixels(), nullptr);
        // The map display shows a picture, not a blank or uniform area.
        EXPECT_GT(MapAreaColours(), 20u);
    }
    plat::Shutdown();
    const std::string transcript = ReadFile(root_ / "transcript.txt");
    EXPECT_NE(transcript.find("CMD: PASS"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("ERROR"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("WARNING"), std::string::npos) << transcript;
}

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A turn passed in the text-only view must not paint the map over the text.
class DemoTextOnlyTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{F9}{Space}{wait 200}{Space}{wait 200}"; }
};

TEST_F(DemoTextOnlyTest, TurnsPassedInTheTextOnlyViewLeaveTheMapHidden) {
    const auto [colours, transcript] = Play();
    EXPECT_LE(colours, 2u);  // the text's two colours where the map was
    EXPECT_NE(transcript.find("CMD: PASS\nCMD: PASS\n"), std::string::npos) << transcript;
}

// Leaving the text-only view after a turn brings the map back whole.
class DemoTextOnlyBackTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{F9}{Space}{wait 200}{F9}{wait 200}"; }
};

TEST_F(DemoTextOnlyBackTest, LeavingTheTextOnlyViewShowsTheMapAgain) {
    EXPECT_GT(Play().first, 20u);
}

// Text pause on, as the options menu turns it on: the help pages pause, and
// each pause takes a key (the prompt itself is held out of the transcript).
// Of six spaces, one ends the help and two answer its pauses.
class DemoTextPauseTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{F2}P{F1}{Space}{Space}{Space}{Space}{Space}{Space}"; }
};

TEST_F(DemoTextPauseTest, TurningTextPauseOnPausesTheHelpPages) {
    const std::string transcript = Play().second;
    EXPECT_NE(transcript.find("Text pause: 1"), std::string::npos) << transcript;
    EXPECT_EQ(Count(transcript, "CMD: PASS"), 3u) << transcript;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

std::string Repeat(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// A first walk: read the signpost by the start and look at it, walk the road
// to the village gate and through it, leave by the west gap (the exit is
// asked about), go in again with E from the gate and out again, then down
// to the river bank north of the bridge and aboard the skiff.
class DemoWalkTest : public DemoKeysTest {
    const char* Keys() const override {
        static const std::string keys = "1{wait 300}{Right}{Up}e{Down}{Ctrl+L}{Up}" + Repeat("{Right}", 27) +
                                        Repeat("{Up}", 4) + "{wait 300}{Left}{Left}y{wait 300}e{wait 300}" +
                                        "{Left}{Left}y{wait 300}" + Repeat("{Down}", 4) + Repeat("{Left}", 20) +
                                        Repeat("{Up}", 3) + "{Right}b{wait 300}";
        return keys.c_str();
    }
};

TEST_F(DemoWalkTest, IntoTheVillageAndOutTwiceThenAboardTheSkiff) {
    const auto [colours, transcript] = Play();
    EXPECT_GT(colours, 20u);
    EXPECT_NE(transcript.find("CMD: ENTER-The sign reads:\nEAST: Hollowmere, 1 league."), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("CMD: LOOK NORTH\nsignpost\nA weathered signpost."), std::string::npos) << transcript;
    // Stepping onto the gate goes in; standing on it, E does.
    EXPECT_EQ(Count(transcript, "You pass under the beam of the gate into"), 2u) << transcript;
    EXPECT_EQ(Count(transcript, "CMD: ENTER-the gate of Hollowmere\n"), 1u) << transcript;
    EXPECT_EQ(Count(transcript, "Are you sure you wish to exit? YES\nYou leave Hollowmere by its gate.\n"), 2u)
        << transcript;
    EXPECT_NE(transcript.find("CMD: BOARD Heron's Wing\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("INVALID MOVE"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("ERROR"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("WARNING"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Whether the picture shows the frame file at (x, y), each pixel scale x scale.
bool ShowsFrame(const fs::path& file, int x, int y, int scale) {
    CBArray frame;
    if (!frame.Load(file.string())) return false;
    const uint32_t* pixels = plat::FramebufferPixels();
    const int width = plat::FramebufferWidth();
    for (int fy = 0; fy < frame.Height(); ++fy)
        for (int fx = 0; fx < frame.Width(); ++fx) {
            uint8_t bytes[4] = {};
            frame.GetElement(fx, frame.Height() - 1 - fy, bytes);  // stored bottom row first
            const uint32_t rgb = uint32_t(bytes[2]) << 16 | uint32_t(bytes[1]) << 8 | bytes[0];
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx)
                    if ((pixels[(y + fy * scale + sy) * width + x + fx * scale + sx] & 0xFFFFFF) != rgb) return false;
        }
    return true;
}

// The map scroll three steps east of the start: picked up and unrolled, the
// view map moved a square east; the script ends with the view map open.
class DemoViewMapTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{Right}{Right}{Right}gv{Right}{wait 300}"; }
};

TEST_F(DemoViewMapTest, TheMapScrollShowsTheValleyOnTheViewMap) {
    ResetFrameState();
    {
        CGameUI ui;
        ASSERT_TRUE(ui.Startup());
        while (!IsQuitRequested()) PumpOneMessage();
        // 64 x 64 cells of 8 pixels centred on the map display (624 pixels
        // at 8, 8): cell (c, r) at (64 + 8c, 64 + 8r). Moved east, the
        // party's mark (VMCHARTILE) stands one cell west of the centre,
        // mountains beyond the map's edge.
        EXPECT_TRUE(ShowsFrame(root_ / "DATA1/VM56.til", 64 + 8 * 31, 64 + 8 * 32, 1));
        EXPECT_TRUE(ShowsFrame(root_ / "DATA1/VM6.til", 64, 64, 1));
    }
    plat::Shutdown();
    const std::string transcript = ReadFile(root_ / "transcript.txt");
    EXPECT_NE(transcript.find("CMD: VIEW WITH map scroll\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("ERROR"), std::string::npos) << transcript;
}

// Space centres the view map and any other key rolls it up: play goes on
// (the next Space passes a turn) with the valley back on the map display and
// the hero in its centre cell.
class DemoViewMapLeftTest : public DemoKeysTest {
    const char* Keys() const override { return "1{wait 300}{Right}{Right}{Right}gv{Space}{Esc}{Space}{wait 300}"; }
};

TEST_F(DemoViewMapLeftTest, LeavingTheViewMapShowsTheValleyAgain) {
    ResetFrameState();
    {
        CGameUI ui;
        ASSERT_TRUE(ui.Startup());
        while (!IsQuitRequested()) PumpOneMessage();
        EXPECT_EQ(ui.Control().mode, kModeOverhead);
        EXPECT_TRUE(ShowsFrame(root_ / "DATA1/40.til", 8 + 6 * 48, 8 + 6 * 48, 3));
    }
    plat::Shutdown();
    const std::string transcript = ReadFile(root_ / "transcript.txt");
    EXPECT_NE(transcript.find("CMD: VIEW WITH map scroll\nCMD: PASS\n"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// The character sheet (Z) that begins at `from`: its WEIGHT and AC lines.
std::pair<std::string, std::string> SheetLines(const std::string& transcript, size_t from) {
    const auto line = [&](const std::string& key) {
        const size_t at = transcript.find("\n" + key, from);
        if (at == std::string::npos) return std::string();
        return transcript.substr(at + 1, transcript.find('\n', at + 1) - at - 1);
    };
    return {line("WEIGHT: "), line("AC: ")};
}

// A newcomer's first errand: the iron key from its hook in the inn, down to
// the dark cellar, a torch lit, the oak chest unlocked for its mail shirt,
// up again and over to the smithy for the sword; the sword readied and the
// mail worn, five coins dropped, the game saved under a name; then the coins
// picked up again and the save loaded.
class DemoFirstErrandTest : public DemoKeysTest {
    const char* Keys() const override {
        static const std::string keys =
            "1{wait 300}Z" + Repeat("{Right}", 28) + Repeat("{Up}", 4) + "{wait 200}" +  // to the village
            Repeat("{Right}", 4) + Repeat("{Up}", 5) + "{Left}{Left}{Up}g" +           // the key by the stairs
            "{Right}d{wait 200}i{wait 200}" +                                          // down, a light
            "{Right}{Right}{Up}{Right}g{Space}" +                                      // the chest
            "{Left}{Down}{Left}{Left}k{wait 200}" +                                    // up to the inn
            "{Right}{Down}{Down}{Down}" + Repeat("{Right}", 11) + "{Up}{Up}{Right}{Up}{Up}g" +  // the sword
            "r1{Enter}w1{Enter}Z" +                                                    // armed
            "{Ctrl+D}1{Enter}5{Enter}{F3}smithy{Enter}" +                              // coins dropped, saved
            "g{Down}{F4}" + Repeat("{Backspace}", 12) + "smithy{Enter}{wait 300}" +    // loaded
            "{Ctrl+L}{Space}{Ctrl+I}Z";
        return keys.c_str();
    }
};

TEST_F(DemoFirstErrandTest, KeyChestTorchSwordAndMailSurviveASaveAndALoad) {
    const std::string transcript = Play().second;
    EXPECT_NE(transcript.find("CMD: GET 1 iron key\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("IT'S DARK!\nCMD: IGNITE A torch\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("CMD: GET oak chest\nLocked!  Unlocked with iron key\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("You gain: mail shirt\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("short sword ready.\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("mail shirt worn.\n"), std::string::npos) << transcript;

    // Three sheets: the pack as it starts (12 units of a capacity of 48), then
    // armed and laden, then after the load (lighter by the coins).
    std::vector<size_t> sheets;
    for (size_t at = transcript.find("CMD: Rowan\n"); at != std::string::npos;
         at = transcript.find("CMD: Rowan\n", at + 1))
        sheets.push_back(at);
    ASSERT_EQ(sheets.size(), 3u) << transcript;
    const auto [weight0, ac0] = SheetLines(transcript, sheets[0]);
    const auto [weight1, ac1] = SheetLines(transcript, sheets[1]);
    EXPECT_EQ(weight0, "WEIGHT: 12.12/48");
    EXPECT_EQ(ac0.substr(0, 7), "AC: 37 ");
    EXPECT_EQ(ac1.substr(0, 7), "AC: 41 ");  // the mail shirt's 4
    EXPECT_NE(weight1, weight0);
    EXPECT_EQ(weight1.substr(weight1.size() - 3), "/48");

    // The coins lie where they were dropped in the (safe) smithy when the save
    // was made; picked up afterwards, they are back on the floor after the load.
    EXPECT_NE(transcript.find("Area security: Completely safe\nWHICH? 1\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("drop how many? 5\nCMD: Save Game\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("CMD: GET 5 gold coin\n"), std::string::npos) << transcript;
    const size_t loaded = transcript.find("Please enter save name: smithy\nCMD: LOOK HERE\ngold coin (5)\n");
    ASSERT_NE(loaded, std::string::npos) << transcript;
    const std::string after = transcript.substr(loaded);
    EXPECT_NE(after.find("mail shirt (W:15)"), std::string::npos) << after;
    EXPECT_NE(after.find("WEAPON: short sword\n"), std::string::npos) << after;
    EXPECT_NE(after.find("ARMOUR: mail shirt\n"), std::string::npos) << after;
    EXPECT_EQ(SheetLines(transcript, sheets[2]).second, ac1);
    EXPECT_EQ(transcript.find("ERROR"), std::string::npos) << transcript;
}

// Cinder Lane, through the gap in the village's east fence: rations dropped
// there, the trapped strongbox opened for the tinkers' hoard (whose table
// always holds the bow), out and in again: the rations are gone.
class DemoCinderLaneTest : public DemoKeysTest {
    const char* Keys() const override {
        static const std::string keys = "1{wait 300}" + Repeat("{Right}", 28) + Repeat("{Up}", 4) + "{wait 200}" +
                                        Repeat("{Right}", 24) + "{wait 200}{Ctrl+D}2{Enter}5{Enter}" +
                                        Repeat("{Right}", 14) + "g{Space}" + Repeat("{Left}", 14) +
                                        "{Ctrl+L}{Space}{Left}Y{wait 200}{Right}{wait 200}{Ctrl+L}{Space}";
        return keys.c_str();
    }
};

TEST_F(DemoCinderLaneTest, DroppedThingsVanishAndTheStrongboxIsTrapped) {
    const std::string transcript = Play().second;
    EXPECT_EQ(Count(transcript, "You squeeze through the gap into Cinder Lane."), 2u) << transcript;
    EXPECT_NE(transcript.find("Area security: Completely unsafe\nWHICH? 2\n"), std::string::npos) << transcript;
    // The needle strikes, or is evaded by the save.
    EXPECT_NE(transcript.find("CMD: GET tinker's strongbox\npoison needle "), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("You gain: hunting bow\n"), std::string::npos) << transcript;
    // Still there before leaving, gone after.
    EXPECT_NE(transcript.find("CMD: LOOK HERE\nration (5)\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("You step back through the gap into Hollowmere.\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.substr(transcript.rfind("CMD: LOOK HERE")), "CMD: LOOK HERE\nNOTHING!\n") << transcript;
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A newcomer and the valley's scripts: the old milestone read, the
// bell-stone stepped on and the milestone read again (its chalked line
// depends on the stone's flag), the whispering fen walked, then in the inn a
// talk with Maren across her counter by keywords (a room taken with a yes,
// the bell-stone, a word she does not know), a yell, turns passed until the
// bell rings, the cave mouth's warning in the cellar, a save and a load; after
// the load the cellar stays silent and Maren remembers the room.
class DemoScriptsTest : public DemoKeysTest {
    const char* Keys() const override {
        static const std::string keys =
            "1{wait 300}{Up}{Left}{Down}{Up}{Down}{Right}" +                                 // milestone, stone
            Repeat("{Right}", 4) + "{Down}{Down}{Down}{Up}{Up}{Up}" +                       // the fen
            Repeat("{Right}", 24) + Repeat("{Up}", 4) + "{wait 200}" +                      // to the village
            Repeat("{Right}", 4) + Repeat("{Up}", 5) + "{Right}{Right}" +                   // before the counter
            "t{Up}room{Enter}ybell{Enter}dance{Enter}{Enter}" +                             // Maren
            "yhello{Enter}" + Repeat("{Space}", 16) +                                       // a yell, the bell
            "{Left}{Left}{Left}{Up}d{wait 200}{Down}{Down}" + Repeat("{Right}", 5) +        // the cave mouth
            Repeat("{Left}", 5) + "{Up}{Up}k{wait 200}" +                                   // back up
            "{F3}heron{Enter}{F4}" + Repeat("{Backspace}", 12) + "heron{Enter}{wait 300}" +  // saved, loaded
            "d{wait 200}{Down}{Down}" + Repeat("{Right}", 5) + Repeat("{Left}", 5) +       // silent now
            "{Up}{Up}k{wait 200}{Down}{Right}{Right}{Right}t{Up}room{Enter}{Enter}";        // Maren again
        return keys.c_str();
    }
};

TEST_F(DemoScriptsTest, TalkTriggersAndFlagsOfTheValleySurviveASaveAndALoad) {
    // The transcript is word-wrapped: each text is matched by a piece of one line.
    const std::string transcript = Play().second;
    EXPECT_EQ(Count(transcript, "The old milestone reads: WEST, THE PASS."), 2u) << transcript;
    EXPECT_EQ(Count(transcript, "Click! A flat stone sinks under your boot"), 2u) << transcript;
    const size_t chalk = transcript.find("Beneath that, in fresh chalk:");
    ASSERT_NE(chalk, std::string::npos) << transcript;
    EXPECT_LT(transcript.find("Click!"), chalk);
    // Three steps in the fen, each with a whisper.
    EXPECT_EQ(Count(transcript, "Something whispers your name") + Count(transcript, "Cold fingers brush") +
                  Count(transcript, "A pale light bobs"),
              3u)
        << transcript;

    EXPECT_NE(transcript.find("CMD: TALK -- NORTH\n -- Maren\n'Welcome, love."), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("> room\n'A bed by the fire"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("YES\nYou sleep soundly under the eaves"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("> bell\n'You found the bell-stone!"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("> dance\n'I would not know about that, love.'"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("Maren presses a torch into your hand."), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("CMD: YELL WHAT?\nhello\nHELLO... hello... llo... o..."), std::string::npos)
        << transcript;
    EXPECT_GE(Count(transcript, "Across the square the bell in the yard of the"), 1u) << transcript;

    // The warning comes once in the whole game, the load notwithstanding.
    EXPECT_EQ(Count(transcript, "A cold draught breathes out of the"), 1u) << transcript;
    const size_t loaded = transcript.rfind("Please enter save name: heron\n");  // the load
    ASSERT_NE(loaded, std::string::npos) << transcript;
    EXPECT_NE(transcript.find("> room\n'Your room is kept for you, love.", loaded), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("ERROR"), std::string::npos) << transcript;
}

}  // namespace
}  // namespace vantor
