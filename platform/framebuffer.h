// The one software framebuffer both backends draw into: 0x00RRGGBB pixels, rows
// top down, sized to the window's client area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/draw_log.h"

namespace plat::detail {

inline uint32_t PackRgb(uint8_t r, uint8_t g, uint8_t b) {
    return (uint32_t{r} << 16) | (uint32_t{g} << 8) | b;
}

class Framebuffer {
public:
    // Resizes and clears to black.
    void Resize(int width, int height);
    void Reset() { Resize(0, 0); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
    const uint32_t* Pixels() const { return pixels_.data(); }
    const std::vector<uint32_t>& PixelVector() const { return pixels_; }

    void Clear(uint32_t colour);
    // Clipped to the buffer; an empty or negative size draws nothing.
    void FillRect(int x, int y, int width, int height, uint32_t colour);
    // 32-bit BGRX source stored bottom up, scaled by an integer factor.
    bool DrawScaledBitmap(int x, int y, const uint8_t* bgrx, int width, int height, int scale);
    // count bitmaps of one size side by side, as one call: a row of map cells.
    bool DrawScaledBitmapRow(int x, int y, const uint8_t* const* bitmaps, int count, int width, int height,
                             int scale);
    // Moves an area's pixels dy rows down (up when negative), clipped to the
    // area; the rows left behind keep their old pixels.
    void ScrollArea(int x, int y, int width, int height, int dy);
    // Copies areas within the buffer in order; records the destinations' bounds.
    void CopyAreas(const AreaCopy* copies, size_t count);
    // Every drawing operation reports the (clipped) area it changed.
    void Touched(int x, int y, int width, int height) {
        dirty = true;
        log_.Add(x, y, width, height);
    }
    const DrawLog& Log() const { return log_; }

    // Set by every change; the window backend presents and clears it.
    bool dirty = false;

private:
    // DrawScaledBitmapRow at scale 1, already clipped; kWidth is the cell
    // width when known at compile time (0: any).
    template <int kWidth>
    void DrawCellsAtScale1(int x, int y, const uint8_t* const* bitmaps, int firstCell, int lastCell, int width,
                           int height, int dx, int dy, int dw, int dh);

    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;
    DrawLog log_;
};

Framebuffer& TheFramebuffer();

// Clips [x, x + w) to [0, limit); returns false when nothing is left. Works in
// 64 bits so callers may pass any int coordinates.
inline bool ClipSpan(int& x, int& w, int limit) {
    long long lo = x, hi = static_cast<long long>(x) + w;
    if (lo < 0) lo = 0;
    if (hi > limit) hi = limit;
    if (hi <= lo) return false;
    x = static_cast<int>(lo);
    w = static_cast<int>(hi - lo);
    return true;
}

}  // namespace plat::detail
