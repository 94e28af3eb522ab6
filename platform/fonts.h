// Fonts as the text rasteriser keeps them: every character of the single-byte
// set (Windows-1252) pre-rendered into a cell-sized mask, so drawing a run is a
// plain copy of cells into the framebuffer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::detail {

struct Font {
    FontMetrics metrics;
    int cellWidth = 0, cellHeight = 0;
    // 256 masks of cellWidth x cellHeight bytes, 1 = foreground.
    std::vector<uint8_t> masks;

    const uint8_t* Mask(unsigned char ch) const {
        return masks.data() + static_cast<size_t>(ch) * static_cast<size_t>(cellWidth * cellHeight);
    }
};

// The built-in face: the 8 x 16 strike of the Terminus bitmap font in an 8 x 15
// cell, glyph pixels replicated `scale` times. Fails when the font file is
// missing.
std::unique_ptr<Font> LoadBuiltinFont(int scale, bool bold, std::string& error);
// Any other face, resolved through fontconfig to an installed (preferably
// monospace) font and rendered in monochrome at pixel height `height`.
std::unique_ptr<Font> LoadSystemFont(const std::string& face, int height, int weight, std::string& error);

}  // namespace plat::detail
