// Space flight on the walk scenario with a few bodies: KORVA under the field
// (map 1), a rock in the way north of it, a moon over the town (map 2) and a
// star without a surface. The craft launches from the field at (5, 1).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "core/message_loop.h"
#include "graphics/tile_set_loader.h"
#include "platform/platform.h"
#include "unit/support/temp_root.h"
#include "unit/world/scripted_io.h"
#include "world/game_context.h"
#include "world/movement/blocking.h"
#include "world/vehicles/flight.h"
#include "world/vehicles/space_flight.h"
#include "world/vehicles/vehicle_commands.h"
#include "world/vehicles/vehicles.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using plat::vk::Down, plat::vk::Left, plat::vk::Right, plat::vk::Space, plat::vk::Up;

// The nameless body one square east of the launch point marks a point only.
constexpr const char* kSpace = R"(LIST: 8
E: 0 0 0 1 "KORVA" 0
E: 0 -6 1 0 "ROCK" 0
E: 30 0 0 2 "TOWNMOON" 1
E: 0 0 400 0 "FARSTAR" 0
E: 1 0 1 0 "<NULL>" 0
)";

// A map id and square compared as a whole, so a failed EXPECT_EQ shows both positions through the
// PrintTo below instead of raw bytes.
struct Where {
    uint16_t map;
    int x, y;
    bool operator==(const Where&) const = default;
};
void PrintTo(const Where& w, std::ostream* os) { *os << "map " << w.map << " (" << w.x << ", " << w.y << ")"; }

// The four values the flight's status bar shows, in slot order: fuel, then the craft's three
// coordinates.
struct Craft {
    int fuel, x, y, z;
    bool operator==(const Craft&) const = default;
};
void PrintTo(const Craft& c, std::ostream* os) {
    *os << "fuel " << c.fuel << " at (" << c.x << ", " << c.y << ", " << c.z << ")";
}

class SpaceFlightTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        // Frame state is reset both before and after, so a test neither inherits nor leaves behind
        // what another test set.
        ResetFrameState();
        fs::copy(fs::path(VANTOR_TEST_DATA_DIR) / ".." / "scenario" / "fixtures" / "walk" / "DATA1", root_ / "DATA1",
                 fs::copy_options::recursive);
        // Written after the copy, so kSpace replaces whatever space.dat the walk fixture brings.
        Write("DATA1/space.dat", kSpace);
        NewGame();
    }
    void TearDown() override {
        ResetFrameState();
        TempRootTest::TearDown();
    }

    // A new game in a space craft on the field at (5, 1).
    void NewGame() {
        // NewGame can run more than once per test (the case loops call it), so the context and the
        // scripted I/O are rebuilt to start with empty queues and records.
        game_ = std::make_unique<CGameContext>();
        io_ = test::ScriptedIO();
        sets_ = LoadCreateTileSets(1, kOverheadSetPrefix);
        ASSERT_TRUE(game_->InitGameContext(&io_, 1));
        game_->AttachTileSet(sets_.tiles.get());
        ASSERT_TRUE(game_->NewGameDChar());
        ASSERT_TRUE(game_->StartGame());
        // The shuttle's definition goes into the vehicle table before the vehicle is made, because
        // the vehicle refers to it only by defId 3.
        auto def = std::make_unique<CGVehicleDef>();
        def->id = 3;
        def->name = "shuttle";
        def->moveCap = movement::kMoveAll;
        def->vType = vehicles::kVehicleSpaceCraft;
        ASSERT_TRUE(S().tables.defs.vehicles->Store(std::move(def)));
        auto shuttle = std::make_unique<CGVehicle>();
        shuttle->defId = 3;
        ASSERT_TRUE(vehicles::EnterVehicle(S(), io_, std::move(shuttle)));
        // The position is set after EnterVehicle, which leaves the party on the field at (5, 1),
        // the launch point every test expects.
        S().character.x = 5;
        S().character.y = 1;
        // Start-up output is dropped, so each test sees only what the command it runs prints.
        io_.lines.clear();
        io_.statusBars.clear();
    }

    GameState& S() { return game_->State(); }
    Where Here() { return {S().map.id, S().character.x, S().character.y}; }
    // The craft as the flight's status bar showed it last.
    Craft Flown() const {
        // Searching from the back finds the flight's last bar even after the turn's own bar has
        // been shown again; without any flight bar the fuel is -1.
        const auto bar = std::find_if(io_.statusBars.rbegin(), io_.statusBars.rend(),
                                      [](const StatusBar& b) { return b.slots[0].label == "FUEL="; });
        if (bar == io_.statusBars.rend()) return {-1, 0, 0, 0};
        return {bar->slots[0].value, bar->slots[1].value, bar->slots[2].value, bar->slots[3].value};
    }
    bool Printed(const std::string& text) const {
        return std::any_of(io_.lines.begin(), io_.lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }
    // With the queue empty, the next timed wait returns -1, which ends the flight; Launch({})
    // therefore stops at the first wait.
    void Launch(std::deque<int> keys) {
        io_.timedKeys = std::move(keys);
        vehicles::LaunchCommand(S(), io_);
    }

    // Members are destroyed in reverse order, so game_ goes before the tile sets and the I/O
    // double that it holds pointers to.
    test::ScriptedIO io_;
    TileSets sets_;
    std::unique_ptr<CGameContext> game_;
};

