// Combat: the roll against armour class, damage, kills and their rewards,
// retreat, levels, and the character's attacks by direction and at range.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/random.h"
#include "graphics/tile_set.h"
#include "platform/platform.h"
#include "unit/world/world_fixture.h"
#include "world/combat/combat.h"
#include "world/combat/combat_rules.h"
#include "world/combat/player_attack.h"
#include "world/commands/command_table.h"
#include "world/creatures/creature_rules.h"
#include "world/inventory/inventory.h"

namespace vantor {
namespace {

using combat::RollOutcome;

// Each row gives JudgeRoll a d100 roll, a modifier, an attack bonus and an armour class. A roll of
// 100 hits and a roll of 1 misses whatever the bonus or armour. Otherwise roll + modifier + bonus
// is compared with the armour class, and an equal total counts as a hit: 30 + 20 = 50 reaches 50
// but not 51, while a modifier of 1 lifts the total to 51.
TEST(CombatRules, TheRollAgainstArmourClass) {
    struct Case {
        int roll;
        int64_t modifier, ab, ac;
        RollOutcome outcome;
    };
    const Case cases[] = {
        {100, 0, 0, 200, RollOutcome::kCriticalHit},  // always hits
        {1, 0, 1000, 0, RollOutcome::kCriticalMiss},  // always misses
        {30, 0, 20, 50, RollOutcome::kHit},           // exactly reached
        {30, 0, 20, 51, RollOutcome::kMiss},
        {30, 1, 20, 51, RollOutcome::kHit},  // the morale and modifier bonus counts
        {99, 0, 0, 100, RollOutcome::kMiss},
    };
    // The roll and the armour class are streamed so that a failing row can be told apart from the
    // others.
    for (const Case& c : cases)
        EXPECT_EQ(combat::JudgeRoll(c.roll, c.modifier, c.ab, c.ac), c.outcome) << c.roll << " vs AC " << c.ac;
}

TEST(CombatRules, CriticalDamageIsTwiceTheMaximumAndNeverNegative) {
    // 2d6+1 has a maximum of 2 x 6 + 1 = 13, doubled to 26; the fixture's character below deals
    // this same 26 on every critical hit.
    EXPECT_EQ(combat::CriticalDamage(2, 6, 1), 26);
    // 1d1-5 has a maximum of -4, which doubled is -8 and is clamped to 0.
    EXPECT_EQ(combat::CriticalDamage(1, 1, -5), 0);
    // Beyond 32 bits: nothing wraps.
    EXPECT_EQ(combat::CriticalDamage(65535, 65535, 0), 2 * int64_t{65535} * 65535);
    // Harm likewise turns negative damage into 0 rather than letting it heal.
    EXPECT_EQ(combat::Harm(-3), 0);
}

TEST(CombatRules, SharesThresholdsAndLevels) {
    // The share is the total divided by the number of sharers, truncated: 25 / 3 gives 8.
    EXPECT_EQ(combat::ExperienceShare(25, 3), 8);
    EXPECT_EQ(combat::ExperienceShare(25, 1), 25);
    // Zero sharers yields an empty optional instead of a division by zero.
    EXPECT_FALSE(combat::ExperienceShare(25, 0).has_value());

    // For a creature of 40 hit points, retreat type 0 gives half (20) and type 1 a quarter (10);
    // the retreat test below relies on these same numbers.
    EXPECT_EQ(combat::RetreatThreshold(40, 0), 20);
    EXPECT_EQ(combat::RetreatThreshold(40, 1), 10);

    // The largest int64_t stands for a threshold that can never be reached.
    constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
    struct Case {
        int64_t factor, level;
        bool squared;
        int64_t needed;
    };
    // The rows fit factor x (level + 1) x (level + 2) when squared and factor x (level + 1) when
    // not, so factor 100 at level 0 gives 100 x 1 x 2 = 200. A factor of zero or below, or a
    // product beyond the range, gives kNever.
    const Case cases[] = {
        {100, 1, true, 600},  // level 1 to 2: 100 x 2 x 3
        {100, 0, true, 200},
        {100, 1, false, 200},
        {0, 1, true, kNever},
        {-5, 1, true, kNever},
        {INT32_MAX, INT32_MAX, true, kNever},  // saturates instead of wrapping negative
    };
    for (const Case& c : cases)
        EXPECT_EQ(combat::LevelThreshold(c.factor, c.level, c.squared), c.needed) << c.factor << " " << c.level;
}

// The wolf (hit points 40, armour class 200 unless a test changes it) stands
// east of the character.
constexpr const char* kDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 40 200 1 2 6 1 5 0
C: 2 "hare" 4 0 ALL WANDER 10 0 0 1 1 0 7 0
FEARLESS
END
ILIST: 4
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "arrow" 1 TOOL 0
END
)";

// S() dereferences the context that Start creates, so every test calls Start, directly or through
// SetUp, before touching the state.
class CombatTest : public test::WorldTest {
protected:
    // Starts play with the shared definitions and the given map and rules. It then fixes the
    // character at attack bonus 0 and 2d6+1 damage, so a critical hit always deals 26 and a plain
    // hit deals 3 to 13.
    void Start(const std::string& map = "CLIST: 4\nC: 1 1 2 1\nEND\n", const std::string& rules = "") {
        game_ = StartPlay(io_, kDefs, map, rules, true);
        CGCreatureDef& me = *S().PC().creatureDef;
        me.ab = 0;
        me.dmgDice = 2;
        me.dmgSides = 6;
        me.dmgBonus = 1;
    }
    GameState& S() { return game_->State(); }
    // Map creature 1 is the wolf; the reference is only valid while the wolf is on the map, which
    // a kill ends.
    CGCreature& Wolf() { return *S().map.creatures->Get(1); }
    void SetVerbosity(int v) { S().tables.config.verbosity = static_cast<uint8_t>(v); }
    // Seeds the source so that the next roll of 1..100 is `roll`.
    static void NextRollIs(int roll) {
        // Seeds are tried from 1 upward. The probe call consumes the draw, so the matching seed is
        // set again to make the code under test draw the same value.
        for (uint32_t seed = 1;; ++seed) {
            SeedRandomWith(seed);
            if (RandomInt(1, 100) != roll) continue;
            SeedRandomWith(seed);
            return;
        }
    }
    bool Attack() {
        // The party attacks the wolf; the result is DoAttack's success flag, not whether the blow
        // landed.
        return combat::DoAttack(S(), io_, combat::PartyCombatant(S()), combat::CreatureCombatant(S(), Wolf()));
    }
    bool Printed(const std::string& text) const {
        // Matches a substring of any printed line, so text before or after the searched words does
        // not matter.
        for (const std::string& line : io_.lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Each played sound is stored as a pair whose first member is the sound number.
    bool Played(uint16_t sound) const {
        for (const auto& played : io_.sounds)
            if (played.first == sound) return true;
        return false;
    }
    void Run(uint8_t command) { commands::RunCommand(S(), io_, command, commands::PlayMode::kOverhead); }

    test::ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
};

TEST_F(CombatTest, ACriticalHitPiercesAnyArmourForTwiceTheMaximum) {
    Start();
    NextRollIs(100);
    ASSERT_TRUE(Attack());
    // 40 - 26 leaves 14 hit points, and 14 x 100 / 40 = 35 is the percentage printed.
    EXPECT_EQ(creatures::Hp(Wolf()), 40 - 26);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"CRITICAL HIT!!! (35% wolf)"}));
    // In these tests sound 5 is played on a hit and sound 4 on a miss.
    EXPECT_TRUE(Played(5));
}

