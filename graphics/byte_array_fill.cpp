// CBArray fills: runs that start on a line and go on towards an edge of the
// array until they meet the stop colour.
#include <algorithm>
#include <utility>

#include "graphics/byte_array.h"
#include "graphics/raster_math.h"

namespace vantor {

using raster::Interpolate;

void CBArray::Run(int x, int y, int dx, int dy, const uint8_t* colour, const uint8_t* stop) {
    // The first element is always painted, whatever it holds.
    for (;;) {
        Put(x, y, colour);
        x += dx;
        y += dy;
        if (!Contains(x, y) || Is(x, y, stop)) return;
    }
}

bool CBArray::FillVertical(const uint8_t* colour, const uint8_t* stop, int x1, int y1, int x2, int y2,
                           bool towardsRow0, bool truncate) {
    if (!colour || !stop || !Contains(x1, y1) || !Contains(x2, y2)) return false;
    const int step = towardsRow0 ? -1 : 1;
    if (x1 == x2) {
        // A vertical line is one column: the line itself, then on from its end.
        const int top = std::min(y1, y2), bottom = std::max(y1, y2);
        for (int y = top; y <= bottom; ++y) Put(x1, y, colour);
        Run(x1, towardsRow0 ? top : bottom, 0, step, colour, stop);
        return true;
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    for (int x = x1; x <= x2; ++x)
        Run(x, Interpolate(y1, y2, x - x1, x2 - x1, truncate), 0, step, colour, stop);
    return true;
}

bool CBArray::FillHorizontal(const uint8_t* colour, const uint8_t* stop, int x1, int y1, int x2, int y2,
                             bool towardsColumn0, bool truncate) {
    if (!colour || !stop || !Contains(x1, y1) || !Contains(x2, y2)) return false;
    const int step = towardsColumn0 ? -1 : 1;
    if (y1 == y2) {
        // A horizontal line is one row: the line itself, then on from its end.
        const int left = std::min(x1, x2), right = std::max(x1, x2);
        for (int x = left; x <= right; ++x) Put(x, y1, colour);
        Run(towardsColumn0 ? left : right, y1, step, 0, colour, stop);
        return true;
    }
    if (y1 > y2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    for (int y = y1; y <= y2; ++y)
        Run(Interpolate(x1, x2, y - y1, y2 - y1, truncate), y, step, 0, colour, stop);
    return true;
}

bool CBArray::FillFromVerticalLine(const uint8_t* colour, const uint8_t* stop, int x, int y1, int y2,
                                   int mode) {
    if (!colour || !stop || mode < 0 || mode > 2 || !Contains(x, y1) || !Contains(x, y2)) return false;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y) {
        if (mode != 1) Run(x, y, 1, 0, colour, stop);
        if (mode != 0) Run(x, y, -1, 0, colour, stop);
    }
    return true;
}

}  // namespace vantor
