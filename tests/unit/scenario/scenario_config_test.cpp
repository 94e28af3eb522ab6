/*
 * Checks that ReadConfigFile reads a scenario's key and value file into a ScenarioConfig. The
 * fixture writes DATA1\scenario1.dat under a temporary root, reads it into a default configuration
 * and captures every console line printed during the read. Each table case changes a fresh default
 * configuration into the one it expects, then compares the whole result and the exact messages.
 * Separate tests cover overlong lines, a missing or unreadable file, and finding the file when its
 * name differs only in case.
 */
#include "scenario/scenario_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "unit/support/temp_root.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A scenario root in a temporary directory, with the headless platform
// mapping engine paths into it.
class ScenarioConfigTest : public test::TempRootTest {
protected:
    // Reads DATA1\scenario1.dat holding `text` into a default configuration;
    // the lines printed meanwhile go to `printed`.
    ScenarioConfig Read(const std::string& text, Lines* printed = nullptr) {
        // Each call overwrites the same file, so every case starts from its own text only.
        fs::create_directories(root_ / "DATA1");
        // Binary mode writes CR LF bytes unchanged, so the line-ending case really feeds CR
        // characters to the reader.
        std::ofstream(root_ / "DATA1" / "scenario1.dat", std::ios::binary) << text;
        // The capture starts before the read, so every message the parser prints is collected.
        ConsoleCapture console;
        ScenarioConfig cfg;
        // Every caller expects the file to open; refused keys only print messages and never fail
        // the whole read.
        EXPECT_TRUE(ReadConfigFile(cfg, 1));
        if (printed) *printed = console.Lines();
        return cfg;
    }

};

// One input text, the change it should make to a default configuration, and the exact console
// lines in order.
struct KeyCase {
    const char* text;
    std::function<void(ScenarioConfig&)> expect;  // applied to the defaults
    // Empty means the text must be read without printing anything.
    Lines messages;
};

