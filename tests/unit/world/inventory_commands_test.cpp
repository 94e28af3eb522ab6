// The inventory list and lighting a torch, through the I/O double.
#include "world/inventory/inventory_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"

namespace vantor {
namespace {

// The torch burns 150 light points at strength 1; the lamp 40 at strength 3.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 4
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "torch" 1 LIGHT 500m
POWER: 1
CHARGES: 150
I: 4 "lamp" 1 LIGHT 1
POWER: 3
CHARGES: 40
END
)";

// Fixture whose games are played on the small definitions above through the scripted I/O double,
// so each test can check the exact lines printed.
class InventoryCommandsTest : public test::WorldTest {
protected:
    // Any map text given is added to the map; with CCWEIGHTMULT 1 the default character can carry
    // 12 weight units, the figure the empty-pack list prints as "0/12".
    std::unique_ptr<CGameContext> Play(const std::string& mapData = "") {
        return StartPlay(io_, kDefs, mapData, "CCWEIGHTMULT: 1\n");
    }
    // The entry's id is set equal to its definition id, which is why the tests can look the torch
    // up as Get(3) and the lamp as Get(4).
    void Give(CGameContext& game, uint16_t defId, int quantity) {
        auto item = std::make_unique<CGItem>();
        item->id = defId;
        item->defId = defId;
        item->quantity = quantity;
        ASSERT_TRUE(game.State().PC().inventory->Store(std::move(item)));
    }
    test::ScriptedIO io_;
};

TEST_F(InventoryCommandsTest, TheListShowsQuantitiesChargesAndWeight) {
    ConsoleCapture console;
    // The character starts with 2 bread and 120 gold coins, so the torch is listed third; its
    // weight of 500m is printed as 0.5.
    auto game = Play();
    Give(*game, 3, 1);
    inventory::ShowInventory(game->State(), io_);
    const std::vector<std::string> expected{
        "CMD: INVENTORY:", "C=Charges W=Weight", "1: 2 bread (W:2)", "2: 120 gold coin (W:0)",
        "3: torch (C:150/150) (W:0.5)",
    };
    // This guard keeps the check of lines[5] below from reading past the end; only the start of
    // the total-weight line is checked.
    ASSERT_GE(io_.lines.size(), expected.size() + 1);
    EXPECT_EQ(std::vector<std::string>(io_.lines.begin(), io_.lines.begin() + 5), expected);
    EXPECT_EQ(io_.lines[5].rfind("Weight: ", 0), 0u);
}

TEST_F(InventoryCommandsTest, AnEmptyPackSaysNoneAndStillShowsTheWeight) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    // Taking ids 1 and 2 removes the bread and the gold. The carried weight is then set to 0 by
    // hand, so the total line reads 0.
    for (const uint16_t id : {1, 2}) s.PC().inventory->Take(id);
    s.PC().weightCarried = 0;
    inventory::ShowInventory(s, io_);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: INVENTORY:", "None!", "Weight: 0/12"}));
}

TEST_F(InventoryCommandsTest, IgnitingLightsTheDarkAndUsesTheTorch) {
    ConsoleCapture console;
    auto game = Play("DARK: 1\n");
    GameState& s = game->State();
    ASSERT_EQ(s.turn.darkness, 1);
    // With no light item carried, Ignite reports NONE OWNED! and the map stays dark.
    inventory::Ignite(s, io_);
    EXPECT_EQ(io_.lines.back(), "CMD: NONE OWNED!");
    EXPECT_EQ(s.turn.darkness, 1);

    // Igniting uses one of the two torches. The light's strength (1) goes to lightMax and its 150
    // charges go to lightPoints.
    Give(*game, 3, 2);
    inventory::Ignite(s, io_);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "CMD: IGNITE A torch"), io_.lines.end());
    EXPECT_EQ(s.turn.darkness, 0);
    EXPECT_EQ(s.timers.lightMax, 1);
    EXPECT_GE(s.timers.lightPoints, 149);  // the turn that followed may have burnt one
    EXPECT_EQ(s.PC().inventory->Get(3)->quantity, 1);

    // A light still burns: the question comes first, and "no" keeps it.
    const int16_t burning = s.timers.lightPoints;
    // Answering "no" to the question leaves the burning light and the torch count as they were.
    io_.yesNo = {false};
    inventory::Ignite(s, io_);
    EXPECT_EQ(s.timers.lightPoints, burning);
    EXPECT_EQ(s.PC().inventory->Get(3)->quantity, 1);
}

