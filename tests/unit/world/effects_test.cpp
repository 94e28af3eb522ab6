// Powers against the character and against creatures: what each type does,
// saving throws, resistances, theft, the terrain pacing, and the creatures
// and blows that carry powers.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/random.h"
#include "unit/world/movement_fixture.h"
#include "world/combat/combat.h"
#include "world/creatures/creature_list.h"
#include "world/creatures/creature_rules.h"
#include "world/creatures/creature_turn.h"
#include "world/effects/power_save.h"
#include "world/effects/powers.h"
#include "world/inventory/inventory.h"

namespace vantor::test {
namespace {

using namespace effects;

// Fixture for powers. Each test starts with seed 11, an empty effect table and a party named Aria
// with an empty 16-slot inventory at (4, 4) on an open 9 by 9 map. It also has a wolf definition
// with 30 hit points, and items 1 to 4 named amulet, cracked amulet, gem and ring.
class EffectsTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        SeedRandomWith(11);
        s_.tables.effects = std::make_unique<EffectTable>(32);
        s_.PC().creatureDef->name = "Aria";
        s_.PC().inventory = std::make_unique<CGItemList>(16);
        // At verbosity 2 the messages name who did what. Tests that check save or resist rolls
        // raise it to 3, and the theft test drops it to 1 for the vague message.
        s_.tables.config.verbosity = 2;
        s_.options.animate = 0;
        Map(Rows(9, 9), 4, 4);
        auto def = std::make_unique<CGCreatureDef>();
        def->id = 1;
        def->name = "wolf";
        def->behaviour = kStateAttack;
        def->hp = 30;
        def->moveCap = kTerrainLand;
        def->ac = 200;
        // Kept so tests can change the stored definition later. It is taken before the move, since
        // def is empty afterwards.
        wolfDef_ = def.get();
        s_.tables.defs.creatures->Store(std::move(def));
        ItemDef(1, "amulet");
        ItemDef(2, "cracked amulet");
        ItemDef(3, "gem");
        ItemDef(4, "ring");
    }

    // A fresh character, map and effect table for the next row of a table.
    void Reset() {
        // A new table holds only the row's power, so id 7 can be added again.
        s_.tables.effects = std::make_unique<EffectTable>(32);
        *s_.PC().creature = CGCreature();
        // The body has just been reset to a default-constructed creature, clearing every condition
        // from the last row, before it gets 20 hit points.
        Body().hp = 20;
        s_.PC().pointCounterMods.reset();
        s_.PC().inventory = std::make_unique<CGItemList>(16);
        s_.turn.delayTurns = 0;
        s_.timers.lightPoints = 0;
        Map(Rows(9, 9), 4, 4);
        io_.lines.clear();
    }

    static std::vector<std::string> Rows(int w, int h) { return std::vector<std::string>(h, std::string(w, '.')); }

    CGItemDef& ItemDef(uint16_t id, const char* name) {
        auto def = std::make_unique<CGItemDef>();
        def->id = id;
        def->name = name;
        CGItemDef& ref = *def;
        s_.tables.defs.items->Store(std::move(def));
        return ref;
    }

    // Wraps a power in an effect of the power type with the same id, adds it to the table and
    // returns the power for the test to tune. Add is expected to return null for each power added
    // here.
    CGPowerDef& Power(uint16_t id, uint16_t type, const char* name) {
        auto e = std::make_unique<CGEffect>();
        e->id = id;
        e->effectType = kEffectPower;
        e->power = std::make_unique<CGPowerDef>();
        e->power->effectId = id;
        e->power->powerType = type;
        e->power->powerName = name;
        // Taken before the move, since e is empty afterwards.
        CGPowerDef& ref = *e->power;
        EXPECT_EQ(s_.tables.effects->Add(std::move(e)), nullptr);
        return ref;
    }

    // By default the wolf stands at (5, 4), next to the party.
    CGCreature& Wolf(int x = 5, int y = 4) {
        CGCreature* c = creatures::CreateApplyCreature(s_, io_, 1, x, y);
        EXPECT_NE(c, nullptr);
        return *c;
    }

    CGCreature& Body() { return *s_.PC().creature; }

    void Give(uint16_t defId, int n) { ASSERT_NE(inventory::GiveInvItem(s_, io_, defId, n), nullptr); }
    // Gives 0 when the item is not carried at all.
    int Carried(uint16_t defId) {
        const CGItem* item = inventory::FindInvItem(s_, defId);
        return item ? item->quantity : 0;
    }

