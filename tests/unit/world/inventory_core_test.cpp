// The inventory's limits: MAX and weight refuse what does not fit and say
// how much, the carried weight stays true, and an entry used up leaves the
// hands and the body it was readied in.
#include <gtest/gtest.h>

#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"
#include "world/inventory/container_menu.h"
#include "world/inventory/equipment.h"
#include "world/inventory/get_drop.h"
#include "world/inventory/inventory.h"
#include "world/movement/square_objects.h"
#include "world/vehicles/vehicles.h"

namespace vantor {
namespace {

using namespace inventory;

// Capacity: CCWEIGHTMULT 1 x (strength 5 + stamina 7) = 12 units.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
VLIST: 2
V: 1 "skiff" 1 1 ALL 1.0 0
ITEMDEF: 8
END
ILIST: 8
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "Arrows" 1 AMMO 100m
MAX: 20
I: 4 "anvil" 1 TOOL 11
I: 5 "buckler" 1 SHIELD 2
SHIELD: 2
I: 8 "folded skiff" 1 VEHICLE 11
VEHICLE: 1
I: 7 "bag" 1 ICONTAINER 1
CAPACITY: 10
I: 6 "ward charm" 1 TOOL 0
CHARGES: 5
RES: 3 CHANCE 40
END
)";

class InventoryCoreTest : public test::WorldTest {
protected:
    GameState& Play() {
        game_ = StartPlay(io_, kDefs, "", "CCWEIGHTMULT: 1\n", true);
        return game_->State();
    }
    test::ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
};

TEST_F(InventoryCoreTest, MaxAndWeightRefuseWhatDoesNotFit) {
    ConsoleCapture console;
    GameState& s = Play();
    // The template carries 2 bread: 2 of 12 units.
    ASSERT_EQ(s.PC().weightCapacity, 12000u);
    ASSERT_EQ(s.PC().weightCarried, 2000u);
    CGItem* arrows = GiveInvItem(s, io_, 3, 18);
    ASSERT_TRUE(arrows);
    struct Case {
        uint16_t defId;
        int64_t n;
        int64_t over;
        const char* message;
    };
    const Case cases[] = {
        {3, 5, 3, "Could not get 3 Arrows (already have 18 of 20)"},
        {3, 2, 0, nullptr},
        // 10.2 units are free: the anvil's 11 do not fit.
        {4, 1, 1, "Could not get 1 anvil (too heavy)"},
        {4, 0, 0, "ERROR (OverMaxInvItem): Quantity parameter out of range (0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        io_.lines.clear();
        CGItem* entry = FindInvItem(s, c.defId);
        if (!entry) entry = CreateInvEntry(s, c.defId);
        EXPECT_EQ(OverMaxInvItem(s, io_, entry, c.n), c.over);
        if (c.message)
            EXPECT_EQ(io_.lines, std::vector<std::string>{c.message});
        else
            EXPECT_TRUE(io_.lines.empty());
    }

    // Refused additions add nothing, not even part.
    io_.lines.clear();
    EXPECT_FALSE(ApplyIncInvItem(s, io_, arrows, 5));
    EXPECT_FALSE(GiveInvItem(s, io_, 4, 1));
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"Could not get 3 Arrows (already have 18 of 20)", "Too heavy!"}));
    EXPECT_EQ(arrows->quantity, 18);
    EXPECT_EQ(s.PC().weightCarried, 2000u + 1800u);
    // A refused new definition leaves no empty entry behind.
    int anvils = 0;
    s.PC().inventory->ForEach([&](const CGItem& item) { anvils += item.defId == 4; });
    EXPECT_EQ(anvils, 1);  // the one the table above made
    ASSERT_TRUE(ApplyIncInvItem(s, io_, arrows, 2));
    EXPECT_EQ(s.PC().weightCarried, 2000u + 2000u);
}

TEST_F(InventoryCoreTest, VerifyWeightRecomputesAFallBelowZeroAndKeepsAnOverload) {
    ConsoleCapture console;
    GameState& s = Play();
    s.PC().weightCarried = static_cast<uint32_t>(-300);
    VerifyWeight(s, io_);
    EXPECT_EQ(s.PC().weightCarried, 2000u);
    // Overloaded: said, and kept, so no second full load can be picked up.
    s.PC().weightCarried = 15000;
    VerifyWeight(s, io_);
    EXPECT_EQ(s.PC().weightCarried, 15000u);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{
                             "ERROR (VerifyWeight): Inventory weight has attempted to drop to -300; recalculating",
                             "ERROR (VerifyWeight): Inventory weight 15000 greater than maximum of 12000"}));
    EXPECT_FALSE(GiveInvItem(s, io_, 1, 1));
    EXPECT_EQ(io_.lines.back(), "Too heavy!");
}

