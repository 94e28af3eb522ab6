// CBArray whole-array edits: region copies, transparency maps, colour
// replacement and the mirror/turn operation.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

#include "console/console.h"
#include "graphics/byte_array.h"

namespace vantor {

bool CBArray::CopyRegion(const CBArray& source, int destX, int destY, int x1, int y1, int x2, int y2) {
    if (!data_ || !source.data_ || source.depth_ != depth_) return false;
    int64_t sx1 = std::min(x1, x2), sx2 = std::max(x1, x2);
    int64_t sy1 = std::min(y1, y2), sy2 = std::max(y1, y2);
    int64_t dx = destX, dy = destY;
    // Cut the rectangle to the source first, moving the destination along...
    if (sx1 < 0) dx -= sx1, sx1 = 0;
    if (sy1 < 0) dy -= sy1, sy1 = 0;
    sx2 = std::min<int64_t>(sx2, source.width_ - 1);
    sy2 = std::min<int64_t>(sy2, source.height_ - 1);
    // ...then to this array.
    if (dx < 0) sx1 -= dx, dx = 0;
    if (dy < 0) sy1 -= dy, dy = 0;
    const int64_t w = std::min<int64_t>(sx2 - sx1 + 1, width_ - dx);
    const int64_t h = std::min<int64_t>(sy2 - sy1 + 1, height_ - dy);
    if (w <= 0 || h <= 0) return true;

    std::vector<uint8_t> copy;
    const uint8_t* from = source.data_;
    if (source.data_ == data_) {  // copying within one array
        copy.assign(data_, data_ + ByteCount());
        from = copy.data();
    }
    for (int64_t r = 0; r < h; ++r)
        std::memcpy(Pixel(int(dx), int(dy + r)), from + source.Offset(int(sx1), int(sy1 + r)),
                    size_t(w) * size_t(depth_));
    return true;
}

bool CBArray::ApplyTransparencyMap(const CBArray& source, const uint8_t* key) {
    if (!data_ || !source.data_ || !key || source.width_ != width_ || source.height_ != height_ ||
        source.depth_ != depth_)
        return false;
    const size_t depth = size_t(depth_);
    const size_t total = ByteCount();
    for (size_t at = 0; at < total; at += depth)
        if (std::memcmp(source.data_ + at, key, depth) != 0) std::memmove(data_ + at, source.data_ + at, depth);
    return true;
}

bool CBArray::ReplaceColor(const uint8_t* oldColour, const uint8_t* newColour) {
    if (!data_ || !oldColour || !newColour) return false;
    const size_t depth = size_t(depth_);
    const size_t total = ByteCount();
    for (size_t at = 0; at < total; at += depth)
        if (std::memcmp(data_ + at, oldColour, depth) == 0) std::memmove(data_ + at, newColour, depth);
    return true;
}

// Result row i, element j comes from source element (sx, sy):
//   1 transpose             (i, j)            5 quarter turn    (i, H-1-j)
//   2 left-right mirror     (W-1-j, i)        6 half turn       (W-1-j, H-1-i)
//   3 quarter turn          (W-1-i, j)        7 anti-transpose  (W-1-i, H-1-j)
//   4 top-bottom mirror     (j, H-1-i)
// The odd types swap the axes; the result replaces the data in place, so a
// view of a frame keeps its size and they are refused unless it is square.
bool CBArray::Mirror(int type) {
    if (!data_ || type < 1 || type > 7) return false;
    if (type % 2 == 1 && width_ != height_) return false;
    std::vector<uint8_t> result;
    try {
        result.resize(ByteCount());
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (CBArray::Mirror): Could not allocate temp array");
        return false;
    }
    const int w = width_, h = height_;
    const size_t depth = size_t(depth_);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            int sx = 0, sy = 0;
            switch (type) {
                case 1: sx = i, sy = j; break;
                case 2: sx = w - 1 - j, sy = i; break;
                case 3: sx = w - 1 - i, sy = j; break;
                case 4: sx = j, sy = h - 1 - i; break;
                case 5: sx = i, sy = h - 1 - j; break;
                case 6: sx = w - 1 - j, sy = h - 1 - i; break;
                default: sx = w - 1 - i, sy = h - 1 - j; break;
            }
            std::memcpy(result.data() + Offset(j, i), Pixel(sx, sy), depth);
        }
    }
    std::memcpy(data_, result.data(), result.size());
    return true;
}

}  // namespace vantor
