// Writes the maps of the graphics test scenario (tests/data/gfx_scenario/
// DATA1), drawn below as rows of characters: '.' floor (tile 1), '#' wall
// (tile 2), '~' water (tile 3). MAPSET.dat beside them gives their borders.
// Usage: make_test_maps <directory>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/tile_map.h"
#include "tools/tool_main.h"

namespace {

struct TestMap {
    const char* file;
    std::vector<std::string> rows;
};

// Map 1: a walled town by a lake, open to the south; water beyond its edges.
const TestMap kTown{"town.map",
                    {
                        "############",
                        "#..........#",
                        "#.~~~......#",
                        "#.~~~...##.#",
                        "#.......#..#",
                        "#..........#",
                        "#...####...#",
                        "#..........#",
                        "#..........#",
                        "#####..#####",
                    }};

// Map 2: open land that wraps around on every side; no two edges look alike.
const TestMap kWorld{"world.map",
                     {
                         "~~~.......~~",
                         "~~.....#....",
                         "~...........",
                         "....##......",
                         "....##...~~.",
                         ".........~~.",
                         "..#.........",
                         "............",
                         "~..........~",
                         "~~........~~",
                     }};

// Map 3: a cave whose edge rows and columns repeat beyond it.
const TestMap kCave{"3.map",
                    {
                        "########",
                        "#......#",
                        "#.~~...#",
                        "#......#",
                        "#....#.#",
                        "########",
                    }};

uint16_t TileOf(char c) { return c == '#' ? 2 : c == '~' ? 3 : 1; }

bool Write(const TestMap& m, const std::filesystem::path& dir) {
    vantor::CBArray tiles;
    if (!tiles.Create(int(m.rows[0].size()), int(m.rows.size()), vantor::kMapDepth)) return false;
    vantor::CTileMap map;
    if (!map.SetTiles(std::move(tiles))) return false;
    for (size_t y = 0; y < m.rows.size(); ++y)
        for (size_t x = 0; x < m.rows[y].size(); ++x) map.SetTile(int(x), int(y), TileOf(m.rows[y][x]));
    return map.GetMapArray()->Save((dir / m.file).string());
}

}  // namespace

int main(int argc, char** argv) {
    const vantor::tools::ToolInfo tool{"make_test_maps", "<directory>", 1};
    return vantor::tools::RunTool(argc, argv, tool, [](const std::vector<std::string>& args) {
        // Absolute, so that the engine's path mapping needs no root.
        const std::filesystem::path dir = std::filesystem::absolute(args[0]);
        for (const TestMap* m : {&kTown, &kWorld, &kCave})
            if (!Write(*m, dir)) vantor::tools::Fail("could not write " + (dir / m->file).string());
        return true;
    });
}
