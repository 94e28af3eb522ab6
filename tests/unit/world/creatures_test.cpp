// Creatures on a small map in memory: their turns by state, the move types,
// wandering, flight, random encounters, MOVENPC, and a long soak of many
// creatures of every kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/random.h"
#include "scenario/encounter_table.h"
#include "unit/support/console_capture.h"
#include "unit/world/movement_fixture.h"
#include "world/creatures/creature_commands.h"
#include "world/creatures/creature_list.h"
#include "world/creatures/creature_turn.h"
#include "world/creatures/encounters.h"
#include "world/maps/map_loading.h"
#include "world/movement/blocking.h"
#include "world/saves/save_game.h"
#include "world/turn/turn_cycle.h"

namespace vantor::test {
namespace {

using creatures::NPCTakeTurn;

// Fixture for creature turns on small maps. Each test starts from random seed 7 and three
// definitions: wolf (id 1, hostile), villager (id 2, wandering) and guard (id 3, static).
class CreaturesTest : public MovementTest {
protected:
    // The fixed seed makes each test's random rolls repeat from run to run, which the wandering
    // counts below depend on.
    void SetUp() override {
        MovementTest::SetUp();
        SeedRandomWith(7);
        Def(1, "wolf", kStateHostile);
        Def(2, "villager", kStateWander);
        Def(3, "guard", kStateStatic);
    }

    // Builds and stores a definition that moves on land and has an armour class of 200. The
    // returned reference lets a test set more fields, as the soak does for the archer's range.
    CGCreatureDef& Def(uint16_t id, const char* name, uint8_t behaviour, uint16_t hp = 10) {
        auto def = std::make_unique<CGCreatureDef>();
        def->id = id;
        def->name = name;
        def->behaviour = behaviour;
        def->hp = hp;
        def->moveCap = kTerrainLand;
        def->ac = 200;  // creatures' blows miss unless a test wants them to land
        // The reference is taken before the move, since the unique_ptr is empty afterwards.
        CGCreatureDef& ref = *def;
        s_.tables.defs.creatures->Store(std::move(def));
        return ref;
    }

    // Creates the creature at (x, y), then overwrites whatever state creation gave it. The default
    // 0 is for tests that do not care about the state.
    CGCreature& Make(uint16_t defId, int x, int y, uint8_t state = 0) {
        CGCreature* c = creatures::CreateApplyCreature(s_, io_, defId, x, y);
        EXPECT_NE(c, nullptr);
        c->state = state;
        return *c;
    }

    // h rows of w open squares, the layout that Map takes.
    std::vector<std::string> Rows(int w, int h) { return std::vector<std::string>(h, std::string(w, '.')); }

