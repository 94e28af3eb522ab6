/*
 * Checks LoadCSpellList and ListAffordableSpells against spell files written into a temporary
 * scenario root. The loader reads a LIST: size and then SPELL: blocks whose SP:, REFID: and
 * BVALUE: keys fill the current spell. Any error prints one message and the whole list is
 * discarded. A missing file gives only a debug warning.
 */
#include "scenario/complex_spells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class ComplexSpellsTest : public test::TempRootTest {
protected:
    // Writes the file as DATA1/cspells.dat, loads scenario 1 while the console is captured, and
    // returns the printed lines when asked.
    std::unique_ptr<CSpellList> Load(const std::string& text, Lines* printed = nullptr) {
        Write("DATA1/cspells.dat", text);
        ConsoleCapture console;
        auto list = LoadCSpellList(1);
        if (printed) *printed = console.Lines();
        return list;
    }
};

TEST_F(ComplexSpellsTest, LoadsSpells) {
    // The 99 after the name is ignored. BVALUE 258 reads back as 2, keeping only 258 modulo 256.
    // The name "<NULL>" leaves spellName empty, and the unknown key is skipped without an error.
    auto spells = Load(
        "# spells\nLIST: 10\n"
        "SPELL: 3 \"Fireball\" 99\nSP: 12\nREFID: 40\nBVALUE: 258\n"
        "SPELL: 4 \"<NULL>\"\nUNKNOWN: 5\n");
    ASSERT_TRUE(spells);
    const CGCSpell* fire = spells->Get(3);
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->id, 3);
    EXPECT_EQ(fire->spellName, "Fireball");
    EXPECT_EQ(fire->spCost, 12);
    EXPECT_EQ(fire->refId, 40);
    EXPECT_EQ(fire->bValue, 2);
    ASSERT_TRUE(spells->Get(4));
    EXPECT_FALSE(spells->Get(4)->spellName);
    EXPECT_FALSE(spells->Get(5));
}

struct FailCase {
    const char* text;
    Lines messages;
};

TEST_F(ComplexSpellsTest, AnyErrorDiscardsTheList) {
    // The list size must be given first and must lie in range: 0 and 70000 both fail. The
    // identifier and quoted name must be on the SPELL: line itself. A name on the next line counts
    // as missing. Identifier 6 does not fit a list of 5. Keys before any SPELL: have no spell to
    // fill.
    const FailCase cases[] = {
        {"SPELL: 1 \"a\"\n", {"ERROR (LoadCSpellList): Could not get list"}},
        {"LIST: 0\n", {"ERROR (LoadCSpellList): Could not get list"}},
        {"LIST: 70000\n", {"ERROR (LoadCSpellList): Could not get list"}},
        {"LIST: 5\nSPELL:\n", {"ERROR (LoadCSpellList SPELL): Could not read line"}},
        {"LIST: 5\nSPELL: 2\n", {"ERROR (LoadCSpellList SPELL): Argument underrun"}},
        {"LIST: 5\nSPELL: 2\n\"Name\"\n", {"ERROR (LoadCSpellList SPELL): Argument underrun"}},
        {"LIST: 5\nSPELL: 6 \"a\"\n", {"ERROR (LoadCSpellList SPELL): Could not add object to list"}},
        {"LIST: 5\nSP: 3\n", {"ERROR (LoadCSpellList SP): Spell object not defined"}},
        {"LIST: 5\nREFID: 3\n", {"ERROR (LoadCSpellList REFID): Spell object not defined"}},
        {"LIST: 5\nBVALUE: 3\n", {"ERROR (LoadCSpellList BVALUE): Spell object not defined"}},
        {"LIST: 5\nSPELL: 1 \"a\"\nSP:\n", {"ERROR (LoadCSpellList SP): Could not read line"}},
        {"LIST: 5\nSPELL: 1 \"a\"\nREFID: x\n", {"ERROR (LoadCSpellList REFID): Argument underrun"}},
        {"LIST: 5\nSPELL: 1 \"a\"\nBVALUE:\n", {"ERROR (LoadCSpellList BVALUE): Could not read line"}},
        // A spell rejected later does not let the keys after it reach the earlier one.
        {"LIST: 5\nSPELL: 1 \"a\"\nSPELL: 9 \"b\"\nSP: 3\n",
         {"ERROR (LoadCSpellList SPELL): Could not add object to list"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Lines printed;
        // Every case must return no list and print exactly its one message.
        EXPECT_FALSE(Load(c.text, &printed));
        EXPECT_EQ(printed, c.messages);
    }
}

TEST_F(ComplexSpellsTest, MissingFileIsADebugLine) {
    // The capture is built with true here, and the expected line carries the DBG: prefix along
    // with the engine-style backslash path.
    ConsoleCapture console(true);
    EXPECT_FALSE(LoadCSpellList(1));
    EXPECT_EQ(console.Lines(), Lines{"DBG: WARNING (LoadCSpellList): Could not open file: DATA1\\cspells.dat"});
}

TEST_F(ComplexSpellsTest, ListsAffordableSpells) {
    auto spells = Load(
        "LIST: 9\n"
        "SPELL: 1 \"Light\"\nSP: 2\n"
        "SPELL: 2 \"Fireball\"\nSP: 10\n"
        "SPELL: 3 \"Heal\"\nSP: 5\n");
    ASSERT_TRUE(spells);
    ConsoleCapture console;
    // Unknown (7) and out-of-range (0, 40) identifiers are passed over; the
    // cost may equal the points.
    const std::vector<uint16_t> known = {3, 7, 2, 0, 1, 40};
    // With 5 points, Heal (5) and Light (2) pass and Fireball (10) does not. They print in the
    // order of the known list, numbered from 1, and the count 2 is returned. With 1 point nothing
    // passes and 0 is returned.
    EXPECT_EQ(ListAffordableSpells(*spells, known, 5), 2);
    EXPECT_EQ(console.Lines(), (Lines{"1: Heal (5 SP)", "2: Light (2 SP)"}));
    EXPECT_EQ(ListAffordableSpells(*spells, known, 1), 0);
}

}  // namespace
}  // namespace vantor