TEST_F(InventoryCoreTest, AUsedUpEntryIsUnreadiedAndFoodKeepsItsPlace) {
    ConsoleCapture console;
    GameState& s = Play();
    CGItem* buckler = GiveInvItem(s, io_, 5, 1);
    ASSERT_TRUE(buckler);
    const uint16_t ac = s.PC().creatureDef->ac;
    ASSERT_TRUE(DoReady(s, io_, buckler->id, kReadyShield));
    EXPECT_EQ(s.PC().creatureDef->ac, ac + 2);
    RemoveUnits(s, io_, *buckler, 5);  // more than there is: all of it
    EXPECT_EQ(s.PC().shield, 0);
    EXPECT_EQ(s.PC().creatureDef->ac, ac);
    EXPECT_EQ(FindInvItem(s, 5), nullptr);

    CGItem* bread = FindInvItem(s, 1);
    ASSERT_TRUE(bread);
    UseOneUnit(s, io_, *bread);
    UseOneUnit(s, io_, *bread);
    EXPECT_EQ(FindInvItem(s, 1), bread);
    EXPECT_EQ(bread->quantity, 0);
    EXPECT_EQ(s.PC().weightCarried, 0u);  // the buckler's 2 units and the bread's 2 are gone
}

TEST_F(InventoryCoreTest, WhatACarriedBagHoldsStillWeighsUntilTheBagIsDropped) {
    ConsoleCapture console;
    GameState& s = Play();
    ASSERT_TRUE(GiveInvItem(s, io_, 3, 10));
    CGItem* bag = GiveInvItem(s, io_, 7, 1);
    ASSERT_TRUE(bag);
    const uint32_t before = s.PC().weightCarried;  // bread 2, arrows 1, bag 1
    ASSERT_EQ(before, 4000u);
    // Put 6 arrows in (listed after the bread and the gold), then close.
    io_.keys = {'P', 13};
    io_.numbers = {3, 6};
    UseItemContainer(s, io_, *bag);
    ASSERT_EQ(bag->Contents()->items.size(), 1u);
    EXPECT_EQ(FindInvItem(s, 3)->quantity, 4);
    EXPECT_EQ(s.PC().weightCarried, before);
    EXPECT_EQ(CarriedWeight(s), before);
    // Dropped, the bag takes its contents along and their weight with them.
    io_.numbers = {4};
    DropCommand(s, io_);
    EXPECT_EQ(FindInvItem(s, 7), nullptr);
    EXPECT_EQ(s.PC().weightCarried, before - 1000u - 600u);
    const CGItem* dropped = nullptr;
    s.map.items->ForEach([&](const CGItem& item) { dropped = &item; });
    ASSERT_TRUE(dropped && dropped->Contents());
    EXPECT_EQ(dropped->Contents()->items.at(0)->quantity, 6);
}

TEST_F(InventoryCoreTest, ACraftTooHeavyToCarryStaysWhereItFloats) {
    ConsoleCapture console;
    GameState& s = Play();
    auto skiff = std::make_unique<CGVehicle>();
    skiff->defId = 1;
    skiff->vName = "Wren";
    ASSERT_TRUE(vehicles::PlaceVehicle(s, std::move(skiff), s.character.x, s.character.y));
    ASSERT_TRUE(GiveInvItem(s, io_, 3, 10));  // 11 of 12 units left free: 10 too few
    GetCommand(s, io_);
    EXPECT_EQ(io_.lines.back(), "Too heavy!");
    EXPECT_EQ(FindInvItem(s, 8), nullptr);
    const CGVehicle* still = movement::VehicleOnSquare(s, s.character.x, s.character.y);
    ASSERT_TRUE(still);
    EXPECT_EQ(still->vName, "Wren");

    // Lighter, it is taken with its name.
    RemoveUnits(s, io_, *FindInvItem(s, 3), 10);
    RemoveUnits(s, io_, *FindInvItem(s, 1), 2);
    GetCommand(s, io_);
    const CGItem* carried = FindInvItem(s, 8);
    ASSERT_TRUE(carried && carried->Vehicle());
    EXPECT_EQ(carried->Vehicle()->vName, "Wren");
    EXPECT_EQ(movement::VehicleOnSquare(s, s.character.x, s.character.y), nullptr);
}

TEST_F(InventoryCoreTest, ACarriedCharmGivesItsResistanceUntilTheLastOneGoes) {
    ConsoleCapture console;
    GameState& s = Play();
    // A pool shared by a later entry must still be found after the charm goes.
    s.PC().resistances = CPCResList{{kPCResPPool, 2, 0, 0, 0, 0, 0, 0, 20, 0}};
    CGItem* charm = GiveInvItem(s, io_, 6, 2);
    ASSERT_TRUE(charm);
    s.PC().resistances->push_back({kPCResPDef, 2, 0, 0, 0, 0, 0, 0, 5, 1});
    ASSERT_EQ(s.PC().resistances->size(), 3u);
    const CPCResEntry& item = (*s.PC().resistances)[1];
    EXPECT_EQ(item.kind, kPCResItem);
    EXPECT_EQ(item.resistId, 3);
    EXPECT_EQ(item.chance, 40);
    EXPECT_EQ(item.item, 6);
    EXPECT_EQ(item.charges, 5);
    ASSERT_TRUE(GiveInvItem(s, io_, 6, 1));  // more of the same adds no second entry
    EXPECT_EQ(s.PC().resistances->size(), 3u);
    RemoveUnits(s, io_, *charm, 2);
    EXPECT_EQ(s.PC().resistances->size(), 3u);
    RemoveUnits(s, io_, *FindInvItem(s, 6), 1);
    ASSERT_EQ(s.PC().resistances->size(), 2u);
    EXPECT_EQ((*s.PC().resistances)[1].ref, 1);
}

}  // namespace
}  // namespace vantor
