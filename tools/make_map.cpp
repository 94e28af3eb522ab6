// Builds a tile map file (".map", a byte array of 16-bit tile IDs) from a
// readable text source in which every map square is one character.
// Usage: make_map <source> <output .map file>
//
// Source, line by line (blank lines and lines starting with '#' are skipped
// outside the rows):
//   SIZE: <width> <height>      in squares
//   LEGEND:                     characters until END, one per line:
//     <char> <tile ID> [what it is]
//   END
//   ROWS:                       then exactly <height> rows of <width>
//   ...                         legend characters, the northern row first
//   END
// Errors name the source file and line and stop the tool (exit status 1).
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/tile_map.h"
#include "tools/source_reader.h"
#include "tools/tool_main.h"

namespace {

// Big enough for any scenario map; keeps a mistyped size from allocating much.
constexpr int kMaxSide = 1024;

struct MapSource {
    int width = 0, height = 0;
    std::vector<uint16_t> tiles;  // row-major, northern row first
};

std::string_view TrimEnd(std::string_view text) {
    const size_t last = text.find_last_not_of(" \t\r");
    return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

class Parser : vantor::tools::SourceReader {
public:
    using SourceReader::SourceReader;

    MapSource Parse(const std::vector<std::string>& lines) {
        Begin(lines);
        bool haveRows = false;
        while (!AtEnd()) {
            const auto words = NextWords();
            if (words.empty()) continue;
            if (words[0] == "SIZE:") Size(words);
            else if (words[0] == "LEGEND:") Legend();
            else if (words[0] == "ROWS:") {
                if (haveRows) Fail("ROWS given twice");
                Rows();
                haveRows = true;
            } else Fail("unknown key '" + std::string(words[0]) + "'");
        }
        if (!haveRows) Fail("no ROWS");
        return std::move(map_);
    }

private:
    // The words of the next line; none for blank and comment lines.
    std::vector<std::string_view> NextWords() {
        const auto words = vantor::tools::Words(TrimEnd(NextLine()));
        if (words.empty() || words[0][0] == '#') return {};
        return words;
    }

    void Size(const std::vector<std::string_view>& words) {
        if (map_.width) Fail("SIZE given twice");
        if (words.size() != 3) Fail("expected SIZE: <width> <height>");
        map_.width = Number(words[1], 1, kMaxSide, "width");
        map_.height = Number(words[2], 1, kMaxSide, "height");
    }

    void Legend() {
        for (;;) {
            if (AtEnd()) Fail("LEGEND without END");
            const auto words = NextWords();
            if (words.empty()) continue;
            if (words[0] == "END") return;
            if (words[0].size() != 1 || words.size() < 2) Fail("expected a legend line: <char> <tile ID> [what it is]");
            const char c = words[0][0];
            if (legend_.count(c)) Fail(std::string("'") + c + "' is in the legend twice");
            legend_[c] = uint16_t(Number(words[1], 0, 65535, "tile ID"));
        }
    }

    void Rows() {
        if (!map_.width) Fail("SIZE must come before ROWS");
        for (int y = 0;; ++y) {
            if (AtEnd()) Fail("ROWS without END");
            const std::string_view row = TrimEnd(NextLine());
            if (row == "END") {
                if (y != map_.height)
                    Fail(std::to_string(y) + " rows, the map is " + std::to_string(map_.height) + " high");
                return;
            }
            if (y == map_.height) Fail("more than " + std::to_string(map_.height) + " rows");
            if (int(row.size()) != map_.width)
                Fail("row is " + std::to_string(row.size()) + " characters wide, the map is " +
                     std::to_string(map_.width));
            for (int x = 0; x < map_.width; ++x) {
                const auto tile = legend_.find(row[size_t(x)]);
                if (tile == legend_.end())
                    Fail(std::string("'") + row[size_t(x)] + "' is not in the legend (column " +
                         std::to_string(x + 1) + ")");
                map_.tiles.push_back(tile->second);
            }
        }
    }

    std::map<char, uint16_t> legend_;
    MapSource map_;
};

bool Write(const MapSource& src, const std::string& path) {
    vantor::CBArray tiles;
    vantor::CTileMap map;
    if (!tiles.Create(src.width, src.height, vantor::kMapDepth) || !map.SetTiles(std::move(tiles))) return false;
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x) map.SetTile(x, y, src.tiles[size_t(x + y * src.width)]);
    return map.GetMapArray()->Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    const vantor::tools::ToolInfo tool{"make_map", "<source> <output .map file>", 2};
    return vantor::tools::RunTool(argc, argv, tool, [](const std::vector<std::string>& args) {
        const std::vector<std::string> lines = vantor::tools::ReadLines(args[0]);
        const MapSource src = Parser(args[0]).Parse(lines);
        // Absolute, so that the engine's path mapping needs no root.
        const std::filesystem::path out = std::filesystem::absolute(args[1]);
        std::error_code ec;
        std::filesystem::create_directories(out.parent_path(), ec);
        if (!Write(src, out.string())) vantor::tools::Fail("could not write " + out.string());
        return true;
    });
}
