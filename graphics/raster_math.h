// Coordinate arithmetic shared by the drawing primitives. Scales and slope
// factors come from data files, so every conversion from floating point to a
// position is guarded against NaN, infinities and values no array can reach.
#pragma once

#include <cstdint>

namespace vantor::raster {

// Far beyond any array (kMaxByteArrayBytes), yet safe to add and subtract.
constexpr double kCoordLimit = double(int64_t{1} << 40);

// trunc(v), or false when v is not a usable coordinate.
inline bool ToCoord(double v, int64_t& out) {
    if (!(v > -kCoordLimit && v < kCoordLimit)) return false;
    out = static_cast<int64_t>(v);
    return true;
}

// Side of the block one scaled element covers: max(1, trunc(scale)).
inline int64_t BlockSize(double scale) {
    if (!(scale >= 1)) return 1;
    if (scale >= kCoordLimit) return int64_t{1} << 40;
    return static_cast<int64_t>(scale);
}

// The coordinate at step t of n along b1 -> b2, rounded (add 0.5, truncate)
// or truncated. n > 0 and 0 <= t <= n keep the result between b1 and b2.
inline int Interpolate(int b1, int b2, int64_t t, int64_t n, bool truncate) {
    double v = b1 + double(t * (int64_t(b2) - b1)) / double(n);
    if (!truncate) v += 0.5;
    return static_cast<int>(v);
}

}  // namespace vantor::raster
