// Fonts as the text rasteriser keeps them: every character of the single-byte
// set (Windows-1252) pre-rendered into a cell-sized mask, so drawing a run is a
// plain copy of cells into the framebuffer.
#pragma once

#include <cstdint>
#include <cstddef>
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

    // Glyphs already turned into pixels of one colour pair, made on first use.
    // Text keeps to few pairs (the colours and their swap for highlights), so
    // drawing a cell is a copy of its rows.
    struct Painted {
        uint32_t fore = 0, back = 0;
        std::vector<uint32_t> pixels;  // 256 cells of cellWidth x cellHeight
        std::vector<bool> ready;
        uint64_t lastUse = 0;
    };
    static constexpr size_t kPaintedPairs = 4;
    mutable std::vector<Painted> painted;
    mutable uint64_t uses = 0;
    // The painted glyphs of a colour pair (the least recently used pair makes
    // way), and the cell of ch among them, rows top down.
    Painted& PaintedPair(uint32_t fore, uint32_t back) const;
    const uint32_t* PaintedCell(Painted& pair, unsigned char ch) const;
};

// The built-in face: the 8 x 16 strike of the Terminus bitmap font in an 8 x 15
// cell, glyph pixels replicated `scale` times. Fails when the font file is
// missing.
std::unique_ptr<Font> LoadBuiltinFont(int scale, bool bold, std::string& error);
// Any other face, resolved through fontconfig to an installed (preferably
// monospace) font and rendered in monochrome at pixel height `height`.
std::unique_ptr<Font> LoadSystemFont(const std::string& face, int height, int weight, std::string& error);

}  // namespace plat::detail