    // Needs the whole line, unlike the creature tests' substring match.
    bool Printed(const std::string& text) const {
        return std::find(io_.lines.begin(), io_.lines.end(), text) != io_.lines.end();
    }

    // A seed whose first roll of 1..100 is the value.
    static uint32_t SeedRolling(int value) {
        // Tries seeds from 1 upward. The generator is left past the matching roll, so callers seed
        // again with the returned value to make that roll the next one. A value outside 1..100
        // would never return.
        for (uint32_t seed = 1;; ++seed) {
            SeedRandomWith(seed);
            if (RandomInt(1, 100) == value) return seed;
        }
    }

    // Points at the definition now held by the creature table.
    CGCreatureDef* wolfDef_ = nullptr;
};

// ---- each type against the character

TEST_F(EffectsTest, EachPowerTypeOnTheCharacter) {
    // One row: power type, the value DoEffect should return, the line it should print (empty to
    // check none), setup on the power, and checks afterward.
    struct Case {
        uint16_t type;
        int result;
        const char* line;
        std::function<void(CGPowerDef&)> setup;
        std::function<void()> check;
    };
    const auto none = [](CGPowerDef&) {};
    // The duration's low byte is 6 and the dice give a fixed 5. Paralysis and stun last 6 and
    // damage takes 20 to 15. Poison and sleep record the effect id 7, and the level-2 will penalty
    // comes to -12. Darkness empties 40 light points, theft takes one of two gems, and the unknown
    // type 99 returns 0.
    const std::vector<Case> cases = {
        {kPowerLParalyze, 1, "Legs paralyzed!", none, [this] { EXPECT_EQ(Body().legsParalyzed, 6); }},
        {kPowerAParalyze, 1, "Arms paralyzed!", none, [this] { EXPECT_EQ(Body().armsParalyzed, 6); }},
        {kPowerDamage, 1, "Bolt causes 5 damage!", none, [this] { EXPECT_EQ(Body().hp, 15); }},
        {kPowerPoison, 1, "Poison!", none, [this] { EXPECT_EQ(Body().poisoned, 7); }},
        {kPowerSleepEx, 3, "", none,
         [this] {
             EXPECT_EQ(Body().asleep, 7);
             EXPECT_TRUE(s_.PC().pcFlags & kPCAsleep);
         }},
        {kPowerStun, 1, "Stunned!", none, [this] { EXPECT_EQ(s_.turn.delayTurns, 6); }},
        {kPowerPenalty, 1, "Bolt!",
         [](CGPowerDef& p) {
             p.pLevel = 2;
             p.idRangeHigh = kPCMWill;
         },
         [this] {
             ASSERT_TRUE(s_.PC().pointCounterMods);
             ASSERT_EQ(s_.PC().pointCounterMods->size(), 1u);
             EXPECT_EQ(s_.PC().pointCounterMods->front().points, -12);
             EXPECT_EQ(s_.PC().pointCounterMods->front().target, kPCMWill);
         }},
        {kPowerDarkness, 1, "It is dark!",
         [this](CGPowerDef&) {
             s_.map.data->dark = 1;
             s_.timers.lightPoints = 40;
         },
         [this] {
             EXPECT_EQ(s_.timers.lightPoints, 0);
             EXPECT_EQ(s_.turn.darkness, 1);
         }},
        {kPowerTheft, 1, "gem was stolen!",
         [this](CGPowerDef& p) {
             Give(3, 2);
             p.idRangeLow = p.idRangeHigh = 3;
         },
         [this] { EXPECT_EQ(Carried(3), 1); }},
        {99, 0, "ERROR (DoPower): Undefined power 99", none, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Reset();
        CGPowerDef& p = Power(7, c.type, "Bolt");
        p.powerDuration = 0x0306;  // the low byte counts
        // One die of one side plus 4 always rolls 5.
        p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
        c.setup(p);
        EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), c.result);
        // Rows with an empty line check no output; on failure the last printed line is shown.
        if (*c.line) {
            EXPECT_TRUE(Printed(c.line)) << io_.lines.back();
        }
        c.check();
    }
}

