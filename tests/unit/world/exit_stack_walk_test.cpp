// Nested entries on real map files (the walk scenario of the scenario tests):
// the town through its gate, the cellar through its door, back up the ladder
// and out of the town's gap. Each way out takes only the innermost return
// point, so the party comes back to each door in turn.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/message_loop.h"
#include "graphics/tile_set_loader.h"
#include "unit/support/temp_root.h"
#include "unit/world/scripted_io.h"
#include "world/game_context.h"
#include "world/movement/klimb_descend.h"
#include "world/movement/movement_commands.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

struct Where {
    uint16_t map;
    int x, y;
    bool operator==(const Where&) const = default;
};

void PrintTo(const Where& w, std::ostream* os) { *os << "map " << w.map << " (" << w.x << ", " << w.y << ")"; }

class ExitStackWalkTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ResetFrameState();
        fs::copy(fs::path(VANTOR_TEST_DATA_DIR) / ".." / "scenario" / "fixtures" / "walk" / "DATA1", root_ / "DATA1",
                 fs::copy_options::recursive);
        sets_ = LoadCreateTileSets(1, kOverheadSetPrefix);
        ASSERT_TRUE(game_.InitGameContext(&io_, 1));
        game_.AttachTileSet(sets_.tiles.get());
        ASSERT_TRUE(game_.NewGameDChar());
        ASSERT_TRUE(game_.StartGame());
    }
    void TearDown() override {
        ResetFrameState();
        TempRootTest::TearDown();
    }

    GameState& S() { return game_.State(); }
    Where Here() { return {S().map.id, S().character.x, S().character.y}; }
    void Step(int dx, int dy) {
        ASSERT_EQ(movement::MoveCommand(S(), io_, dx, dy, "STEP"), TurnResult::kDone);
    }
    const ExitStack& Exits() { return S().buffers.exits; }

    test::ScriptedIO io_;
    TileSets sets_;
    CGameContext game_;
};

TEST_F(ExitStackWalkTest, EachWayOutReturnsToItsOwnDoor) {
    // Beside the town gate at (6, 1) of the field.
    S().character.x = 5;
    S().character.y = 1;
    Step(1, 0);
    ASSERT_EQ(Here(), (Where{2, 3, 1})) << "the town's start square";
    EXPECT_EQ(Exits().Entry(0), (ExitPoint{1, 6, 1}));
    EXPECT_EQ(Exits().Entry(1), ExitPoint{});

    Step(0, 1);
    Step(0, 1);  // onto the cellar door at (3, 3)
    ASSERT_EQ(Here(), (Where{3, 1, 1})) << "the cellar's start square";
    EXPECT_EQ(Exits().Entry(0), (ExitPoint{1, 6, 1}));
    EXPECT_EQ(Exits().Entry(1), (ExitPoint{2, 3, 3}));

    // The ladder leads out by the exit stack: to the cellar door, and the
    // town gate stays the way out of the town.
    ASSERT_EQ(movement::KlimbDescend(S(), io_, movement::kKlimb), TurnResult::kDone);
    ASSERT_EQ(Here(), (Where{2, 3, 3}));
    EXPECT_EQ(Exits().Top(), (ExitPoint{1, 6, 1}));
    EXPECT_EQ(Exits().Entry(1), ExitPoint{});

    // Out of the gap in the south wall: the EXIT border puts the party one
    // square south of the gate.
    Step(0, 1);
    Step(0, 1);
    io_.yesNo = {true};  // "Are you sure you wish to exit? "
    Step(0, 1);
    ASSERT_EQ(Here(), (Where{1, 6, 2}));
    EXPECT_EQ(Exits().Top(), ExitPoint{});
    EXPECT_EQ(S().turn.darkness, 0) << "the field is lit again after the dark cellar";
}

}  // namespace
}  // namespace vantor
