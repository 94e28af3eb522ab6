// Movement on a map built in memory: what blocks, lines of sight, collision
// shifts, steps with their refusals, slow ground, wind, borders and LOOK.
#include <gtest/gtest.h>

#include "unit/world/movement_fixture.h"
#include "world/movement/blocking.h"
#include "world/movement/border_move.h"
#include "world/movement/collision_shift.h"
#include "world/movement/klimb_descend.h"
#include "world/movement/line_of_sight.h"
#include "world/movement/look.h"
#include "world/movement/movement_commands.h"
#include "world/movement/try_move.h"
#include "world/vehicles/vehicle_commands.h"
#include "world/vehicles/vehicles.h"

namespace vantor {
namespace {

using test::MovementTest;
using namespace movement;
using namespace test;

// With no terrain group table, the move type and the terrain code alone decide.
TEST_F(MovementTest, IsBlockedForFollowsTheMovementRules) {
    struct Case {
        uint16_t terrain, moveType;
        bool blocked;
    } const cases[] = {
        {0, 0, true},        {2, 1, true},       // types 0 and 1: everything blocks
        {1, 3, false},       {6, 3, false},      // type 3: nothing blocks
        {0, 5, false},       {2, 5, false},      // terrain 0 and 2 let anyone pass
        {1, 5, true},        {6, 2, false},      // 1 blocks; type 2 passes the rest
        {5, 5, false},       {6, 5, true},       // otherwise terrain equals type
        {7, 1000, true},     {7, 1001, true},    // no movement lists: as above
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBlockedFor(s_, c.terrain, c.moveType), c.blocked) << c.terrain << " for " << c.moveType;

    // Once a group table exists, a type with a list passes exactly the terrains it names. Type
    // 1000 lists 5 and 7, so terrain 6 blocks.
    s_.tables.terrainGroups = std::make_unique<CGTerrainGroups>(4);
    s_.tables.terrainGroups->Add(1000, {5, 7});
    EXPECT_FALSE(IsBlockedFor(s_, 7, 1000));
    EXPECT_FALSE(IsBlockedFor(s_, 5, 1000));
    EXPECT_TRUE(IsBlockedFor(s_, 6, 1000));
    EXPECT_TRUE(IsBlockedFor(s_, 7, 1001));  // a type without a list blocks
    // Even a terrain equal to the type blocks when that type has no list.
    EXPECT_TRUE(IsBlockedFor(s_, 1001, 1001));
}

TEST_F(MovementTest, ObjectsOnASquareDecideBeforeItsTile) {
    // Column 1 has no tile, column 2 is water, and x = 3 lies past the three-column row.
    Map({". ~"}, 0, 0);
    EXPECT_FALSE(IsSquareBlocked(s_, 0, 0, kTerrainLand, false));
    EXPECT_TRUE(IsSquareBlocked(s_, 1, 0, kTerrainLand, false));  // no tile
    // kMoveAll passes the tileless square that stops a land walker.
    EXPECT_FALSE(IsSquareBlocked(s_, 1, 0, kMoveAll, false));
    EXPECT_TRUE(IsSquareBlocked(s_, 2, 0, kTerrainLand, false));
    EXPECT_TRUE(IsSquareBlocked(s_, 3, 0, kMoveAll, false));  // off the map

    auto def = std::make_unique<CGVehicleDef>();
    def->id = 1;
    def->tile = kBoatTile;
    s_.tables.defs.vehicles->Store(std::move(def));
    auto boat = std::make_unique<CGVehicle>();
    boat->id = 1;
    boat->defId = 1;
    boat->x = 2;
    boat->y = 0;
    Place(s_.map.vehicles, kKindVehicle, std::move(boat));
    // The check reads terrain 0 from the boat's tile rather than water from the map tile beneath.
    EXPECT_FALSE(IsSquareBlocked(s_, 2, 0, kTerrainLand, false));  // the boat's tile lets one on
    EXPECT_TRUE(IsSquareBlocked(s_, 2, 0, kMoveEmpty, false));      // type 4: any object blocks
}

TEST_F(MovementTest, CheckLineLooksOnlyBetweenTheEnds) {
    // Walls stand at (2, 2) and (5, 2); every other square is grass.
    Map({"......", "......", "..#..#", "......"}, 0, 0);
    struct Case {
        int x1, y1, x2, y2;
        bool clear;
    } const cases[] = {
        {2, 2, 2, 2, true},  // the same square
        {1, 2, 2, 2, true},  // neighbours never look at a tile
        {1, 2, 3, 2, false}, {0, 2, 5, 2, false},
        {3, 2, 5, 2, true},  // the wall at the far end is not looked at
        {2, 0, 2, 3, false}, {0, 0, 5, 0, true},
        {0, 1, 4, 3, false},  // the diagonal passes (2, 2)
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckLine(s_, c.x1, c.y1, c.x2, c.y2), c.clear)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

TEST_F(MovementTest, CheckLineTakesTheShortWayRoundAWrappingMap) {
    // The map is 20 by 8 grass, so the short way from x = 1 to x = 18 is 3 columns westwards over
    // the edge.
    Map({std::string(20, '.'), std::string(20, '.'), std::string(20, '.'), std::string(20, '.'),
         std::string(20, '.'), std::string(20, '.'), std::string(20, '.'), std::string(20, '.')},
        0, 0);
    auto east = Border(kBorderE, kBorderWrap, kFillWrap);
    // Westwards across the west edge: blocked while that edge does not wrap.
    EXPECT_FALSE(CheckLine(s_, 1, 0, 18, 0));
    Border(kBorderW, kBorderWrap, kFillWrap);
    // With both x edges wrapping, the westward path through columns 0 and 19 is clear.
    EXPECT_TRUE(CheckLine(s_, 1, 0, 18, 0));
    // A wall on the far side of the edge is on the way.
    ASSERT_TRUE(s_.map.tiles->SetTile(19, 0, kWall));
    EXPECT_FALSE(CheckLine(s_, 1, 0, 18, 0));
    // Wrapping on both x edges, the line from (1, 0) to (18, 7) comes to
    // x = -0.29 on row 3: that is column 0, not column 20 (one past the row).
    ASSERT_TRUE(s_.map.tiles->SetTile(19, 0, kGrass));
    EXPECT_TRUE(CheckLine(s_, 1, 0, 18, 7));
    ASSERT_TRUE(s_.map.tiles->SetTile(0, 3, kWall));
    EXPECT_FALSE(CheckLine(s_, 1, 0, 18, 7));
    ASSERT_TRUE(s_.map.tiles->SetTile(0, 3, kGrass));
    // On row 4 the line is at x = 1 - 3 * 4 / 7, about -0.71. That rounds to -1, which is column
    // 19.
    ASSERT_TRUE(s_.map.tiles->SetTile(19, 4, kWall));
    EXPECT_FALSE(CheckLine(s_, 1, 0, 18, 7));
    // North and south do not wrap: the long way down is taken, and is clear.
    EXPECT_TRUE(CheckLine(s_, 5, 1, 5, 7));
    (void)east;
}

TEST_F(MovementTest, CollisionShiftTriesTheTypesOrder) {
    // Every neighbour of (1, 1) is open but one; the first open one in the
    // order is taken.
    Map({"...", "...", "..."}, 0, 0);
    struct Case {
        int type, x, y;
    } const first[] = {{1, 1, 2}, {2, 0, 1}, {3, 1, 0}, {4, 2, 1}, {5, 1, 2}, {6, 0, 1}, {7, 1, 0}, {8, 2, 1}};
    for (const Case& c : first) {
        int x = 1, y = 1;
        EXPECT_TRUE(CollisionShift(s_, io_, x, y, c.type));
        EXPECT_EQ(x, c.x) << "type " << c.type;
        EXPECT_EQ(y, c.y) << "type " << c.type;
    }
    // With the favourite side walled, the second choice.
    ASSERT_TRUE(s_.map.tiles->SetTile(1, 2, kWall));
    int x = 1, y = 1;
    // With south walled, type 1 falls back to west and type 5 to east, so the pair differs after
    // the first choice.
    CollisionShift(s_, io_, x, y, 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    x = 1, y = 1;
    CollisionShift(s_, io_, x, y, 5);
    EXPECT_EQ(x, 2);
    // Types turn with the border: type 1 across the east border acts as 2.
    x = 1, y = 1;
    // South is still walled, and type 1 turned into type 2 takes west first, which is open.
    BorderCollisionShift(s_, io_, x, y, 1, 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 1);
    x = 1, y = 1;
    // Type 9 and border 6 each fail and print one error line, as the last check shows.
    EXPECT_FALSE(CollisionShift(s_, io_, x, y, 9));
    EXPECT_FALSE(BorderCollisionShift(s_, io_, x, y, 1, 6));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"ERROR (CollisionShift): Invalid type 9",
                                                   "ERROR (BorderCollisionShift): Invalid border 6"}));
}

TEST_F(MovementTest, ARefusedMoveChangesNothingAndPassesNoTurn) {
    // The party at (1, 0) has a wall to the west, water to the east and a blocked border to the
    // north.
    Map({"#.~", "..."}, 1, 0);
    Border(kBorderN, kBorderBlocked);
    const struct {
        int dx, dy;
        const char* name;
        const char* line;
    } refusals[] = {
        {-1, 0, "WEST", "WEST--INVALID MOVE!"},
        {1, 0, "EAST", "CMD: EAST--INVALID MOVE!"},
        {0, -1, "NORTH", "CMD: NORTH--INVALID MOVE!"},  // the blocked border
    };
    for (const auto& r : refusals) {
        io_.lines.clear();
        // A refusal returns kDone, not kFailed, and leaves the party where it was.
        EXPECT_EQ(MoveCommand(s_, io_, r.dx, r.dy, r.name), TurnResult::kDone);
        // As the expected lines here and elsewhere show, only the first command printed in a test
        // lacks the "CMD: " prefix. Clearing io_.lines does not bring that back.
        EXPECT_EQ(io_.lines, std::vector<std::string>{r.line});
        EXPECT_EQ(s_.character.x, 1);
        EXPECT_EQ(s_.character.y, 0);
    }
    EXPECT_TRUE(io_.statusBars.empty());  // no world turn ran
    // Each of the three refusals plays the blocked sound once.
    EXPECT_EQ(io_.sounds, (std::vector<std::pair<uint16_t, int>>(3, {kSoundBlocked, 0})));

    s_.PC().creature->legsParalyzed = 1;
    io_.lines.clear();
    MoveCommand(s_, io_, 0, 1, "SOUTH");
    // The command is echoed first, then paralysis refuses the step.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: SOUTH", "Can't move (legs paralyzed)"}));
    EXPECT_EQ(s_.character.y, 0);

    s_.PC().creature->legsParalyzed = 0;
    io_.lines.clear();
    // South is grass, so the step goes through, runs one world turn and plays the step sound.
    MoveCommand(s_, io_, 0, 1, "SOUTH");
    EXPECT_EQ(s_.character.y, 1);
    EXPECT_EQ(io_.statusBars.size(), 1u);
    EXPECT_EQ(io_.sounds.back(), (std::pair<uint16_t, int>{kSoundStep, 0}));
    EXPECT_EQ(s_.turn.borderDir, 2);
}

TEST_F(MovementTest, SlowGroundPassesTurnsByItselfAndSaturates) {
    Map({".,"}, 0, 0);
    // Move type 1000 lists land and swamp, and the cap table gives swamp 2 for that type. The step
    // onto the swamp at (1, 0) therefore costs two extra turns.
    s_.PC().creatureDef->moveCap = 1000;
    s_.tables.terrainGroups = std::make_unique<CGTerrainGroups>(4);
    s_.tables.terrainGroups->Add(1000, {kTerrainLand, kSwampTerrain});
    s_.tables.terrainInfo = std::make_unique<CGTerrainCapTable>();
    CGTerrainCap cap;
    cap.capId = 1000;
    cap.entries = {{kSwampTerrain, 2}};
    cap.used = 1;
    s_.tables.terrainInfo->caps.push_back(cap);
    s_.tables.terrainInfo->used = 1;

    MoveCommand(s_, io_, 1, 0, "EAST");
    EXPECT_EQ(io_.lines.front(), "EAST--SLOW MOVEMENT!");
    EXPECT_EQ(s_.character.x, 1);
    EXPECT_EQ(io_.statusBars.size(), 3u);  // the step and two turns that passed by themselves
    // 200 ms are paused in all while the two extra turns pass, and the delay count is back at 0
    // afterwards.
    EXPECT_EQ(io_.pausedMs, 200u);
    EXPECT_EQ(s_.turn.delayTurns, 0);

    s_.turn.delayTurns = 254;
    s_.turn.fastDelayTurns = 250;
    // delayTurns stops at 255 instead of reaching 256, while fastDelayTurns has room and becomes
    // 252.
    AddSlowdown(s_, 2);
    EXPECT_EQ(s_.turn.delayTurns, 255);
    EXPECT_EQ(s_.turn.fastDelayTurns, 252);
}

TEST_F(MovementTest, AWindBoundVesselNeedsWindNotAgainstIt) {
    Map({"~~~", "~~~", "~~~"}, 1, 1);
    auto def = std::make_unique<CGVehicleDef>();
    def->id = 1;
    def->name = "sloop";
    def->moveCap = kTerrainWater;
    def->wind = 2;
    s_.tables.defs.vehicles->Store(std::move(def));
    auto sloop = std::make_unique<CGVehicle>();
    sloop->defId = 1;
    ASSERT_TRUE(vehicles::EnterVehicle(s_, io_, std::move(sloop)));

    // With no wind, the eastward step of the wind-bound sloop is refused.
    s_.timers.windDirection = 5;  // calm
    EXPECT_EQ(TryMove(s_, io_, 1, 0), MoveResult::kBlocked);
    s_.timers.windDirection = 2;  // east
    // With the wind marked 2, the eastward step counts as against it and is refused, while the
    // southward step goes.
    EXPECT_EQ(TryMove(s_, io_, 1, 0), MoveResult::kBlocked);
    EXPECT_EQ(s_.character.x, 1);
    EXPECT_EQ(TryMove(s_, io_, 0, 1), MoveResult::kMoved);
    EXPECT_EQ(s_.character.y, 2);
}

TEST_F(MovementTest, AWrapBorderContinuesOnTheOtherSide) {
    Map({"...", "..."}, 2, 0);
    // From x = 2 the step east comes back in at x = 0 on the same row, costing one line and one
    // turn.
    Border(kBorderE, kBorderWrap);
    MoveCommand(s_, io_, 1, 0, "EAST");
    EXPECT_EQ(s_.character.x, 0);
    EXPECT_EQ(io_.lines, std::vector<std::string>{"EAST"});
    EXPECT_EQ(io_.statusBars.size(), 1u);
}

TEST_F(MovementTest, AWrapBorderMessageFollowsTheStepOnItsOwnLine) {
    Map({"...", "..."}, 2, 0);
    Border(kBorderE, kBorderWrap)->message = "Round again.";
    MoveCommand(s_, io_, 1, 0, "EAST");
    EXPECT_EQ(s_.character.x, 0);
    // The border's message is printed as its own line after the command's.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"EAST", "Round again."}));
}

TEST_F(MovementTest, ALinkBorderAnsweredNoKeepsThePartyInPlace) {
    Map({"..."}, 0, 0);
    auto west = Border(kBorderW, kBorderLink);
    west->targetMap = 2;
    MoveCommand(s_, io_, -1, 0, "WEST");
    // The scripted IO answers the exit question NO, so the party stays on map 1 and no turn
    // passes.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"WEST", "Are you sure you wish to exit? NO"}));
    EXPECT_EQ(s_.character.x, 0);
    EXPECT_EQ(s_.map.id, 1);
    EXPECT_TRUE(io_.statusBars.empty());

    // With target map 0, the link fails before asking, and the command ends as kFailed.
    west->targetMap = 0;
    io_.lines.clear();
    EXPECT_EQ(MoveCommand(s_, io_, -1, 0, "WEST"), TurnResult::kFailed);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: WEST", "ERROR (BorderMove): Link map undefined"}));
}

TEST_F(MovementTest, AnExitBorderWithoutOffsetsTurnsBorderDirAround) {
    Map({"..."}, 0, 0);
    Border(kBorderW, kBorderExit);  // empty exit stack: map 0
    MoveCommand(s_, io_, -1, 0, "WEST");
    // Stepping off the west edge records borderDir 1 before the missing map stops the move.
    EXPECT_EQ(s_.turn.borderDir, 1);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"WEST", "ERROR (BorderMove): Link map undefined"}));
}