TEST_F(SpaceFlightTest, LaunchStartsAboveTheHomeBodyWithAFullTank) {
    Launch({});
    ASSERT_GE(io_.lines.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(io_.lines.begin(), io_.lines.begin() + 3),
              (std::vector<std::string>{"CMD: LAUNCH--shuttle", "PREPARE FOR LAUNCH!", "YOU ARE ORBITTING KORVA."}));
    ASSERT_GE(io_.statusBars.size(), 2u);
    const StatusBar& bar = io_.statusBars.front();
    EXPECT_EQ(bar.slots[0].label, "FUEL=");
    EXPECT_EQ(bar.slots[1].label, "XENO=");
    EXPECT_EQ(bar.slots[2].label, "YAKO=");
    EXPECT_EQ(bar.slots[3].label, "ZABO=");
    // Right after launch the craft is one above KORVA at (0, 0, 0), with the whole tank.
    EXPECT_EQ(Flown(), (Craft{vehicles::kTankFuel, 0, 0, 1}));
    EXPECT_NE(io_.statusBars.back().slots[0].label, "FUEL=") << "the turn's status bar is back";
    EXPECT_EQ(Here(), (Where{1, 5, 1})) << "stopping the flight leaves the craft where it was";
}

TEST_F(SpaceFlightTest, KeysSteerAndEachStepBurnsFuel) {
    struct Case {
        std::deque<int> keys;
        const char* word;
        Craft after;
    };
    const Case cases[] = {
        {{Up, 0}, "CMD: CLIMB", {99, 0, -1, 2}},
        {{Down, 0}, "CMD: DIVE", {99, 0, -1, 0}},
        {{Right, 0}, "CMD: RIGHT", {99, 1, 0, 1}},  // through the nameless point unharmed
        {{Left, 0, 0}, "CMD: LEFT", {98, -2, 0, 1}},
        {{Up, Space, 0}, "CMD: CENTER", {99, 0, -1, 1}},
        {{Right, Right, 0}, "CMD: RIGHT", {99, 0, 1, 1}},
        {{Down, Left, 'x', 0}, "CMD: LEFT", {99, -1, 0, 0}},  // other keys are ignored
    };
    // Each case is a fresh game whose keys end with F12; with cheats allowed, that key ends the
    // flight with "(DEBUG EXIT)".
    for (const Case& c : cases) {
        NewGame();
        io_.timedKeys = c.keys;
        io_.timedKeys.push_back(plat::vk::F12);
        S().tables.config.cheatAllowed = 1;
        vehicles::LaunchCommand(S(), io_);
        EXPECT_EQ(Flown(), c.after) << c.word;
        EXPECT_TRUE(Printed(c.word)) << c.word;
        EXPECT_TRUE(Printed("(DEBUG EXIT)"));
        EXPECT_FALSE(Printed("YOU HAVE HIT"));
        // Every key, and the closing F12, takes one timed wait: {Up, 0} plus F12 is three waits,
        // so 3 * kFlightStepMs.
        EXPECT_EQ(io_.waitedMs, (c.keys.size() + 1) * vehicles::kFlightStepMs);
    }
}