TEST_F(EffectsTest, EffectsThatAreMissingOrNotPowers) {
    // An unknown id and a null effect both return 0, each with its own message.
    EXPECT_EQ(DoEffect(s_, io_, 9, nullptr, nullptr), 0);
    EXPECT_TRUE(Printed("ERROR (DoEffect): Effect 9 undefined"));
    // The cast picks the overload taking an effect pointer rather than an id.
    EXPECT_EQ(DoEffect(s_, io_, static_cast<const CGEffect*>(nullptr), nullptr, nullptr), 0);
    EXPECT_TRUE(Printed("ERROR (DoEffect): Effect undefined"));
    auto counter = std::make_unique<CGEffect>();
    counter->id = 3;
    // A counter effect returns 1 and prints nothing.
    counter->effectType = kEffectCounter;
    s_.tables.effects->Add(std::move(counter));
    io_.lines.clear();
    EXPECT_EQ(DoEffect(s_, io_, 3, nullptr, nullptr), 1);
    EXPECT_TRUE(io_.lines.empty());
}

TEST_F(EffectsTest, AuthorMessageIsTextWithOnlyItsFirstNumberFilled) {
    CGPowerDef& p = Power(7, kPowerDamage, "Acid");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
    // Only the first %d takes the damage of 5; the later %d%% and %s are printed as written.
    p.pMessage = "It burns for %d! %d%% %s";
    DoEffect(s_, io_, 7, nullptr, nullptr);
    EXPECT_TRUE(Printed("It burns for 5! %d%% %s"));
}

TEST_F(EffectsTest, DamageNeverGoesBelowZeroAndANegativeBonusDoesNoHarm) {
    CGPowerDef& p = Power(7, kPowerDamage, "Crush");
    // 1d1+40 is 41 against 20 hit points, so hp stops at 0.
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 40;
    DoEffect(s_, io_, 7, nullptr, nullptr);
    EXPECT_EQ(Body().hp, 0);
    Body().hp = 10;
    // The bonus field is unsigned, so -5 is stored wrapped. 1 less 5 counts as no damage, and hp
    // stays at 10.
    p.powerBonus = static_cast<uint16_t>(-5);
    DoEffect(s_, io_, 7, nullptr, nullptr);
    EXPECT_EQ(Body().hp, 10);
    EXPECT_TRUE(Printed("Crush causes 0 damage!"));
}

TEST_F(EffectsTest, PenaltyBeyondTheModifiersRangeIsHeldAtItsLimit) {
    CGPowerDef& p = Power(7, kPowerPenalty, "Curse");
    // Duration 255 and level 255 give a penalty far past the 16-bit modifier range, and it is
    // stored as INT16_MIN.
    p.powerDuration = 255;
    p.pLevel = 255;
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    EXPECT_EQ(s_.PC().pointCounterMods->front().points, INT16_MIN);
    // Nothing to take: no further effect.
    p.pLevel = 0;
    // With level 0 the power returns 4.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 4);
}

// ---- saving throws

TEST_F(EffectsTest, SaveLineEvadingAndPartialEvasion) {
    // Verbosity 3 prints each save roll.
    s_.tables.config.verbosity = 3;
    s_.PC().creatureDef->saveFort = 1000;  // made unless the roll is 1
    CGPowerDef& p = Power(7, kPowerDamage, "Acid");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 9;
    // saveType is the number to beat. Roll 40 plus fortitude 1000 gives 1040, well past 50, so the
    // acid is evaded and hp stays at 20, though DoEffect still returns 1.
    p.saveType = 50;
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    EXPECT_TRUE(Printed("Save: F  Roll: 40  Modified: 1040"));
    EXPECT_TRUE(Printed("Acid evaded!"));
    EXPECT_EQ(Body().hp, 20);

    p.idRangeLow = 50;  // SAVERED
    // Each DoEffect draws its own roll, so the seed is set again before each one.
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    EXPECT_TRUE(Printed("Acid partially evaded! (50% damage)"));
    EXPECT_EQ(Body().hp, 20 - 5);  // half of 1d1+9
    // Half of 1 is still 1.
    p.powerBonus = 0;
    // The partial save still takes 1, so hp goes from 15 to 14.
    SeedRandomWith(SeedRolling(40));
    DoEffect(s_, io_, 7, nullptr, nullptr);
    EXPECT_EQ(Body().hp, 14);
}

TEST_F(EffectsTest, TheSaveKindIsTheSaveTypeFieldAndNotTheTarget) {
    s_.tables.config.verbosity = 3;
    s_.PC().creatureDef->saveRef = 7;
    CGPowerDef& p = Power(7, kPowerLParalyze, "Snare");
    p.saveType = 2;  // a target of 2, not the kind REF
    // saveKind picks reflex, so roll 40 plus reflex 7 prints 47; saveType 2 is only the number to
    // beat.
    p.saveKind = kSaveRef;
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    EXPECT_TRUE(Printed("Save: R  Roll: 40  Modified: 47"));
}