TEST_F(MovementTest, LookDescribesTheStackTopFirst) {
    Map({"...."}, 0, 0);
    auto wolf = std::make_unique<CGCreatureDef>();
    wolf->id = 1;
    wolf->name = "wolf";
    wolf->hp = 8;
    wolf->look = "A grey wolf.";
    s_.tables.defs.creatures->Store(std::move(wolf));
    auto bread = std::make_unique<CGItemDef>();
    bread->id = 1;
    bread->name = "bread";
    s_.tables.defs.items->Store(std::move(bread));
    auto loaf = std::make_unique<CGItem>();
    loaf->id = 1;
    loaf->defId = 1;
    loaf->quantity = 3;
    loaf->x = 1;
    loaf->y = 0;
    Place(s_.map.items, kKindItem, std::move(loaf));
    auto creature = std::make_unique<CGCreature>();
    creature->id = 1;
    creature->defId = 1;
    creature->hp = 6;
    creature->x = 1;
    creature->y = 0;
    // The wolf is placed after the bread, so it is the top of the stack at (1, 0) and is described
    // first.
    Place(s_.map.creatures, kKindCreature, std::move(creature));

    io_.directions = {1, 1};
    LookCommand(s_, io_);
    // HP 75% is the creature's 6 of its def's 8, and the bread under the wolf follows it.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"LOOK wolf", "A grey wolf.", "HP: 75%", "bread (3)"}));
    io_.lines.clear();
    io_.directions = {4};
    LookCommand(s_, io_);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: LOOK NOTHING!"}));
    io_.lines.clear();
    // With darkness set, LOOK prints only DARKNESS!, and none of the three looks passed a turn.
    s_.turn.darkness = 1;
    io_.directions = {1};
    LookCommand(s_, io_);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: LOOK DARKNESS!"}));
    EXPECT_TRUE(io_.statusBars.empty());
}