TEST_F(SpaceFlightTest, CruisingReportsOrbitsAndHittingABodyKillsTheCharacter) {
    // Seven timeouts are queued but only six are taken, because the crash into ROCK at (0, -6, 1)
    // ends the flight first.
    Launch({0, 0, 0, 0, 0, 0, 0});
    ASSERT_GE(io_.lines.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(io_.lines.begin() + 2, io_.lines.begin() + 7),
              (std::vector<std::string>{"YOU ARE ORBITTING KORVA.", "CMD: YOU ARE IN DEEP SPACE.",
                                        "CMD: YOU ARE ORBITTING ROCK.", "CMD: YOU HAVE HIT ROCK!",
                                        "YOU HAVE EXPLODED!"}));
    EXPECT_EQ(io_.timedWaits, 6) << "the flight ends with the crash";
    EXPECT_FALSE(S().PC().vehicle);
    EXPECT_EQ(io_.outcomes, std::vector<PlayOutcome>{PlayOutcome::kDead});
}

TEST_F(SpaceFlightTest, HyperwarpSpendsFuelByDistanceAndRefusesWhenShort) {
    // 400 units for 40, 600 more for the remaining 60, then not one more.
    io_.numbers = {0, 0, 401, 0, 0, 1001, 0, 0, 1002};
    Launch({'H', 'H', 'H'});
    EXPECT_TRUE(Printed("HYPERWARP TO:"));
    EXPECT_EQ(std::count_if(io_.lines.begin(), io_.lines.end(),
                            [](const std::string& l) { return l.ends_with("PREPARE FOR HYPERWARP!"); }),
              2);
    EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), "HYPERWARP ENGAGED!"), 2);
    EXPECT_TRUE(Printed("YOU ARE ORBITTING FARSTAR."));
    EXPECT_TRUE(Printed("YOU ARE IN DEEP SPACE."));
    EXPECT_TRUE(Printed("NO FUEL!"));
    // The third jump, to z 1002, would cost fuel for one more unit of distance, and the tank is at
    // 0.
    EXPECT_EQ(Flown(), (Craft{0, 0, 0, 1001})) << "the refused jump leaves the craft where it was";
}

TEST_F(SpaceFlightTest, HyperwarpOntoABodyIsACrash) {
    // (30, 0, 0) is TOWNMOON's own square, so the jump ends inside the body.
    io_.numbers = {30, 0, 0};
    Launch({'H'});
    EXPECT_TRUE(Printed("YOU HAVE HIT TOWNMOON!"));
    EXPECT_TRUE(Printed("YOU HAVE EXPLODED!"));
    EXPECT_EQ(io_.outcomes, std::vector<PlayOutcome>{PlayOutcome::kDead});
}

TEST_F(SpaceFlightTest, LandingGoesToTheSurfaceOfTheBodyOrbited) {
    struct Case {
        std::deque<std::optional<int>> warp;  // none: land at once
        Where arrival;
    };
    const Case cases[] = {
        {{}, {1, 1, 1}},             // KORVA: the field's start
        {{30, 0, 2}, {2, 3, 3}},     // TOWNMOON: the town's cellar door
        {{0, 0, 401}, {1, 5, 1}},    // FARSTAR has no surface: back where it launched
    };
    for (const Case& c : cases) {
        NewGame();
        io_.numbers = c.warp;
        // With no warp numbers the party lands at once above KORVA; otherwise one H takes the
        // three numbers and L lands there.
        Launch(c.warp.empty() ? std::deque<int>{'L'} : std::deque<int>{'H', 'L'});
        EXPECT_EQ(Here(), c.arrival);
        EXPECT_TRUE(Printed("CMD: LAND"));
        EXPECT_TRUE(S().PC().vehicle) << "the party lands in its craft";
        EXPECT_EQ(S().turn.running, 1);
        EXPECT_NE(io_.statusBars.back().slots[0].label, "FUEL=") << "the turn's status bar is back";
    }
}

TEST_F(SpaceFlightTest, LandingInDeepSpaceIsRefusedAndTheFlightGoesOn) {
    // (0, 0, 50) is near no body, so L is refused. The next 0 times out, and the empty queue then
    // quits: four waits in all.
    io_.numbers = {0, 0, 50};
    Launch({'H', 'L', 0});
    EXPECT_TRUE(Printed("CMD: LAND--NOT HERE!"));
    EXPECT_EQ(io_.timedWaits, 4) << "still flying after the refusal";
    EXPECT_EQ(Here(), (Where{1, 5, 1}));
}

}  // namespace
}  // namespace vantor
