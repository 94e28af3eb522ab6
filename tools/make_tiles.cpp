// Builds a scenario's overhead tile set from a readable text source: one
// byte-array file "<frame ID>.til" per picture and the description file
// TILESET.dat that lists the frames and defines the tiles. With VIEWMAP: it
// also writes the view-map set from the same pictures, shrunk.
// Usage: make_tiles <source> <output directory>
//
// Source, line by line (blank lines and lines starting with '#' are skipped
// everywhere except inside a picture):
//   SIZE: <width> <height>      frame size in pixels; once, before any frame
//   PALETTE:                    colours until END, one per line:
//     <char> <red> <green> <blue> [what it is]
//   END
//   FRAME: <id> [ON <base>] <description>
//     then <height> rows of <width> palette characters, top row first. A
//     frame drawn ON an earlier frame shows that frame wherever it has '.',
//     so figures can stand on grass without repeating the grass.
//   TILE: <id> <frame> [<frame> ...]; <sight> <terrain> <info> "<name>"
//     a tile cycling through its frames (animation); sight and terrain are
//     the loader's keywords or numbers
//   DEFAULT: <tile id>          tile shown for IDs the set lacks
//   VIEWMAP: <factor>           also the view-map set, "VM<frame ID>.til" and
//     VMTILESET.dat, with the same tiles: each factor x factor block of a
//     picture becomes one pixel of their average colour (the frame size must
//     divide by the factor)
// Errors name the source file and line and stop the tool (exit status 1).
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/byte_array.h"
#include "graphics/colour.h"
#include "graphics/tile_set.h"
#include "tools/source_reader.h"
#include "tools/tool_main.h"

namespace {

constexpr char kShowBase = '.';
constexpr int kMaxFrameSide = 256;

struct Frame {
    int line = 0;
    std::vector<vantor::PixelColour> pixels;  // top row first
};

struct Tile {
    int id = 0;
    std::vector<int> frames;
    std::string sight, terrain, name;
    int info = 0;
};

struct TileSource {
    int width = 0, height = 0;
    std::map<char, vantor::PixelColour> palette;
    std::map<int, Frame> frames;
    std::vector<Tile> tiles;
    int defaultTile = 0;
    int viewMapFactor = 0;  // 0: no view-map set
};

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

using vantor::tools::Words;

class Parser : vantor::tools::SourceReader {
public:
    using SourceReader::SourceReader;

    TileSource Parse(const std::vector<std::string>& lines) {
        Begin(lines);
        while (!AtEnd()) {
            const std::string_view line = Trim(NextLine());
            if (line.empty() || line[0] == '#') continue;
            const auto words = Words(line);
            const std::string_view key = words[0];
            if (key == "SIZE:") Size(words);
            else if (key == "PALETTE:") Palette();
            else if (key == "FRAME:") ReadFrame(words);
            else if (key == "TILE:") ReadTile(line);
            else if (key == "DEFAULT:") defaultLine_ = LineNo(), src_.defaultTile = Id(words, 1, "tile");
            else if (key == "VIEWMAP:") ViewMap(words);
            else Fail("unknown key '" + std::string(key) + "'");
        }
        CheckTiles();
        return std::move(src_);
    }

private:
    int Id(const std::vector<std::string_view>& words, size_t at, const std::string& what) const {
        if (at >= words.size()) Fail("missing " + what + " ID");
        return Number(words[at], 1, 65535, what + " ID");
    }

    void Size(const std::vector<std::string_view>& words) {
        if (src_.width) Fail("SIZE given twice");
        if (!src_.frames.empty()) Fail("SIZE must come before the first frame");
        if (words.size() != 3) Fail("expected SIZE: <width> <height>");
        src_.width = Number(words[1], 1, kMaxFrameSide, "width");
        src_.height = Number(words[2], 1, kMaxFrameSide, "height");
    }

    void ViewMap(const std::vector<std::string_view>& words) {
        if (src_.viewMapFactor) Fail("VIEWMAP given twice");
        if (!src_.width) Fail("SIZE must come before VIEWMAP");
        if (words.size() != 2) Fail("expected VIEWMAP: <factor>");
        const int factor = Number(words[1], 1, kMaxFrameSide, "view-map factor");
        if (src_.width % factor || src_.height % factor)
            Fail("frames of " + std::to_string(src_.width) + " x " + std::to_string(src_.height) +
                 " pixels cannot be shrunk by " + std::to_string(factor));
        src_.viewMapFactor = factor;
    }