TEST_F(MovementTest, LookNamesWhatACreatureIsDoing) {
    Map({"...."}, 0, 0);
    auto wolf = std::make_unique<CGCreatureDef>();
    wolf->id = 1;
    wolf->name = "wolf";
    wolf->hp = 8;
    wolf->behaviour = 3;  // HOSTILE: what a creature of state 0 does
    s_.tables.defs.creatures->Store(std::move(wolf));
    auto creature = std::make_unique<CGCreature>();
    creature->id = 1;
    creature->defId = 1;
    creature->x = 1;
    creature->y = 0;
    CGCreature& c = Place(s_.map.creatures, kKindCreature, std::move(creature));
    const struct {
        uint8_t state;
        const char* line;  // none: no behaviour line
    } kCases[] = {
        {0, "Behavior: Attacking"},       {1, "Behavior: Staying in place"}, {2, "Behavior: Staying in place"},
        {3, "Behavior: Attacking"},       {4, nullptr},                      {5, nullptr},
        {6, "Behavior: Retreating"},      {7, "Behavior: Attacking"},        {8, "Behavior: Attacking"},
        {10, "Behavior: Retreating"},     {11, "Behavior: Retreating"},      {12, nullptr},
    };
    for (const auto& test : kCases) {
        // Only the creature's state changes between cases. State 0 takes the def's HOSTILE
        // behaviour, so it shows as attacking.
        c.state = test.state;
        io_.lines.clear();
        Look(s_, io_, 1, 0);
        std::vector<std::string> expected{"wolf", "HP: 100%"};
        if (test.line) expected.emplace_back(test.line);
        EXPECT_EQ(io_.lines, expected) << "state " << int(test.state);
    }
}

