// Save names, the game state file and the directory moves of the save
// system, without a running game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "datafile/file_ops.h"
#include "persist/save_dat.h"
#include "persist/save_slots.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// Runs each test in a temporary root. TearDown calls ArmFileFault(0), which is how the commit test
// disarms its injected fault, so a test that stops early cannot leave later file operations
// failing.
class SaveSlotsTest : public test::TempRootTest {
protected:
    void TearDown() override {
        ArmFileFault(0);
        TempRootTest::TearDown();
    }
    // Returns the whole file under the temp root, byte for byte, for comparing with what a test
    // wrote.
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Names of up to 64 characters pass, and a ".cf" suffix is not counted: 64 'a' plus ".cf" passes,
// while 65 'a' fails. Default or Buffer followed by digits is refused in any case, so "Default1"
// and "BUFFER3" fail but "Defaults1" and "Bufferx" pass. "Default1.cf" fails, so the suffix is
// removed before that check. Separators, a colon, a tab, any "..", a leading dot and game.dat in
// any case are refused.
TEST(SaveNameTest, RefusesNamesThatLeaveTheSaveDirectoryOrTakeItsOwnNames) {
    for (const std::string& name : {std::string("slot1"), std::string("My save"), std::string("slot.cf"),
                                    std::string("Default"), std::string("Defaults1"), std::string("Bufferx"),
                                    std::string(64, 'a'), std::string(64, 'a') + ".cf"})
        EXPECT_FALSE(SaveNameProblem(name)) << name;
    for (const std::string& name :
         {std::string(), std::string(65, 'a'), std::string("a/b"), std::string("a\\b"), std::string("c:x"),
          std::string(".."), std::string("../x"), std::string("x..y"), std::string(".hidden"), std::string("tab\tx"),
          std::string("Default1"), std::string("default12"), std::string("BUFFER3"), std::string("game.dat"),
          std::string("GAME.DAT"), std::string("Default1.cf")})
        EXPECT_TRUE(SaveNameProblem(name)) << name;
}

// The save is written with 1 and read back with 3, so the second argument need not match between
// save and load.
TEST_F(SaveSlotsTest, SaveDatRoundTripsAndALoadStartsFromNothing) {
    SaveDatState s;
    s.exits.Push({4, 10, 11});
    s.exits.Push({5, 12, 13});
    s.light = 40;
    s.lightMax = 60;
    s.lightTimer = 3;
    s.foodRate = 9;
    s.foodTimer = 4;
    s.xTurns = 2;
    s.won = 1;
    s.borderDir = 3;
    s.tes = 7;
    s.tesPoints = 300;
    s.tesExtra = {1, 2, 3};
    s.invOrder = std::make_unique<CWordList>(std::vector<uint16_t>{3, 1, 2});
    fs::create_directories(root_ / "save/d");
    // The save functions take backslash paths relative to the temp root. The same directory is
    // made here with forward slashes through std::filesystem.
    ASSERT_TRUE(SaveGameDatFile("save\\d", 1, s));

    SaveDatState r;
    ASSERT_EQ(LoadGameDatFile("save\\d", 3, r), LoadStatus::kLoaded);
    EXPECT_EQ(r.exits.Entry(1), (ExitPoint{5, 12, 13}));
    // Two exits were pushed, so index 2 lies past them and reads back as a default ExitPoint.
    EXPECT_EQ(r.exits.Entry(2), ExitPoint{});
    EXPECT_EQ(r.light, 40);
    EXPECT_EQ(r.lightMax, 60);
    EXPECT_EQ(r.lightTimer, 3);
    EXPECT_EQ(r.foodRate, 9);
    EXPECT_EQ(r.foodTimer, 4);
    EXPECT_EQ(r.xTurns, 2);
    EXPECT_EQ(r.won, 1);
    EXPECT_EQ(r.borderDir, 3);
    EXPECT_EQ(r.tes, 7);
    EXPECT_EQ(r.tesPoints, 300);
    EXPECT_EQ(r.tesExtra, (std::array<uint8_t, 3>{1, 2, 3}));
    ASSERT_TRUE(r.invOrder);
    EXPECT_EQ(r.invOrder->At(0), 3);

    // A file with only the border direction leaves everything else at nothing.
    std::ofstream(root_ / "save/d/save.dat") << "KORVELSTANDARD DATA V1\n\nBORDERDIR: 2\n";
    // r still holds the first load's values, so this reload shows that loading resets every field
    // the file does not name.
    ASSERT_EQ(LoadGameDatFile("save\\d", 3, r), LoadStatus::kLoaded);
    EXPECT_EQ(r.borderDir, 2);
    EXPECT_EQ(r.exits.Top(), ExitPoint{});
    EXPECT_EQ(r.won, 0);
    EXPECT_EQ(r.light, 0);
    EXPECT_FALSE(r.invOrder);
}

// Only an absent save.dat gives kMissing. A present file with any one of these bad lines gives
// kFailed.
TEST_F(SaveSlotsTest, OnlyAMissingSaveDatMeansDefaults) {
    fs::create_directories(root_ / "save/d");
    SaveDatState r;
    ConsoleCapture console;
    EXPECT_EQ(LoadGameDatFile("save\\d", 3, r), LoadStatus::kMissing);
    // A missing file is not an error and prints nothing.
    EXPECT_TRUE(console.Lines().empty());
    for (const char* text : {"WON: yes\n", "FOOD: 3\n", "EXITMAP: 1 2\n"}) {
        std::ofstream(root_ / "save/d/save.dat") << "KORVELSTANDARD DATA V1\n\n" << text;
        EXPECT_EQ(LoadGameDatFile("save\\d", 3, r), LoadStatus::kFailed) << text;
    }
    ASSERT_FALSE(console.Lines().empty());
    // The failure message names the file by its backslash path inside the save directory.
    EXPECT_NE(console.Lines().back().find("save\\d\\save.dat"), std::string::npos);
}

TEST_F(SaveSlotsTest, ANamedSaveLeftBetweenItsRenamesIsRecoveredNotReplacedByAHalfCopy) {
    fs::create_directories(root_ / "save/.old-slot");
    std::ofstream(root_ / "save/.old-slot/save.dat") << "old";
    fs::create_directories(root_ / "save/.new-slot");
    std::ofstream(root_ / "save/.new-slot/save.dat") << "half";
    // The lookup itself repairs an interrupted rename. The complete ".old-" copy becomes the slot
    // again, and the partial ".new-" copy is deleted, not promoted.
    const auto found = FindNamedSave("slot");
    ASSERT_TRUE(found);
    EXPECT_FALSE(found->combined);
    EXPECT_EQ(Read("save/slot/save.dat"), "old");
    EXPECT_FALSE(fs::exists(root_ / "save/.new-slot"));

    // A name with neither a directory nor a .cf file finds nothing. A .cf file is reported as
    // combined, with its backslash path.
    EXPECT_FALSE(FindNamedSave("none"));
    std::ofstream(root_ / "save/packed.cf") << "x";
    const auto packed = FindNamedSave("packed");
    ASSERT_TRUE(packed);
    EXPECT_TRUE(packed->combined);
    EXPECT_EQ(packed->path, "save\\packed.cf");
}

TEST_F(SaveSlotsTest, AnInterruptedCommitIsFinishedByTheNextRecovery) {
    fs::create_directories(root_ / "save/Default1");
    std::ofstream(root_ / "save/Default1/save.dat") << "old";
    std::ofstream(root_ / "save/Default1/qmstack1.dat") << "stacks";
    std::ofstream(root_ / "save/Default1/map2.dat") << "other map";
    std::string stage;
    // Slot 1 maps to the Default1 directory. The stage is the .save-Default1 directory that the
    // writes below fill.
    ASSERT_TRUE(BeginWorkingSaveStage(1, stage));
    std::ofstream(root_ / "save/.save-Default1/save.dat") << "new";
    // An empty file in the stage stands for deleting that file from the slot.
    std::ofstream(root_ / "save/.save-Default1/qmstack1.dat");  // empty: remove
    // Fail the first move after the commit rename.
    ArmFileFault(2);
    EXPECT_FALSE(CommitWorkingSaveStage(1));
    ArmFileFault(0);
    // The stage renamed to .commit-Default1 marks a started commit. Recovery finishes such a
    // commit instead of discarding it.
    ASSERT_TRUE(fs::exists(root_ / "save/.commit-Default1"));
    ASSERT_TRUE(RecoverSaveDirs(1));
    EXPECT_FALSE(fs::exists(root_ / "save/.commit-Default1"));
    EXPECT_EQ(Read("save/Default1/save.dat"), "new");
    EXPECT_FALSE(fs::exists(root_ / "save/Default1/qmstack1.dat"));
    // Files that are absent from the stage stay as they were in the slot.
    EXPECT_EQ(Read("save/Default1/map2.dat"), "other map");

    // A stage that never reached its commit is thrown away.
    ASSERT_TRUE(BeginWorkingSaveStage(1, stage));
    std::ofstream(root_ / "save/.save-Default1/save.dat") << "never";
    // Without a .commit- directory, recovery deletes the .save- stage, and the slot keeps the last
    // committed data.
    ASSERT_TRUE(RecoverSaveDirs(1));
    EXPECT_EQ(Read("save/Default1/save.dat"), "new");
    EXPECT_FALSE(fs::exists(root_ / "save/.save-Default1"));
}

// A combined save is the header, then records of a NUL-terminated name, a four-byte size and the
// bytes. Each bad inner name must make unpacking fail without a partial load directory and without
// writing outside the save tree.
TEST_F(SaveSlotsTest, NamesInsideACombinedSaveFollowTheSaveNameRules) {
    const auto record = [](const std::string& name, const std::string& bytes) {
        std::string r = name + '\0';
        const uint32_t size = static_cast<uint32_t>(bytes.size());
        // The size is stored little-endian: 300 becomes the bytes 0x2C, 0x01, 0x00, 0x00.
        for (int i = 0; i < 4; ++i) r += static_cast<char>((size >> (8 * i)) & 0xFF);
        return r + bytes;
    };
    const std::string header = std::string("KORVELSTANDARD CF1") + '\0';
    const std::string pc = "KORVELSTANDARD DATA V1\n\n!CHARACTER\nNAME: x\n";
    fs::create_directories(root_ / "save");
    for (const char* inner : {".hidden", "../escape", "a\\b"}) {
        SCOPED_TRACE(inner);
        std::ofstream(root_ / "save/evil.cf", std::ios::binary) << header << record("pc.dat", pc) << record(inner, "x");
        const auto source = FindNamedSave("evil");
        ASSERT_TRUE(source);
        ConsoleCapture console;
        std::string dir;
        EXPECT_FALSE(PrepareLoadDir(1, *source, 0, dir));
        // A refused unpack removes .load-Default1 rather than leaving the records read before the
        // bad one.
        EXPECT_FALSE(fs::exists(root_ / "save/.load-Default1"));
        EXPECT_FALSE(fs::exists(root_ / "escape"));
    }
    std::ofstream(root_ / "save/good.cf", std::ios::binary) << header << record("pc.dat", pc);
    std::string dir;
    ASSERT_TRUE(PrepareLoadDir(1, *FindNamedSave("good"), 0, dir));
    EXPECT_TRUE(fs::exists(root_ / "save/.load-Default1/pc.dat"));
}

}  // namespace
}  // namespace vantor
