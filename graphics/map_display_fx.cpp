// The flashes that show a power on a cell of the map view.
#include <cstdlib>
#include <vector>

#include "graphics/map_display.h"

namespace vantor {
namespace {

// Frames are 4-byte pixels, blue, green, red and an unused byte.
bool Coloured(const uint8_t* p) { return p[0] || p[1] || p[2]; }

void Set(uint8_t* p, plat::Rgb c) {
    p[0] = c.b;
    p[1] = c.g;
    p[2] = c.r;
}

// A burst: the two diagonals and the two middle lines of the cell, with a
// round heart.
bool OnBurst(int x, int y, int w, int h) {
    const int cx = w / 2, cy = h / 2;
    const int dx = x - cx, dy = y - cy;
    if (dx * dx + dy * dy <= (w * h) / 36) return true;
    if (dx == 0 || dy == 0) return true;
    return std::abs(std::abs(dx) * h - std::abs(dy) * w) <= (w + h) / 2;
}

}  // namespace

bool CMDisplay::FlashCell(int column, int row, int kind) {
    if (kind == 8) return OutlineCell(column, row, {255, 255, 255});
    if (kind < 2 || kind > 7) return false;
    const uint8_t* source = GetCellFrame(column, row);
    if (!source || tileDepth_ != 4) return false;
    std::vector<uint8_t> pixels(source, source + size_t(tileWidth_) * size_t(tileHeight_) * 4);
    static const plat::Rgb kColours[] = {{255, 255, 255}, {224, 32, 32}, {32, 200, 64}, {48, 96, 240}, {0, 0, 0}};
    for (int y = 0; y < tileHeight_; ++y) {
        for (int x = 0; x < tileWidth_; ++x) {
            uint8_t* p = &pixels[(size_t(y) * size_t(tileWidth_) + size_t(x)) * 4];
            if (kind == 2) {
                if (Coloured(p))
                    Set(p, {0, 0, 0});
                else if (OnBurst(x, y, tileWidth_, tileHeight_))
                    Set(p, {255, 255, 255});
            } else if (Coloured(p)) {
                Set(p, kColours[kind - 3]);
            }
        }
    }
    return DrawFrameAtCell(pixels.data(), column, row);
}

bool CMDisplay::FlashView() {
    bool ok = true;
    for (int row = 0; row < viewHeight_; ++row)
        for (int column = 0; column < viewWidth_; ++column) ok = FlashCell(column, row, 3) && ok;
    return ok;
}

}  // namespace vantor