TEST_F(MovementTest, KlimbWithNothingThereTakesNoTurn) {
    Map({"..."}, 1, 0);
    // With nothing to climb at (1, 0), the command returns kDone and runs no world turn.
    EXPECT_EQ(KlimbDescendCommand(s_, io_, kKlimb), TurnResult::kDone);
    EXPECT_EQ(io_.lines, std::vector<std::string>{"KLIMB-WHAT?"});
    EXPECT_TRUE(io_.statusBars.empty());
}

TEST_F(MovementTest, JumpPassesATurnAndStealDoesNot) {
    Map({"..."}, 1, 0);
    StealCommand(s_, io_);
    EXPECT_TRUE(io_.statusBars.empty());
    JumpCommand(s_, io_);
    EXPECT_EQ(io_.statusBars.size(), 1u);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"STEAL [NYI]", "CMD: JUMP...WHEE..."}));
}

TEST_F(MovementTest, BoardSailAndLeaveABoat) {
    Map({".~~"}, 0, 0);
    auto def = std::make_unique<CGVehicleDef>();
    def->id = 1;
    def->name = "boat";
    def->tile = kBoatTile;
    def->moveCap = kTerrainWater;
    s_.tables.defs.vehicles->Store(std::move(def));
    auto boat = std::make_unique<CGVehicle>();
    boat->id = 1;
    boat->defId = 1;
    boat->x = 1;
    boat->y = 0;
    Place(s_.map.vehicles, kKindVehicle, std::move(boat));

    // The boat's square is water, but the boat's tile has terrain 0, so the land walker steps onto
    // it.
    MoveCommand(s_, io_, 1, 0, "EAST");  // onto the boat on the water
    vehicles::BoardCommand(s_, io_);
    EXPECT_TRUE(s_.PC().vehicle);
    // Once aboard, the move type comes from the vehicle def, which is water.
    EXPECT_EQ(CharacterMoveType(s_), kTerrainWater);
    MoveCommand(s_, io_, 1, 0, "EAST");
    EXPECT_EQ(s_.character.x, 2);
    MoveCommand(s_, io_, -1, 0, "WEST");
    // x = 0 is grass, which the water-bound boat refuses.
    MoveCommand(s_, io_, -1, 0, "WEST");  // a boat stays off land
    EXPECT_EQ(s_.character.x, 1);
    vehicles::XItCommand(s_, io_);
    EXPECT_FALSE(s_.PC().vehicle);
    // Leaving puts the boat back in the map's vehicle list at the party's square, x = 1.
    EXPECT_EQ(s_.map.vehicles->Get(1)->x, 1);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"EAST", "CMD: BOARD boat", "CMD: EAST", "CMD: WEST",
                                                   "CMD: WEST--INVALID MOVE!", "CMD: X-IT"}));
}

