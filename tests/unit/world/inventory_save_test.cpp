// What the character carries and what it leaves lying about survive a save
// and a load exactly: a second save of the loaded game writes the same bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"
#include "world/inventory/container_menu.h"
#include "world/inventory/equipment.h"
#include "world/inventory/get_drop.h"
#include "world/inventory/inventory.h"
#include "persist/save_slots.h"
#include "world/saves/load_game.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "Arrows" 1 AMMO 100m
MAX: 20
I: 4 "sword" 1 WEAPON 2
WEAPON: 1 1 6 1 1 0
I: 5 "bag" 1 ICONTAINER 1
CAPACITY: 10
I: 6 "wand" 1 TOOL 0
CHARGES: 9
END
)";

std::map<std::string, std::string> Files(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

class InventorySaveTest : public test::WorldTest {
protected:
    std::unique_ptr<CGameContext> Context() {
        auto game = std::make_unique<CGameContext>();
        EXPECT_TRUE(game->InitGameContext(&io_, 1));
        return game;
    }
    test::ScriptedIO io_;
};

TEST_F(InventorySaveTest, PickedUpDroppedAndStoredItemsComeBackByteForByte) {
    ConsoleCapture console;
    Write("DATA1/objdefs.dat", kDefs);
    Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\nCCWEIGHTMULT: 1\n");
    Write("DATA1/map1.dat", "KORVELSTANDARD DATA V1\nSAVE: 1\nSECURITY: SAFE\n");
    auto game = Context();
    ASSERT_TRUE(game->NewGameDChar());
    ASSERT_TRUE(game->StartGame());
    GameState& s = game->State();
    const int x = s.character.x, y = s.character.y;

    // On the square: 12 arrows, a sword and a wand with charges used; a bag
    // in the pack (a bag on the ground is opened where it lies).
    ASSERT_TRUE(inventory::PlaceGroundItem(s, 3, 12, x, y, false));
    ASSERT_TRUE(inventory::PlaceGroundItem(s, 4, 1, x, y, false));
    ASSERT_TRUE(inventory::PlaceGroundItem(s, 6, 1, x, y, false, 4));
    ASSERT_TRUE(inventory::GiveInvItem(s, io_, 5, 1));
    // The top of the stack each time; the last one is taken without asking.
    io_.numbers = {1, 1};
    for (int i = 0; i < 3; ++i) inventory::GetCommand(s, io_);
    ASSERT_TRUE(inventory::FindInvItem(s, 3));
    ASSERT_EQ(inventory::FindInvItem(s, 3)->quantity, 12);
    ASSERT_EQ(inventory::FindInvItem(s, 6)->charges, 4);
    ASSERT_TRUE(inventory::DoReady(s, io_, inventory::FindInvItem(s, 4)->id, inventory::kReadyWeapon));

    // 5 arrows into the bag, 3 dropped (marked as dropped by the player).
    CGItem* bag = inventory::FindInvItem(s, 5);
    inventory::UseItemContainer(s, io_, *bag);  // makes the bag's contents
    io_.numbers = {3, 5};
    ASSERT_TRUE(inventory::PutInContainer(s, io_, *bag->Contents(), 10));
    io_.numbers = {3, 3};
    inventory::DropCommand(s, io_);
    ASSERT_EQ(inventory::FindInvItem(s, 3)->quantity, 4);
    const uint32_t weight = s.PC().weightCarried;

    ASSERT_TRUE(game->SaveNamedGameAs("first"));
    auto loaded = Context();
    const auto source = FindNamedSave("first");
    ASSERT_TRUE(source);
    ASSERT_EQ(loaded->LoadNamedGame(*source), LoadOutcome::kLoaded);
    GameState& t = loaded->State();
    EXPECT_EQ(inventory::FindInvItem(t, 3)->quantity, 4);
    EXPECT_EQ(inventory::FindInvItem(t, 6)->charges, 4);
    EXPECT_EQ(t.PC().weapon, inventory::FindInvItem(t, 4)->id);
    EXPECT_EQ(t.PC().weightCarried, weight);
    ASSERT_TRUE(inventory::FindInvItem(t, 5)->Contents());
    EXPECT_EQ(inventory::FindInvItem(t, 5)->Contents()->items.at(0)->quantity, 5);
    const CGItem* dropped = nullptr;
    t.map.items->ForEach([&](const CGItem& item) { dropped = &item; });
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->quantity, 3);
    EXPECT_TRUE(dropped->itemFlags & kItemSecCheck);

    ASSERT_TRUE(loaded->SaveNamedGameAs("second"));
    const auto first = Files(root_ / "save" / "first");
    const auto second = Files(root_ / "save" / "second");
    ASSERT_TRUE(first.count("pc.dat"));
    EXPECT_EQ(first, second);
}

}  // namespace
}  // namespace vantor