TEST_F(EffectsTest, CriticalRollsDecideWhateverTheNumbers) {
    CGPowerDef& p = Power(7, kPowerStun, "Daze");
    CGCreature& body = Body();
    s_.PC().creatureDef->saveWill = 0;
    // A roll of 100 succeeds with no save bonus and returns the largest int; a roll of 1 fails
    // against 5000 and returns 1.
    SeedRandomWith(SeedRolling(100));
    EXPECT_EQ(GetPowerSave(s_, io_, &p, kSaveWill, body, true), std::numeric_limits<int>::max());
    EXPECT_TRUE(Printed("Critical success!"));
    s_.PC().creatureDef->saveWill = 5000;
    SeedRandomWith(SeedRolling(1));
    EXPECT_EQ(GetPowerSave(s_, io_, &p, kSaveWill, body, true), 1);
    EXPECT_TRUE(Printed("Critical failure!"));

    // saveKind 9 is rejected even though kSaveWill is passed, so the field decides the kind. A
    // null power is rejected the same way; both return 0.
    p.saveKind = 9;
    EXPECT_EQ(GetPowerSave(s_, io_, &p, kSaveWill, body, true), 0);
    EXPECT_TRUE(Printed("ERROR (GetPowerSave): Invalid save type (9)"));
    EXPECT_EQ(GetPowerSave(s_, io_, nullptr, kSaveWill, body, true), 0);
    EXPECT_TRUE(Printed("ERROR (GetPowerSave): Missing parameter"));
}

TEST_F(EffectsTest, CharacterSaveModifiersCountOnlyWithTheBonus) {
    s_.tables.config.verbosity = 3;
    s_.PC().pointCounterMods.emplace();
    // One will modifier worth 10 points.
    s_.PC().pointCounterMods->push_back({kPCMWill, 0, 10, 0});
    CGPowerDef& p = Power(7, kPowerStun, "Daze");
    SeedRandomWith(SeedRolling(40));
    // Without the bonus flag the save is the bare roll of 40 and the modifier is untouched; with
    // the flag the 10 points are added for 50.
    EXPECT_EQ(GetPowerSave(s_, io_, &p, kSaveWill, Body(), false), 40);
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(GetPowerSave(s_, io_, &p, kSaveWill, Body(), true), 50);
    EXPECT_TRUE(s_.PC().pointCounterMods->empty());  // the pool was spent
}

// ---- resistances

TEST_F(EffectsTest, ResistingItemsAreCountedEachTime) {
    CGPowerDef& p = Power(7, kPowerDamage, "Acid");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
    // Three amulets are carried. The resistance needs two of them and swaps them for cracked
    // amulets.
    p.resistItem = 1;
    p.resistItemValue = 2;
    p.resRepItem = 2;
    Give(1, 3);
    // A return of 2 marks a resisted power. Two amulets leave the pack, and the two cracked ones
    // are placed as map item 1 on the party's square at x = 4.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 2);
    EXPECT_TRUE(Printed("Acid resisted by amulet"));
    EXPECT_EQ(Carried(1), 1);
    const CGItem* left = s_.map.items->Get(1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->defId, 2);
    EXPECT_EQ(left->quantity, 2);
    EXPECT_EQ(left->x, 4);
    // One left is not enough for a count of 2.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    // The acid lands in full: 20 less 5.
    EXPECT_EQ(Body().hp, 15);
}