    // Matches a piece of any captured line, so a test can check the start of a longer message.
    bool Printed(const std::string& text) const {
        return std::any_of(io_.lines.begin(), io_.lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// The party stands at (0, 2). At six squares, the wolf with an aggression distance of 5 stays put
// and hostile. Once the party is at x = 1 the gap is five, so one turn both switches it to attack
// and steps it one square closer.
TEST_F(CreaturesTest, HostileWaitsOutsideItsAggressionDistanceThenAttacks) {
    Map(Rows(20, 5), 0, 2);
    CGCreature& wolf = Make(1, 6, 2, kStateHostile);
    wolf.aiDist = 5;
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.x, 6);
    EXPECT_EQ(wolf.state, kStateHostile);
    s_.character.x = 1;  // five squares now
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.state, kStateAttack);
    EXPECT_EQ(wolf.x, 5);
}

TEST_F(CreaturesTest, AgroLosCreatureWaitsBehindAWall) {
    // The wall at (2, 1) sits on the row between the party at (0, 1) and the wolf at (4, 1).
    Map({".....", "..#..", "....."}, 0, 1);
    CGCreature& wolf = Make(1, 4, 1, kStateHostile);
    // With the line-of-sight flag the wall keeps the wolf from noticing the party, so it neither
    // turns to attack nor moves.
    wolf.combatFlags |= kInstAgroLOS;
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.state, kStateHostile);
    EXPECT_EQ(wolf.x, 4);
}

// A wall straight between creature and party: what each move type does.
TEST_F(CreaturesTest, MoveTypesAroundAWall) {
    // Each row pairs a move type with whether the wolf at (4, 2) leaves its square in one turn,
    // with the wall at (3, 2) between it and the party at (1, 2). Types 3, 4 and 6 step aside; 1,
    // 2 and 5 stay.
    struct Case {
        uint8_t moveType;
        bool moves;
    } cases[] = {{1, false}, {2, false}, {3, true}, {4, true}, {5, false}, {6, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveType);
        Map({".......", ".......", "...#...", ".......", "......."}, 1, 2);
        // The move type is a game-wide setting, so it is set before the creature takes its turn.
        s_.tables.config.aiMoveType = c.moveType;
        CGCreature& wolf = Make(1, 4, 2, kStateAttack);
        NPCTakeTurn(s_, io_, wolf);
        EXPECT_EQ(wolf.x != 4 || wolf.y != 2, c.moves);
        if (c.moves) {
            EXPECT_EQ(wolf.x, 4);  // a side-step across the way
            EXPECT_EQ(std::abs(wolf.y - 2), 1);
        }
        // Type 4 keeps the side-step in aiDir: 1 after going to y = 1, 3 after y = 3. On the next
        // turn the row to the party is clear, so it walks west to x = 3 and clears aiDir.
        if (c.moveType == 4) {
            EXPECT_EQ(wolf.aiDir, wolf.y < 2 ? 1 : 3);
            NPCTakeTurn(s_, io_, wolf);  // past the wall now: straight on, the side-step forgotten
            EXPECT_EQ(wolf.x, 3);
            EXPECT_EQ(wolf.aiDir, 0);
        }
        // Type 6 leaves aiDir at 2 whichever side it took.
        if (c.moveType == 6) {
            EXPECT_EQ(wolf.aiDir, 2);
        }
    }
}

// An aiDir of 9 is not a direction type 4 knows. The turn reports it and resets aiDir to 0 instead
// of using it.
TEST_F(CreaturesTest, BadAltDirIsReportedAndForgotten) {
    Map(Rows(7, 5), 1, 2);
    s_.tables.config.aiMoveType = 4;
    CGCreature& wolf = Make(1, 4, 2, kStateAttack);
    wolf.aiDir = 9;
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_TRUE(Printed("ERROR (NPCMoveAI4): Invalid alt dir 9"));
    EXPECT_EQ(wolf.aiDir, 0);
}

TEST_F(CreaturesTest, WanderingFrequencyAndAnchor) {
    Map(Rows(21, 21), 0, 0);
    // A no-wander frequency of 0 means the free wanderer moves on every one of its 20 turns on the
    // open 21 by 21 field.
    s_.tables.config.aiNoWanderFreq = 0;
    CGCreature& free = Make(2, 10, 10, kStateWander);
    for (int turn = 0; turn < 20; ++turn) {
        const int x = free.x, y = free.y;
        NPCTakeTurn(s_, io_, free);
        EXPECT_TRUE(free.x != x || free.y != y) << "turn " << turn;
    }
    // With a frequency of 4 the anchored villager moves on only some turns. Its aiDist of 2 keeps
    // it within two squares of (5, 15) on each axis.
    s_.tables.config.aiNoWanderFreq = 4;
    CGCreature& home = Make(2, 5, 15, kStateWander);
    home.anchorX = 5, home.anchorY = 15, home.aiDist = 2;
    int moved = 0;
    for (int turn = 0; turn < 50; ++turn) {
        const int x = home.x, y = home.y;
        NPCTakeTurn(s_, io_, home);
        moved += home.x != x || home.y != y;
        EXPECT_LE(std::abs(home.x - 5), 2);
        EXPECT_LE(std::abs(home.y - 15), 2);
    }
    EXPECT_GT(moved, 10);  // about half the turns
    EXPECT_LT(moved, 40);
}

// The party is at x = 0, so two fleeing turns carry the wolf from x = 3 to x = 5. The third turn
// makes it enraged.
TEST_F(CreaturesTest, FleeingBecomesEnragedOnTheThirdTurn) {
    Map(Rows(20, 3), 0, 1);
    CGCreature& wolf = Make(1, 3, 1, kStateRetreat);
    NPCTakeTurn(s_, io_, wolf);
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.state, kStateRetreat);
    EXPECT_EQ(wolf.x, 5);  // away from the party
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.state, kStateEnraged);
}

