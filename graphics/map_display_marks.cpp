// Marks drawn over single cells of the map view: the target cursor and the
// coloured squares that show the state of what stands there.
#include <algorithm>
#include <vector>

#include "graphics/map_display.h"

namespace vantor {
namespace {

// Frames are 4-byte pixels, blue, green, red and an unused byte.
void SetPixel(uint8_t* p, plat::Rgb c) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

}  // namespace

bool CMDisplay::OutlineCell(int column, int row, plat::Rgb colour) {
    const uint8_t* source = GetCellFrame(column, row);
    if (!source || tileDepth_ != 4) return false;
    const size_t bytes = size_t(tileWidth_) * size_t(tileHeight_) * 4;
    std::vector<uint8_t> pixels(source, source + bytes);
    // Two pixels wide, but never more than the tile can hold.
    const int thickness = std::max(1, std::min({2, tileWidth_ / 4, tileHeight_ / 4}));
    for (int y = 0; y < tileHeight_; ++y) {
        for (int x = 0; x < tileWidth_; ++x) {
            const bool edge = x < thickness || y < thickness || x >= tileWidth_ - thickness ||
                              y >= tileHeight_ - thickness;
            if (edge) SetPixel(&pixels[(size_t(y) * size_t(tileWidth_) + size_t(x)) * 4], colour);
        }
    }
    return DrawFrameAtCell(pixels.data(), column, row);
}

bool CMDisplay::TintCell(int column, int row, plat::Rgb colour) {
    const uint8_t* source = GetCellFrame(column, row);
    if (!source || tileDepth_ != 4) return false;
    const size_t bytes = size_t(tileWidth_) * size_t(tileHeight_) * 4;
    std::vector<uint8_t> pixels(source, source + bytes);
    for (size_t i = 0; i < bytes; i += 4) {
        pixels[i] = static_cast<uint8_t>((pixels[i] + colour.b) / 2);
        pixels[i + 1] = static_cast<uint8_t>((pixels[i + 1] + colour.g) / 2);
        pixels[i + 2] = static_cast<uint8_t>((pixels[i + 2] + colour.r) / 2);
    }
    return DrawFrameAtCell(pixels.data(), column, row);
}

}  // namespace vantor
