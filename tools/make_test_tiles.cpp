// Writes the frames of the graphics test scenario (tests/data/gfx_scenario/
// DATA1): 16 x 16 pictures of 4-byte pixels, one byte-array file per frame.
//   1 floor, 2 wall, 3 and 4 water (two animation steps), 5 hero
// Usage: make_test_tiles <directory>
#include <filesystem>
#include <string>

#include "graphics/byte_array.h"
#include "graphics/colour.h"
#include "tools/tool_main.h"

namespace {

constexpr int kSize = 16;

class Frame {
public:
    explicit Frame(vantor::PixelColour background) {
        frame_.Create(kSize, kSize, 4);
        frame_.FillPattern(background.data(), background.size());
    }
    // Pictures are stored bottom row first; y counts from the top here.
    void Put(int x, int y, vantor::PixelColour colour) { frame_.SetElement(x, kSize - 1 - y, colour.data()); }
    bool Save(const std::filesystem::path& path) const { return frame_.Save(path.string()); }

private:
    vantor::CBArray frame_;
};

Frame Floor() {
    Frame f(vantor::PixelFromRgb(150, 130, 100));
    for (int i = 0; i < kSize; ++i) f.Put((i * 7) % kSize, (i * 5 + 3) % kSize, vantor::PixelFromRgb(120, 100, 75));
    return f;
}

Frame Wall() {
    Frame f(vantor::PixelFromRgb(160, 60, 40));
    const auto mortar = vantor::PixelFromRgb(200, 200, 190);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Rows of bricks 4 high and 8 wide, every other row shifted.
            const bool joint = y % 4 == 3 || (x + (y / 4 % 2) * 4) % 8 == 7;
            if (joint) f.Put(x, y, mortar);
        }
    return f;
}

Frame Water(int phase) {
    Frame f(vantor::PixelFromRgb(30, 70, 170));
    const auto crest = vantor::PixelFromRgb(140, 190, 240);
    for (int y = 2; y < kSize; y += 5)
        for (int x = 0; x < kSize; ++x)
            if ((x + phase * 2 + y) % 6 < 2) f.Put(x, y, crest);
    return f;
}

Frame Hero() {
    Frame f(vantor::PixelFromRgb(0, 0, 0));
    const auto body = vantor::PixelFromRgb(240, 220, 60);
    for (int y = 2; y <= 4; ++y)
        for (int x = 7; x <= 8; ++x) f.Put(x, y, body);  // head
    for (int y = 5; y <= 10; ++y) f.Put(7, y, body), f.Put(8, y, body);
    for (int x = 4; x <= 11; ++x) f.Put(x, 6, body);  // arms
    for (int i = 0; i < 4; ++i) f.Put(6 - i / 2, 11 + i, body), f.Put(9 + i / 2, 11 + i, body);
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    const vantor::tools::ToolInfo tool{"make_test_tiles", "<directory>", 1};
    return vantor::tools::RunTool(argc, argv, tool, [](const std::vector<std::string>& args) {
        // Absolute, so that the engine's path mapping needs no root.
        const std::filesystem::path dir = std::filesystem::absolute(args[0]);
        const Frame frames[] = {Floor(), Wall(), Water(0), Water(1), Hero()};
        for (int i = 0; i < 5; ++i) {
            const auto path = dir / (std::to_string(i + 1) + ".til");
            if (!frames[i].Save(path)) vantor::tools::Fail("could not write " + path.string());
        }
        return true;
    });
}
