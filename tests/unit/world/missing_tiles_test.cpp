// Tiles the map, its objects or the character use but a cut tile set lacks
// are reported once each, naming the file that used them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/tile_set_loader.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// The test tile set cut after its wall: water (3) and the hero (4) are gone.
constexpr const char* kCutTileSet = R"(KORVELSTANDARD DATA V1
FS: 1 16 16 4 16
F: 1 5
END
TS: 1 16 0
T: 1  1;      UNBLOCKED UNBLOCKED 0     "Floor"
T: 2  2;      BLOCKED   BLOCKED   0     "Wall"
)";

class MissingTilesTest : public test::WorldTest {
protected:
    Lines Warnings() const {
        Lines found;
        for (const std::string& line : io_.lines)
            if (line.find("is not in the tile set") != std::string::npos) found.push_back(line);
        return found;
    }
    bool NewGame(CGameContext& game) {
        sets_ = LoadCreateTileSets(1, kOverheadSetPrefix);
        if (!game.InitGameContext(&io_, 1)) return false;
        game.AttachTileSet(sets_.tiles.get());
        return game.NewGameDChar();
    }
    test::ScriptedIO io_;
    TileSets sets_;
};

TEST_F(MissingTilesTest, EachMissingTileIsReportedOnceWithTheFileThatUsesIt) {
    struct Case {
        const char* map1;
        Lines expected;
    };
    const Case cases[] = {
        // The wolf shows the hero's tile: the object list names it first,
        // so the character's use of the same tile adds nothing.
        {"KORVELSTANDARD DATA V1\nCLIST: 4\nC: 1 1 2 1\nEND\n",
         {"WARNING: tile 3 used by DATA1\\town.map is not in the tile set",
          "WARNING: tile 4 used by DATA1\\map1.dat is not in the tile set"}},
        {"KORVELSTANDARD DATA V1\n",
         {"WARNING: tile 3 used by DATA1\\town.map is not in the tile set",
          "WARNING: tile 4 used by save\\Default1\\pc.dat is not in the tile set"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map1);
        Write("DATA1/TILESET.dat", kCutTileSet);
        Write("DATA1/map1.dat", c.map1);
        io_ = test::ScriptedIO();
        CGameContext game;
        ASSERT_TRUE(NewGame(game));
        EXPECT_EQ(Warnings(), c.expected);
        // Loading the map again in the same session repeats nothing.
        ASSERT_TRUE(game.LoadCurrentGame());
        EXPECT_EQ(Warnings(), c.expected);
    }
}

TEST_F(MissingTilesTest, AWholeTileSetReportsNothing) {
    Write("DATA1/map1.dat", "KORVELSTANDARD DATA V1\nCLIST: 4\nC: 1 1 2 1\nEND\n");
    CGameContext game;
    ASSERT_TRUE(NewGame(game));
    EXPECT_EQ(Warnings(), Lines{});
}

}  // namespace
}  // namespace vantor
