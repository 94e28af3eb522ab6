// CAST: spell scrolls by their kind on a small map in memory, and the spell
// book of a scenario paid with spell points.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/random.h"
#include "unit/support/console_capture.h"
#include "unit/world/movement_fixture.h"
#include "unit/world/world_fixture.h"
#include "world/creatures/creature_list.h"
#include "world/creatures/creature_rules.h"
#include "world/magic/cast.h"

namespace vantor::test {
namespace {

// The random seed is fixed at 3 so dice rolls repeat from run to run. The wolf definition has ID 1
// and 10 HP, and the party character gets an 8-slot inventory, intel 10, wis 6 and level 2, which
// feed the bonus of spells that are not pure.
class CastTest : public MovementTest {
protected:
    void SetUp() override {
        MovementTest::SetUp();
        SeedRandomWith(3);
        auto wolf = std::make_unique<CGCreatureDef>();
        wolf->id = 1;
        wolf->name = "wolf";
        wolf->behaviour = kStateStatic;
        wolf->hp = 10;
        wolf->moveCap = kTerrainLand;
        s_.tables.defs.creatures->Store(std::move(wolf));
        s_.PC().inventory = std::make_unique<CGItemList>(8);
        s_.PC().intel = 10;
        s_.PC().wis = 6;
        s_.PC().level = 2;
    }

    // A scroll of the kind, carried and readied: dice count, sides, bonus.
    CGSpellDef& Scroll(uint16_t kind, uint16_t dice = 1, uint16_t sides = 1, uint16_t bonus = 4, bool pure = true) {
        // The scroll is item definition 5 carrying a spell and is held as item 1, which readySpell
        // then points at. The spell is returned so that a test can set more of its values.
        auto def = std::make_unique<CGItemDef>();
        def->id = 5;
        def->name = "scroll";
        def->type = kItemSpell;
        def->spell = std::make_unique<CGSpellDef>();
        CGSpellDef& spell = *def->spell;
        spell.spellType = kind;
        spell.spm2 = dice, spell.spm3 = sides, spell.spm1 = bonus, spell.pure = pure;
        s_.tables.defs.items->Store(std::move(def));
        auto item = std::make_unique<CGItem>();
        item->id = 1;
        item->defId = 5;
        s_.PC().inventory->Store(std::move(item));
        s_.PC().readySpell = 1;
        return spell;
    }

    // Creates a creature of definition 1, the wolf, at the square.
    CGCreature& Wolf(int x, int y) { return *creatures::CreateApplyCreature(s_, io_, 1, x, y); }