TEST_F(CreaturesTest, FleeingOffTheMapRetreatsOrIsCornered) {
    Map(Rows(6, 3), 2, 1);
    // Retreat type 1 lets a fleeing creature leave the map. The wolf at x = 0 goes off the west
    // edge, is announced, and is gone from both the creature list and the object map.
    s_.tables.config.aiRetreatType = 1;
    Make(1, 0, 1, kStateRetreat);
    ASSERT_EQ(turn::RunNPCTurns(s_, io_, 1), TurnResult::kFinished);
    EXPECT_TRUE(Printed("wolf retreated!"));
    EXPECT_EQ(s_.map.creatures->Get(1), nullptr);
    EXPECT_EQ(s_.map.objects->GetTop(0, 1, kKindCreature), nullptr);

    // Walled in: no way out, so it turns at bay.
    Map({"#####", "#..##", "#####"}, 2, 1);
    // The only open squares are (1, 1) and the party's (2, 1), so there is nowhere to flee to.
    CGCreature& cornered = Make(1, 1, 1, kStateRetreat);
    NPCTakeTurn(s_, io_, cornered);
    EXPECT_EQ(cornered.state, kStateCornered);
}

TEST_F(CreaturesTest, ChaseGoesRoundAWrappingBorder) {
    // On a 10-wide map with both east and west borders wrapping, the wolf at x = 9 is two steps
    // from the party at x = 1 going east through the border and eight going west. Its first step
    // therefore lands on x = 0.
    Map(Rows(10, 3), 1, 1);
    Border(kBorderE, kBorderWrap);
    Border(kBorderW, kBorderWrap);
    CGCreature& wolf = Make(1, 9, 1, kStateAttack);
    NPCTakeTurn(s_, io_, wolf);
    EXPECT_EQ(wolf.x, 0);
}

TEST_F(CreaturesTest, OneBadStateDoesNotStopTheOthers) {
    Map(Rows(9, 9), 0, 0);
    s_.tables.config.aiNoWanderFreq = 0;
    // The guard, created first and so id 1, gets the unknown state 99.
    Make(3, 2, 2, 99);
    CGCreature& walker = Make(2, 5, 5, kStateWander);
    // The turn cycle still finishes: the bad state is reported and set to static, and the villager
    // after it still takes its turn.
    ASSERT_EQ(turn::RunNPCTurns(s_, io_, 1), TurnResult::kFinished);
    EXPECT_TRUE(Printed("ERROR (NPCTakeTurn): Invalid AI state 99"));
    EXPECT_EQ(s_.map.creatures->Get(1)->state, kStateStatic);
    EXPECT_TRUE(walker.x != 5 || walker.y != 5);
}

TEST_F(CreaturesTest, VerifyDropsCreaturesWithoutDefinition) {
    Map(Rows(5, 5), 0, 0);
    Make(1, 2, 2);
    // The creature stays on the map while its definition goes, which is the case
    // VerifyCreatureList looks for.
    s_.tables.defs.creatures->Remove(1);
    creatures::VerifyCreatureList(s_, io_);
    EXPECT_TRUE(Printed("ERROR (VerifyCreatureList): Creature 1 missing definition; deleting creature"));
    EXPECT_EQ(s_.map.creatures->Get(1), nullptr);
    EXPECT_TRUE(s_.map.objects->IsEmpty(2, 2));
}

TEST_F(CreaturesTest, DangerNearbyNeedsAnAggressiveCreatureInSight) {
    // The wall at (4, 1) lies between the party at (0, 1) and the wolf's first square (6, 1). The
    // wandering villager does not count as danger at all.
    Map({"..........", "....#.....", ".........."}, 0, 1);
    Make(2, 2, 1, kStateWander);
    EXPECT_FALSE(creatures::IsDangerNearby(s_, 0));
    CGCreature& wolf = Make(1, 6, 1, kStateAttack);
    EXPECT_FALSE(creatures::IsDangerNearby(s_, 0));  // behind the wall
    // From (3, 0) the wolf is no longer behind the wall.
    creatures::MoveCreatureOnMap(s_, wolf, 3, 0);
    EXPECT_TRUE(creatures::IsDangerNearby(s_, 0));
    // The same wolf is not found when the second argument is 3.
    EXPECT_FALSE(creatures::IsDangerNearby(s_, 3));

    // Saving waits for the fight to end, under the closest-enemy rule only.
    s_.map.data->save = 1;
    // With the map's save flag at 1 and the default attack type, the quick save prints no danger
    // message despite the wolf in sight.
    saves::QuickSave(s_, io_);
    EXPECT_FALSE(Printed("DANGER"));
    s_.tables.config.aiAttackType = kAttackClosest;
    saves::QuickSave(s_, io_);
    EXPECT_TRUE(Printed("SAVE: NOT WHEN DANGER NEARBY!"));
    EXPECT_FALSE(saves::SaveNamedGame(s_, io_));
    EXPECT_TRUE(Printed("NOT WHEN DANGER NEARBY!"));
}

