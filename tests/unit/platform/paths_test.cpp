#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A root with differently cased names, as scenario files made on a system
// that ignores case arrive.
class MapPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("plat_paths_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Data1" / "Maps");
        fs::create_directories(root_ / "SAVE");
        fs::create_directories(root_ / "save");
        std::ofstream(root_ / "Data1" / "Main.CFG") << "x";
        plat::Options options;
        options.headless = true;
        options.root = root_.string();
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
    }
    void TearDown() override {
        plat::Shutdown();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(MapPathTest, MatchesEachComponentIgnoringCase) {
    const std::string r = root_.string();
    struct Case {
        std::string engine, host;
    } cases[] = {
        {"DATA1\\main.cfg", r + "/Data1/Main.CFG"},
        {"data1\\MAPS\\map1.dat", r + "/Data1/Maps/map1.dat"},   // missing file keeps its name
        {"nodir\\Sub\\x.dat", r + "/nodir/Sub/x.dat"},
        {"save\\game.dat", r + "/save/game.dat"},                 // exact name wins
        {"Save\\game.dat", r + "/SAVE/game.dat"},                 // else the first in sorted order
        {"DATA1\\..\\data1\\main.cfg", r + "/Data1/../Data1/Main.CFG"},
        {"DATA1\\\\main.cfg", r + "/Data1/Main.CFG"},
        {"DATA1\\", r + "/Data1/"},
        {r + "/DATA1/MAIN.cfg", r + "/Data1/Main.CFG"},           // absolute paths ignore the root
    };
    for (const Case& c : cases) EXPECT_EQ(plat::MapPath(c.engine), c.host) << c.engine;
}

}  // namespace
