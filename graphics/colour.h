// Colour helpers and the colour adjustments of pictures. Pixels are stored as
// blue, green, red and an unused fourth byte.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vantor {

class CBArray;

using PixelColour = std::array<uint8_t, 4>;

// A 4-byte pixel from red, green and blue (each cut to 0..255).
PixelColour PixelFromRgb(int red, int green, int blue);

// Byte i of every element that does not equal skipColour (null: none) becomes
// trunc(byte * factors[i]) when multiplying, else trunc(byte + factors[i]),
// clamped to 0..255. Bytes without a factor stay as they are. Prints its own
// errors: a null array or no factors, an array without data.
bool CBAAdjustAllColors(CBArray* array, bool multiply, std::span<const double> factors,
                        const uint8_t* skipColour);
// The same, clamped to minimum[i]..255 (0 where no minimum is given).
bool CBAAdjustAllColorsEx(CBArray* array, bool multiply, std::span<const double> factors,
                          const uint8_t* skipColour, std::span<const uint8_t> minimum);

// Channels whose weight is 0 or more are used. An element whose used channels
// all equal transparentValue stays; otherwise every used channel becomes
// grey = trunc(sum(weight * channel) / used channels + 0.5), clamped to
// 0..255 and moved one step off transparentValue if it lands on it.
bool CBASetGreyscale(CBArray* array, std::span<const double> weights, int transparentValue);

}  // namespace vantor
