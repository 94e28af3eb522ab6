#include "world/movement/line_of_sight.h"

#include <cmath>
#include <cstdlib>

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"

namespace vantor::movement {
namespace {

bool Wraps(const CTileMap& map, int border) {
    const MapBorder* b = map.GetBorder(border);
    return b && b->fillKind == kFillWrap;
}

// The step along one axis, taking the short way round a wrapping map.
void AxisStep(const CTileMap& map, int& d, int& step, int size, int high, int low) {
    step = d >= 1 ? 1 : d < 0 ? -1 : 0;
    if (d >= 1 && d >= size / 2 && Wraps(map, high)) {
        d -= size;
        step = -1;
    } else if (d < 0 && d <= -(size / 2) && Wraps(map, low)) {
        d += size;
        step = 1;
    }
}

// The square a coordinate falls on, brought back across a wrapping edge; false
// when it lies off the map. The square is taken before the edge test, so a
// coordinate just short of the edge cannot round onto a column past it.
bool Square(const CTileMap& map, float& c, int size, int high, int low, int& square) {
    square = static_cast<int>(std::floor(c + 0.5f));
    if (square >= size) {
        if (!Wraps(map, high)) return false;
        square -= size;
        c -= static_cast<float>(size);
    } else if (square < 0) {
        if (!Wraps(map, low)) return false;
        square += size;
        c += static_cast<float>(size);
    }
    return square >= 0 && square < size;
}

}  // namespace

bool CheckLine(const GameState& s, int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return true;
    if (!s.map.tiles) return false;
    const CTileMap& map = *s.map.tiles;
    const int w = map.Width(), h = map.Height();
    int dx = x2 - x1, dy = y2 - y1, sx = 0, sy = 0;
    AxisStep(map, dx, sx, w, kBorderE, kBorderW);
    AxisStep(map, dy, sy, h, kBorderS, kBorderN);
    const int ax = std::abs(dx), ay = std::abs(dy);
    const int n = ax > ay ? ax : ay;
    float stepX = static_cast<float>(sx), stepY = static_cast<float>(sy);
    if (ax > ay)
        stepY = static_cast<float>(ay) / static_cast<float>(ax) * static_cast<float>(sy);
    else if (ay > ax)
        stepX = static_cast<float>(ax) / static_cast<float>(ay) * static_cast<float>(sx);
    float x = static_cast<float>(x1), y = static_cast<float>(y1);
    for (int i = 1; i < n; ++i) {
        x += stepX;
        y += stepY;
        int cx = 0, cy = 0;
        if (!Square(map, x, w, kBorderE, kBorderW, cx)) return false;
        if (!Square(map, y, h, kBorderS, kBorderN, cy)) return false;
        const uint16_t tile = map.GetTile(cx, cy);
        if (!tile || !s.placementTiles) continue;
        const CTile* t = s.placementTiles->GetTile(tile);
        if (t && t->sightCode == kSightBlocked) return false;
    }
    return true;
}

}  // namespace vantor::movement
