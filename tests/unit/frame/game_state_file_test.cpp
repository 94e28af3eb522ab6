/*
 * Tests SaveGameState and LoadGameState against save/game.dat under a temporary root, where the
 * file holds a header line, a blank line and an optional LOADNAME line. The fixture creates the
 * save directory and reads and writes game.dat as raw bytes, so each test can set up or inspect
 * the exact file text. The tests cover the round trip and which LOADNAME lines are accepted or
 * rejected. They also check that a missing file is fine while an unreadable one fails, and that a
 * save leaves no temporary file and removes stale game.dat.~N files.
 */
#include "frame/game_state_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "unit/support/temp_root.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class GameStateFileTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        // Made here so each test starts with an empty save directory, whose entries the tests
        // count.
        fs::create_directories(root_ / "save");
    }
    // Binary mode keeps \r\n line ends as written, so a test can feed CRLF text to the loader.
    void WriteGameDat(const std::string& text) { std::ofstream(root_ / "save" / "game.dat", std::ios::binary) << text; }
    std::string ReadGameDat() {
        std::ifstream in(root_ / "save" / "game.dat", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

};

TEST_F(GameStateFileTest, RoundTrip) {
    ASSERT_TRUE(SaveGameState(std::string("Before the Gate")));
    EXPECT_EQ(ReadGameDat(), "KORVELSTANDARD DATA V1\n\nLOADNAME: Before the Gate\n");
    std::optional<std::string> name;
    ASSERT_TRUE(LoadGameState(name));
    EXPECT_EQ(name, "Before the Gate");

    ASSERT_TRUE(SaveGameState(std::nullopt));
    // With no name the save holds only the header and the blank line.
    EXPECT_EQ(ReadGameDat(), "KORVELSTANDARD DATA V1\n\n");
    ASSERT_TRUE(LoadGameState(name));
    EXPECT_EQ(name, "Before the Gate");  // no LOADNAME line leaves the name alone
    // Only game.dat is in the directory: no temporary is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "save"), fs::directory_iterator()), 1);
}

TEST_F(GameStateFileTest, LoadNameLines) {
    // CRLF line ends are accepted, and a line starting with # is not read as a LOADNAME even
    // though it contains one.
    WriteGameDat("KORVELSTANDARD DATA V1\r\n\r\n# LOADNAME: no\r\nLOADNAME:          ten spaces\r\n");
    std::optional<std::string> name;
    ASSERT_TRUE(LoadGameState(name));
    EXPECT_EQ(name, "  ten spaces");  // at most 8 spaces are skipped

    ConsoleCapture console;
    // This file has no header, yet loading still succeeds. The empty LOADNAME logs two lines and
    // the one naming a .. path logs one; both are skipped, so the earlier value "good" stays.
    WriteGameDat("LOADNAME: good\nLOADNAME:\nLOADNAME: ../../etc\n");
    ASSERT_TRUE(LoadGameState(name));
    EXPECT_EQ(name, "good");
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (UpdateAllocString): Missing parameter(s)",
                                      "ERROR (LoadGameState LOADNAME): Failed",
                                      "ERROR (LoadGameState LOADNAME): Failed"}));
}

TEST_F(GameStateFileTest, MissingIsFineUnreadableIsAnError) {
    std::optional<std::string> name = "kept";
    ConsoleCapture console;
    // A missing game.dat counts as success, leaves the name untouched and logs nothing.
    EXPECT_TRUE(LoadGameState(name));
    EXPECT_EQ(name, "kept");
    EXPECT_TRUE(console.Lines().empty());

    // A directory standing where game.dat should be makes both the load and the save fail to open
    // it.
    fs::create_directories(root_ / "save" / "game.dat");
    EXPECT_FALSE(LoadGameState(name));
    EXPECT_EQ(name, "kept");
    EXPECT_FALSE(SaveGameState(std::string("x")));
    // The failed save replaced nothing and left no temporary behind.
    EXPECT_TRUE(fs::is_directory(root_ / "save" / "game.dat"));
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "save"), fs::directory_iterator()), 1);
    // Both messages spell the path with a backslash, and the save message also appends the
    // system's error text.
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (LoadGameState): Could not open save\\game.dat",
                                      "ERROR (SaveGameState): Could not open save\\game.dat (Is a directory)"}));
}

TEST_F(GameStateFileTest, ASaveRemovesTheTemporariesAKilledOneLeft) {
    for (const char* name : {"game.dat.~0", "game.dat.~41", "game.dat.~", "game.data.~1"})
        Write("save/" + std::string(name), "x");
    ASSERT_TRUE(SaveGameState(std::nullopt));
    Lines left;
    for (const auto& entry : fs::directory_iterator(root_ / "save")) left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Lines{"game.dat", "game.dat.~", "game.data.~1"}));
}

}  // namespace
}  // namespace vantor
