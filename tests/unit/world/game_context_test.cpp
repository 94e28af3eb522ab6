// The game context on a small scenario (the graphics test tiles and maps with
// rules, definitions and a character added): a new game, the placement of a
// map's objects, and the timers and checks of the turn cycle.
#include "world/game_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "graphics/tile_set_loader.h"
#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/inventory/carried.h"
#include "world/turn/status.h"
#include "world/turn/timers.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Map 1 of the tile set is the 5 x 4 town: a wolf (standing still) and a loaf
// share (2, 1).
constexpr const char* kMap1 = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 1 2 1; 0 0 2
END
ILIST: 4
I: 1 1 2 1; 3 0
END
)";

class GameContextTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Write("DATA1/map1.dat", kMap1);
    }
    void Rules(const std::string& text) { Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\n\n" + text); }

    // A context with a new game of the default character loaded; with
    // `play` also started.
    std::unique_ptr<CGameContext> NewGame(bool play = false) {
        auto game = std::make_unique<CGameContext>();
        io_ = test::ScriptedIO();
        sets_ = LoadCreateTileSets(1, kOverheadSetPrefix);
        EXPECT_TRUE(game->InitGameContext(&io_, 1));
        game->AttachTileSet(sets_.tiles.get());
        EXPECT_TRUE(game->NewGameDChar());
        if (play) {
            EXPECT_TRUE(game->StartGame());
        }
        return game;
    }
    static bool Printed(const ConsoleCapture& console, const std::string& line) {
        const auto lines = console.Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    test::ScriptedIO io_;
    TileSets sets_;
};

TEST_F(GameContextTest, NewGameSpreadsThePointsAndWritesTheWorkingSave) {
    Rules("CCPOINTS: 30\nCCABMULT: 0.5\nCCSAVEMOD: 1\n");
    auto game = NewGame();
    const CGPC& pc = game->State().PC();
    EXPECT_EQ(pc.str, 10);
    EXPECT_EQ(pc.cha, 15);
    EXPECT_EQ(pc.baseAc, 1 + pc.sta);          // 1 + 12
    EXPECT_EQ(pc.baseAb, 2 + 11 / 2);          // agility 11 at 0.5
    EXPECT_EQ(pc.creatureDef->ab, pc.baseAb);  // copied into the definition
    EXPECT_EQ(pc.creatureDef->saveRef, 1 + 11);
    EXPECT_TRUE(fs::exists(root_ / "save" / "Default1" / "pc.dat"));
    EXPECT_EQ(game->State().map.id, 1);
    EXPECT_EQ(game->State().character.x, 1);
    EXPECT_EQ(game->State().character.y, 1);
}

TEST_F(GameContextTest, PlacementPutsCreaturesAboveItemsOnASharedSquare) {
    Rules("");
    auto game = NewGame();
    const CGObjectMap& objects = *game->State().map.objects;
    const CGObjectMapElement* top = objects.GetTop(2, 1, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->kind, kKindCreature);
    ASSERT_NE(top->next, 0);
    EXPECT_EQ(objects.GetElement(top->next, 0)->kind, kKindItem);
}

TEST_F(GameContextTest, FoodIsEatenEachPeriodAndStarvationHurtsOrKills) {
    struct Case {
        const char* rules;
        int bread;      // loaves carried at the start
        int hpAfter;    // after one food period
    };
    const Case cases[] = {
        {"FOOD: 2\n", 2, 30},                     // a loaf is eaten, no harm
        {"FOOD: 2\nNOFOODDAMAGE: 1\n", 0, 29},    // 1% of 50 is 0, raised to 1
        {"FOOD: 2\nNOFOODDAMAGE: 10\n", 0, 25},   // 10% of 50
        {"FOOD: 2\n", 0, 0},                      // starving kills
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        Rules(c.rules);
        auto game = NewGame();
        game->State().PC().inventory->Get(1)->quantity = c.bread;
        ConsoleCapture console;
        game->FoodTick();
        EXPECT_EQ(game->State().PC().creature->hp, 30);  // not yet
        game->FoodTick();
        EXPECT_EQ(static_cast<int16_t>(game->State().PC().creature->hp), c.hpAfter);
        if (c.bread) {
            EXPECT_EQ(game->State().PC().inventory->Get(1)->quantity, c.bread - 1);
        }
    }
}

TEST_F(GameContextTest, RatesKeepTheirCountersUsable) {
    // A counter rescaled to a shorter period stays below it, so it fires at
    // the next tick instead of never reaching an equal value.
    Rules("FOOD: 6\nLIGHTRATE: 3 1\n");
    auto game = NewGame();
    for (int tick = 0; tick < 5; ++tick) game->FoodTick();
    EXPECT_EQ(game->State().timers.foodCounter, 5);
    game->State().map.data->food = 2;
    game->UpdateFoodRate();
    EXPECT_EQ(game->State().timers.foodPeriod, 2);
    EXPECT_LT(game->State().timers.foodCounter, 2);
    // 6 turns x 3 per light unit = 18: no overflow here; 100 x 3 saturates.
    EXPECT_EQ(game->State().timers.lightPeriod, 18);
    game->State().map.data->food = 100;
    game->UpdateFoodRate();
    game->UpdateLightRate();
    EXPECT_EQ(game->State().timers.lightPeriod, 255);
}

TEST_F(GameContextTest, ExtraTurnsFreezeTheWorld) {
    Rules("FOOD: 1\n");
    auto game = NewGame();
    ConsoleCapture console;
    game->State().turn.extraTurns = 3;
    for (int turn = 0; turn < 3; ++turn) game->DoWorldTurn(), --game->State().turn.extraTurns;
    EXPECT_EQ(game->State().PC().inventory->Get(1)->quantity, 2);
    game->DoWorldTurn();
    EXPECT_EQ(game->State().PC().inventory->Get(1)->quantity, 1);
}

TEST_F(GameContextTest, ASleeperThatNeverSavesWakesAfterSixtyFourTurns) {
    Rules("");
    Write("DATA1/effects.dat",
          "KORVELSTANDARD DATA V1\nLIST: 4\nDEF: 1 POWER\nPOWER: SLEEP \"Slumber\" 3\nEND\n");
    auto game = NewGame();
    CGCreature& me = *game->State().PC().creature;
    me.asleep = 1;
    me.sleepSave = 255;  // out of reach unless the roll is 100
    game->State().PC().pcFlags |= kPCAsleep;
    ConsoleCapture console;
    int turns = 0;
    while (me.asleep && turns < 100) game->ConditionTick(me, true), ++turns;
    EXPECT_LE(turns, turn::kMaxSleepTurns + 1);
    EXPECT_EQ(me.asleep, 0);
    EXPECT_EQ(game->State().PC().pcFlags & kPCAsleep, 0);
    EXPECT_TRUE(Printed(console, "You wake up!"));
}

TEST_F(GameContextTest, WinningByFlagEndsPlayAtTheNextWorldTurn) {
    Rules("WIN: FLAG 12\n");
    auto game = NewGame();
    game->State().PC().flags = std::make_unique<CByteList>();
    game->State().PC().flags->Init(20);
    ConsoleCapture console;
    EXPECT_EQ(game->CheckWin(), 0);
    game->State().PC().flags->SetAt(12, 1);
    game->DoWorldTurn();
    EXPECT_TRUE(game->State().turn.won);
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(io_.outcomes, std::vector<PlayOutcome>{PlayOutcome::kWon});
    EXPECT_EQ(io_.keyWaits, 1);  // the blanked map stays until a key is pressed
    EXPECT_TRUE(Printed(console, "You have won!"));
}

TEST_F(GameContextTest, ADarkMapIsDarkOnArrivalAndAgainWhenTheLightRunsOut) {
    Rules("");
    Write("DATA1/map1.dat", std::string("KORVELSTANDARD DATA V1\nDARK: 1\n") + (kMap1 + 23));
    auto game = NewGame();
    EXPECT_TRUE(game->State().turn.darkness);
    // A light burns out: the last point goes, and the next tick is dark.
    game->State().turn.darkness = 0;
    game->State().timers.lightPoints = 1;
    ConsoleCapture console;
    game->LightTick();
    EXPECT_FALSE(game->State().turn.darkness);
    EXPECT_FALSE(Printed(console, "IT'S DARK!"));
    game->LightTick();
    EXPECT_TRUE(game->State().turn.darkness);
    EXPECT_TRUE(Printed(console, "IT'S DARK!"));
}

TEST_F(GameContextTest, LongDelaysAskWhetherToGoOnAfterEightTurns) {
    Rules("");
    ConsoleCapture console;
    auto game = NewGame(true);
    ASSERT_TRUE(game->Running());
    game->State().turn.delayTurns = 9;
    EXPECT_EQ(game->EndTurn(), TurnResult::kDone);  // no one answers: "no", and the turns go on
    EXPECT_EQ(game->State().turn.delayTurns, 0);
    const auto lines = console.Lines();
    const auto asked = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("Turn looping has reached 8; quit? NO") != std::string::npos;
    });
    EXPECT_EQ(asked, 1) << ::testing::PrintToString(lines);
}