TEST_F(EffectsTest, ChargeBasedResistances) {
    CGPowerDef& p = Power(7, kPowerDamage, "Frost");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
    p.resistId = 5;
    // A pool of one charge shared by an entry that costs 2: emptied, the
    // entry goes, no resistance.
    CPCResEntry pool{kPCResPPool, 9, 100};
    pool.points = 1;
    CPCResEntry user{kPCResPDef, 5, 100};
    user.points = 2;
    user.ref = 1;
    s_.PC().resistances = CPCResList{pool, user};
    // A return of 1: not resisted, so the 5 damage lands.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    ASSERT_EQ(s_.PC().resistances->size(), 1u);
    EXPECT_EQ(s_.PC().resistances->front().points, 0);

    // An own pool of 2 resists twice, and goes with its last charge.
    CPCResEntry own{kPCResPPool, 5, 100};
    own.points = 2;
    s_.PC().resistances = CPCResList{own};
    // Each resist takes one charge, from 2 to 1; the second resist empties the entry and removes
    // it.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 2);
    EXPECT_TRUE(Printed("Frost resisted by charge-based resistance"));
    EXPECT_EQ(s_.PC().resistances->front().points, 1);
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 2);
    EXPECT_TRUE(s_.PC().resistances->empty());

    // An item entry: the item must be carried; its use count is spent.
    CPCResEntry ward{kPCResItem, 5, 100};
    ward.item = 4;
    ward.useCount = 1;
    s_.PC().resistances = CPCResList{ward};
    // Without the ring the entry does nothing and the power returns 1.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    Give(4, 1);
    // The list is set again, so the second try starts from an unspent entry.
    s_.PC().resistances = CPCResList{ward};
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 2);
    EXPECT_TRUE(Printed("Frost resisted by ring"));
    // A use count of 1 costs the one ring carried.
    EXPECT_EQ(Carried(4), 0);
}

TEST_F(EffectsTest, ResistanceChanceIsRolled) {
    s_.tables.config.verbosity = 3;
    CGPowerDef& p = Power(7, kPowerStun, "Daze");
    p.resistId = 5;
    // With a 30% chance, a roll of 31 fails and returns 1 while a roll of 30 resists and returns
    // 2, so rolls up to the chance succeed.
    CPCResEntry own{kPCResPPool, 5, 30};
    own.points = 5;
    s_.PC().resistances = CPCResList{own};
    SeedRandomWith(SeedRolling(31));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    EXPECT_TRUE(Printed("Resist roll (%): 31"));
    SeedRandomWith(SeedRolling(30));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 2);
}

// ---- theft

TEST_F(EffectsTest, TheftRanges) {
    CGPowerDef& p = Power(7, kPowerTheft, "Pickpocket");
    // A low end above the high end is no range at all, so the power returns 0 even with a gem in
    // the pack.
    p.idRangeLow = 4, p.idRangeHigh = 3;
    Give(3, 1);
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 0);
    EXPECT_TRUE(Printed("ERROR (DoPowerTheft): No range defined"));

    // Whatever the start, the search wraps round the ranges to the one item.
    CGCreature& thief = Wolf();
    // Only the third range holds a carried item, the gem.
    p.idRanges = {{1, 2}, {4, 4}, {3, 3}};
    // Six seeds give different starting points. Each theft takes the only gem, which is given back
    // for the next round.
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        SeedRandomWith(seed);
        EXPECT_EQ(DoPower(s_, io_, p, &thief), 1);
        EXPECT_EQ(Carried(3), 0);
        Give(3, 1);
    }
    EXPECT_TRUE(Printed("wolf stole gem!"));
    // At verbosity 1 neither the thief nor the item is named.
    s_.tables.config.verbosity = 1;
    DoPower(s_, io_, p, &thief);
    EXPECT_TRUE(Printed("A wolf stole something!"));
}

// ---- poison, healing, sleep

TEST_F(EffectsTest, PoisonTwice) {
    CGPowerDef& first = Power(7, kPowerPoison, "Venom");
    CGPowerDef& second = Power(8, kPowerPoison, "Sting");
    second.pMessage = "Stung!";
    // Venom poisons and returns 1.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 1);
    const size_t lines = io_.lines.size();
    // Sting on a body already poisoned returns 4 and prints nothing.
    EXPECT_EQ(DoEffect(s_, io_, 8, nullptr, nullptr), 4);
    EXPECT_EQ(io_.lines.size(), lines);
    // With kPowerDoSave set, Sting prints its message and returns 1, yet poisoned still holds
    // Venom's id 7.
    second.powerFlags = kPowerDoSave;
    EXPECT_EQ(DoEffect(s_, io_, 8, nullptr, nullptr), 1);
    EXPECT_TRUE(Printed("Stung!"));
    EXPECT_EQ(Body().poisoned, first.effectId);
}

