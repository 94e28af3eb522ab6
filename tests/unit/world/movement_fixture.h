// A map in play built in memory for the movement tests: rows of characters
// become tiles ('.' grass, '#' wall, '~' water, ',' swamp, ' ' no tile), and
// the tile set gives each its sight and terrain codes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "unit/world/scripted_io.h"
#include "world/game_state.h"

namespace vantor::test {

// These are the tile ids Map writes. kSwampTerrain is the swamp tile's terrain code, not its tile
// id 5, and the town and boat tiles carry terrain 0.
constexpr uint16_t kGrass = 1, kWall = 2, kWater = 3, kSwamp = 5, kTownTile = 6, kBoatTile = 7;
constexpr uint16_t kSwampTerrain = 7;

class MovementTest : public ::testing::Test {
protected:
    void SetUp() override {
        tiles_.Init(16, 0, 0);
        AddTile(kGrass, kSightUnblocked, kTerrainLand);
        AddTile(kWall, kSightBlocked, kTerrainBlocked);
        AddTile(kWater, kSightUnblocked, kTerrainWater);
        AddTile(kSwamp, kSightUnblocked, kSwampTerrain);
        AddTile(kTownTile, kSightUnblocked, 0);
        AddTile(kBoatTile, kSightUnblocked, 0);
        // The state points at the fixture's own tile set; tiles_ is declared before s_, so it is
        // destroyed after s_.
        s_.placementTiles = &tiles_;
        s_.tables.defs.creatures = std::make_unique<DefList<CGCreatureDef>>(8);
        s_.tables.defs.locations = std::make_unique<DefList<CGLocationDef>>(8);
        s_.tables.defs.vehicles = std::make_unique<DefList<CGVehicleDef>>(8);
        s_.tables.defs.items = std::make_unique<DefList<CGItemDef>>(8);
        // The character walks land only and starts at full health, with both def and creature at
        // 20 hp.
        s_.PC().creatureDef->moveCap = kTerrainLand;
        s_.PC().creatureDef->hp = 20;
        s_.PC().creature->hp = 20;
        s_.turn.running = 1;
    }

    void AddTile(uint16_t id, uint8_t sight, uint16_t terrain) {
        auto tile = std::make_unique<CTile>();
        tile->SetFrames(1);
        tile->sightCode = sight;
        tile->terrainCode = terrain;
        tiles_.AddTile(id, std::move(tile));
    }

    // The rows (all of one length) become map 1 with the party at (x, y).
    void Map(const std::vector<std::string>& rows, int x, int y) {
        // Width comes from the first row, so every row must be at least that long.
        const int w = static_cast<int>(rows[0].size()), h = static_cast<int>(rows.size());
        CBArray array;
        ASSERT_TRUE(array.Create(w, h, kMapDepth));
        for (int row = 0; row < h; ++row)
            for (int col = 0; col < w; ++col) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(col)];
                // Any character other than the four becomes id 0, a square with no tile.
                const uint16_t id = c == '.' ? kGrass : c == '#' ? kWall : c == '~' ? kWater : c == ',' ? kSwamp : 0;
                // Each element holds the id's two bytes, low byte first.
                const uint8_t bytes[2] = {static_cast<uint8_t>(id & 0xFF), static_cast<uint8_t>(id >> 8)};
                array.SetElement(col, row, bytes);
            }
        // The whole map, lists and all, is replaced before being filled in.
        s_.map = CurrentMap();
        s_.map.id = 1;
        s_.map.tiles = std::make_unique<CTileMap>();
        ASSERT_TRUE(s_.map.tiles->SetTiles(std::move(array)));
        s_.map.objects = std::make_unique<CGObjectMap>();
        ASSERT_TRUE(s_.map.objects->Init(w, h, 16));
        s_.map.data = std::make_unique<CGMapGameData>();
        s_.map.creatures = std::make_unique<CGCreatureList>(8);
        s_.map.locations = std::make_unique<CGLocationList>(8);
        s_.map.vehicles = std::make_unique<CGVehicleList>(8);
        s_.map.items = std::make_unique<CGItemList>(8);
        // The party is put at (x, y) without any check of that square.
        s_.character.x = x;
        s_.character.y = y;
    }

    // The shared border is returned so a test can set its message or target map after it is
    // attached.
    std::shared_ptr<MapBorder> Border(int direction, uint16_t action, uint8_t fill = kFillNothing) {
        auto border = std::make_shared<MapBorder>();
        border->action = action;
        border->fillKind = fill;
        s_.map.tiles->SetBorder(direction, border);
        return border;
    }

    template <class T>
    T& Place(std::unique_ptr<CGObjectList<T>>& list, uint16_t kind, std::unique_ptr<T> object) {
        // The reference is taken before the object moves into the list, and the object map entry
        // is pushed while x, y and id can still be read through object.
        T& ref = *object;
        EXPECT_TRUE(s_.map.objects->PushNew(object->x, object->y, kind, object->id));
        EXPECT_TRUE(list->Store(std::move(object)));
        return ref;
    }

    // Lines that were printed, the prompt's "CMD: " counted as its own.
    int Prompts() const {
        int n = 0;
        // rfind from position 0 matches only at the start of a line.
        for (const std::string& line : io_.lines) n += line.rfind("CMD: ", 0) == 0;
        return n;
    }

    CTileSet tiles_;
    GameState s_;
    ScriptedIO io_;
};

}  // namespace vantor::test