    // Matches any printed line that contains the text, not only whole lines.
    bool Printed(const std::string& text) const {
        return std::any_of(io_.lines.begin(), io_.lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }
};

// With no spell readied, casting prints CAST-None, asks for nothing and leaves the command prompt
// open.
TEST_F(CastTest, NothingReadiedCastsNothingAndTakesNoTurn) {
    Map({"....."}, 2, 0);
    magic::CastSSpell(s_, io_);
    EXPECT_EQ(io_.lines, std::vector<std::string>{"CAST-None"});
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(io_.Partial(), "CMD: ");
}

TEST_F(CastTest, DamageStrikesTheCreatureInTheDirectionAndUsesTheScroll) {
    struct Case {
        bool pure;
        int hpLeft;
        const char* line;
    } cases[] = {
        {true, 5, "--HIT!!! (HP:50%)"},     // 1d1+4
        {false, -9, "--HIT!!! (HP:0%)"},    // plus (10 + 6) / 2 + level 2
    };
    // hpLeft is checked only when positive; otherwise the wolf must be killed and gone from the
    // map.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pure);
        // Each case gets a fresh map and fresh scripted input, so lines and creatures from the
        // first case do not carry over.
        Map({"....."}, 2, 0);
        io_ = ScriptedIO();
        Scroll(7, 1, 1, 4, c.pure);
        CGCreature& wolf = Wolf(3, 0);
        const uint16_t id = wolf.id;
        // From (2, 0), direction 1 reaches (3, 0), where the wolf stands.
        io_.directions = {1};
        magic::CastSSpell(s_, io_);
        EXPECT_TRUE(Printed(c.line));
        if (c.hpLeft > 0) {
            EXPECT_EQ(creatures::Hp(wolf), c.hpLeft);
            EXPECT_TRUE(creatures::IsHostileToParty(wolf));  // angered (and, half dead, fleeing)
        } else {
            EXPECT_TRUE(Printed("wolf KILLED!"));
            EXPECT_EQ(s_.map.creatures->Get(id), nullptr);
        }
        // Casting uses up the scroll, so item 1 is no longer in the inventory.
        EXPECT_EQ(s_.PC().inventory->Get(1), nullptr);  // the scroll is spent
    }
}

// In this test, kind 8 kills, kind 7 does damage, kind 6 changes terrain, kind 1 gives light and
// kind 4 teleports. Direction 3 from (2, 0) reaches the wolf at (1, 0), and direction 2 reaches
// the wall at (2, 1).
TEST_F(CastTest, KillEmptySquareLightRemoveAndTeleport) {
    Map({".....", "..#..", "....."}, 2, 0);
    Scroll(8);
    Wolf(1, 0);
    io_.directions = {3};
    magic::CastSSpell(s_, io_);
    EXPECT_TRUE(Printed("wolf KILLED!"));

    Scroll(7);
    io_.directions = {1};
    magic::CastSSpell(s_, io_);
    EXPECT_TRUE(Printed("NO EFFECT!"));  // nobody there

    CGSpellDef& remove = Scroll(6);
    // spellValue1 gives the terrain class to take away and spellValue2 the tile put in its place,
    // here turning the wall at (2, 1) into grass.
    remove.spellValue1 = static_cast<int16_t>(kTerrainBlocked);
    remove.spellValue2 = kGrass;
    io_.directions = {2};
    magic::CastSSpell(s_, io_);
    EXPECT_EQ(s_.map.tiles->GetTile(2, 1), kGrass);

    s_.turn.darkness = 1;
    // A light spell of 2d6+10 gives at least 12 light points and ends the darkness.
    Scroll(1, 2, 6, 10);
    magic::CastSSpell(s_, io_);
    EXPECT_EQ(s_.turn.darkness, 0);
    EXPECT_GE(s_.timers.lightPoints, 12);

    Scroll(4);
    const int x = s_.character.x, y = s_.character.y;
    magic::CastSSpell(s_, io_);
    EXPECT_TRUE(s_.character.x != x || s_.character.y != y);
    // No error line may come from CastSSpell across all of these casts.
    EXPECT_FALSE(Printed("Error (CastSSpell)"));
}

// The spell book: a spell paid with spell points runs its script, numbered by
// its REFID.
class SpellBookTest : public WorldTest {};

// Spells 1 and 2 cost 3 and 9 SP. Spell 1 has REFID 7, so it runs script-spell-7.dat, which prints
// the closing-wound message.
TEST_F(SpellBookTest, KnownSpellsAreChosenAndPaidFor) {
    ConsoleCapture console;
    Write("DATA1/cspells.dat", "KORVELSTANDARD DATA V1\nLIST: 4\nSPELL: 1 \"Mend\"\nSP: 3\nREFID: 7\nBVALUE: 2\n"
                               "SPELL: 2 \"Storm\"\nSP: 9\nREFID: 8\n");
    Write("DATA1/script-spell-7.dat", "KORVELSTANDARD DATA V1\nSCRIPT: 1\n1 M \"The wound closes.\"\n");
    ScriptedIO io;
    auto game = StartPlay(io, kWorldObjDefs, "", std::nullopt, true);
    GameState& s = game->State();
    // A character who knows no spells is told so.
    magic::CastCommand(s, io);
    EXPECT_TRUE(std::find(io.lines.begin(), io.lines.end(), "You do not know any spells!") != io.lines.end());

    s.PC().spells = {1, 2};
    s.PC().sp = 5;
    io.lines.clear();
    io.numbers = {1};
    // Choosing 1 lists the known spells with their costs, runs the script, and takes 3 of the 5
    // SP, leaving 2.
    magic::CastCommand(s, io);
    EXPECT_EQ(std::vector<std::string>(io.lines.begin(), io.lines.begin() + 3),
              (std::vector<std::string>{"CMD: CAST:", "1: Mend (3 SP)", "2: Storm (9 SP)"}));
    EXPECT_TRUE(std::find(io.lines.begin(), io.lines.end(), "The wound closes.") != io.lines.end());
    EXPECT_EQ(s.PC().sp, 2);

    io.lines.clear();
    io.numbers = {2};
    // Spell 2 needs 9 SP while 2 remain, so it is refused. The unknown choice 7 prints NONE!, and
    // the SP stay at 2 throughout.
    magic::CastCommand(s, io);
    EXPECT_TRUE(std::find(io.lines.begin(), io.lines.end(), "NOT ENOUGH SP! (requires 9, have 2)") != io.lines.end());
    io.numbers = {7};
    magic::CastCommand(s, io);
    EXPECT_TRUE(std::find(io.lines.begin(), io.lines.end(), "NONE!") != io.lines.end());
    EXPECT_EQ(s.PC().sp, 2);
}

}  // namespace
}  // namespace vantor::test
