/*
 * Tests reading a display configuration from files under a temporary scenario root, plus reset and
 * relative window sizing. Most cases write DATA1/main.cfg and read it into a default
 * DisplayConfig. They compare the result by operator== with defaults changed only by the case's
 * lambda, so a case proves both what a key sets and that nothing else moved. Other tests pass an
 * error vector to collect range errors and binary-data warnings. Those messages name the file with
 * a backslash path such as DATA1\main.cfg. The rest cover FONT parsing, overlong lines, INCLUDE
 * rules, explicit paths and ResetDisplayConfig.
 */
#include "frame/display_config.h"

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

namespace vantor {
namespace {

namespace fs = std::filesystem;

// A scenario root in a temporary directory, with the headless platform
// mapping engine paths into it.
class DisplayConfigTest : public test::TempRootTest {
protected:
    // Reads DATA1\main.cfg holding `text` into a default configuration.
    DisplayConfig ReadMain(const std::string& text, bool* ok = nullptr) {
        // With a null path the reader opens DATA<scenarioId>/main.cfg, as PathsAndMissingFiles
        // shows, so a default configuration reads DATA1.
        Write("DATA1/main.cfg", text);
        DisplayConfig cfg;
        const bool result = ReadDisplayConfig(cfg, nullptr);
        if (ok) *ok = result;
        return cfg;
    }

};

struct KeyCase {
    const char* text;
    // Turns a default configuration into the expected result; `nothing` means the text must leave
    // every value at its default.
    std::function<void(DisplayConfig&)> expect;  // applied to the defaults
};

TEST_F(DisplayConfigTest, KeysChangeExactlyTheirValues) {
    auto nothing = [](DisplayConfig&) {};
    const KeyCase cases[] = {
        {"WINDOW: FULL\n", [](DisplayConfig& c) { c.fullScreen = true; }},
        {"WINDOW: FULL\nWINDOW: WINDOW\n", nothing},
        {"WINDOW: full\n", nothing},
        {"WINDOWSIZE: 1024 0\n", [](DisplayConfig& c) { c.windowWidth = 1024; }},
        {"WINDOWSIZE: -5 700\n", [](DisplayConfig& c) { c.windowHeight = 700; }},
        {"RELWINDOWSIZE: 0.5 -1\n", [](DisplayConfig& c) { c.relWindowWidth = 0.5f; }},
        {"SCALE: 3\n", [](DisplayConfig& c) { c.scale = 3; }},
        {"SCALE: 4x\n", [](DisplayConfig& c) { c.scale = 4; }},
        {"SCALE: 0\n", nothing},
        {"SCALE: abc\n", nothing},
        {"SCALE:2\n", nothing},
        {"SCALE:\t2\n", nothing},
        {"SCALE : 2\n", nothing},
        {"scale: 2\n", nothing},
        {"SCALE 2\n", nothing},
        {"SCALE:     5   \n", [](DisplayConfig& c) { c.scale = 5; }},
        {"SCALERATIO: 0.25 0.5\n", [](DisplayConfig& c) { c.scaleRatioX = 0.25f; c.scaleRatioY = 0.5f; }},
        {"SCALERATIO: nan 0.5\n", nothing},
        {"FPSCALE: 2\nVMSCALE: -1\n", [](DisplayConfig& c) { c.fpScale = 2; }},
        {"FONTSIZE: 3\nFSFONTSIZE: 1\nSBFONTSIZE: 4\n",
         [](DisplayConfig& c) { c.tdFontScale = 3; c.fsbFontScale = 1; c.sbFontScale = 4; }},
        {"FONTSIZE: 65539\n", [](DisplayConfig& c) { c.tdFontScale = 3; }},  // 16 bits
        {"TDNOAUTO\nSBNOAUTO: yes\n", [](DisplayConfig& c) { c.tdAutoPlace = c.sbAutoPlace = false; }},
        {"TDPOS: 10\n", [](DisplayConfig& c) { c.tdX = 10; }},
        {"TDPOS: -3 -4\n", [](DisplayConfig& c) { c.tdX = -3; c.tdY = -4; }},
        {"TDSIZE: 80 30\nTDBUFFER: 200\nFSBUFFER: 60\n",
         [](DisplayConfig& c) { c.tdColumns = 80; c.tdRows = 30; c.tdBufferLines = 200; c.fsbBufferLines = 60; }},
        {"SBPOS: 5 6\nSBSIZE: 12 3\n",
         [](DisplayConfig& c) { c.sbX = 5; c.sbY = 6; c.sbColumns = 12; c.sbRows = 3; }},
        {"SCREENPOS: 7 8\nSCREENPOSREL: 0.5 -1\n",
         [](DisplayConfig& c) { c.mapX = 7; c.mapY = 8; c.mapRelX = 0.5f; }},
        {"SCREENSIZE: 9 11\n", [](DisplayConfig& c) { c.mapTilesWide = 9; c.mapTilesHigh = 11; }},
        {"SCREENSIZE: 7 0\n", nothing},
        {"SCREENSIZE: -3 5\n", nothing},
        {"FSDRAW: 2\n", [](DisplayConfig& c) { c.fsbDraw = true; }},
        {"FSDRAW: 2\nFSDRAW: -1\n", [](DisplayConfig& c) { c.fsbDraw = true; }},
        {"FSDRAW: 2\nFSDRAW: junk\n", nothing},
        {"DATASET: 3\n", [](DisplayConfig& c) { c.scenarioId = 3; }},
        {"DATASET: 0\nDATASET: 70000\n", nothing},
        {"TITLE: The Keep: Chapter One\n", [](DisplayConfig& c) { c.title = "The Keep: Chapter One"; }},
        {"TITLE: A\nTITLE:\n", [](DisplayConfig& c) { c.title = ""; }},
        {"TIMER: 250\n", [](DisplayConfig& c) { c.timerMs = 250; }},
        {"TIMER: 65536\nTIMER: -1\n", nothing},
        {"TIMERCOUNTMAX: 0\n", [](DisplayConfig& c) { c.timerCountMax = 0; }},
        {"TIMERCOUNTMAX: -4\n", [](DisplayConfig& c) { c.timerCountMax = -4; }},
        {"OHANIMFREQ: 2\nFPANIMFREQ: 0\nVMANIMFREQ: 5\n",
         [](DisplayConfig& c) { c.ohAnimFreq = 2; c.vmAnimFreq = 5; }},
        {"INPUTMODE: OVERTYPE\n", [](DisplayConfig& c) { c.inputMode = 2; }},
        {"INPUTMODE: INSERT\nINPUTMODE: insert\n", [](DisplayConfig& c) { c.inputMode = 3; }},
        {"INPUTMODE: ORIGINAL\n", [](DisplayConfig& c) { c.inputMode = 1; }},
        // Comments.
        {"# SCALE: 3\n#SCALE: 3\n", nothing},
        {"/*\nSCALE: 3\nTITLE: x\n*/\nTIMER: 5\n", [](DisplayConfig& c) { c.timerMs = 5; }},
        {"/*: anything\nSCALE: 3\n*/: end\nTIMER: 5\n", [](DisplayConfig& c) { c.timerMs = 5; }},
        {"/* not a block\nSCALE: 3\n", [](DisplayConfig& c) { c.scale = 3; }},
        {"/*\nSCALE: 3\n", nothing},  // never closed
        // Blank lines, stray colons, CR LF line ends, a missing last newline.
        {"\n:\n: SCALE: 3\nSCALE: 3", [](DisplayConfig& c) { c.scale = 3; }},
        {"WINDOW: FULL\r\nTDNOAUTO\r\nTITLE: T\r\nINPUTMODE: INSERT\r\n",
         [](DisplayConfig& c) { c.fullScreen = true; c.tdAutoPlace = false; c.title = "T"; c.inputMode = 3; }},
    };
    // The same default-plus-lambda check as ReadMain, but each text must also make the reader
    // return true.
    for (const KeyCase& kc : cases) {
        SCOPED_TRACE(kc.text);
        bool ok = false;
        const DisplayConfig cfg = ReadMain(kc.text, &ok);
        EXPECT_TRUE(ok);
        DisplayConfig expected;
        kc.expect(expected);
        // A whole-structure comparison, so a key that also changed an unrelated field fails here.
        EXPECT_TRUE(cfg == expected);
    }
}

// Each number is range-checked on its own. For example, "WINDOWSIZE: 1024 65536" still sets the
// width, and the one error quotes both numbers as written. SCREENSIZE is all or nothing: "5000 9"
// leaves the height at its default too. For WINDOWSIZE, SCALE and SCREENSIZE a value of 0 or below
// is dropped without a message. TDSIZE -1 and SBFONTSIZE 0 are reported.
TEST_F(DisplayConfigTest, ValuesBeyondWhatAScreenHoldsAreRefusedNamingFileAndKey) {
    struct RangeCase {
        const char* text;
        std::function<void(DisplayConfig&)> expect;  // applied to the defaults
        const char* error;                           // nullptr: none
    };
    auto nothing = [](DisplayConfig&) {};
    const RangeCase cases[] = {
        {"WINDOWSIZE: 2147483647 2147483647\n", nothing,
         "ERROR: DATA1\\main.cfg: WINDOWSIZE 2147483647 2147483647 is out of range (1 to 8192); ignored"},
        {"WINDOWSIZE: 1024 65536\n", [](DisplayConfig& c) { c.windowWidth = 1024; },
         "ERROR: DATA1\\main.cfg: WINDOWSIZE 1024 65536 is out of range (1 to 8192); ignored"},
        {"WINDOWSIZE: 8192 8192\n", [](DisplayConfig& c) { c.windowWidth = c.windowHeight = 8192; }, nullptr},
        {"SBPOS: 2147483647 5\n", [](DisplayConfig& c) { c.sbY = 5; },
         "ERROR: DATA1\\main.cfg: SBPOS 2147483647 5 is out of range (-8192 to 8192); ignored"},
        {"TDPOS: -2147483648 -8192\n", [](DisplayConfig& c) { c.tdY = -8192; },
         "ERROR: DATA1\\main.cfg: TDPOS -2147483648 -8192 is out of range (-8192 to 8192); ignored"},
        {"SCREENPOS: 9000 1\n", [](DisplayConfig& c) { c.mapY = 1; },
         "ERROR: DATA1\\main.cfg: SCREENPOS 9000 1 is out of range (-8192 to 8192); ignored"},
        {"TDSIZE: -1 30\n", [](DisplayConfig& c) { c.tdRows = 30; },
         "ERROR: DATA1\\main.cfg: TDSIZE -1 30 is out of range (1 to 1024); ignored"},
        {"SBSIZE: 12 2000\n", [](DisplayConfig& c) { c.sbColumns = 12; },
         "ERROR: DATA1\\main.cfg: SBSIZE 12 2000 is out of range (1 to 1024); ignored"},
        {"FONTSIZE: 70000\n", nothing, "ERROR: DATA1\\main.cfg: FONTSIZE 70000 is out of range (1 to 64); ignored"},
        {"SBFONTSIZE: 0\n", nothing, "ERROR: DATA1\\main.cfg: SBFONTSIZE 0 is out of range (1 to 64); ignored"},
        {"SCALE: 100000\n", nothing, "ERROR: DATA1\\main.cfg: SCALE 100000 is out of range (1 to 64); ignored"},
        {"VMSCALE: 65\n", nothing, "ERROR: DATA1\\main.cfg: VMSCALE 65 is out of range (1 to 64); ignored"},
        {"SCREENSIZE: 5000 9\n", nothing,
         "ERROR: DATA1\\main.cfg: SCREENSIZE 5000 9 is out of range (1 to 1024); ignored"},
        // Values of 0 or below stay silent where only positive values apply.
        {"WINDOWSIZE: 0 -5\nSCALE: 0\nSCREENSIZE: 7 0\n", nothing, nullptr},
    };
    // Range errors do not make the read fail; every case expects true.
    for (const RangeCase& rc : cases) {
        SCOPED_TRACE(rc.text);
        Write("DATA1/main.cfg", rc.text);
        DisplayConfig cfg;
        std::vector<std::string> errors;
        EXPECT_TRUE(ReadDisplayConfig(cfg, nullptr, &errors));
        DisplayConfig expected;
        rc.expect(expected);
        EXPECT_TRUE(cfg == expected);
        // Exactly one message per refused line, or none at all.
        if (rc.error) EXPECT_EQ(errors, std::vector<std::string>{rc.error});
        else EXPECT_TRUE(errors.empty());
    }
}

// The error names the included file, not main.cfg. TDSIZE 0 0 is reported, unlike the silent zeros
// of WINDOWSIZE.
TEST_F(DisplayConfigTest, RefusedValueInAnIncludedFileNamesThatFile) {
    Write("DATA1/common.cfg", "TDSIZE: 0 0\n");
    Write("DATA1/main.cfg", "INCLUDE: common.cfg\n");
    DisplayConfig cfg;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadDisplayConfig(cfg, nullptr, &errors));
    EXPECT_EQ(errors, std::vector<std::string>{
                          "ERROR: DATA1\\common.cfg: TDSIZE 0 0 is out of range (1 to 1024); ignored"});
    // Both TDSIZE values were refused, so the configuration equals the defaults.
    EXPECT_TRUE(cfg == DisplayConfig{});
}

// 512 bytes of 0x01 with one NUL produce a single warning, and the read still succeeds with
// nothing set.
TEST_F(DisplayConfigTest, ABinaryFileIsNamedOnce) {
    std::string bytes(512, '\x01');
    bytes[100] = '\0';
    Write("DATA1/main.cfg", bytes);
    DisplayConfig cfg;
    std::vector<std::string> errors;
    EXPECT_TRUE(ReadDisplayConfig(cfg, nullptr, &errors));
    EXPECT_EQ(errors, std::vector<std::string>{"WARNING: DATA1\\main.cfg holds binary data (NUL bytes or mostly non-text); it may not read as written"});
    EXPECT_TRUE(cfg == DisplayConfig{});
}

// FONT needs a non-empty quoted face. Height keeps one byte, so 300 − 256 = 44, and a missing
// weight reads as 0. FONTGCW sets flag 1 and FONTFIXED adds 2, giving 3. Flag lines before any
// FONT line have no effect. Flags set on one font carry over to a later FONT line, as the "B" case
// shows.
TEST_F(DisplayConfigTest, FontLineAndItsFlags) {
    struct FontCase {
        const char* text;
        std::optional<ConfigFont> font;
    };
    const FontCase cases[] = {
        {"FONT: \"Courier New\" 16 700\n", ConfigFont{"Courier New", 16, 700, 0}},
        {"FONT: \"Courier New\" 300 700\n", ConfigFont{"Courier New", 44, 700, 0}},  // byte wrap
        {"FONT: \"Courier\"  20\n", ConfigFont{"Courier", 20, 0, 0}},
        {"FONTGCW\nFONTFIXED\nFONT: \"Courier\" 16 400\n", ConfigFont{"Courier", 16, 400, 0}},
        {"FONT: \"Courier\" 16 400\nFONTGCW\n", ConfigFont{"Courier", 16, 400, 1}},
        {"FONT: \"Courier\" 16 400\nFONTFIXED: 1\nFONTGCW\n", ConfigFont{"Courier", 16, 400, 3}},
        {"FONT: \"A\" 16 400\nFONTGCW\nFONT: \"B\" 20 300\n", ConfigFont{"B", 20, 300, 1}},
        {"FONT: Courier 16 400\n", std::nullopt},
        {"FONT: \"\" 16 400\n", std::nullopt},
    };
    for (const FontCase& fc : cases) {
        SCOPED_TRACE(fc.text);
        const DisplayConfig cfg = ReadMain(fc.text);
        // A font that fails to parse leaves the optional empty rather than holding a partial font.
        EXPECT_EQ(cfg.font.has_value(), fc.font.has_value());
        if (cfg.font && fc.font) {
            EXPECT_EQ(cfg.font->face, fc.font->face);
            EXPECT_EQ(cfg.font->height, fc.font->height);
            EXPECT_EQ(cfg.font->weight, fc.font->weight);
            EXPECT_EQ(cfg.font->flags, fc.font->flags);
        }
    }
}

// The title is cut to 2047 characters. The 3000-character key line is dropped without swallowing
// the SCALE line after it.
TEST_F(DisplayConfigTest, OverlongLinesAreCutAndTheNextLineStillReads) {
    const std::string longTitle(5000, 'x');
    const std::string longKey(3000, 'K');
    const DisplayConfig cfg = ReadMain("TITLE: " + longTitle + "\n" + longKey + ": 1\nSCALE: 3\n");
    ASSERT_TRUE(cfg.title);
    EXPECT_EQ(*cfg.title, std::string(2047, 'x'));
    EXPECT_EQ(cfg.scale, 3);
}

// The included lines are read at the INCLUDE's place, so a later line in main.cfg overrides them.
// Earlier lines like TITLE stay.
TEST_F(DisplayConfigTest, IncludeReadsTheScenarioFileThenTheRest) {
    Write("DATA1/common.cfg", "SCALE: 2\nTIMER: 500\n");
    bool ok = false;
    const DisplayConfig cfg = ReadMain("TITLE: A\nINCLUDE: common.cfg\nSCALE: 3\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cfg.title, "A");
    EXPECT_EQ(cfg.timerMs, 500);
    EXPECT_EQ(cfg.scale, 3);  // the line after the INCLUDE wins
}

// The DATASET line read before the INCLUDE makes the include look in DATA2, not DATA1.
TEST_F(DisplayConfigTest, IncludeFollowsTheScenarioIdReadSoFar) {
    Write("DATA2/common.cfg", "SCALE: 2\n");
    bool ok = false;
    const DisplayConfig cfg = ReadMain("DATASET: 2\nINCLUDE: common.cfg\n", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(cfg.scale, 2);
}

// An INCLUDE inside an included file fails the read and stops it there. TIMER before it is kept,
// but SCALE after it, the nested file's FPSCALE and main.cfg's VMSCALE stay at their defaults (1,
// 0, 0).
TEST_F(DisplayConfigTest, NestedIncludeFailsAndKeepsWhatWasRead) {
    Write("DATA1/common.cfg", "TIMER: 500\nINCLUDE: other.cfg\nSCALE: 4\n");
    Write("DATA1/other.cfg", "FPSCALE: 3\n");
    bool ok = true;
    const DisplayConfig cfg = ReadMain("TITLE: A\nINCLUDE: common.cfg\nVMSCALE: 2\n", &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(cfg.title, "A");
    EXPECT_EQ(cfg.timerMs, 500);
    EXPECT_EQ(cfg.scale, 1);
    EXPECT_EQ(cfg.fpScale, 0);
    EXPECT_EQ(cfg.vmScale, 0);
}

// The include must name an existing file directly in the scenario directory. Parent paths with
// either slash, an absolute path, a subdirectory, ".." and an empty name all fail. TIMER still at
// 1000 shows reading stopped at the INCLUDE.
TEST_F(DisplayConfigTest, IncludeThatIsMissingOrLeavesTheScenarioFails) {
    Write("secret.cfg", "SCALE: 9\n");
    Write("DATA1/sub/x.cfg", "SCALE: 9\n");
    // root_ is the temporary scenario root from TempRootTest; this path lies outside DATA1.
    const std::string outside = (root_ / "secret.cfg").string();
    for (const std::string& name : {std::string("missing.cfg"), std::string("../secret.cfg"),
                                    std::string("..\\secret.cfg"), outside,
                                    std::string("sub\\x.cfg"), std::string(".."),
                                    std::string("")}) {
        SCOPED_TRACE(name);
        bool ok = true;
        const DisplayConfig cfg = ReadMain("INCLUDE: " + name + "\nTIMER: 5\n", &ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(cfg.scale, 1);
        EXPECT_EQ(cfg.timerMs, 1000);  // reading stopped at the INCLUDE
    }
}

// With no DATA2/main.cfg the read fails and leaves the configuration unchanged. An explicit
// backslash path is taken from the root, and a directory is refused.
TEST_F(DisplayConfigTest, PathsAndMissingFiles) {
    DisplayConfig cfg;
    cfg.scenarioId = 2;
    EXPECT_FALSE(ReadDisplayConfig(cfg, nullptr));
    EXPECT_TRUE(cfg == [] { DisplayConfig d; d.scenarioId = 2; return d; }());

    Write("DATA2/main.cfg", "SCALE: 2\n");
    EXPECT_TRUE(ReadDisplayConfig(cfg, nullptr));
    EXPECT_EQ(cfg.scale, 2);

    Write("elsewhere/my.cfg", "SCALE: 3\n");
    EXPECT_TRUE(ReadDisplayConfig(cfg, "elsewhere\\my.cfg"));
    EXPECT_EQ(cfg.scale, 3);
    EXPECT_FALSE(ReadDisplayConfig(cfg, "DATA2"));  // a directory is not a file
}

// Only the values assigned to `expected` below survive the reset: window mode and sizes, text
// display and status bar sizes, TIMERCOUNTMAX, font, input mode and scenario. Positions,
// auto-placement flags, scales, timer, animation rates and title go back to their defaults.
TEST_F(DisplayConfigTest, ResetRestoresOnlyTheResettableValues) {
    DisplayConfig cfg = ReadMain(
        "WINDOW: FULL\nWINDOWSIZE: 1024 700\nRELWINDOWSIZE: 0.5 0.5\nTDNOAUTO\nSBNOAUTO\n"
        "TDSIZE: 80 30\nSBSIZE: 12 3\nSBPOS: 5 5\nSBFONTSIZE: 1\nSCALE: 3\nSCREENSIZE: 9 9\n"
        "SCREENPOS: 4 4\nSCREENPOSREL: 0.5 0.5\nSCALERATIO: 0.1 0.1\nFPSCALE: 2\nVMSCALE: 2\n"
        "FSDRAW: 1\nTIMER: 50\nTIMERCOUNTMAX: 7\nOHANIMFREQ: 3\nFPANIMFREQ: 3\nVMANIMFREQ: 3\n"
        "TITLE: T\nFONT: \"Courier\" 16 400\nINPUTMODE: INSERT\nDATASET: 2\n");
    DisplayConfig expected;
    expected.fullScreen = true;
    expected.windowWidth = 1024;
    expected.windowHeight = 700;
    expected.relWindowWidth = expected.relWindowHeight = 0.5f;
    expected.tdColumns = 80;
    expected.tdRows = 30;
    expected.sbColumns = 12;
    expected.sbRows = 3;
    expected.timerCountMax = 7;
    expected.font = ConfigFont{"Courier", 16, 400, 0};
    expected.inputMode = 3;
    expected.scenarioId = 2;
    ResetDisplayConfig(cfg);
    EXPECT_TRUE(cfg == expected);
}

// On a 1920 x 1080 screen each fraction is multiplied and floored: 0.5 × 1920 = 960 and 0.3333 ×
// 1920 = 639.936 → 639. A fraction of 0, one giving under a pixel (0.192) or one beyond int leaves
// the 800 x 650 default.
TEST(RelativeWindowSize, FractionsOfTheScreen) {
    struct Case {
        float relW, relH;
        int width, height;
    };
    const Case cases[] = {
        {0, 0, 800, 650},
        {0.5f, 0, 960, 650},
        {0.5f, 0.5f, 960, 540},
        {0.3333f, 1.0f, 639, 1080},  // floor
        {0.0001f, 0, 800, 650},      // below a pixel: kept
        {1e30f, 0, 800, 650},        // beyond int: kept
    };
    for (const Case& c : cases) {
        DisplayConfig cfg;
        cfg.relWindowWidth = c.relW;
        cfg.relWindowHeight = c.relH;
        ApplyRelativeWindowSize(cfg, 1920, 1080);
        EXPECT_EQ(cfg.windowWidth, c.width) << c.relW;
        EXPECT_EQ(cfg.windowHeight, c.height) << c.relH;
    }
}

}  // namespace
}  // namespace vantor
