// VIEW through the I/O double: which item shows the view map, what a map's
// NOVM asks of it, the charge it costs and the turn it takes.
#include "world/inventory/view_command.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"
#include "world/inventory/inventory.h"

namespace vantor {
namespace {

// The scroll has three charges at power 1; the crystal power 5 and none.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 4
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "map scroll" 1 VIEW 0
POWER: 1
CHARGES: 3
I: 4 "seeing crystal" 1 VIEW 0
POWER: 5
END
)";

class ViewCommandTest : public test::WorldTest {
protected:
    // A map whose every turn counts on the food counter.
    std::unique_ptr<CGameContext> Play(const std::string& mapData = "") {
        return StartPlay(io_, kDefs, "FOOD: 50\n" + mapData);
    }
    CGItem* Give(CGameContext& game, uint16_t defId, int quantity, uint16_t charges = 0) {
        auto item = std::make_unique<CGItem>();
        item->id = defId;
        item->defId = defId;
        item->quantity = quantity;
        item->charges = charges;
        CGItem* raw = item.get();
        EXPECT_TRUE(game.State().PC().inventory->Store(std::move(item)));
        return raw;
    }
    bool Printed(const std::string& line) const {
        return std::find(io_.lines.begin(), io_.lines.end(), line) != io_.lines.end();
    }
    test::ScriptedIO io_;
};

TEST_F(ViewCommandTest, TheScrollShowsTheViewMapForOneChargeAndATurn) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    inventory::ViewCommand(s, io_);
    EXPECT_EQ(io_.lines.back(), "CMD: VIEW WHAT?");
    EXPECT_EQ(io_.viewMapsShown, 0);

    CGItem* scroll = Give(*game, 3, 1);
    const uint16_t turns = s.timers.foodCounter;
    inventory::ViewCommand(s, io_);
    EXPECT_TRUE(Printed("CMD: VIEW WITH map scroll"));
    EXPECT_EQ(io_.viewMapsShown, 1);
    EXPECT_EQ(inventory::ChargesOf(s, *scroll), 2);
    EXPECT_EQ(s.timers.foodCounter, turns + 1);

    // Moving freely, looking takes no time.
    s.turn.freeMove = 1;
    inventory::ViewCommand(s, io_);
    EXPECT_EQ(io_.viewMapsShown, 2);
    EXPECT_EQ(inventory::ChargesOf(s, *scroll), 1);
    EXPECT_EQ(s.timers.foodCounter, turns + 1);
}

TEST_F(ViewCommandTest, EachLookCostsOneChargeAndTheLastChargeUsesUpTheUnit) {
    ConsoleCapture console;
    struct Case {
        uint16_t defId;
        int quantity;
        uint16_t charges;  // 0: the definition's
        int quantityAfter;  // 0: the entry is gone
        uint16_t chargesAfter;
    };
    const Case cases[] = {
        {3, 1, 0, 1, 2},  // a fresh scroll: 3 charges
        {3, 2, 1, 1, 3},  // the last charge of one of two: the other starts full
        {3, 1, 1, 0, 0},  // the last charge of the last one
        {4, 1, 0, 1, 0},  // without charges nothing is used up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defId * 100 + c.quantity * 10 + c.charges);
        auto game = Play();
        GameState& s = game->State();
        Give(*game, c.defId, c.quantity, c.charges);
        inventory::ViewCommand(s, io_);
        EXPECT_EQ(io_.viewMapsShown, 1);
        const CGItem* after = inventory::FindInvItem(s, c.defId);
        if (c.quantityAfter == 0) {
            EXPECT_EQ(after, nullptr);
            continue;
        }
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->quantity, c.quantityAfter);
        EXPECT_EQ(inventory::ChargesOf(s, *after), c.chargesAfter);
    }
}

TEST_F(ViewCommandTest, AMapWithNoVMAsksForAStrongEnoughItem) {
    ConsoleCapture console;
    auto game = Play("NOVM: 3\n");
    GameState& s = game->State();
    CGItem* scroll = Give(*game, 3, 1);
    const uint16_t turns = s.timers.foodCounter;
    inventory::ViewCommand(s, io_);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CMD: VIEW WITH map scroll", "NOT HERE!"}));
    EXPECT_EQ(io_.viewMapsShown, 0);
    EXPECT_EQ(inventory::ChargesOf(s, *scroll), 3);
    EXPECT_EQ(s.timers.foodCounter, turns);

    // With two, the player chooses; the crystal is strong enough.
    Give(*game, 4, 1);
    io_.lines.clear();
    io_.numbers = {2};
    inventory::ViewCommand(s, io_);
    EXPECT_EQ(std::vector<std::string>(io_.lines.begin(), io_.lines.begin() + 5),
              (std::vector<std::string>{"CMD: VIEW:", "1: map scroll", "2: seeing crystal", "? 2",
                                        "VIEW WITH seeing crystal"}));
    EXPECT_EQ(io_.viewMapsShown, 1);
    EXPECT_EQ(s.timers.foodCounter, turns + 1);

    // A choice out of the list shows nothing and takes no time.
    io_.numbers = {3};
    inventory::ViewCommand(s, io_);
    EXPECT_EQ(io_.viewMapsShown, 1);
    EXPECT_EQ(s.timers.foodCounter, turns + 1);
}

TEST_F(ViewCommandTest, NoViewMapOnABareNoVMMapOrWithoutAViewMapDisplay) {
    ConsoleCapture console;
    for (const bool bare : {true, false}) {
        auto game = Play(bare ? "NOVM\n" : "");
        io_.viewMapAvailable = bare;
        Give(*game, 4, 1);
        inventory::ViewCommand(game->State(), io_);
        EXPECT_EQ(io_.lines, std::vector<std::string>{"CMD: NOT HERE!"}) << bare;
        EXPECT_EQ(io_.viewMapsShown, 0);
    }
}

}  // namespace
}  // namespace vantor
