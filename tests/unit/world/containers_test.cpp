// Containers: the bag's menu, locks and traps, the security of dropped items
// and the inventory order, through the I/O double.
#include <gtest/gtest.h>

#include "core/random.h"

#include <algorithm>

#include "platform/platform.h"
#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"
#include "world/inventory/container_menu.h"
#include "world/inventory/container_security.h"
#include "world/inventory/containers.h"
#include "world/inventory/inv_order.h"
#include "world/inventory/inventory.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// The chest is locked by the key; the trapped chest's definition carries the
// needle trap (effect 7), which nobody disarms (save target 200).
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 10
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "brass key" 1 KEY 0
I: 4 "chest" 1 CONTAINER 0
I: 5 "bag" 1 ICONTAINER 1
CAPACITY: 200
I: 6 "sword" 1 WEAPON 1
I: 7 "trapped chest" 1 CONTAINER 0
EFFECT: 7
I: 8 "strongbox" 1 ICONTAINER 1
CAPACITY: 200
SECURITY: UNSAFE
END
)";

// Written to DATA1/effects.dat before play. Effect 7 has save target 200 and effect 9 has save 2;
// no effect 8 is defined.
constexpr const char* kEffects =
    "LIST: 9\nDEF: 7 POWER\nPOWER: DAMAGE \"Needle trap\"\nSAVE: 200\n"
    "DEF: 9 POWER\nPOWER: DAMAGE \"Loose spring\"\nSAVE: 2\n";

constexpr int kReturn = plat::vk::Return;

class ContainersTest : public test::WorldTest {
protected:
    // The effects file must exist before StartPlay loads the game.
    std::unique_ptr<CGameContext> Play(const std::string& mapData = "") {
        Write("DATA1/effects.dat", kEffects);
        return StartPlay(io_, kDefs, mapData, "", true);
    }
    // Builds the item directly and returns a reference into the inventory that now owns it; the
    // reference is valid while the item stays there.
    CGItem& Give(GameState& s, uint16_t defId, int quantity) {
        auto item = std::make_unique<CGItem>();
        item->defId = defId;
        item->quantity = quantity;
        CGItem& raw = *item;
        EXPECT_TRUE(s.PC().inventory->Add(std::move(item)));
        return raw;
    }
    // A bag in the pack with the given contents.
    CGItem& Bag(GameState& s, std::vector<std::pair<uint16_t, int>> contents = {}) {
        // Definition 5 is the bag with capacity 200.
        CGItem& bag = Give(s, 5, 1);
        // The content list must exist before AddToContainer can fill it.
        bag.content = std::make_unique<CGInventory>();
        for (auto [def, n] : contents) inventory::AddToContainer(s, *bag.Contents(), def, n, 0);
        return bag;
    }
    // Unlike the combat fixture, a line must match in full.
    bool Printed(const std::string& line) const {
        return std::find(io_.lines.begin(), io_.lines.end(), line) != io_.lines.end();
    }
    // Each entry becomes "defId x quantity" in container order, so both quantities and order are
    // compared.
    static Lines Quantities(const CGInventory& c) {
        Lines out;
        for (const auto& item : c.items) out.push_back(std::to_string(item->defId) + "x" + std::to_string(item->quantity));
        return out;
    }
    // An item that is not carried counts as 0.
    static int Carried(GameState& s, uint16_t defId) {
        const CGItem* item = inventory::FindInvItem(s, defId);
        return item ? item->quantity : 0;
    }
    test::ScriptedIO io_;
};

TEST_F(ContainersTest, PuttingInMovesOneToAllOwnedAndAnythingElseCancels) {
    struct Case {
        std::optional<int> answer;
        int carried, inBag;
    };
    // The first number picks entry 2, the gold coins. An answer of 0, a negative answer or no
    // answer cancels; 50 leaves 70 carried and 50 in the bag; 120 or more moves all 120, since no
    // more than is owned can be moved.
    const Case cases[] = {
        {0, 120, 0}, {-3, 120, 0}, {std::nullopt, 120, 0}, {50, 70, 50}, {120, 0, 120}, {500, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? std::to_string(*c.answer) : "none");
        // Each case captures the console and starts a new game, so the coins are back at 120.
        ConsoleCapture console;
        auto game = Play();
        GameState& s = game->State();
        CGItem& bag = Bag(s);
        io_.keys = {'P', kReturn};
        io_.numbers = {2, c.answer};  // 1 bread, 2 gold coins (the bag is not offered)
        inventory::UseItemContainer(s, io_, bag);
        EXPECT_TRUE(Printed("You own 120; move how many?"));
        // None! appears exactly when nothing reached the bag.
        EXPECT_EQ(Printed("None!"), c.inBag == 0);
        EXPECT_EQ(Carried(s, 2), c.carried);
        EXPECT_EQ(inventory::ContainerUnits(*bag.Contents()), c.inBag);
    }
}