TEST_F(CreaturesTest, EncountersComeEveryPeriodUpToTheMaximum) {
    Map(Rows(12, 12), 0, 0);
    // With a delay of 3, a certain chance and at most two active, turns 3 and 6 each add one wolf
    // and turn 9 adds none. The count is min(turn / 3, 2): 1 at turn 5 and 2 at turn 9.
    s_.map.encounters = std::make_unique<CGEncTable>(4);
    CGEncTable& table = *s_.map.encounters;
    table.delay = 3;
    table.chance = 100;
    table.maxActive = 2;
    table.AddEntry(1, kKindCreature, 1);
    // The generation lines go to the console, captured here separately from io_.
    ConsoleCapture console(true);
    const auto count = [&] {
        int n = 0;
        s_.map.creatures->ForEach([&](const CGCreature&) { ++n; });
        return n;
    };
    for (int turn = 1; turn <= 9; ++turn) {
        creatures::RandomEncounterCheck(s_, io_);
        EXPECT_EQ(count(), std::min(turn / 3, 2)) << "turn " << turn;
    }
    const auto lines = console.Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("Random enc generated: 1 (type 1) at") != std::string::npos; }),
              2);
    // A dead encounter makes room for the next.
    s_.map.creatures->ForEach([&](const CGCreature& c) { EXPECT_TRUE(c.runtimeFlags & kRtRandomEncounter); });
    creatures::RemoveCreature(s_, io_, 1);
    EXPECT_EQ(table.ActiveCount(), 1);
}

TEST_F(CreaturesTest, NoFreeSquareEndsTheSearch) {
    // Every square is wall except the centre, where the party stands, so no free land square
    // exists.
    Map({"###", "#.#", "###"}, 1, 1);
    int x = -1, y = -1;
    EXPECT_FALSE(creatures::RandomFreeSquare(s_, kTerrainLand, x, y));
    s_.map.encounters = std::make_unique<CGEncTable>(2);
    s_.map.encounters->chance = 100;
    s_.map.encounters->maxActive = 3;
    s_.map.encounters->AddEntry(5, kKindCreature, 1);
    // With a certain chance the table still tries; the failed placement is reported and nothing
    // becomes active.
    creatures::RandomEncounterCheck(s_, io_);
    EXPECT_TRUE(Printed("ERROR (GenerateRandomEnc): Could not generate random location for wolf (terrain 5)"));
    EXPECT_EQ(s_.map.encounters->ActiveCount(), 0);
}

TEST_F(CreaturesTest, MoveNpcAsksTheCreatureToStepAside) {
    // Each row gives the creature standing east of the party, its state, the message expected
    // (none for the villager) and whether it ends up one square south.
    struct Case {
        uint16_t defId;
        uint8_t state;
        const char* expect;
        bool moves;
    } cases[] = {
        {2, kStateWander, nullptr, true},
        {1, kStateAttack, "No response", false},
        {3, kStateStatic, "Target declines to move", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defId);
        Map(Rows(5, 5), 2, 2);
        // A fresh ScriptedIO per case, so Printed sees only this case's lines and the scripted
        // directions start over.
        io_ = ScriptedIO();
        CGCreature& npc = Make(c.defId, 3, 2, c.state);
        io_.directions = {1, 2};  // east, then south
        creatures::MoveNPCCommand(s_, io_);
        EXPECT_EQ(npc.y == 3, c.moves);
        if (c.expect) {
            EXPECT_TRUE(Printed(c.expect));
        }
    }
}

TEST_F(CreaturesTest, ResumeIndexIsForgottenOnAnotherMap) {
    Map(Rows(5, 5), 0, 0);
    // Settling on the newly loaded map resets the resume index set under the previous map to 0.
    s_.turn.npcResumeIndex = 4;
    Map(Rows(5, 5), 0, 0);
    maps::SettleOnMap(s_, io_, 1);
    EXPECT_EQ(s_.turn.npcResumeIndex, 0);
}