TEST_F(CombatTest, HitsAndMissesByVerbosity) {
    struct Case {
        int verbosity, roll, ac;
        std::vector<std::string> lines;
        // An hpAfter of -1 marks the plain hit, whose damage is random and is therefore checked by
        // range.
        int hpAfter;
    };
    // With AB 20 a roll of 30 reaches AC 50 and falls short of 51.
    const Case cases[] = {
        {2, 30, 50, {}, -1},
        {2, 30, 51, {"MISS (wolf)"}, 40},
        {2, 1, 0, {"CRITICAL MISS!!! (wolf)"}, 40},
        {1, 30, 51, {"MISS"}, 40},
        {3, 30, 51, {"MISS (wolf)", "Roll: 30  Modified: 50"}, 40},
        {4, 30, 51, {"wolf MISS!", "Roll: 30  Modified: 50"}, 40},
    };
    // Each case starts a fresh game, so the wolf is back at 40 hit points before it is attacked.
    for (const Case& c : cases) {
        Start();
        SetVerbosity(c.verbosity);
        S().PC().creatureDef->ab = 20;
        // Armour class lives on the wolf's definition, not on the map creature.
        S().tables.defs.creatures->Get(1)->ac = static_cast<uint16_t>(c.ac);
        NextRollIs(c.roll);
        ASSERT_TRUE(Attack());
        // Misses leave the wolf at 40. The printed lines grow from a bare MISS at verbosity 1, to
        // the name at 2, to the roll line at 3 and 4, where Modified is 30 + 20.
        if (c.hpAfter >= 0) {
            EXPECT_EQ(io_.lines, c.lines) << c.roll << " vs " << c.ac;
            EXPECT_EQ(creatures::Hp(Wolf()), c.hpAfter);
            EXPECT_TRUE(Played(4));
        } else {
            // A plain hit: 2d6+1 off the wolf, reported as what is left.
            const int hp = creatures::Hp(Wolf());
            // 2d6+1 takes between 3 and 13, so 27 to 37 hit points remain.
            EXPECT_GE(hp, 40 - 13);
            EXPECT_LE(hp, 40 - 3);
            ASSERT_EQ(io_.lines.size(), 1u);
            // The percentage is truncated by integer division: 30 hit points left prints 75%.
            EXPECT_EQ(io_.lines[0], "HIT!!! (" + std::to_string(hp * 100 / 40) + "% wolf)");
            EXPECT_TRUE(Played(5));
        }
    }
}