TEST_F(MovementTest, AFlightStepsUntilItLands) {
    Map({"~.", "~~", "~~"}, 0, 2);
    auto def = std::make_unique<CGVehicleDef>();
    def->id = 1;
    def->name = "balloon";
    def->moveCap = kMoveAll;
    def->lTerrain = kTerrainLand;
    // The balloon may fly over every terrain but may land only on land.
    def->vType = 3;
    s_.tables.defs.vehicles->Store(std::move(def));
    auto balloon = std::make_unique<CGVehicle>();
    balloon->defId = 1;
    vehicles::EnterVehicle(s_, io_, std::move(balloon));

    // North a square, land refused over water, east, north, land.
    io_.timedKeys = {0, 'L', plat::vk::Right, 0, plat::vk::Up, 0, 'L'};
    vehicles::LaunchCommand(s_, io_);
    // It comes down at (1, 0), the only grass square on the map.
    EXPECT_EQ(s_.character.x, 1);
    EXPECT_EQ(s_.character.y, 0);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"LAUNCH--balloon", "CMD: LAND--NOT HERE!", "CMD: EAST",
                                                   "CMD: NORTH", "CMD: LAND balloon."}));
    // Each of the seven timed keys is waited on for 250 ms.
    EXPECT_EQ(io_.waitedMs, 7 * 250u);
}

}  // namespace
}  // namespace vantor