// Many creatures of every kind for many turns: nothing crashes, nobody
// stands on a blocked square or shares one.
TEST_F(CreaturesTest, SoakOfEveryState) {
    // A 60 by 40 field with two kinds of barrier. Walls run along every column where x % 9 is 4,
    // with a gap on rows where y % 7 is 3. Short runs lie on rows where y % 11 is 6. Both
    // alternate wall and water by the parity of x + y.
    std::vector<std::string> rows = Rows(60, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if ((x % 9 == 4 && y % 7 != 3) || (y % 11 == 6 && x % 13 < 5)) rows[y][x] = (x + y) % 2 ? '#' : '~';
    Map(rows, 30, 20);
    rows[20][30] = '.';
    // Wrapping east and west borders let chases and flights cross the sides.
    Border(kBorderE, kBorderWrap);
    Border(kBorderW, kBorderWrap);
    s_.tables.config.aiRetreatType = 1;
    s_.tables.config.findEnemyDist = 4;
    s_.map.data->rangedAttack = 1;
    Def(4, "archer", kStateHostile).range = 5;
    // All eleven states are handed out in turn, so each appears about 27 times among the 300
    // creatures.
    const uint8_t states[] = {kStateInactive, kStateStatic, kStateHostile, kStateFollow, kStateWander,
                              kStateRetreat, kStateEnraged, kStateAttack, kStateCornered, kStateMerchant, kStateTest};
    SeedRandomWith(11);
    // Each creature starts on a random free land square and is anchored there. Its definition,
    // aiDist, group and attack flags cycle by index.
    for (int i = 0; i < 300; ++i) {
        int x = 0, y = 0;
        ASSERT_TRUE(creatures::RandomFreeSquare(s_, kTerrainLand, x, y));
        CGCreature& c = Make(static_cast<uint16_t>(1 + i % 4), x, y, states[i % std::size(states)]);
        c.anchorX = static_cast<uint16_t>(x), c.anchorY = static_cast<uint16_t>(y);
        c.aiDist = static_cast<uint16_t>(i % 5);
        c.groupId = static_cast<uint8_t>(i % 7);
        c.attackFlags = static_cast<uint8_t>(i % 3 == 0 ? kAttackAll : i % 3 == 1 ? kAttackPCEnemies : kAttackPCs);
    }
    s_.PC().creatureDef->ac = 1000;  // the party outlasts the soak
    // Each of the six move types runs for 333 turns (2000 / 6 rounded down); odd types use the
    // closest-enemy rule.
    for (uint8_t moveType = 1; moveType <= 6; ++moveType) {
        s_.tables.config.aiMoveType = moveType;
        s_.tables.config.aiAttackType = moveType % 2 ? kAttackClosest : kAttackNormal;
        for (int turn = 0; turn < 2000 / 6; ++turn) {
            // Only the latest turn's lines are kept.
            io_.lines.clear();
            ASSERT_NE(turn::RunNPCTurns(s_, io_, 1), TurnResult::kFailed);
            // The party's hit points go back to 20 after each turn.
            s_.PC().creature->hp = 20;
        }
        // After each move type the live creatures are checked. Each must be on its own square and
        // off the party's, be the top creature in the object map there, and stand on terrain that
        // does not block land movement.
        std::set<std::pair<int, int>> taken;
        s_.map.creatures->ForEach([&](const CGCreature& c) {
            // Creatures with a stateOff of 1 are left out of the checks.
            if (c.stateOff == 1) return;
            EXPECT_TRUE(taken.insert({c.x, c.y}).second) << "two creatures at " << c.x << "," << c.y;
            EXPECT_FALSE(c.x == s_.character.x && c.y == s_.character.y);
            const CGObjectMapElement* top = s_.map.objects->GetTop(c.x, c.y, kKindCreature);
            ASSERT_NE(top, nullptr);
            EXPECT_EQ(top->object, c.id);
            const uint16_t tile = s_.map.tiles->GetTile(c.x, c.y);
            EXPECT_FALSE(movement::IsBlockedFor(s_, movement::TileTerrain(s_, tile), kTerrainLand));
        });
    }
}

}  // namespace
}  // namespace vantor::test