TEST_F(EffectsTest, HealSelfOnlyHealsTheHurt) {
    CGPowerDef& p = Power(7, kPowerHealSelf, "Mend");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 14;
    CGCreature& wolf = Wolf();
    // The wolf is at its full 30, so healing returns 1 with no message.
    EXPECT_EQ(DoPower(s_, io_, p, &wolf), 1);
    EXPECT_TRUE(io_.lines.empty());
    // From 20, the roll of 15 is capped at the 10 the wolf lacks, bringing it to its definition's
    // 30.
    creatures::SetHp(wolf, 20);
    EXPECT_EQ(DoPower(s_, io_, p, &wolf), 1);
    EXPECT_EQ(creatures::Hp(wolf), 30);
    EXPECT_TRUE(Printed("wolf heals 10 damage!"));
    // Healing needs a user; without one it returns 0.
    EXPECT_EQ(DoPower(s_, io_, p, nullptr), 0);
    EXPECT_TRUE(Printed("ERROR (DoPower/HEALSELF): No user defined"));
}

TEST_F(EffectsTest, TransferHpMovesWhatTheUserLacks) {
    CGPowerDef& p = Power(7, kPowerTransferHp, "Drain");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 9;
    CGCreature& wolf = Wolf();
    // The drain rolls 10, but the wolf at 26 lacks only 4, so 4 moves: the party drops from 20 to
    // 16 and the wolf rises to 30.
    creatures::SetHp(wolf, 26);
    EXPECT_EQ(DoPower(s_, io_, p, &wolf), 1);
    EXPECT_EQ(Body().hp, 16);
    EXPECT_EQ(creatures::Hp(wolf), 30);
    EXPECT_TRUE(Printed("Drain transfers 4 HP to wolf!"));
}

TEST_F(EffectsTest, SleepInsideTheCreatureWalkIsLeftToTheTurnCycle) {
    CGPowerDef& p = Power(7, kPowerSleep, "Slumber");
    // saveType 60 against will 0: the fixed roll of 40 does not reach it, so the sleep lands.
    p.saveType = 60;
    s_.PC().creatureDef->saveWill = 0;
    // With a non-zero resume index, the sleep returns 3 and records effect id 7 as asleep and
    // saveType 60 as sleepSave. No turns pass.
    s_.turn.npcResumeIndex = 3;
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 3);
    EXPECT_EQ(Body().asleep, 7);
    EXPECT_EQ(Body().sleepSave, 60);
    EXPECT_TRUE(s_.PC().pcFlags & kPCAsleep);
    EXPECT_FALSE(Printed("You are asleep!"));  // no world turn ran
    // The power's type is left as sleep.
    EXPECT_EQ(p.powerType, kPowerSleep);
}

TEST_F(EffectsTest, SleepOutsideTheWalkSleepsTurnsAway) {
    CGPowerDef& p = Power(7, kPowerSleep, "Slumber");
    // saveType 90 against will 0.
    p.saveType = 90;
    s_.PC().creatureDef->saveWill = 0;
    // Here the sleep lets turns pass: the message is printed, asleep is back to 0 afterward, and
    // at least 250 ms of pause were asked of the io.
    EXPECT_EQ(DoEffect(s_, io_, 7, nullptr, nullptr), 3);
    EXPECT_TRUE(Printed("You are asleep!"));
    EXPECT_EQ(Body().asleep, 0);
    EXPECT_GE(io_.pausedMs, 250u);
}

// ---- against creatures

