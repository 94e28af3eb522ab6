/*
 * Draws into the process's single software framebuffer: clears, fills, integer-scaled copies of
 * bottom-up BGRX bitmaps, scrolls and area copies. Each operation first clips its area with
 * ClipSpan, then reports exactly the clipped rectangle through Touched, which sets dirty and adds
 * it to the draw log. Resize and Clear log the whole buffer instead. Source pixels become
 * 0x00RRGGBB by masking off their fourth byte. The plat functions at the end check their arguments
 * and forward to TheFramebuffer.
 */
#include "platform/framebuffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/platform.h"

namespace plat::detail {

namespace {

// BGRX in memory is 0xXXRRGGBB as a little-endian word: one load and a mask.
inline uint32_t LoadBgrx(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v & 0x00ffffffu;
}

// Four pixels per step where the machine has 128-bit registers: map cells are
// only a few pixels wide, and the compiler's own vector loop for an unknown
// count costs more in set-up than the copy itself.
__attribute__((always_inline)) inline void CopyBgrx(uint32_t* out, const uint8_t* src, int n) {
    // The vector loop takes groups of four and the scalar loop finishes the rest. For n = 10, two
    // vector steps copy 8 pixels and the tail copies 2.
    int i = 0;
#if defined(__SSE2__)
    const __m128i mask = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + static_cast<size_t>(i) * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_and_si128(v, mask));
    }
#endif
    for (; i < n; ++i) out[i] = LoadBgrx(src + static_cast<size_t>(i) * 4);
}

}  // namespace

Framebuffer& TheFramebuffer() {
    static Framebuffer framebuffer;
    return framebuffer;
}

void Framebuffer::Resize(int width, int height) {
    // Negative sizes become 0, giving an empty buffer on which every clip fails.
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
    // A rectangle entirely outside the buffer changes nothing and logs nothing.
    if (!ClipSpan(x, width, width_) || !ClipSpan(y, height, height_)) return;
    for (int row = y; row < y + height; ++row) std::fill_n(Row(row) + x, width, colour);
    Touched(x, y, width, height);
}

template <int kWidth>
void Framebuffer::DrawCellsAtScale1(int x, int y, const uint8_t* const* bitmaps, int firstCell, int lastCell, int width,
                                    int height, int dx, int dy, int dw, int dh) {
    // Locals only: the pixel stores may alias any member as far as the
    // compiler knows, which would reload them on every row.
    const size_t stride = static_cast<size_t>(width) * 4, pitch = static_cast<size_t>(width_);
    // Source rows are stored bottom up, so output row dy reads row height - 1 - (dy - y), and each
    // later output row steps one stride back. For example, with height 16 and two rows clipped at
    // the top (dy = y + 2), topSrcRow = 13.
    const int topSrcRow = height - 1 - (dy - y);
    uint32_t* const band = Row(dy);
    for (int k = firstCell; k <= lastCell; ++k) {
        const int cellX = x + k * width;
        // This is the part of cell k inside the clipped span. Only the first and last cells can be
        // partial.
        const int from = std::max(cellX, dx), n = std::min(cellX + width, dx + dw) - from;
        const uint8_t* src = bitmaps[k] + static_cast<size_t>(from - cellX) * 4 + static_cast<size_t>(topSrcRow) * stride;
        uint32_t* out = band + from;
        // The fixed-length copy is used only when the whole cell is visible. Clipped edge cells
        // take the runtime length n.
        if (kWidth > 0 && n == kWidth) {
            for (int row = 0; row < dh; ++row, out += pitch) CopyBgrx(out, src - static_cast<size_t>(row) * stride, kWidth);
        } else {
            for (int row = 0; row < dh; ++row, out += pitch) CopyBgrx(out, src - static_cast<size_t>(row) * stride, n);
        }
    }
}

