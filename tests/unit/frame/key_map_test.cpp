// The key map of a scenario: what each line of keymap.dat does to the keys
// of play, and how a broken key map leaves the built-in keys working.
#include "frame/key_map.h"

#include <gtest/gtest.h>

#include "frame/play_keys.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"
#include "world/commands/command_table.h"

namespace vantor {
namespace {

using namespace commands;
using Kind = KeyAction::Kind;

class KeyMapTest : public test::TempRootTest {
protected:
    KeyMaps Load(const std::string& lines) {
        Write("DATA1/keymap.dat", "KORVELSTANDARD DATA V1\nLIST: 8\n" + lines);
        KeyMaps maps;
        EXPECT_TRUE(LoadKeymapForScenario(1, maps));
        return maps;
    }
};

TEST_F(KeyMapTest, LinesOfTheFileChangeWhatKeysDo) {
    struct Case {
        const char* line;
        bool firstPerson;
        uint32_t key;
        bool shift, ctrl;
        uint8_t command;  // 0: the illegal-command reply
    };
    const Case cases[] = {
        {"", false, 'G', false, false, kCmdGet},               // no key map: the built-in table
        {"G TALK\n", false, 'G', false, false, kCmdTalk},       // overrides the built-in key
        {"G TALK\n", false, 'G', true, true, kCmdTalk},         // no modifiers: matches whatever is held
        {"", false, '1', false, false, kCmdNone},               // an unused key without a binding
        {"1 STATS\n", false, '1', false, false, kCmdStats},     // gives the unused key a meaning
        {"G TALK C\n", false, 'G', false, false, kCmdGet},      // Ctrl required and not held
        {"G TALK C\n", false, 'G', false, true, kCmdTalk},
        {"G TALK C S\n", false, 'G', false, true, kCmdGet},     // both required
        {"G FROBNICATE\n", false, 'G', false, false, kCmdNone}, // an unknown name
        {"SB YELL\n", false, 32, false, false, kCmdYell},       // SB is the space bar, not S
        {"SB YELL\n", false, 'S', false, false, kCmdSteal},
        {"BS LOOK\n", false, 8, false, false, kCmdLook},
        {"; LOOK\n", false, 186, false, false, kCmdLook},
        {"g TALK\n", false, 'G', false, false, kCmdGet},        // lower case is no key token
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const KeyMaps maps = Load(c.line);
        const KeyAction action = ResolvePlayKey(maps, c.firstPerson, c.key, c.shift, c.ctrl);
        EXPECT_EQ(action.kind, Kind::kCommand);
        EXPECT_EQ(action.command, c.command);
    }
}

TEST_F(KeyMapTest, CommandsIllegalInAModeGetTheIllegalReply) {
    // F bound to FIRE still fires overhead; in first person FIRE is illegal.
    const KeyMaps maps = Load("F FIRE\n");
    EXPECT_EQ(ResolvePlayKey(maps, true, 'F', false, false).command, kCmdFire);
    const CommandRow* fire = FindCommand(kCmdFire);
    ASSERT_NE(fire, nullptr);
    EXPECT_TRUE(fire->overheadLegal);
    EXPECT_FALSE(fire->firstPersonLegal);
    // Without a key map F is no first-person key at all.
    EXPECT_EQ(ResolvePlayKey(KeyMaps(), true, 'F', false, false).command, kCmdNone);
    EXPECT_EQ(ResolvePlayKey(KeyMaps(), true, 'M', false, true).command, kCmdMagic);
    EXPECT_EQ(ResolvePlayKey(KeyMaps(), false, 'M', false, true).command, kCmdMoveNPC);
    EXPECT_EQ(ResolvePlayKey(KeyMaps(), true, plat::vk::Return, false, false).kind, Kind::kNone);
}

TEST_F(KeyMapTest, ABrokenKeyMapIsReportedAndTheBuiltInKeysStay) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"G TALK X\n", {"ERROR (LoadKeymap): Invalid token: X", "ERROR (LoadKeymap): Failed"}},
        {"G\n", {"ERROR (LoadKeymap): Could not read command token", "ERROR (LoadKeymap): Failed"}},
        {"A ATTACK\nB BOARD\nC CAST\nD DROP\nE ENTER\nG GET\nI IGNITE\nJ JUMP\nK KLIMB\n",
         {"ERROR (LoadKeymap): Could not add object to list", "ERROR (LoadKeymap): Failed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ConsoleCapture console;
        const KeyMaps maps = Load(c.text);
        EXPECT_EQ(console.Lines(), c.lines);
        EXPECT_TRUE(maps.overrideKeys.empty() && maps.unusedKeys.empty());
        EXPECT_EQ(ResolvePlayKey(maps, false, 'G', false, false).command, kCmdGet);
    }
}

TEST(CommandTable, NamesAndNumbersAgree) {
    EXPECT_EQ(CommandNumberOf("LEFT"), 1);
    EXPECT_EQ(CommandNumberOf("SGOALLY"), 47);
    EXPECT_EQ(CommandNumberOf("left"), 0);
    for (const CommandRow& row : CommandTable()) EXPECT_EQ(CommandNumberOf(row.name), row.number);
}

}  // namespace
}  // namespace vantor