TEST_F(EffectsTest, EachPowerTypeOnACreature) {
    // One row for a creature target: type, return value, expected line, and a check on the wolf.
    struct Case {
        uint16_t type;
        int result;
        const char* line;
        std::function<void(const CGCreature&)> check;
    };
    // With duration 6 and a fixed 5, paralysis and stun last 6, and damage and transfer both take
    // the wolf from 30 to 25. Poison and sleep hold effect id 7. Theft and darkness have no
    // creature form and return 0, with the type's number in the message.
    const std::vector<Case> cases = {
        {kPowerLParalyze, 1, "wolf movement immobilized!", [](const CGCreature& c) { EXPECT_EQ(c.legsParalyzed, 6); }},
        {kPowerAParalyze, 1, "wolf attacks immobilized!", [](const CGCreature& c) { EXPECT_EQ(c.armsParalyzed, 6); }},
        {kPowerDamage, 1, "Bolt causes 5 damage to wolf!", [](const CGCreature& c) { EXPECT_EQ(c.hp, 25); }},
        {kPowerPoison, 1, "wolf has been poisoned!", [](const CGCreature& c) { EXPECT_EQ(c.poisoned, 7); }},
        {kPowerSleep, 1, "", [](const CGCreature& c) { EXPECT_EQ(c.asleep, 7); }},
        {kPowerStun, 1, "wolf has been stunned!", [](const CGCreature& c) { EXPECT_EQ(c.delay, 6); }},
        {kPowerTransferHp, 1, "Bolt transfers 5 HP from wolf to Aria!", [](const CGCreature& c) { EXPECT_EQ(c.hp, 25); }},
        {kPowerTheft, 0, "ERROR (DoPowerNPC): Undefined power 3", [](const CGCreature&) {}},
        {kPowerDarkness, 0, "ERROR (DoPowerNPC): Undefined power 4", [](const CGCreature&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Reset();
        CGPowerDef& p = Power(7, c.type, "Bolt");
        p.powerDuration = 6;
        p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
        Body().hp = 10;
        CGCreature& wolf = Wolf();
        EXPECT_EQ(DoPowerNPC(s_, io_, &p, wolf, &Body()), c.result);
        if (*c.line) {
            EXPECT_TRUE(Printed(c.line)) << (io_.lines.empty() ? "" : io_.lines.back());
        }
        c.check(wolf);
    }
    // A null power returns 0.
    EXPECT_EQ(DoPowerNPC(s_, io_, nullptr, Wolf(), nullptr), 0);
    EXPECT_TRUE(Printed("ERROR (DoPowerNPC): No power defined"));
}

TEST_F(EffectsTest, CreatureSavesResistancesAndBonuses) {
    CGPowerDef& p = Power(7, kPowerSleep, "Slumber");
    p.saveType = 250;
    CGCreature& wolf = Wolf();
    // The caster's bonus is held to what the sleep target keeps.
    const PowerMods mods{100, 0};
    SeedRandomWith(SeedRolling(40));
    DoPowerNPC(s_, io_, &p, wolf, nullptr, &mods);
    // 250 plus the caster bonus of 100 would be 350; sleepSave stops at 255.
    EXPECT_EQ(wolf.sleepSave, 255);

    CGPowerDef& q = Power(8, kPowerLParalyze, "Snare");
    q.saveType = 10;
    // Will 100 plus the roll of 40 passes saveType 10, so the snare misses and the legs stay free,
    // though the call returns 1.
    wolfDef_->saveWill = 100;
    SeedRandomWith(SeedRolling(40));
    EXPECT_EQ(DoPowerNPC(s_, io_, &q, wolf, nullptr), 1);
    EXPECT_TRUE(Printed("Snare evaded by wolf!"));
    EXPECT_EQ(wolf.legsParalyzed, 0);

    // The wolf's definition points at resistance group 2, whose one entry {4, 100} matches
    // resistId 4. The snare is then resisted, and the call still returns 1.
    q.resistId = 4;
    wolfDef_->resistance = 2;
    s_.tables.resistances = std::make_unique<CGResistanceList>(4);
    auto group = std::make_unique<CGResistGroup>();
    group->id = 2;
    group->size = 1;
    group->entries = {{4, 100}};
    s_.tables.resistances->Add(std::move(group));
    EXPECT_EQ(DoPowerNPC(s_, io_, &q, wolf, nullptr), 1);
    EXPECT_TRUE(Printed("Snare resisted by wolf"));
}

// ---- terrain squares

TEST_F(EffectsTest, TerrainEffectPacing) {
    CGPowerDef& p = Power(7, kPowerDamage, "Lava");
    // 1d1 with no bonus, so each hit costs 1 hit point.
    p.powerDice = 1, p.powerSides = 1;
    p.frequency = 1;
    int hits = 0;
    for (int turn = 0; turn < 6; ++turn) {
        const int before = Body().hp;
        // Returns true whether or not this turn hits, and records the power as the party's terrain
        // effect.
        EXPECT_TRUE(DoTerrainEffect(s_, io_, 7, nullptr, nullptr));
        hits += Body().hp < before;
    }
    EXPECT_EQ(hits, 3);  // every other turn
    EXPECT_EQ(s_.PC().terrainEffect, 7);

    // A turn rate makes more turns pass between hits.
    CGPowerDef& q = Power(8, kPowerDamage, "Ash");
    q.powerDice = 1, q.powerSides = 1;
    // A turn rate of 2 leaves only two hits in six turns.
    q.turnRate = 2;
    hits = 0;
    for (int turn = 0; turn < 6; ++turn) {
        const int before = Body().hp;
        DoTerrainEffect(s_, io_, 8, nullptr, nullptr);
        hits += Body().hp < before;
    }
    EXPECT_EQ(hits, 2);

    // An id with no effect returns false.
    EXPECT_FALSE(DoTerrainEffect(s_, io_, 20, nullptr, nullptr));
    EXPECT_TRUE(Printed("ERROR (DoTerrainEffect): No effect defined"));
}

TEST_F(EffectsTest, SquareEffectsComeFromItemsButNotFromTrappedContainers) {
    CGPowerDef& p = Power(7, kPowerDamage, "Embers");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 1;
    p.pMessage = "It burns for %d!";
    CGItemDef& chest = ItemDef(5, "chest");
    // The chest is a container carrying effect 7; on the party's square it does nothing.
    chest.type = kItemContainer;
    chest.effect = 7;
    ItemDef(6, "embers").effect = 7;
    ASSERT_NE(inventory::PlaceGroundItem(s_, 5, 1, 4, 4, false), nullptr);
    CheckSquareEffect(s_, io_);
    EXPECT_EQ(Body().hp, 20);
    // Plain embers with the same effect do hurt: 1d1+1 is 2, filled into the message, taking hp
    // from 20 to 18.
    ASSERT_NE(inventory::PlaceGroundItem(s_, 6, 1, 4, 4, false), nullptr);
    CheckSquareEffect(s_, io_);
    EXPECT_TRUE(Printed("It burns for 2!"));
    EXPECT_EQ(Body().hp, 18);
}

// ---- creatures and blows that carry powers

TEST_F(EffectsTest, CreatureUsesItsPowerAgainstTheParty) {
    wolfDef_->power = std::make_unique<CGPowerDef>();
    CGPowerDef& p = *wolfDef_->power;
    p.powerType = kPowerDamage;
    p.powerName = "Spit";
    // With chance 100 and range 3, the party at (4, 4) is in range of the wolf at (7, 4), so it
    // uses its power for 1d1+2, or 3 damage.
    p.powerChance = 100;
    p.powerRange = 3;
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 2;
    CGCreature& wolf = Wolf(7, 4);
    EXPECT_EQ(creatures::NPCTakeTurn(s_, io_, wolf), TurnResult::kFinished);
    EXPECT_TRUE(Printed("wolf uses a power!"));
    EXPECT_TRUE(Printed("Spit causes 3 damage!"));
    EXPECT_EQ(wolf.x, 7);  // the turn ended there

    // Healing is kept for when it is wounded: unhurt, it closes in.
    p.powerType = kPowerHealSelf;
    io_.lines.clear();
    creatures::NPCTakeTurn(s_, io_, wolf);
    EXPECT_FALSE(Printed("wolf uses a power!"));
    EXPECT_EQ(wolf.x, 6);
}

TEST_F(EffectsTest, ABlowCarriesTheAttackersEffect) {
    CGPowerDef& p = Power(7, kPowerDamage, "Acid");
    p.powerDice = 1, p.powerSides = 1, p.powerBonus = 4;
    wolfDef_->ab = 500;  // always hits
    wolfDef_->attackResultEffect = 7;
    CGCreature& wolf = Wolf();
    // 100 hit points, both current and in the definition, keep the party up through the 5 damage.
    Body().hp = 100;
    s_.PC().creatureDef->hp = 100;
    // A fixed first roll of 50 for each attack.
    SeedRandomWith(SeedRolling(50));
    ASSERT_TRUE(combat::DoAttack(s_, io_, combat::CreatureCombatant(s_, wolf), combat::PartyCombatant(s_)));
    EXPECT_TRUE(Printed("Acid causes 5 damage!"));

    // Against a creature it is a creature power; a missing effect is reported.
    CGCreature& other = Wolf(3, 4);
    // The other wolf stands at (3, 4), west of the party.
    SeedRandomWith(SeedRolling(50));
    ASSERT_TRUE(combat::DoAttack(s_, io_, combat::CreatureCombatant(s_, wolf), combat::CreatureCombatant(s_, other)));
    EXPECT_TRUE(Printed("Acid causes 5 damage to wolf!"));
    // Effect 12 is not in the table, and the attack reports it.
    wolfDef_->attackResultEffect = 12;
    SeedRandomWith(SeedRolling(50));
    combat::DoAttack(s_, io_, combat::CreatureCombatant(s_, wolf), combat::CreatureCombatant(s_, other));
    EXPECT_TRUE(Printed("ERROR (DoAttack): Effect 12 failed"));
}

}  // namespace
}  // namespace vantor::test