TEST_F(InventoryCommandsTest, AWeakLightDoesNothingOnAVeryDarkMapAndSeveralAreOffered) {
    ConsoleCapture console;
    auto game = Play("DARK: 2\n");
    GameState& s = game->State();
    Give(*game, 3, 1);
    Give(*game, 4, 1);
    // Numbers choose a light by its place in the offered list. The torch's strength of 1 is below
    // darkness 2, so it has no effect and is not used up.
    io_.numbers = {1};  // the torch: too weak for darkness 2
    inventory::Ignite(s, io_);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "1: torch"), io_.lines.end());
    EXPECT_EQ(io_.lines.back(), "NO EFFECT!");
    EXPECT_EQ(s.PC().inventory->Get(3)->quantity, 1);
    // The lamp's strength of 3 meets darkness 2. The lamp had a quantity of 1, so using it removes
    // the whole entry.
    io_.numbers = {2};  // the lamp is strong enough
    inventory::Ignite(s, io_);
    EXPECT_EQ(s.turn.darkness, 0);
    EXPECT_EQ(s.timers.lightMax, 3);
    EXPECT_EQ(s.PC().inventory->Get(4), nullptr);  // its only unit was used
}


// Two spells and an hourglass that stops time for three turns.
constexpr const char* kMagicDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 5 "scroll of light" 1 SPELL 0
I: 6 "scroll of mending" 1 SPELL 0
I: 7 "hourglass" 1 NEGATE 0
CHARGES: 3
IMESSAGE: "The sand stops falling."
END
)";

TEST_F(InventoryCommandsTest, MagicReadiesASpellByItsPlaceAndNegateFreezesTheWorld) {
    ConsoleCapture console;
    auto game = StartPlay(io_, kMagicDefs, "", "CCWEIGHTMULT: 1\n", true);
    GameState& s = game->State();
    inventory::Negate(s, io_);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"NEGATE TIME", "NONE OWNED!"}));
    // With nothing owned, no turn passes, so the next prompt is already waiting unfinished.
    EXPECT_EQ(io_.Partial(), "CMD: ");  // no turn: the prompt follows at once
    for (const uint16_t id : {5, 6, 7}) Give(*game, id, 1);

    // Spells are chosen by their place in the list: 2 is the second scroll, mending (id 6). A
    // number past the end, such as 9, clears the ready spell to 0.
    io_.numbers = {2};
    inventory::Magic(s, io_);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "SPELL READY => scroll of mending"), io_.lines.end());
    EXPECT_EQ(s.PC().readySpell, 6);
    io_.numbers = {9};
    inventory::Magic(s, io_);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "SPELL READY => None"), io_.lines.end());
    EXPECT_EQ(s.PC().readySpell, 0);

    const uint16_t food = s.timers.foodCounter;
    inventory::Negate(s, io_);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "The sand stops falling."), io_.lines.end());
    EXPECT_EQ(s.PC().inventory->Get(7), nullptr);
    // The hourglass has 3 charges, so time stops for three turns. One of them is spent at once,
    // which leaves 2, and the food counter does not move.
    EXPECT_EQ(s.turn.extraTurns, 2);  // three frozen turns, one of them already spent
    EXPECT_EQ(s.timers.foodCounter, food);
}

}  // namespace
}  // namespace vantor