TEST_F(ScenarioConfigTest, KeysValuesAndTheirErrors) {
    // Used where every line is refused or ignored, so the result must equal the untouched
    // defaults.
    auto nothing = [](ScenarioConfig&) {};
    // Keys match only in upper case at the start of a line, with the colon right after the key;
    // leading spaces, a space before the colon or lower case make the line be ignored silently.
    // Quotes are stripped only when a space follows the colon. An unquoted string keeps its
    // trailing spaces. A missing closing quote refuses that key alone, and the next lines are
    // still read.
    const KeyCase cases[] = {
        // Key and value syntax.
        {"CCPOINTS: 30\n", [](ScenarioConfig& c) { c.ccPoints = 30; }, {}},
        {"CCPOINTS:30", [](ScenarioConfig& c) { c.ccPoints = 30; }, {}},
        {" CCPOINTS: 30\nCCPOINTS : 30\nccpoints: 30\n", nothing, {}},
        {"CCPOINTS:\nFOOD: \n", nothing, {}},
        {"STRREADY: \"Pick a hand: L or R\"  trailing\n",
         [](ScenarioConfig& c) { c.strReady = "Pick a hand: L or R"; }, {}},
        {"STRWEAR: head, body  \n", [](ScenarioConfig& c) { c.strWear = "head, body  "; }, {}},
        {"STRREADY:\"x\"\n", [](ScenarioConfig& c) { c.strReady = "\"x\""; }, {}},
        {"STRREADY: \"\"\n", nothing, {}},
        {"STRREADY: \"never closed\nCCPOINTS: 30\nSTRWEAR: \"ok\"\n",
         [](ScenarioConfig& c) { c.ccPoints = 30; c.strWear = "ok"; },
         {"ERROR (ReadConfigFile/STRREADY): Missing closing quote"}},
        // Numbers: decimal conversion, then a clamp or a refusal per field.
        {"STARTMAP: 7x\nFOOD: -3\n", [](ScenarioConfig& c) { c.startMap = 7; c.foodRateBase = -3; }, {}},
        {"STARTMAP: abc\n", [](ScenarioConfig& c) { c.startMap = 0; }, {}},
        {"CCPOINTS: 40000\nCCSAVEMOD: -99999999999999999999\nOFFER: 300\nFXDELAY: 9999999999\n",
         [](ScenarioConfig& c) {
             // These fields clamp rather than refuse. For example, 40000 becomes 32767, the
             // 20-digit negative becomes -32768, 300 becomes 255 and 9999999999 becomes INT_MAX.
             // STARTMAP and VERBOSITY in the next case refuse out-of-range values with a message
             // instead. RETREATCHECKBASEXP drops -5 silently. Flags treat 256 as non-zero, so it
             // is not cut to a byte. Later WIN lines with another type or no number leave the
             // first one in place.
             c.ccPoints = 32767; c.ccSaveMod = -32768; c.offerPercent = 255; c.fxDelay = INT_MAX;
         }, {}},
        {"STARTMAP: 70000\nSTARTMAP: -1\nVERBOSITY: 258\n", nothing,
         {"ERROR (ReadConfigFile/STARTMAP): Value out of range (70000)",
          "ERROR (ReadConfigFile/STARTMAP): Value out of range (-1)",
          "ERROR (ReadConfigFile/VERBOSITY): Value out of range (258)"}},
        {"RETREATCHECKBASEXP: -5\nRETREATCHECKDISTINC: 4\n",
         [](ScenarioConfig& c) { c.retreatCheckDistInc = 4; }, {}},
        {"RETREATCHECKBASEXP: 9\n", [](ScenarioConfig& c) { c.retreatCheckBaseXp = 9; }, {}},
        {"CCABMULT: 1.5\nCCDDBMULT: -0.25\n", [](ScenarioConfig& c) { c.ccAbMult = 1.5f; c.ccDdbMult = -0.25f; }, {}},
        {"CCABMULT: 1e99\nCCDDBMULT: nan\n", nothing,
         {"ERROR (ReadConfigFile/CCABMULT): Value out of range (1e99)",
          "ERROR (ReadConfigFile/CCDDBMULT): Value out of range (nan)"}},
        // Flags: any non-zero value sets, 0 clears.
        {"NOEVILXP: 1\nZMSCREENLOCK: 256\nAIDOGROUPRETREAT: 0\nATTACKERSDEFENDED: 2\n",
         [](ScenarioConfig& c) { c.ruleFlags = 0x05; c.aiFlags = 0x06; }, {}},
        {"CHEAT\n", [](ScenarioConfig& c) { c.cheatAllowed = true; }, {}},
        // Keys with their own value formats.
        {"WIN: FLAG 12\n", [](ScenarioConfig& c) { c.winType = 2; c.winValue = 12; }, {}},
        {"WIN: KILL 3\nWIN: SCORE 12\nWIN: FLAG\n", [](ScenarioConfig& c) { c.winType = 1; c.winValue = 3; }, {}},
        {"WIN: FLAG 65536\n", nothing, {"ERROR (ReadConfigFile/WIN): Value out of range (FLAG 65536)"}},
        {"SBFIELD: 4 GOLD\nSBFIELD: 5 12\n", [](ScenarioConfig& c) { c.sbField4 = 4; c.sbField5 = 12; }, {}},
        {"SBFIELD: 3 HP\nSBFIELD: HP\nSBFIELD: 5 300\n", nothing,
         {"ERROR (ReadConfigFile/SBFIELD): Invalid pos 3", "ERROR (ReadConfigFile/SBFIELD): Invalid pos 0",
          "ERROR (ReadConfigFile/SBFIELD): Value out of range (5 300)"}},
        {"AIATTACKTYPE: CLOSEST  \n", [](ScenarioConfig& c) { c.aiAttackType = 2; }, {}},
        {"AIATTACKTYPE: 7\n", [](ScenarioConfig& c) { c.aiAttackType = 7; }, {}},
        {"ZOOMENEMIES: 2 3 4\n", [](ScenarioConfig& c) { c.zoomEnemiesA = 2; c.zoomEnemiesB = 3; c.zoomEnemies = 4; }, {}},
        {"ZOOMENEMIES: 6\n", [](ScenarioConfig& c) { c.zoomEnemies = 6; }, {}},
        {"ZOOMENEMIES: 2 3\nZOOMENEMIES: many\nZOOMENEMIES: 1 2 300\n", nothing,
         {"ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params",
          "ERROR (ReadConfigFile/ZOOMENEMIES): Use 1 or 3 params",
          "ERROR (ReadConfigFile/ZOOMENEMIES): Value out of range (1 2 300)"}},
        {"LIGHTRATE: 3 4\nPOISONRATE: 255 2\n",
         [](ScenarioConfig& c) { c.lightRate = 3; c.lightPointRate = 4; c.poisonDurationRate = 255; c.poisonDamageRate = 2; },
         {}},
        // 256 would store a zero rate in the byte.
        {"LIGHTRATE: 3 4\nLIGHTRATE: 0 5\nLIGHTRATE: 256 1\nLIGHTRATE: 7\n",
         [](ScenarioConfig& c) { c.lightRate = 3; c.lightPointRate = 4; },
         {"ERROR (ReadConfigFile/LIGHTRATE): Invalid light rate 0",
          "ERROR (ReadConfigFile/LIGHTRATE): Invalid light rate 256",
          "ERROR (ReadConfigFile/LIGHTRATE): Invalid point rate 0"}},
        {"POISONRATE: 0 1\nPOISONRATE: 2 256\n", nothing,
         {"ERROR (ReadConfigFile/POISONRATE): Invalid duration rate 0",
          "ERROR (ReadConfigFile/POISONRATE): Invalid damage rate 256"}},
        // Plug-ins are kept as data, in file order; a command before any
        // plug-in has nobody to go to.
        {"PLUGINCMD: early\nPLUGIN: \"..\\evil %s.so\"\nPLUGINCMD: go now\n",
         [](ScenarioConfig& c) {
             // The plug-in line is stored, path text verbatim, even though loading is reported as
             // unsupported. The PLUGINCMD before it is dropped without a message.
             c.plugins = {{PluginLine::Kind::Load, "..\\evil %s.so"}, {PluginLine::Kind::Command, "go now"}};
         },
         {"WARNING (ReadConfigFile/PLUGIN): Plug-ins are not supported in this build (..\\evil %s.so)"}},
        // Comments.
        {"# CCPOINTS: 5\n#CCPOINTS: 5\n", nothing, {}},
        {"/*\nCCPOINTS: 5\nSTRREADY: \"open\n*/\nFOOD: 3\n", [](ScenarioConfig& c) { c.foodRateBase = 3; }, {}},
        {"/*: anything\nCCPOINTS: 5\n*/: end\nFOOD: 3\n", [](ScenarioConfig& c) { c.foodRateBase = 3; }, {}},
        {"/* not a block\nCCPOINTS: 5\n", [](ScenarioConfig& c) { c.ccPoints = 5; }, {}},
        {"/*\nCCPOINTS: 5\n */\nFOOD: 3\n", nothing, {}},  // never closed
        // CR LF line ends read like LF, a final CR included.
        {"CCPOINTS: 30\r\nSTRWEAR: a b\r\nSTRREADY: \"q\"\r\n/*\r\nFOOD: 9\r\n*/\r\nCHEAT\r\nSTARTMAP: 4\r",
         [](ScenarioConfig& c) {
             // The final CR with no LF after it is still stripped, so STARTMAP reads 4. The block
             // comment hides FOOD even with CR after its markers.
             c.ccPoints = 30; c.strWear = "a b"; c.strReady = "q"; c.cheatAllowed = true; c.startMap = 4;
         }, {}},
    };
    for (const KeyCase& kc : cases) {
        // Tags each failure with the input text, since every case shares one test.
        SCOPED_TRACE(kc.text);
        Lines printed;
        const ScenarioConfig cfg = Read(kc.text, &printed);
        ScenarioConfig expected;
        kc.expect(expected);
        // Comparing whole configurations catches any field a case changed by accident, not just
        // the one it sets.
        EXPECT_TRUE(cfg == expected);
        EXPECT_EQ(printed, kc.messages);
    }
}