TEST_F(GameContextTest, AnsweringYesToTheLoopQuestionStopsPlayThroughTheBoundary) {
    Rules("");
    auto game = NewGame(true);
    io_.yesNo = {true};
    game->State().turn.delayTurns = 20;
    EXPECT_EQ(game->EndTurn(), TurnResult::kDone);
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(io_.outcomes, std::vector<PlayOutcome>{PlayOutcome::kStopped});
    // Each delayed turn waits a quarter second; the ninth asks.
    EXPECT_EQ(io_.pausedMs, 9u * 250u);
    EXPECT_EQ(io_.keyWaits, 0);          // stopping shows no end screen
}

TEST_F(GameContextTest, APassIsOneWorldTurnSeenThroughTheBoundary) {
    Rules("FOOD: 1\n");
    auto game = NewGame(true);
    ASSERT_TRUE(game->Running());
    EXPECT_GE(io_.redrawRequests, 1);  // play starts with the map drawn
    const size_t barsBefore = io_.statusBars.size();
    EXPECT_EQ(game->Pass(), TurnResult::kDone);
    EXPECT_EQ(io_.lines, std::vector<std::string>{"CMD: PASS"});  // the next prompt waits unfinished
    ASSERT_EQ(io_.statusBars.size(), barsBefore + 1);
    const StatusLine& food = io_.statusBars.back().slots[1];
    EXPECT_EQ(food.kind, StatusLine::Kind::kNumber);
    EXPECT_EQ(food.label, "FOOD=");
    EXPECT_EQ(food.value, 1);  // one of the two loaves eaten this turn
    EXPECT_EQ(game->State().PC().inventory->Get(1)->quantity, 1);
}

