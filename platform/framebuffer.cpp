#include "platform/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/platform.h"

namespace plat::detail {

Framebuffer& TheFramebuffer() {
    static Framebuffer framebuffer;
    return framebuffer;
}

void Framebuffer::Resize(int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
    dirty = true;
    log_.AddAll(width_, height_);
}

void Framebuffer::Clear(uint32_t colour) {
    std::fill(pixels_.begin(), pixels_.end(), colour);
    dirty = true;
    log_.AddAll(width_, height_);
}

void Framebuffer::FillRect(int x, int y, int width, int height, uint32_t colour) {
    if (!ClipSpan(x, width, width_) || !ClipSpan(y, height, height_)) return;
    for (int row = y; row < y + height; ++row) std::fill_n(Row(row) + x, width, colour);
    Touched(x, y, width, height);
}

bool Framebuffer::DrawScaledBitmapRow(int x, int y, const uint8_t* const* bitmaps, int count, int width, int height,
                                      int scale) {
    if (!bitmaps || count <= 0 || width <= 0 || height <= 0 || scale < 1) return false;
    for (int k = 0; k < count; ++k)
        if (!bitmaps[k]) return false;
    constexpr int kMax = std::numeric_limits<int>::max() / 4;
    if (width > kMax / scale || height > kMax / scale || count > kMax / (width * scale)) return false;
    const int cellW = width * scale;
    int dx = x, dw = cellW * count, dy = y, dh = height * scale;
    if (!ClipSpan(dx, dw, width_) || !ClipSpan(dy, dh, height_)) return true;
    const size_t stride = static_cast<size_t>(width) * 4;
    const int firstCell = (dx - x) / cellW, lastCell = (dx + dw - 1 - x) / cellW;
    const uint32_t* expanded = nullptr;
    int expandedSrcRow = -1;
    for (int row = dy; row < dy + dh; ++row) {
        const int srcRow = height - 1 - (row - y) / scale;
        uint32_t* line = Row(row);
        if (srcRow == expandedSrcRow) {
            std::memcpy(line + dx, expanded + dx, static_cast<size_t>(dw) * sizeof(uint32_t));
            continue;
        }
        for (int k = firstCell; k <= lastCell; ++k) {
            const int cellX = x + k * cellW;
            const int from = std::max(cellX, dx), to = std::min(cellX + cellW, dx + dw);
            const uint8_t* src = bitmaps[k] + static_cast<size_t>(srcRow) * stride;
            uint32_t* out = line + from;
            auto load = [src](int px) {
                uint32_t v;
                std::memcpy(&v, src + static_cast<size_t>(px) * 4, sizeof v);
                return v & 0x00ffffffu;
            };
            if (scale == 1) {
                for (int px = from - cellX; px < to - cellX; ++px) *out++ = load(px);
            } else {
                for (int px = from - cellX; px < to - cellX;) {
                    const uint32_t v = load(px / scale);
                    const int run = std::min(scale - px % scale, to - cellX - px);
                    std::fill_n(out, run, v);
                    out += run;
                    px += run;
                }
            }
        }
        expanded = line;
        expandedSrcRow = srcRow;
    }
    Touched(dx, dy, dw, dh);
    return true;
}

void Framebuffer::ScrollArea(int x, int y, int width, int height, int dy) {
    if (!ClipSpan(x, width, width_) || !ClipSpan(y, height, height_)) return;
    if (dy == 0 || dy >= height || -dy >= height) return;
    const size_t bytes = static_cast<size_t>(width) * sizeof(uint32_t);
    if (dy < 0) {
        for (int row = y; row < y + height + dy; ++row) std::memcpy(Row(row) + x, Row(row - dy) + x, bytes);
    } else {
        for (int row = y + height - 1; row >= y + dy; --row) std::memcpy(Row(row) + x, Row(row - dy) + x, bytes);
    }
    Touched(x, y, width, height);
}

bool Framebuffer::DrawScaledBitmap(int x, int y, const uint8_t* bgrx, int width, int height, int scale) {
    if (!bgrx || width <= 0 || height <= 0 || scale < 1) return false;
    // The scaled size must stay representable, so clipping arithmetic cannot overflow.
    constexpr int kMax = std::numeric_limits<int>::max() / 4;
    if (width > kMax / scale || height > kMax / scale) return false;
    int dx = x, dw = width * scale, dy = y, dh = height * scale;
    if (!ClipSpan(dx, dw, width_) || !ClipSpan(dy, dh, height_)) return true;
    const size_t stride = static_cast<size_t>(width) * 4;
    const int firstCol = dx - x;  // offset into the scaled bitmap, >= 0
    // BGRX in memory is 0xXXRRGGBB as a little-endian word: one load and a mask.
    auto load = [](const uint8_t* p) {
        uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v & 0x00ffffffu;
    };
    const uint32_t* expanded = nullptr;  // the last output row, for rows of the same source row
    int expandedSrcRow = -1;
    for (int row = dy; row < dy + dh; ++row) {
        // Source rows are stored bottom up.
        int srcRow = height - 1 - (row - y) / scale;
        uint32_t* out = Row(row) + dx;
        if (srcRow == expandedSrcRow) {
            std::memcpy(out, expanded, static_cast<size_t>(dw) * sizeof(uint32_t));
            continue;
        }
        const uint8_t* src = bgrx + static_cast<size_t>(srcRow) * stride + static_cast<size_t>(firstCol / scale) * 4;
        if (scale == 1) {
            for (int i = 0; i < dw; ++i) out[i] = load(src + static_cast<size_t>(i) * 4);
        } else {
            int left = scale - firstCol % scale;  // copies still owed to the current source pixel
            uint32_t pixel = load(src);
            for (int i = 0; i < dw; ++i) {
                out[i] = pixel;
                if (--left == 0 && i + 1 < dw) {
                    src += 4;
                    pixel = load(src);
                    left = scale;
                }
            }
        }
        expanded = out;
        expandedSrcRow = srcRow;
    }
    Touched(dx, dy, dw, dh);
    return true;
}

}  // namespace plat::detail

namespace plat {

using detail::TheFramebuffer;

bool DisplayScaledBitmap(int x, int y, const uint8_t* bgrx, int width, int height, int scale) {
    return TheFramebuffer().DrawScaledBitmap(x, y, bgrx, width, height, scale);
}

bool FillRect(int x, int y, int width, int height, Rgb colour) {
    if (width < 0 || height < 0) return false;
    TheFramebuffer().FillRect(x, y, width, height, detail::PackRgb(colour.r, colour.g, colour.b));
    return true;
}

int FramebufferWidth() { return TheFramebuffer().Width(); }
int FramebufferHeight() { return TheFramebuffer().Height(); }
const uint32_t* FramebufferPixels() { return TheFramebuffer().Pixels(); }

bool DisplayScaledBitmapRow(int x, int y, const uint8_t* const* bgrx, int count, int width, int height, int scale) {
    return TheFramebuffer().DrawScaledBitmapRow(x, y, bgrx, count, width, height, scale);
}

uint64_t DrawSequence() { return TheFramebuffer().Log().Sequence(); }

bool AreasDrawnSince(uint64_t since, std::vector<Rect>& areas) { return TheFramebuffer().Log().Since(since, areas); }

bool ScrollArea(int x, int y, int width, int height, int dy) {
    if (width < 0 || height < 0) return false;
    TheFramebuffer().ScrollArea(x, y, width, height, dy);
    return true;
}

}  // namespace plat