TEST_F(ContainersTest, TheMenuRefusesToMoveWhatIsInUseAndToOverfillTheBag) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    // 195 bread in a bag of capacity 200 leaves room for 5.
    CGItem& bag = Bag(s, {{1, 195}});
    CGItem& sword = Give(s, 6, 1);
    s.PC().weapon = sword.id;
    // The first P picks the readied sword, which is refused. The second P tries 6 coins, one more
    // than fits. M shows the menu again, and Return leaves.
    io_.keys = {'P', 'P', 'M', kReturn};
    io_.numbers = {3, 2, 6};  // the readied sword; then 6 gold coins into a bag with room for 5
    inventory::UseItemContainer(s, io_, bag);
    EXPECT_TRUE(Printed("In use! You may not move this item."));
    EXPECT_TRUE(Printed("There is not enough room"));
    EXPECT_EQ(Carried(s, 6), 1);
    EXPECT_EQ(Carried(s, 2), 120);
    // Neither refusal changes the bag's content.
    EXPECT_EQ(Quantities(*bag.Contents()), (Lines{"1x195"}));
    // The menu first, then the short prompt until M shows it again.
    EXPECT_EQ(io_.lines[0], "L: List content");
    EXPECT_TRUE(Printed("Option (M for menu)?"));
    EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), "Option?"), 2);
    EXPECT_TRUE(Printed("Menu"));
}

TEST_F(ContainersTest, SplittingLeavesAtLeastOneAndTheNewEntryFollows) {
    struct Case {
        int quantity;
        std::optional<int> answer;
        const char* message;
        Lines contents;
    };
    // Splitting must leave at least one in the original entry, so 5 can be split by at most 4 and
    // a single coin not at all. A split of 2 leaves 3 and puts a new entry of 2 directly after it,
    // ahead of the bread.
    const Case cases[] = {
        {1, 1, "You may only split an item with a quantity of 2 or more", {"2x1", "1x4"}},
        {5, 0, "None!", {"2x5", "1x4"}},
        {5, -2, "None!", {"2x5", "1x4"}},
        {5, std::nullopt, "None!", {"2x5", "1x4"}},
        {5, 5, "You may only split up to 4", {"2x5", "1x4"}},
        {5, 2, nullptr, {"2x3", "2x2", "1x4"}},
        {5, 4, nullptr, {"2x1", "2x4", "1x4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer ? std::to_string(*c.answer) : "none");
        ConsoleCapture console;
        auto game = Play();
        GameState& s = game->State();
        // The coins come first and the bread second, so the first number always picks the coins.
        CGItem& bag = Bag(s, {{2, c.quantity}, {1, 4}});
        io_.keys = {'S', kReturn};
        io_.numbers = {1, c.answer};
        inventory::UseItemContainer(s, io_, bag);
        EXPECT_TRUE(Printed("Split"));
        if (c.message) {
            EXPECT_TRUE(Printed(c.message));
        }
        EXPECT_EQ(Quantities(*bag.Contents()), c.contents);
        // Splitting only divides entries, so the weight stays that of the 4 bread.
        EXPECT_EQ(bag.Contents()->totalWeight, 4000);  // the bread weighs; coins do not
    }
}

TEST_F(ContainersTest, TakingCombiningReorderingAndDestroyingKeepTheWeight) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    CGItem& bag = Bag(s, {{1, 4}, {2, 10}});
    // A second bread entry, as a split leaves it.
    auto more = std::make_unique<CGItem>();
    more->defId = 1;
    more->quantity = 2;
    // StoreInContainer keeps the second bread as its own entry at the end instead of merging it.
    inventory::StoreInContainer(s, *bag.Contents(), std::move(more));
    ASSERT_EQ(Quantities(*bag.Contents()), (Lines{"1x4", "2x10", "1x2"}));

    io_.keys = {'C', 'C', 'C', 'R', 'T', 'D', kReturn};
    // In order: Combine 1 with 1 and 1 with 2 are refused; 3 with 1 merges the bread to 6; Reorder
    // moves entry 2 to position 1; Take 1 gets the 10 coins; and Destroy 1 removes the bread after
    // the yes.
    io_.numbers = {1, 1, 1, 2, 3, 1, 2, 1, 1, 1};
    io_.yesNo = {true};
    inventory::UseItemContainer(s, io_, bag);
    EXPECT_TRUE(Printed("You must choose different items of the same type"));
    EXPECT_TRUE(Printed("You may not combine these items; they must be the same type"));
    // Combined 3 into 1 (1x6, 2x10), moved 2 to 1 (2x10, 1x6), took the coins
    // and destroyed the bread.
    EXPECT_EQ(Carried(s, 2), 130);
    EXPECT_TRUE(bag.Contents()->items.empty());
    // Every removal also lowers the weight, so the empty bag weighs 0.
    EXPECT_EQ(bag.Contents()->totalWeight, 0);
    for (const char* echo : {"Combine", "Reorder", "Take", "Destroy"}) EXPECT_TRUE(Printed(echo)) << echo;
}

TEST_F(ContainersTest, CargoIsRefusedWithoutAVehicleThatCarriesIt) {
    ConsoleCapture console;
    auto game = Play();
    // With no vehicle, nothing may be stored.
    inventory::UseVehicleContainer(game->State(), io_, nullptr);
    EXPECT_EQ(io_.lines, (Lines{"You may not store items here."}));
}

// ---- locks and traps

TEST_F(ContainersTest, ALockedChestOpensOnlyWithItsKey) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    CGItem chest;
    chest.defId = 4;
    // A key lock with refId2 3 needs the brass key, definition 3.
    chest.refType = kRefKey;
    chest.refId2 = 3;
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerStop);
    EXPECT_EQ(io_.lines, (Lines{"Locked!  No key will fit."}));

    io_.lines.clear();
    Give(s, 3, 1);
    // Carrying one key opens the chest, with one key wait after the message.
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerOpen);
    EXPECT_EQ(io_.lines, (Lines{"Locked!  Unlocked with brass key"}));
    EXPECT_EQ(io_.keyWaits, 1);
}