TEST_F(GameContextTest, DeathBlanksTheStatusBarAndEndsPlayAfterAKey) {
    Rules("");
    auto game = NewGame(true);
    game->State().PC().creature->hp = 0;
    game->DoWorldTurn();
    EXPECT_FALSE(game->Running());
    EXPECT_EQ(io_.outcomes, std::vector<PlayOutcome>{PlayOutcome::kDead});
    EXPECT_EQ(io_.keyWaits, 1);
    EXPECT_EQ(game->State().view.mapShown, 0);  // the map area goes blank
    ASSERT_FALSE(io_.statusBars.empty());
    const StatusBar& last = io_.statusBars.back();
    for (int slot = 0; slot < StatusBar::kSlots; ++slot)
        EXPECT_EQ(last.slots[slot].kind, slot <= 3 ? StatusLine::Kind::kBlank : StatusLine::Kind::kKeep);
    EXPECT_EQ(io_.lines.back(), "CMD: Tamsin is dead!");  // printed after the waiting prompt
}

// A template cut before its HP line, and no template at all (the internal
// defaults), both gave a character that died on its first turn.
TEST_F(GameContextTest, ACharacterWithoutHitPointsIsReportedAndStartsAlive) {
    std::string truncated = test::kWorldPcTemplate;
    truncated.resize(truncated.find("HP:"));
    struct Case {
        const char* name;
        std::optional<std::string> pcDat;  // nullopt: no template
        const char* loadWarning;           // nullptr: none expected
    };
    const Case cases[] = {
        {"cut template", truncated, "WARNING (LoadPCTemplate): DATA1\\pc.dat gives the character no hit points (HP:)"},
        {"no template", std::nullopt, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rules("");
        fs::remove_all(root_ / "save");
        if (c.pcDat) Write("DATA1/pc.dat", *c.pcDat);
        else fs::remove(root_ / "DATA1" / "pc.dat");
        ConsoleCapture console;
        auto game = NewGame(true);
        if (c.loadWarning) {
            EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), c.loadWarning), io_.lines.end());
        }
        const std::string started = "WARNING (StartPlay): save\\Default1\\pc.dat gives the character no hit points "
                                    "(HP:); it starts with 10";
        EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), started), io_.lines.end());
        game->DoWorldTurn();
        EXPECT_TRUE(game->Running());
        EXPECT_TRUE(io_.outcomes.empty());
        EXPECT_EQ(game->State().PC().creature->hp, 10);
    }
}

TEST_F(GameContextTest, StatusNumbersKeepFourDigitsAndShortenLargeValues) {
    const std::pair<int, const char*> cases[] = {{0, "0000"}, {42, "0042"}, {99999, "99999"}, {123456, "0123K"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(turn::StatusNumber(value), text);
}

TEST_F(GameContextTest, TheStatusBarCountsFoodAndGold) {
    Rules("");
    auto game = NewGame();
    EXPECT_EQ(inventory::CountItemsOfType(game->State(), kItemFood), 2);
    EXPECT_EQ(inventory::CountItemsOfType(game->State(), kItemCurrency), 120);
    EXPECT_EQ(inventory::CountItemsOfType(game->State(), kItemLight), 0);
}

}  // namespace
}  // namespace vantor
