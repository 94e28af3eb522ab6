// CBArray drawing: lines, boxes, pattern boxes and image blits.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "graphics/byte_array.h"
#include "graphics/raster_math.h"

namespace vantor {

using raster::BlockSize;
using raster::ToCoord;

// Works in int64_t so callers can pass block corners such as px + bw - 1 without int overflow.
// Each side is clamped to the array, and a range that ends up empty paints nothing. For example,
// with width 10, x1 = -3 and x2 = 4 paint columns 0..4.
void CBArray::FillClipped(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const uint8_t* colour) {
    x1 = std::max<int64_t>(x1, 0);
    y1 = std::max<int64_t>(y1, 0);
    x2 = std::min<int64_t>(x2, width_ - 1);
    y2 = std::min<int64_t>(y2, height_ - 1);
    for (int64_t y = y1; y <= y2; ++y)
        for (int64_t x = x1; x <= x2; ++x) Put(int(x), int(y), colour);
}

// Both ends must lie inside the array, so the clamping in FillClipped never trims this line.
bool CBArray::DrawHLine(const uint8_t* colour, int x1, int x2, int y) {
    if (!colour || !Contains(x1, y) || !Contains(x2, y)) return false;
    FillClipped(x1, y, x2, y, colour);
    return true;
}

bool CBArray::DrawVLine(const uint8_t* colour, int x, int y1, int y2) {
    if (!colour || !Contains(x, y1) || !Contains(x, y2)) return false;
    FillClipped(x, y1, x, y2, colour);
    return true;
}

// The corners are ordered first, so any two opposite corners describe the same box. Both must lie
// inside the array.
bool CBArray::FillBox(const uint8_t* colour, int x1, int y1, int x2, int y2) {
    if (!colour || !Contains(x1, y1) || !Contains(x2, y2)) return false;
    FillClipped(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
    return true;
}

// Shared by the three public line calls. It walks the longer axis, so every step of that axis gets
// exactly one element and the line has no gaps.
bool CBArray::PlotLine(const uint8_t* colour, int x1, int y1, int x2, int y2, bool truncate,
                       double shiftFactor) {
    if (!colour || !Contains(x1, y1) || !Contains(x2, y2)) return false;
    // A single point is handled here because the walk below would divide by a zero length.
    if (x1 == x2 && y1 == y2) {
        Put(x1, y1, colour);
        return true;
    }
    // Walk the longer axis (a) one element at a time and interpolate the
    // other (b); steeper than 45 degrees walks the rows.
    const bool steep = std::abs(x2 - x1) < std::abs(y2 - y1);
    int a1 = steep ? y1 : x1, a2 = steep ? y2 : x2;
    int b1 = steep ? x1 : y1, b2 = steep ? x2 : y2;
    // Swapping both ends together lets the walk always run with increasing a and still keep the
    // same line.
    if (a1 > a2) {
        std::swap(a1, a2);
        std::swap(b1, b2);
    }
    // The differences and the product (a - a1) * db are taken in 64 bits, so that ends far apart
    // cannot overflow int.
    const int64_t da = int64_t(a2) - a1, db = int64_t(b2) - b1;
    // The shift is the slope times shiftFactor, added to every point. With slope 0.5 and factor 2,
    // each point moves one element along the b axis.
    const double shift = double(db) / double(da) * shiftFactor;
    for (int64_t a = a1; a <= a2; ++a) {
        double v = b1 + double((a - a1) * db) / double(da) + shift;
        // Adding 0.5 before the conversion gives rounding rather than truncation. For (0,0)-(4,2),
        // v is 0.5, 1.0, 1.5, 2.0 and 2.5 at a = 0..4.
        if (!truncate) v += 0.5;
        int64_t b;
        if (!ToCoord(v, b)) continue;
        const int64_t x = steep ? b : a, y = steep ? a : b;
        // Only a shifted line can leave the array.
        if (x >= 0 && y >= 0 && x < width_ && y < height_) Put(int(x), int(y), colour);
    }
    return true;
}

bool CBArray::DrawLine(const uint8_t* colour, int x1, int y1, int x2, int y2) {
    return PlotLine(colour, x1, y1, x2, y2, false, 0.0);
}

bool CBArray::DrawLineAlt(const uint8_t* colour, int x1, int y1, int x2, int y2, bool truncate) {
    return PlotLine(colour, x1, y1, x2, y2, truncate, 0.0);
}

bool CBArray::DrawCLine(const uint8_t* colour, int x1, int y1, int x2, int y2, int roundingType,
                        double slopeFactor) {
    return PlotLine(colour, x1, y1, x2, y2, roundingType == 1, slopeFactor);
}

// The whole box must lie inside the array. Steps of gap + 1 are taken in 64 bits, so a gap of
// INT_MAX cannot overflow. For example, width 5 with xGap 1 and xOffset 1 paints columns 1 and 3.
bool CBArray::PatternBox(int x, int y, int width, int height, const uint8_t* colour, int xGap, int yGap,
                         int xOffset, int yOffset) {
    if (!colour || !data_ || width < 0 || height < 0 || xGap < 0 || yGap < 0 || xOffset < 0 || yOffset < 0)
        return false;
    if (x < 0 || y < 0 || int64_t(x) + width > width_ || int64_t(y) + height > height_) return false;
    for (int64_t j = yOffset; j < height; j += int64_t(yGap) + 1)
        for (int64_t i = xOffset; i < width; i += int64_t(xGap) + 1) Put(int(x + i), int(y + j), colour);
    return true;
}

bool CBArray::PatternBoxScaled(int x, int y, int width, int height, const uint8_t* colour, int xGap,
                               int yGap, int xOffset, int yOffset, double scaleX, double scaleY) {
    if (!colour || !data_ || width < 0 || height < 0 || xGap < 0 || yGap < 0 || xOffset < 0 || yOffset < 0)
        return false;
    // An empty box draws nothing. It succeeds when the origin lies within the array or on its far
    // edge.
    if (width == 0 || height == 0) return x >= 0 && y >= 0 && x <= width_ && y <= height_;
    const int64_t bw = BlockSize(scaleX), bh = BlockSize(scaleY);
    // The box reaches from the first block to the far edge of the last one;
    // a negative scale lays the blocks out leftwards or upwards.
    int64_t lastX, lastY;
    if (!ToCoord(scaleX * (width - 1), lastX) || !ToCoord(scaleY * (height - 1), lastY)) return false;
    // For example, x = 2, width 3 and scaleX 2 give lastX 4 and bw 2, so the box spans columns
    // 2..7.
    const int64_t left = x + std::min<int64_t>(0, lastX), right = x + std::max<int64_t>(0, lastX) + bw - 1;
    const int64_t top = y + std::min<int64_t>(0, lastY), bottom = y + std::max<int64_t>(0, lastY) + bh - 1;
    if (left < 0 || top < 0 || right >= width_ || bottom >= height_) return false;
    for (int64_t j = yOffset; j < height; j += int64_t(yGap) + 1) {
        int64_t py;
        // A row whose scaled position ToCoord refuses is skipped, and so is a column below.
        if (!ToCoord(scaleY * double(j), py)) continue;
        py += y;
        for (int64_t i = xOffset; i < width; i += int64_t(xGap) + 1) {
            int64_t px;
            if (!ToCoord(scaleX * double(i), px)) continue;
            px += x;
            FillClipped(px, py, px + bw - 1, py + bh - 1, colour);
        }
    }
    return true;
}

// Depths must match because each source element's bytes are used directly as the colour of its
// block.
bool CBArray::Blit(const CBArray& source, int x, int y, double scaleX, double scaleY,
                   const uint8_t* transparent, bool mirrored) {
    if (!data_ || !source.data_ || source.depth_ != depth_) return false;
    const int64_t bw = BlockSize(scaleX), bh = BlockSize(scaleY);
    const size_t depth = size_t(depth_);
    // Reading from a copy keeps a blit of an array onto itself well defined.
    std::vector<uint8_t> copy;
    const uint8_t* pixels = source.data_;
    if (source.data_ == data_) {
        copy.assign(data_, data_ + ByteCount());
        pixels = copy.data();
    }
    for (int i = 0; i < source.height_; ++i) {
        int64_t py;
        if (!ToCoord(scaleY * i, py)) continue;
        py += y;
        // A row whose block ends above row 0 or starts below the last row is skipped before its
        // elements are looked at.
        if (py + bh <= 0 || py >= height_) continue;
        for (int j = 0; j < source.width_; ++j) {
            // Mirroring changes only which element is read. Placement still follows j, so the
            // image appears flipped left to right.
            const int sx = mirrored ? source.width_ - 1 - j : j;
            const uint8_t* element = pixels + source.Offset(sx, i);
            // The transparent colour is compared over all depth bytes of the element.
            if (transparent && std::memcmp(element, transparent, depth) == 0) continue;
            int64_t px;
            if (!ToCoord(scaleX * j, px)) continue;
            px += x;
            FillClipped(px, py, px + bw - 1, py + bh - 1, element);
        }
    }
    return true;
}

bool CBArray::BlitImage(const CBArray& source, int x, int y, double scaleX, double scaleY,
                        const uint8_t* transparent) {
    return Blit(source, x, y, scaleX, scaleY, transparent, false);
}

bool CBArray::BlitImageMirrored(const CBArray& source, int x, int y, double scaleX, double scaleY,
                                const uint8_t* transparent) {
    return Blit(source, x, y, scaleX, scaleY, transparent, true);
}

}  // namespace vantor