TEST_F(ContainersTest, ALockedTrappedChestAsksToBypassTheLockAndTheTrapGoesOff) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    CGItem chest;
    // Definition 7 carries the needle trap, whose save target of 200 no one reaches.
    chest.defId = 7;
    chest.refType = kRefKey;
    chest.refId2 = 3;
    io_.yesNo = {false};
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerStop);
    // Declining to bypass the lock keeps the chest shut.
    EXPECT_EQ(io_.lines, (Lines{"Locked!  No key will fit.", "Bypass lock? NO"}));

    // Nobody here can find traps: it goes off (harmlessly until effects act)
    // and the chest opens after a pause.
    io_.lines.clear();
    io_.yesNo = {true};
    // Bypassing sets off the trap and still opens the chest.
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerOpen);
    EXPECT_EQ(io_.lines.at(1), "Bypass lock? YES");
    EXPECT_EQ(io_.keyWaits, 1);

    // A trap that names no effect is an error.
    io_.lines.clear();
    chest.refType = kRefTrap;
    // No effect 8 is defined, so this trap gives an error rather than a stop.
    chest.refId2 = 8;
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerError);
    EXPECT_EQ(io_.lines, (Lines{"ERROR (PreprocessGetContainer): Trap 8 undefined"}));
}

TEST_F(ContainersTest, AFoundTrapIsDisarmedWithItsSoundAndAPause) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    // Everyone may try; only a critical failure (a roll of 1) misses an
    // easy trap, and the pinned seed does not roll it.
    s.tables.config.trapUnskilled = 100;
    CGItem chest;
    chest.defId = 4;
    chest.refType = kRefTrap;
    chest.refId2 = 9;
    // Seed 5 pins the roll so the result repeats on every run.
    SeedRandomWith(5);
    EXPECT_EQ(inventory::PreprocessGetContainer(s, io_, chest), inventory::kContainerOpen);
    ASSERT_FALSE(io_.lines.empty());
    // rfind from position 0 checks that the line starts with the message.
    EXPECT_EQ(io_.lines.back().rfind("Loose spring found and disarmed!", 0), 0u) << io_.lines.back();
    EXPECT_EQ(io_.keyWaits, 1);
    ASSERT_FALSE(io_.sounds.empty());
    EXPECT_EQ(io_.sounds.back().first, 8);
}