TEST_F(CombatTest, ANegativeDamageBonusNeverHeals) {
    Start();
    S().tables.defs.creatures->Get(1)->ac = 0;
    CGCreatureDef& me = *S().PC().creatureDef;
    me.dmgDice = 1;
    me.dmgSides = 1;
    // The -5 is stored in the unsigned field by a cast and read back as a negative bonus.
    me.dmgBonus = static_cast<uint16_t>(-5);
    // A roll of 50 hits armour class 0 for 1 - 5 = -4, and 100 is a critical for 2 x (1 - 5) = -8;
    // both are clamped to 0.
    for (const int roll : {50, 100}) {
        NextRollIs(roll);
        ASSERT_TRUE(Attack());
        EXPECT_EQ(creatures::Hp(Wolf()), 40) << roll;
    }
    // No blow landed: no hit sound.
    EXPECT_FALSE(Played(5));
}

TEST_F(CombatTest, AVehicleTakesTheBlowAndStopsAtZero) {
    Start();
    CGPC& pc = S().PC();
    pc.vehicle = std::make_unique<CGVehicle>();
    // The wolf's doubled blow far exceeds the vehicle's 3 hit points, which must stop at 0 rather
    // than go below.
    pc.vehicle->hp = 3;
    pc.creatureDef->ac = 200;
    const int ownHp = creatures::Hp(*pc.creature);
    NextRollIs(100);  // the wolf's 2d6+1, doubled
    // Here the wolf attacks and the party defends; while a vehicle exists, the character's own hit
    // points stay untouched.
    ASSERT_TRUE(combat::DoAttack(S(), io_, combat::CreatureCombatant(S(), Wolf()), combat::PartyCombatant(S())));
    EXPECT_EQ(pc.vehicle->hp, 0);
    EXPECT_EQ(creatures::Hp(*pc.creature), ownHp);
    // Without a vehicle the character's own hit points saturate too.
    pc.vehicle.reset();
    // -32760 - 26 = -32786 lies below the int16_t minimum, so the result must saturate at -32768.
    pc.creature->hp = static_cast<uint16_t>(-32760);
    NextRollIs(100);
    ASSERT_TRUE(combat::DoAttack(S(), io_, combat::CreatureCombatant(S(), Wolf()), combat::PartyCombatant(S())));
    EXPECT_EQ(creatures::Hp(*pc.creature), std::numeric_limits<int16_t>::min());
}

TEST_F(CombatTest, AttackWithoutASideFails) {
    Start();
    // A default Combatant has no side, which DoAttack refuses with an error line and a false
    // result.
    combat::Combatant nobody;
    EXPECT_FALSE(combat::DoAttack(S(), io_, combat::PartyCombatant(S()), nobody));
    EXPECT_TRUE(Printed("ERROR (DoAttack)"));
}