    void Palette() {
        for (;;) {
            if (AtEnd()) Fail("PALETTE without END");
            const std::string_view line = Trim(NextLine());
            if (line.empty() || line[0] == '#') continue;
            const auto words = Words(line);
            if (words[0] == "END") return;
            if (words[0].size() != 1 || words.size() < 4)
                Fail("expected a palette line: <char> <red> <green> <blue> [what it is]");
            const char c = words[0][0];
            if (c == kShowBase) Fail("'.' is kept for showing the base frame");
            if (src_.palette.count(c)) Fail(std::string("colour '") + c + "' defined twice");
            src_.palette[c] = vantor::PixelFromRgb(Number(words[1], 0, 255, "red"),
                                                   Number(words[2], 0, 255, "green"),
                                                   Number(words[3], 0, 255, "blue"));
        }
    }

    void ReadFrame(const std::vector<std::string_view>& words) {
        if (!src_.width) Fail("SIZE must come before the first frame");
        const int id = Id(words, 1, "frame");
        if (src_.frames.count(id)) Fail("frame " + std::to_string(id) + " defined twice");
        const Frame* base = nullptr;
        size_t described = 2;
        if (words.size() > 2 && words[2] == "ON") {
            const int baseId = Id(words, 3, "base frame");
            const auto found = src_.frames.find(baseId);
            if (found == src_.frames.end())
                Fail("base frame " + std::to_string(baseId) + " is not defined above");
            base = &found->second;
            described = 4;
        }
        if (words.size() <= described) Fail("frame " + std::to_string(id) + " needs a description");

        Frame frame;
        frame.line = LineNo();
        for (int y = 0; y < src_.height; ++y) {
            if (AtEnd()) Fail("frame " + std::to_string(id) + " ends early");
            std::string_view row = NextLine();
            row = row.substr(0, row.find_last_not_of(" \t\r") + 1);
            if (int(row.size()) != src_.width)
                Fail("row is " + std::to_string(row.size()) + " characters wide, frames are " +
                     std::to_string(src_.width));
            for (int x = 0; x < src_.width; ++x) {
                const char c = row[size_t(x)];
                if (c == kShowBase && base) {
                    frame.pixels.push_back(base->pixels[size_t(x + y * src_.width)]);
                    continue;
                }
                if (c == kShowBase) Fail("'.' shows the base frame, but this frame has none (FRAME: <id> ON <base>)");
                const auto colour = src_.palette.find(c);
                if (colour == src_.palette.end())
                    Fail(std::string("colour '") + c + "' is not in the palette (column " + std::to_string(x + 1) + ")");
                frame.pixels.push_back(colour->second);
            }
        }
        src_.frames.emplace(id, std::move(frame));
    }

    void ReadTile(std::string_view line) {
        const size_t semicolon = line.find(';');
        if (semicolon == std::string_view::npos)
            Fail("expected TILE: <id> <frames>; <sight> <terrain> <info> \"<name>\"");
        const auto head = Words(line.substr(0, semicolon));
        Tile tile;
        tile.id = Id(head, 1, "tile");
        for (const Tile& other : src_.tiles)
            if (other.id == tile.id) Fail("tile " + std::to_string(tile.id) + " defined twice");
        if (head.size() < 3) Fail("tile " + std::to_string(tile.id) + " needs at least one frame");
        if (head.size() - 2 > size_t(vantor::kMaxTileFrames)) Fail("a tile has at most 256 frames");
        for (size_t i = 2; i < head.size(); ++i) {
            const int frame = Number(head[i], 1, 65535, "frame ID");
            if (!src_.frames.count(frame)) Fail("frame " + std::to_string(frame) + " is not defined");
            tile.frames.push_back(frame);
        }

        std::string_view rest = line.substr(semicolon + 1);
        const size_t quote = rest.find('"');
        const size_t close = quote == std::string_view::npos ? quote : rest.find('"', quote + 1);
        const auto attributes = Words(rest.substr(0, quote));
        if (attributes.size() != 3 || close == std::string_view::npos || !Trim(rest.substr(close + 1)).empty())
            Fail("expected <sight> <terrain> <info> \"<name>\" after the ';'");
        tile.sight = attributes[0];
        tile.terrain = attributes[1];
        if (tile.sight != "UNBLOCKED" && tile.sight != "BLOCKED" && tile.sight != "CLEAR")
            Number(tile.sight, 0, 255, "sight code (UNBLOCKED, BLOCKED, CLEAR)");
        static const std::set<std::string> kTerrains = {"BLOCKED", "UNBLOCKED", "ALL", "EMPTY", "LAND", "WATER"};
        if (!kTerrains.count(tile.terrain))
            Number(tile.terrain, 0, 65535, "terrain code (BLOCKED, UNBLOCKED, ALL, EMPTY, LAND, WATER)");
        tile.info = Number(attributes[2], 0, 65535, "info number");
        tile.name = rest.substr(quote + 1, close - quote - 1);
        if (tile.name.empty()) Fail("tile " + std::to_string(tile.id) + " needs a name");
        if (tile.name.find(';') != std::string::npos) Fail("a tile name cannot hold ';'");
        src_.tiles.push_back(std::move(tile));
    }