bool Framebuffer::DrawScaledBitmapRow(int x, int y, const uint8_t* const* bitmaps, int count, int width, int height,
                                      int scale) {
    // A null array, any null bitmap, a non-positive size or a scale below 1 is rejected with
    // false. A row that is entirely off-screen returns true.
    if (!bitmaps || count <= 0 || width <= 0 || height <= 0 || scale < 1) return false;
    for (int k = 0; k < count; ++k)
        if (!bitmaps[k]) return false;
    constexpr int kMax = std::numeric_limits<int>::max() / 4;
    // Keeps width * scale * count and height * scale well within int, so cellW, dw and dh cannot
    // overflow.
    if (width > kMax / scale || height > kMax / scale || count > kMax / (width * scale)) return false;
    const int cellW = width * scale;
    int dx = x, dw = cellW * count, dy = y, dh = height * scale;
    if (!ClipSpan(dx, dw, width_) || !ClipSpan(dy, dh, height_)) return true;
    const size_t stride = static_cast<size_t>(width) * 4;
    // These are the indices of the first and last cells the clipped span reaches. For example,
    // with x = -20, cellW = 16, dx = 0 and dw = 100: firstCell = 20 / 16 = 1 and lastCell = 119 /
    // 16 = 7.
    const int firstCell = (dx - x) / cellW, lastCell = (dx + dw - 1 - x) / cellW;
    if (scale == 1) {
        // Cell by cell down the band: a cell's set-up is paid once for all its
        // rows, and the band's rows stay in the cache across cells. The usual
        // tile widths get a copy of fixed length (no loop to leave per row).
        switch (width) {
        case 8: DrawCellsAtScale1<8>(x, y, bitmaps, firstCell, lastCell, width, height, dx, dy, dw, dh); break;
        case 16: DrawCellsAtScale1<16>(x, y, bitmaps, firstCell, lastCell, width, height, dx, dy, dw, dh); break;
        case 32: DrawCellsAtScale1<32>(x, y, bitmaps, firstCell, lastCell, width, height, dx, dy, dw, dh); break;
        default: DrawCellsAtScale1<0>(x, y, bitmaps, firstCell, lastCell, width, height, dx, dy, dw, dh); break;
        }
        Touched(dx, dy, dw, dh);
        return true;
    }
    const uint32_t* expanded = nullptr;
    int expandedSrcRow = -1;
    for (int row = dy; row < dy + dh; ++row) {
        // Each source row covers scale output rows. When the source row repeats, the span is
        // copied from the previous output row instead of being expanded again.
        const int srcRow = height - 1 - (row - y) / scale;
        uint32_t* line = Row(row);
        if (srcRow == expandedSrcRow) {
            std::memcpy(line + dx, expanded + dx, static_cast<size_t>(dw) * sizeof(uint32_t));
            continue;
        }
        const size_t srcOffset = static_cast<size_t>(srcRow) * stride;
        for (int k = firstCell; k <= lastCell; ++k) {
            const int cellX = x + k * cellW;
            const int from = std::max(cellX, dx), to = std::min(cellX + cellW, dx + dw);
            const uint8_t* src = bitmaps[k] + srcOffset;
            uint32_t* out = line + from;
            // Walks the cell's visible columns in runs of identical pixels. run is the number of
            // copies still owed to the current source pixel, cut at the clipped right edge. For
            // example, with scale 3 and px = 4, the source column is 1 and run = 3 - 1 = 2, which
            // fills columns 4 and 5.
            for (int px = from - cellX; px < to - cellX;) {
                const uint32_t v = LoadBgrx(src + static_cast<size_t>(px / scale) * 4);
                const int run = std::min(scale - px % scale, to - cellX - px);
                std::fill_n(out, run, v);
                out += run;
                px += run;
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
    // A shift of 0, or of the area's full height or more, leaves the area unchanged and logs
    // nothing.
    if (dy == 0 || dy >= height || -dy >= height) return;
    const size_t bytes = static_cast<size_t>(width) * sizeof(uint32_t);
    // Moving up copies rows top down, and moving down copies bottom up. That way each source row
    // is read before it is overwritten.
    if (dy < 0) {
        for (int row = y; row < y + height + dy; ++row) std::memcpy(Row(row) + x, Row(row - dy) + x, bytes);
    } else {
        for (int row = y + height - 1; row >= y + dy; --row) std::memcpy(Row(row) + x, Row(row - dy) + x, bytes);
    }
    Touched(x, y, width, height);
}

void Framebuffer::CopyAreas(const AreaCopy* copies, size_t count) {
    // The bounds start inverted so that the first surviving copy sets them. If every copy is
    // clipped away, nothing is logged.
    int left = width_, top = height_, right = 0, bottom = 0;
    for (size_t i = 0; i < count; ++i) {
        AreaCopy c = copies[i];
        // Clip so that both the source and the destination lie inside.
        auto clip = [](int& from, int& to, int& size, int limit) {
            const int shift = std::max({0, -from, -to});
            from += shift;
            to += shift;
            size -= shift;
            size = std::min({size, limit - from, limit - to});
            return size > 0;
        };
        if (c.width <= 0 || c.height <= 0 || !clip(c.fromX, c.toX, c.width, width_) ||
            !clip(c.fromY, c.toY, c.height, height_))
            continue;
        const size_t bytes = static_cast<size_t>(c.width) * sizeof(uint32_t);
        // Rows are ordered as in ScrollArea so overlapping areas copy correctly. memmove covers
        // overlap within a single row.
        if (c.toY <= c.fromY) {
            for (int r = 0; r < c.height; ++r) std::memmove(Row(c.toY + r) + c.toX, Row(c.fromY + r) + c.fromX, bytes);
        } else {
            for (int r = c.height - 1; r >= 0; --r) std::memmove(Row(c.toY + r) + c.toX, Row(c.fromY + r) + c.fromX, bytes);
        }
        left = std::min(left, c.toX);
        top = std::min(top, c.toY);
        right = std::max(right, c.toX + c.width);
        bottom = std::max(bottom, c.toY + c.height);
    }
    if (right > left && bottom > top) Touched(left, top, right - left, bottom - top);
}

bool Framebuffer::DrawScaledBitmap(int x, int y, const uint8_t* bgrx, int width, int height, int scale) {
    if (!bgrx || width <= 0 || height <= 0 || scale < 1) return false;
    // The scaled size must stay representable, so clipping arithmetic cannot overflow.
    constexpr int kMax = std::numeric_limits<int>::max() / 4;
    if (width > kMax / scale || height > kMax / scale) return false;
    int dx = x, dw = width * scale, dy = y, dh = height * scale;
    if (!ClipSpan(dx, dw, width_) || !ClipSpan(dy, dh, height_)) return true;
    const size_t stride = static_cast<size_t>(width) * 4;
    // firstCol / scale is the first visible source column, and firstCol % scale is how many of its
    // copies were clipped away.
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
            // For example, with scale 4 and firstCol 6, the copy starts at source column 1 with 4
            // - 2 = 2 copies left.
            int left = scale - firstCol % scale;  // copies still owed to the current source pixel
            uint32_t pixel = load(src);
            for (int i = 0; i < dw; ++i) {
                out[i] = pixel;
                // The next source pixel is loaded only if another output pixel follows, so the
                // read never goes past the last source pixel needed.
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
    // Negative sizes are reported as failure here, while the framebuffer itself would just draw
    // nothing.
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

bool CopyAreas(const AreaCopy* copies, size_t count) {
    // A null array is accepted only together with a count of 0.
    if (!copies && count > 0) return false;
    TheFramebuffer().CopyAreas(copies, count);
    return true;
}

bool ScrollArea(int x, int y, int width, int height, int dy) {
    if (width < 0 || height < 0) return false;
    TheFramebuffer().ScrollArea(x, y, width, height, dy);
    return true;
}

}  // namespace plat