TEST_F(CombatTest, WoundedCreaturesRetreatAtTheThreshold) {
    struct Case {
        uint16_t def;
        int hp, retreatType;
        bool retreats;
    };
    // Against 40 hit points, type 0 retreats at 20 but not at 21, and type 1 at 10 but not at 11.
    // Setting defId to 2 gives the target the hare's fearless definition, which does not retreat
    // even at 1.
    const Case cases[] = {
        {1, 20, 0, true}, {1, 21, 0, false}, {1, 10, 1, true}, {1, 11, 1, false},
        {2, 1, 0, false},  // the hare is fearless
    };
    for (const Case& c : cases) {
        Start();
        S().tables.config.aiRetreatType = static_cast<uint8_t>(c.retreatType);
        CGCreature& target = Wolf();
        target.defId = c.def;
        target.hp = static_cast<uint16_t>(c.hp);
        // No attacker is passed, and a creature that is still alive lets the turn finish.
        EXPECT_EQ(combat::CheckKill(S(), io_, target, nullptr), TurnResult::kFinished);
        EXPECT_EQ(creatures::StateOf(S(), target) == kStateRetreat, c.retreats) << c.def << " at " << c.hp;
        // Starting a retreat also sets kRtRetreatStarted.
        EXPECT_EQ((target.runtimeFlags & kRtRetreatStarted) != 0, c.retreats);
    }
}

TEST_F(CombatTest, AKillRewardsThePartyAndTakesTheCreatureAway) {
    Start();
    const int xp = S().PC().xp;
    // Clearing the status bars first lets the final check prove that the kill redrew them.
    io_.statusBars.clear();
    Wolf().hp = 0;
    const combat::Combatant party = combat::PartyCombatant(S());
    // At 0 hit points the wolf is dead, and the party passed as killer receives its 5 experience.
    EXPECT_EQ(combat::CheckKill(S(), io_, Wolf(), &party), TurnResult::kFinished);
    EXPECT_EQ(S().map.creatures->Get(1), nullptr);
    EXPECT_EQ(S().PC().xp, xp + 5);
    EXPECT_EQ(S().combat.killCount, 1);
    // Without a class the level check cannot run, which is reported as a warning.
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"wolf KILLED!",
                                                   "WARNING (ApplyXP): Could not check level up (no class)"}));
    EXPECT_FALSE(io_.statusBars.empty());
}

TEST_F(CombatTest, TerseKillsShareOneLine) {
    // VERBOSITY: 1 in the rules selects the terse forms.
    Start("CLIST: 4\nC: 1 1 2 1\nEND\n", "VERBOSITY: 1\n");
    // With 1 hit point and armour class 0, the critical hit kills outright.
    Wolf().hp = 1;
    S().tables.defs.creatures->Get(1)->ac = 0;
    NextRollIs(100);
    ASSERT_TRUE(Attack());
    const combat::Combatant party = combat::PartyCombatant(S());
    combat::CheckKill(S(), io_, Wolf(), &party);
    ASSERT_GE(io_.lines.size(), 2u);
    EXPECT_EQ(io_.lines[0], "HIT!!!");
    // Experience in the terse form is printed with two digits.
    EXPECT_EQ(io_.lines[1], "KILLED--EXP.+05");
}

TEST_F(CombatTest, NoExperienceForKillingThePeacefulUnderNoEvilXp) {
    // Under NOEVILXP, a peaceful creature's death still removes it but awards nothing.
    Start("CLIST: 4\nC: 1 1 2 1\nEND\n", "NOEVILXP: 1\n");
    const int xp = S().PC().xp;
    Wolf().creatureFlags |= kCrPeaceful;
    Wolf().hp = 0;
    const combat::Combatant party = combat::PartyCombatant(S());
    combat::CheckKill(S(), io_, Wolf(), &party);
    EXPECT_EQ(S().PC().xp, xp);
    EXPECT_EQ(S().map.creatures->Get(1), nullptr);
}