TEST_F(ContainersTest, AScriptGuardedChestStaysShutUntilScriptsRun) {
    ConsoleCapture console;
    auto game = Play();
    CGItem chest;
    chest.defId = 4;
    chest.refType = kRefScript;
    chest.refId2 = 12;
    // A script reference keeps the chest shut in this test.
    EXPECT_EQ(inventory::PreprocessGetContainer(game->State(), io_, chest), inventory::kContainerStop);
}

// ---- dropped items

TEST(ItemSecurityTest, SafeAndUnsafePlacesDecideElseTheRollAgainstTheTarget) {
    CGItemDef plain, safe, unsafe, strong;
    safe.security = kSecuritySafe;
    unsafe.security = kSecurityUnsafe;
    // 120 lies outside the modifier range and is clamped with a warning.
    strong.security = 120;
    struct Case {
        int map;
        const CGItemDef* container;
        int roll;
        bool keeps;
        Lines messages;
    };
    // A safe or unsafe map decides before any container; otherwise a roll below the target keeps
    // the item. Map 0 counts as 25, so 24 keeps and 25 loses, and a plain container's modifier of
    // 0 adds 20 for a target of 45. Out-of-range map and container values are clamped to 100 with
    // a warning.
    const Case cases[] = {
        {kSecuritySafe, nullptr, 100, true, {}},
        {kSecurityUnsafe, nullptr, 1, false, {}},
        {kSecurityUnsafe, &safe, 1, false, {}},  // the map decides first
        {50, &safe, 99, true, {}},
        {50, &unsafe, 2, false, {}},
        {50, nullptr, 1, true, {}},
        {50, nullptr, 100, false, {}},
        {0, nullptr, 24, true, {}},  // 0 counts as 25
        {0, nullptr, 25, false, {}},
        {100, nullptr, 99, true, {}},
        {0, &plain, 44, true, {}},  // 25 + a modifier of 0, which counts as 20
        {0, &plain, 45, false, {}},
        {150, nullptr, 99, true, {"WARNING (CheckItemSecurity): Invalid map target value 150, using 100"}},
        {10, &strong, 99, true, {"WARNING (CheckItemSecurity): Invalid container modifier 120, using 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + " roll " + std::to_string(c.roll));
        test::ScriptedIO io;
        EXPECT_EQ(inventory::ItemSecurityKeeps(io, c.map, c.container, c.roll), c.keeps);
        EXPECT_EQ(io.lines, c.messages);
    }
}

TEST_F(ContainersTest, ArrivalChecksDroppedItemsOnTheMapAndInItsContainers) {
    ConsoleCapture console;
    // SECURITY: 50 in the map data sets a middling target for the first check.
    auto game = Play("SECURITY: 50\n");
    GameState& s = game->State();
    CGItem* kept = inventory::PlaceGroundItem(s, 1, 2, 2, 2, false);
    CGItem* box = inventory::PlaceGroundItem(s, 8, 1, 3, 3, false);
    ASSERT_TRUE(kept && box);
    box->content = std::make_unique<CGInventory>();
    // Only entries flagged kItemSecCheck are checked. The strongbox is unsafe, so the flagged
    // coins go and the unflagged bread stays.
    inventory::AddToContainer(s, *box->Contents(), 2, 5, 0)->itemFlags |= kItemSecCheck;
    inventory::AddToContainer(s, *box->Contents(), 1, 1, 0);  // not dropped: never checked
    // The strongbox is unsafe: what was dropped in it goes.
    inventory::ItemListCheckSecurity(s, io_);
    EXPECT_EQ(Quantities(*box->Contents()), (Lines{"1x1"}));

    s.map.data->security = kSecuritySafe;
    // Passing true flags the ground item for a check, which the safe map passes before clearing
    // the flag.
    CGItem* dropped = inventory::PlaceGroundItem(s, 2, 7, 2, 2, true);
    ASSERT_TRUE(dropped);
    const uint16_t droppedId = dropped->id;
    inventory::ItemListCheckSecurity(s, io_);
    ASSERT_EQ(s.map.items->Get(droppedId), dropped);
    EXPECT_FALSE(dropped->itemFlags & kItemSecCheck);  // checked once

    s.map.data->security = kSecurityUnsafe;
    // The flag is set again by hand, so the unsafe map checks the item once more and removes it.
    // The unflagged bread on the ground and the bread in the box stay, and nothing is printed.
    dropped->itemFlags |= kItemSecCheck;
    inventory::ItemListCheckSecurity(s, io_);
    EXPECT_EQ(s.map.items->Get(droppedId), nullptr);
    EXPECT_NE(s.map.items->Get(kept->id), nullptr);
    EXPECT_EQ(box->Contents()->items.size(), 1u);
    EXPECT_TRUE(io_.lines.empty());
}

// ---- the inventory order

TEST_F(ContainersTest, TheOrderCheckRemovesBadEntriesAndPlacesMissingDefinitions) {
    ConsoleCapture console;
    auto game = Play();
    // Definitions 1 to 8 exist in a list sized 10, so valid ids run from 0 to 10.
    const ObjectDefs& defs = game->State().tables.defs;  // 1..8 defined of 10
    struct Case {
        std::vector<uint16_t> order;
        bool ok;
        std::vector<uint16_t> after;
        Lines messages;
    };
    // The second row drops 11 (out of range), the second 3 (a duplicate) and 9 (undefined). It
    // then places the missing 1, 2 and 4 to 8 in free slots in turn: 1 where 11 was, 2 where the
    // duplicate was, 4 where 9 was, and 5 to 8 in the zeros. With no zero slot, as in {1, 2, 3},
    // each missing id is an error and the result is false.
    const Case cases[] = {
        {{8, 7, 6, 5, 4, 3, 2, 1, 0, 0}, true, {8, 7, 6, 5, 4, 3, 2, 1, 0, 0}, {}},
        {{11, 3, 3, 9, 0, 0, 0, 0, 0, 0},
         true,
         {1, 3, 2, 4, 5, 6, 7, 8, 0, 0},
         {"ERROR (CheckInvOrderList): Item ID 11 invalid (out of range 0-10); removing from order",
          "WARNING (CheckInvOrderList): Item ID 3 order already defined; removing duplicate entry from order",
          "ERROR (CheckInvOrderList): Item ID 9 undefined; removing from order"}},
        {{1, 2, 3}, false, {1, 2, 3},
         {"ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID 4",
          "ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID 5",
          "ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID 6",
          "ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID 7",
          "ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID 8"}},
        {{}, false, {}, {"ERROR (CheckInvOrderList): Invalid order list size 0"}},
    };
    for (const Case& c : cases) {
        test::ScriptedIO io;
        CWordList order(c.order);
        EXPECT_EQ(inventory::CheckInvOrderList(io, &order, defs), c.ok);
        EXPECT_EQ(std::vector<uint16_t>(order.Values().begin(), order.Values().end()), c.after);
        EXPECT_EQ(io.lines, c.messages);
    }
    test::ScriptedIO io;
    // Passing no list at all is reported and fails.
    EXPECT_FALSE(inventory::CheckInvOrderList(io, nullptr, defs));
    EXPECT_EQ(io.lines, (Lines{"ERROR (CheckInvOrderList): Missing order list"}));
}

TEST_F(ContainersTest, TheOptionsReorderTheInventoryAndDropTheCustomOrder) {
    ConsoleCapture console;
    auto game = Play();
    GameState& s = game->State();
    // D with no custom order only reports that there is none.
    io_.keys = {'D'};
    inventory::InventoryOptions(s, io_);
    EXPECT_TRUE(Printed("No custom order defined"));

    // No list yet: made on request; the gold coins move before the bread.
    io_.keys = {'R'};
    io_.yesNo = {true};
    // After the yes creates the list, the numbers 2 and 1 move the coins ahead of the bread.
    io_.numbers = {2, 1};
    inventory::InventoryOptions(s, io_);
    EXPECT_TRUE(Printed("No user list defined; create?"));
    const auto items = inventory::OrderedInventory(s);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->defId, 2);
    EXPECT_EQ(items[1]->defId, 1);

    io_.lines.clear();
    io_.keys = {'D'};
    io_.yesNo = {true};
    // The confirmed deletion clears invOrderSet and puts the bread first again.
    inventory::InventoryOptions(s, io_);
    EXPECT_EQ(io_.lines.at(4), "(Custom order currently defined)");
    EXPECT_FALSE(s.character.invOrderSet);
    EXPECT_EQ(inventory::OrderedInventory(s).front()->defId, 1);
}

}  // namespace
}  // namespace vantor