TEST_F(ScenarioConfigTest, OverlongLinesAreCutAndNeverSpill) {
    // The key starts with CCPOINTS but runs to 3000 characters, so a cut line must not leave ": 9"
    // to be read as a new CCPOINTS line.
    const std::string longKey = "CCPOINTS" + std::string(3000, 'K');
    const std::string longText(3000, 'x');
    const ScenarioConfig cfg = Read(longKey + ": 9\nSTRREADY: \"" + longText + "\"\nSTRWEAR: " + longText +
                                    "\n" + std::string(3000, ':') + "\nFOOD: 3\n");
    // Zero shows that neither the overlong key nor its cut-off tail set the field.
    EXPECT_EQ(cfg.ccPoints, 0);
    // Only the first 2047 characters of the value survive. The closing quote beyond the cut is
    // lost without discarding the value.
    EXPECT_EQ(cfg.strReady, std::string(2047, 'x'));
    EXPECT_EQ(cfg.strWear, std::string(2047, 'x'));
    // The 3000-colon line is skipped whole, and the short line after it is still read normally.
    EXPECT_EQ(cfg.foodRateBase, 3);
}

TEST_F(ScenarioConfigTest, MissingFileFailsAndKeepsEveryValue) {
    ScenarioConfig cfg;
    // The defaults already set two AI flag bits, which is why cleared or added flags in the table
    // compare as whole masks.
    EXPECT_EQ(cfg.aiFlags, kAiDoGroupRetreat | kAiDoGroupDisband);
    cfg.ccPoints = 12;
    const ScenarioConfig before = cfg;
    EXPECT_FALSE(ReadConfigFile(cfg, 1));
    // A directory with the file's name fails to read, just as a missing file does.
    fs::create_directories(root_ / "DATA2" / "scenario1.dat");  // a directory, not a file
    EXPECT_FALSE(ReadConfigFile(cfg, 2));
    // Neither failed read touched the configuration, including the ccPoints value set by hand.
    EXPECT_TRUE(cfg == before);
}

TEST_F(ScenarioConfigTest, FileIsFoundWithoutMatchingCase) {
    fs::create_directories(root_ / "data3");
    // Both the directory and the file name differ from DATA3\scenario1.dat only in case, yet
    // scenario 3 finds them.
    std::ofstream(root_ / "data3" / "Scenario1.DAT") << "PARTY: 1\n";
    ScenarioConfig cfg;
    EXPECT_TRUE(ReadConfigFile(cfg, 3));
    EXPECT_EQ(cfg.partyMode, 1);
}

}  // namespace
}  // namespace vantor