TEST_F(CombatTest, ALevelComesAtTheThresholdWithTheClassGains) {
    Start();
    auto classes = std::make_unique<CGClassList>(4);
    auto fighter = std::make_unique<CGClassDef>();
    fighter->id = 1;
    fighter->name = "Fighter";
    // This test's thresholds, 600 for level 1 to 2 and 1200 for level 2 to 3, match
    // LevelThreshold(100, level, true) above.
    fighter->entryValue = 100;
    fighter->levelType = 1;
    fighter->lvlHp = 5;
    fighter->lvlAb = 2;
    fighter->plAb = 2;  // on even levels
    fighter->lvlAc = 1;
    fighter->plAc = 3;  // not on level 2
    fighter->spAttrib = 1;
    fighter->spMod2 = 50;
    ASSERT_TRUE(classes->Add(std::move(fighter)));
    S().tables.classes = std::move(classes);
    CGPC& pc = S().PC();
    pc.classId = 1;
    pc.level = 1;
    // 599 is one short of 600, so the first CheckLevelUp changes nothing, and one more point from
    // ApplyXP crosses the threshold.
    pc.xp = 599;
    pc.intel = 8;
    const int maxHp = pc.creatureDef->hp, hp = creatures::Hp(*pc.creature), ab = pc.creatureDef->ab;
    const int ac = pc.creatureDef->ac, baseAb = pc.baseAb;

    // CheckLevelUp reports success even when no level is gained.
    ASSERT_TRUE(combat::CheckLevelUp(S(), io_, pc));
    EXPECT_EQ(pc.level, 1);
    combat::ApplyXP(S(), io_, 1);
    EXPECT_EQ(pc.level, 2);
    // The level adds 5 to both maximum and current hit points and 2 to both the current and the
    // base attack bonus; armour class is unchanged at level 2.
    EXPECT_EQ(pc.creatureDef->hp, maxHp + 5);
    EXPECT_EQ(creatures::Hp(*pc.creature), hp + 5);
    EXPECT_EQ(pc.creatureDef->ab, ab + 2);
    EXPECT_EQ(pc.baseAb, baseAb + 2);
    EXPECT_EQ(pc.creatureDef->ac, ac);
    // With intel 8 and spMod2 50, the spell-point maximum becomes 4.
    EXPECT_EQ(pc.spMax, 4);
    EXPECT_TRUE(Printed("You have reached level 2!"));
    // The level message waits for exactly one key.
    EXPECT_EQ(io_.keyWaits, 1);
    // One level per check: the next needs 1200.
    pc.xp = 5000;
    combat::CheckLevelUp(S(), io_, pc);
    EXPECT_EQ(pc.level, 3);
    // With no class 3 in the list, the level check fails and ApplyXP reports an error.
    pc.classId = 3;  // a class the scenario lacks
    combat::ApplyXP(S(), io_, 1);
    EXPECT_TRUE(Printed("Error (ApplyXP): Could not check level up"));
}

TEST_F(CombatTest, AttackingAnEmptySquareMissesAndTheDelayFollows) {
    // An empty map string places no creature, so the attack finds nothing.
    Start("");
    // An attackDelay of 2 makes two delay turns pass, seen as 500 ms of pauses in total.
    S().PC().creatureDef->attackDelay = 2;
    io_.directions = {1};
    Run(commands::kCmdAttack);
    // The scripted I/O echoes no direction.
    ASSERT_FALSE(io_.lines.empty());
    EXPECT_EQ(io_.lines[0], "ATTACK----MISS");
    EXPECT_TRUE(Played(4));
    // Two delay turns went by before the prompt came back.
    EXPECT_EQ(io_.pausedMs, 500u);
}

TEST_F(CombatTest, RefusedAttacksTakeNoTurn) {
    Start();
    // Paralysed arms refuse the attack with sound 1; the wolf takes no damage and no turn is
    // spent.
    S().PC().creature->armsParalyzed = 1;
    io_.directions = {1};
    Run(commands::kCmdAttack);
    EXPECT_EQ(io_.lines, (std::vector<std::string>{"ATTACK-- -- NOTHING!", "Can't attack (arms paralyzed)"}));
    EXPECT_TRUE(Played(1));
    EXPECT_EQ(creatures::Hp(Wolf()), 40);

    S().PC().creature->armsParalyzed = 0;
    io_.lines.clear();
    io_.directions = {4};
    Run(commands::kCmdAttack);
    EXPECT_TRUE(Printed("NOT HERE!"));
}

TEST_F(CombatTest, AWeaponThatFiresAmmunitionNeedsItAndUsesIt) {
    Start();
    CGPC& pc = S().PC();
    // A nonzero ammoRq1 demands ammunition; with none readied, AttackSquare prints a warning and
    // returns kHandled rather than kMade.
    pc.ammoRq1 = 3;
    EXPECT_EQ(combat::AttackSquare(S(), io_, 2, 1, false), combat::AttackResult::kHandled);
    EXPECT_TRUE(Printed("Ammo not readied!"));
    // One arrow readied: it is shot, and then there are none.
    CGItem* arrows = inventory::GiveInvItem(S(), io_, 3, 1);
    ASSERT_NE(arrows, nullptr);
    // The single arrow is readied, and ammoRq2 is set to its definition, 3.
    pc.ammo = arrows->id;
    pc.ammoRq2 = 3;
    const uint16_t id = arrows->id;
    EXPECT_EQ(combat::AttackSquare(S(), io_, 2, 1, false), combat::AttackResult::kMade);
    // Firing uses the only arrow, so its entry leaves the inventory.
    EXPECT_EQ(pc.inventory->Get(id), nullptr);
}

class RangedTargetTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // Start runs after the base SetUp, so each ranged test begins in play.
        Start();
        // The town's tiles: floor, wall (blocks sight), water.
        tiles_.Init(16, 0, 0);
        for (const uint16_t id : {1, 2, 3}) {
            auto tile = std::make_unique<CTile>();
            tile->SetFrames(1);
            // Only tile 2, the wall, blocks sight.
            tile->sightCode = id == 2 ? kSightBlocked : kSightUnblocked;
            tiles_.AddTile(id, std::move(tile));
        }
        // The state keeps a pointer to tiles_, which lives as long as the fixture.
        S().placementTiles = &tiles_;
        // A 5 x 5 view on the character at (7, 4); a wall stands at (8, 4).
        S().view.viewWidth = 5;
        S().view.viewHeight = 5;
        S().character.x = 7;
        S().character.y = 4;
    }
    CTileSet tiles_;
    static constexpr int kLeft = plat::vk::Left, kRight = plat::vk::Right, kUp = plat::vk::Up;
    static constexpr int kEnter = plat::vk::Return, kEscape = plat::vk::Escape, kSpace = plat::vk::Space;
};

TEST_F(RangedTargetTest, TheCursorReportsDistanceWallsAndTheViewEdge) {
    // The third Right prints nothing because the cursor is already two squares out, at the edge of
    // the 5 x 5 view. Enter on the blocked square gives CMD: BLOCKED!, Space recentres the cursor,
    // and Up then Enter picks the square to the north.
    io_.keys = {kRight, kRight, kRight, kEnter, kSpace, kUp, kEnter};
    int dx = 0, dy = 0;
    ASSERT_TRUE(combat::SelectRangedTarget(S(), io_, dx, dy, 2));
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, -1);
    const std::vector<std::string> expected = {
        "DIST: 0", "CMD: EAST", "DIST: 1", "CMD: EAST", "DIST: 2 (BLOCKED)", "CMD: BLOCKED!",
        // Enter on a blocked square is not taken.
        "CMD: CENTER", "DIST: 0", "CMD: NORTH", "DIST: 1",
    };
    EXPECT_EQ(io_.lines, expected);
    EXPECT_TRUE(Played(kSoundBlocked));
    // The cursor is hidden again once selection ends.
    EXPECT_EQ(S().view.cursor.shown, 0);
}

TEST_F(RangedTargetTest, OutOfRangeIsNotTakenAndEscapeCancels) {
    io_.keys = {kLeft, kLeft, kEnter, kEscape};
    int dx = 0, dy = 0;
    // With range 1, Enter at distance 2 prints nothing and is not taken, and Escape returns false
    // without touching dx.
    EXPECT_FALSE(combat::SelectRangedTarget(S(), io_, dx, dy, 1));
    EXPECT_EQ(io_.lines.back(), "DIST: 2");
    EXPECT_EQ(S().view.cursor.shown, 0);
    EXPECT_EQ(dx, 0);
    io_.lines.clear();
    io_.keys = {kEscape};
    // Escape from RangedAttack still counts as handled and reports that there is no target.
    EXPECT_EQ(combat::RangedAttack(S(), io_), combat::AttackResult::kHandled);
    EXPECT_EQ(io_.lines.back(), "CMD: ATTACK--NONE!");
}

TEST_F(RangedTargetTest, TheLastTargetIsOfferedFirstWhileItIsValid) {
    // The last target is offered first when the caller passes the same offsets and the square is
    // still valid.
    S().combat.lastTargetDx = 0;
    S().combat.lastTargetDy = -2;
    io_.keys = {kEnter};
    int dx = 0, dy = -2;
    ASSERT_TRUE(combat::SelectRangedTarget(S(), io_, dx, dy, 2));
    EXPECT_EQ(dy, -2);
    // Behind the wall it is not: the cursor starts on the character.
    io_.NewLine();
    io_.lines.clear();
    io_.keys = {kEscape};
    dx = 2;
    dy = 0;
    // Two squares east lies behind the wall, so the cursor starts on the character instead.
    EXPECT_FALSE(combat::SelectRangedTarget(S(), io_, dx, dy, 2));
    EXPECT_EQ(io_.lines.front(), "DIST: 0");
}

}  // namespace
}  // namespace vantor
