// Colour adjustments of whole pictures.
#include "graphics/colour.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "graphics/byte_array.h"

namespace vantor {

namespace {

// Clamps to the byte range, so 300 becomes 255 and -5 becomes 0.
uint8_t ClampByte(int v) { return uint8_t(std::clamp(v, 0, 255)); }

// trunc(v) clamped to low..255; NaN counts as low.
uint8_t ClampTrunc(double v, int low) {
    // The negated comparison also catches NaN, which then becomes the floor.
    if (!(v > low)) return uint8_t(low);
    if (v >= 255) return 255;
    // Here v lies between low and 255, and int() truncates it. For example, 3.9 becomes 3.
    return uint8_t(std::max(low, int(v)));
}

// Each element that does not equal skipColour over all its depth bytes gets its channels
// multiplied by, or offset by, the matching factor. Each result is floored at that channel's
// minimum (0 when none is given). For example, multiplying 201 by 0.5 stores 100.
bool Adjust(const char* op, CBArray* array, bool multiply, std::span<const double> factors,
            const uint8_t* skipColour, std::span<const uint8_t> minimum) {
    if (!array || factors.empty()) {
        ConsolePrintf("ERROR (%s): Missing param(s)", op);
        return false;
    }
    uint8_t* data = array->GetData();
    if (!data) {
        ConsolePrintf("ERROR (%s): Could not get array", op);
        return false;
    }
    const size_t depth = size_t(array->Depth());
    // Factors beyond the depth are ignored. Channels beyond the factors stay unchanged.
    const size_t used = std::min(depth, factors.size());
    const size_t total = array->ByteCount();
    for (size_t at = 0; at < total; at += depth) {
        uint8_t* e = data + at;
        if (skipColour && std::memcmp(e, skipColour, depth) == 0) continue;
        for (size_t i = 0; i < used; ++i) {
            const double v = multiply ? e[i] * factors[i] : e[i] + factors[i];
            e[i] = ClampTrunc(v, i < minimum.size() ? minimum[i] : 0);
        }
    }
    return true;
}

}  // namespace

PixelColour PixelFromRgb(int red, int green, int blue) {
    return PixelColour{ClampByte(blue), ClampByte(green), ClampByte(red), 0};
}

bool CBAAdjustAllColors(CBArray* array, bool multiply, std::span<const double> factors,
                        const uint8_t* skipColour) {
    return Adjust("CBAAdjustAllColors", array, multiply, factors, skipColour, {});
}

bool CBAAdjustAllColorsEx(CBArray* array, bool multiply, std::span<const double> factors,
                          const uint8_t* skipColour, std::span<const uint8_t> minimum) {
    return Adjust("CBAAdjustAllColorsEx", array, multiply, factors, skipColour, minimum);
}

// A channel takes part only when its weight is >= 0, so a negative or NaN weight excludes it. The
// weighted sum is divided by the number of channels that take part, not by the sum of the weights.
// With weights 1, 1, 1 and a pixel of 10, 20, 31, grey is 20.
bool CBASetGreyscale(CBArray* array, std::span<const double> weights, int transparentValue) {
    if (!array || weights.empty()) {
        ConsolePrintf("ERROR (CBASetGreyscale): Missing param(s)");
        return false;
    }
    uint8_t* data = array->GetData();
    if (!data) {
        ConsolePrintf("ERROR (CBASetGreyscale): Could not get array");
        return false;
    }
    const size_t depth = size_t(array->Depth());
    const size_t channels = std::min(depth, weights.size());
    size_t used = 0;
    for (size_t i = 0; i < channels; ++i) used += weights[i] >= 0;
    if (used == 0) return true;  // no channel to set

    // Grey must never become the transparent value, or the pixel would vanish;
    // step off it within the byte range.
    const auto awayFromTransparent = [transparentValue](int grey) {
        if (grey != transparentValue) return grey;
        // A grey of 255 that collides with the transparent value becomes 254; any other colliding
        // grey is raised by one.
        return grey < 255 ? grey + 1 : grey - 1;
    };
    const size_t total = array->ByteCount();
    for (size_t at = 0; at < total; at += depth) {
        uint8_t* e = data + at;
        bool allTransparent = true;
        double sum = 0;
        for (size_t i = 0; i < channels; ++i) {
            if (!(weights[i] >= 0)) continue;
            // An element whose used channels all equal transparentValue is left untouched.
            allTransparent = allTransparent && e[i] == transparentValue;
            sum += weights[i] * e[i];
        }
        if (allTransparent) continue;
        const uint8_t grey = uint8_t(awayFromTransparent(ClampTrunc(sum / double(used) + 0.5, 0)));
        for (size_t i = 0; i < channels; ++i)
            if (weights[i] >= 0) e[i] = grey;
    }
    return true;
}

}  // namespace vantor
