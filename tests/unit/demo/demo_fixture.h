// The demo scenario built for a test: the authoring tools are run on the
// scenario's sources into a fresh root, and the hand-written data files are
// copied beside what they make.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace fs = std::filesystem;

struct ToolRun {
    int status = -1;
    std::string errors;  // standard error, trailing line end removed
};

// Runs a tool in dir; paths in args are relative to it.
inline ToolRun RunTool(const fs::path& dir, const std::string& tool, const std::string& args) {
    const std::string command = "cd '" + dir.string() + "' && '" + tool + "' " + args + " 2> tool_errors.txt";
    const int raw = std::system(command.c_str());
    ToolRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(dir / "tool_errors.txt");
    std::stringstream text;
    text << in.rdbuf();
    run.errors = text.str();
    while (!run.errors.empty() && run.errors.back() == '\n') run.errors.pop_back();
    return run;
}

inline std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The maps of the demo by ID: <name>.txt becomes <name>.map.
constexpr const char* kDemoMaps[] = {"overworld", "cellar", "village", "moor", "alley"};
constexpr int kDemoMapCount = 5;
// What the character walks on (pc.dat) and the terrain of the fen.
constexpr uint16_t kWalker = 1000;
constexpr uint16_t kMarsh = 7;

// Built once per test from the sources into <root>/DATA1.
class DemoScenarioTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        const fs::path src = DEMO_SOURCE_DIR;
        const fs::path data = root_ / "DATA1";
        fs::create_directories(data);
        ASSERT_EQ(RunTool(root_, MAKE_TILES_PATH, "'" + (src / "tiles.txt").string() + "' DATA1").status, 0);
        for (const char* map : kDemoMaps) {
            const auto run = RunTool(root_, MAKE_MAP_PATH,
                                     "'" + (src / (std::string(map) + ".txt")).string() + "' DATA1/" + map + ".map");
            ASSERT_EQ(run.status, 0) << run.errors;
        }
        ASSERT_EQ(RunTool(root_, MAKE_WAVES_PATH, "DATA1").status, 0);
        // The hand-written data files (every .dat and .cfg), copied as they are.
        for (const auto& entry : fs::directory_iterator(src)) {
            const fs::path ext = entry.path().extension();
            if (ext == ".dat" || ext == ".cfg") fs::copy_file(entry.path(), data / entry.path().filename());
        }
    }

    // A square the party can stand on: inside the map, with a known tile
    // that does not block movement.
    static bool Walkable(CTileSet& tiles, const CTileMap& map, int x, int y) {
        if (!map.Contains(x, y)) return false;
        const int index = tiles.FindIndex(map.GetTile(x, y));
        return index >= 0 && tiles.GetTileAt(index)->terrainCode != kTerrainBlocked;
    }

    // The terrain of a tile of the set; kTerrainBlocked for an unknown one.
    static uint16_t TerrainOf(CTileSet& tiles, uint16_t tile) {
        const int index = tiles.FindIndex(tile);
        return index >= 0 ? tiles.GetTileAt(index)->terrainCode : kTerrainBlocked;
    }
};


}  // namespace vantor