    void CheckTiles() const {
        if (src_.frames.empty()) Fail("no frames");
        if (src_.tiles.empty()) Fail("no tiles");
        if (!src_.defaultTile) return;
        for (const Tile& tile : src_.tiles)
            if (tile.id == src_.defaultTile) return;
        FailAt(defaultLine_, "default tile " + std::to_string(src_.defaultTile) + " is not defined");
    }

    int defaultLine_ = 0;
    TileSource src_;
};

// The frame IDs as "F:" ranges of consecutive IDs, since the loader reads
// every ID of a range.
std::vector<std::pair<int, int>> FrameRanges(const std::map<int, Frame>& frames) {
    std::vector<std::pair<int, int>> ranges;
    for (const auto& [id, frame] : frames) {
        if (!ranges.empty() && ranges.back().second + 1 == id)
            ranges.back().second = id;
        else
            ranges.emplace_back(id, id);
    }
    return ranges;
}

// The pixel of a picture shrunk by factor at (x, y): the average of its block.
vantor::PixelColour Shrunk(const TileSource& src, const Frame& frame, int factor, int x, int y) {
    int sum[3] = {0, 0, 0};
    for (int by = 0; by < factor; ++by)
        for (int bx = 0; bx < factor; ++bx) {
            const auto& pixel = frame.pixels[size_t(x * factor + bx + (y * factor + by) * src.width)];
            for (int c = 0; c < 3; ++c) sum[c] += pixel[size_t(c)];
        }
    const int n = factor * factor;
    // Stored blue, green, red.
    return vantor::PixelFromRgb((sum[2] + n / 2) / n, (sum[1] + n / 2) / n, (sum[0] + n / 2) / n);
}

// One set: the frames shrunk by factor (1: as drawn) under the prefix.
bool WriteSet(const TileSource& src, const std::filesystem::path& dir, const std::string& sourceName,
              const std::string& prefix, int factor) {
    const int width = src.width / factor, height = src.height / factor;
    for (const auto& [id, frame] : src.frames) {
        vantor::CBArray pixels;
        if (!pixels.Create(width, height, 4)) return false;
        // Pictures are stored bottom row first.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels.SetElement(x, height - 1 - y, Shrunk(src, frame, factor, x, y).data());
        const auto path = dir / (prefix + std::to_string(id) + ".til");
        if (!pixels.Save(path.string())) vantor::tools::Fail("could not write " + path.string());
    }

    const std::string setName = prefix + "TILESET.dat";
    std::ofstream out(dir / setName, std::ios::binary);
    out << "KORVELSTANDARD DATA V1\n"
        << "# The " << (prefix.empty() ? "overhead" : "view-map") << " tile set, written by make_tiles from "
        << sourceName << ".\n"
        << "# Edit the source and rebuild rather than this file.\n\n"
        << "FS: 1 " << width << ' ' << height << " 4 " << src.frames.size() << '\n';
    for (const auto& [first, last] : FrameRanges(src.frames)) out << "F: " << first << ' ' << last << '\n';
    out << "END\n\nTS: 1 " << src.tiles.size() << ' ' << src.defaultTile << '\n';
    for (const Tile& tile : src.tiles) {
        out << "T: " << tile.id;
        for (int frame : tile.frames) out << ' ' << frame;
        out << "; " << tile.sight << ' ' << tile.terrain << ' ' << tile.info << " \"" << tile.name << "\"\n";
    }
    if (!out.flush()) vantor::tools::Fail("could not write " + (dir / setName).string());
    return true;
}

bool WriteOutput(const TileSource& src, const std::filesystem::path& dir, const std::string& sourceName) {
    return WriteSet(src, dir, sourceName, "", 1) &&
           (!src.viewMapFactor || WriteSet(src, dir, sourceName, "VM", src.viewMapFactor));
}

}  // namespace

int main(int argc, char** argv) {
    const vantor::tools::ToolInfo tool{"make_tiles", "<source> <output directory>", 2};
    return vantor::tools::RunTool(argc, argv, tool, [](const std::vector<std::string>& args) {
        const std::vector<std::string> lines = vantor::tools::ReadLines(args[0]);
        const TileSource src = Parser(args[0]).Parse(lines);
        // Absolute, so that the engine's path mapping needs no root.
        const std::filesystem::path dir = std::filesystem::absolute(args[1]);
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string sourceName = std::filesystem::path(args[0]).filename().string();
        return WriteOutput(src, dir, sourceName);
    });
}
