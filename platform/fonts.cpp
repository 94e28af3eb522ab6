// Font handles and text drawing.
#include "platform/fonts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>

#include "platform/framebuffer.h"

namespace plat::detail {

namespace {

// Far beyond any sensible cell; keeps one font's masks within a few megabytes.
constexpr int kMaxBuiltinScale = 16;
// Requested heights are clamped to this many pixels before any face is loaded.
constexpr int kMaxHeight = 256;
constexpr int kDefaultHeight = 15;

// Process-wide table of loaded fonts, keyed by handle, with each Font owned by its entry. Handles
// from CreateFont start at 16, so they never clash with stock handles or with 0, which callers
// receive on failure. reportedBuiltin stays set once the built-in face has failed.
struct Registry {
    std::map<FontHandle, std::unique_ptr<Font>> fonts;
    FontHandle next = 16;  // handles below belong to the stock fonts
    bool reportedBuiltin = false;
};

// Function-local static, so the registry is built on first use by any font call.
Registry& Fonts() {
    static Registry registry;
    return registry;
}

// Compares case-insensitively, so "FIXEDSYS" and "Fixedsys" both pick the built-in face.
bool IsBuiltinFace(const std::string& face) {
    std::string lower(face);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "fixedsys";
}

std::unique_ptr<Font> Load(const std::string& face, int height, int weight) {
    // A negative height counts by its magnitude and 0 falls back to the default. For example, -30
    // becomes 30, and then the built-in scale is lround(30 / 15.0) = 2. A height of 256 gives
    // 17.07, which is clamped to 16.
    height = std::min(std::abs(height), kMaxHeight);
    if (height == 0) height = kDefaultHeight;
    std::string error;
    std::unique_ptr<Font> font;
    if (IsBuiltinFace(face)) {
        int scale = std::clamp(static_cast<int>(std::lround(height / 15.0)), 1, kMaxBuiltinScale);
        // A weight of 700 or more selects the bold built-in face.
        font = LoadBuiltinFont(scale, weight >= 700, error);
        // Said once: every later font would fail the same way.
        if (!font && !Fonts().reportedBuiltin) {
            Fonts().reportedBuiltin = true;
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        return font;
    }
    font = LoadSystemFont(face, height, weight, error);
    // Unlike the built-in face, every failed system font prints its own error.
    if (!font) std::fprintf(stderr, "%s\n", error.c_str());
    return font;
}

}  // namespace

// The pair is looked up linearly among at most kPaintedPairs entries. On a miss, a new entry is
// appended while there is room; otherwise the entry with the smallest lastUse is reused. Either
// way, its pixels are zeroed and every ready flag is cleared, so cells are repainted lazily in the
// new colours. Each call stamps the pair with ++uses, so the pair used last always has the largest
// stamp.
Font::Painted& Font::PaintedPair(uint32_t fore, uint32_t back) const {
    Painted* pair = nullptr;
    for (Painted& p : painted)
        if (p.fore == fore && p.back == back) pair = &p;
    if (!pair) {
        if (painted.size() < kPaintedPairs) {
            pair = &painted.emplace_back();
        } else {
            pair = &painted.front();
            for (Painted& p : painted)
                if (p.lastUse < pair->lastUse) pair = &p;
        }
        pair->fore = fore;
        pair->back = back;
        // One cell per byte value. An 8 x 15 cell gives 8 * 15 * 256 = 30720 pixels.
        pair->pixels.assign(static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight) * 256, 0);
        pair->ready.assign(256, false);
    }
    pair->lastUse = ++uses;
    return *pair;
}

// The cell for ch starts at ch * cellWidth * cellHeight. It is filled from the mask the first time
// it is asked for and returned unchanged afterwards.
const uint32_t* Font::PaintedCell(Painted& pair, unsigned char ch) const {
    const size_t cellPixels = static_cast<size_t>(cellWidth) * static_cast<size_t>(cellHeight);
    uint32_t* cell = pair.pixels.data() + cellPixels * ch;
    if (!pair.ready[ch]) {
        const uint8_t* mask = Mask(ch);
        for (size_t i = 0; i < cellPixels; ++i) cell[i] = mask[i] ? pair.fore : pair.back;
        pair.ready[ch] = true;
    }
    return cell;
}

namespace {

// Returns nullptr for 0, for deleted handles and for stock fonts not yet loaded.
const Font* Find(FontHandle handle) {
    auto it = Fonts().fonts.find(handle);
    return it == Fonts().fonts.end() ? nullptr : it->second.get();
}

}  // namespace

}  // namespace plat::detail

namespace plat {

using detail::Fonts;

FontHandle CreateFont(const std::string& face, int height, int weight) {
    auto font = detail::Load(face, height, weight);
    // A failed load returns 0 and leaves next unchanged.
    if (!font) return 0;
    FontHandle handle = Fonts().next++;
    Fonts().fonts[handle] = std::move(font);
    return handle;
}

FontHandle GetStockFont(StockFont stock) {
    if (stock == StockFont::None) return 0;
    // Stock handles are fixed and never deleted, like the system's stock objects.
    FontHandle handle = static_cast<FontHandle>(stock);
    // Stock fonts load lazily as the built-in face at height 15, weight 400 (scale 1, not bold).
    // On failure, 0 is returned and the load is retried on the next call.
    if (!detail::Find(handle)) {
        auto font = detail::Load("Fixedsys", 15, 400);
        if (!font) return 0;
        Fonts().fonts[handle] = std::move(font);
    }
    return handle;
}

void DeleteFont(FontHandle font) {
    // Handles below 16 are ignored, so stock fonts persist. Erasing an unknown handle does
    // nothing.
    if (font >= 16) Fonts().fonts.erase(font);
}

bool GetFontMetrics(FontHandle handle, FontMetrics& metrics) {
    const detail::Font* font = detail::Find(handle);
    if (!font) return false;
    metrics = font->metrics;
    return true;
}

// The vertical clip is done once for the whole run. Character i sits at x + i * cellWidth: cells
// wholly left of the buffer are skipped, and the loop stops at the first cell starting past the
// right edge. It returns false only for an unknown handle or a null text with a nonzero length. A
// fully clipped run still returns true.
bool DrawText(FontHandle handle, int x, int y, const char* text, size_t length, Rgb fg, Rgb bg) {
    const detail::Font* font = detail::Find(handle);
    if (!font || (!text && length > 0)) return false;
    detail::Framebuffer& fb = detail::TheFramebuffer();
    const uint32_t fore = detail::PackRgb(fg.r, fg.g, fg.b), back = detail::PackRgb(bg.r, bg.g, bg.b);
    const int cw = font->cellWidth, ch = font->cellHeight;
    int rowY = y, rows = ch;
    if (!detail::ClipSpan(rowY, rows, fb.Height())) return true;
    long long drawnLeft = -1, drawnRight = -1;
    detail::Font::Painted& pair = font->PaintedPair(fore, back);
    const size_t pitch = static_cast<size_t>(fb.Width());
    for (size_t i = 0; i < length; ++i) {
        // Computed in 64 bits, so a large x or a long run cannot overflow int.
        long long left = static_cast<long long>(x) + static_cast<long long>(i) * cw;
        if (left >= fb.Width()) break;
        if (left + cw <= 0) continue;
        int cellX = static_cast<int>(left), cols = cw;
        // This clip always succeeds, because the two checks above guarantee the cell overlaps the
        // buffer.
        detail::ClipSpan(cellX, cols, fb.Width());
        const uint32_t* cell = font->PaintedCell(pair, static_cast<unsigned char>(text[i]));
        // The source pointer skips the rows clipped at the top and the columns clipped at the
        // left. For example, with x = -3 and cw = 8: left = -3, cellX = 0, cols = 5, and copying
        // starts at column 3 of the cell.
        const uint32_t* src = cell + (rowY - y) * cw + (cellX - static_cast<int>(left));
        uint32_t* out = fb.Row(rowY) + cellX;
        // The built-in face's 8-pixel cell is a copy of known length.
        if (cols == 8) {
            for (int r = 0; r < rows; ++r, src += cw, out += pitch) std::memcpy(out, src, 8 * sizeof(uint32_t));
        } else {
            for (int r = 0; r < rows; ++r, src += cw, out += pitch)
                std::memcpy(out, src, static_cast<size_t>(cols) * sizeof(uint32_t));
        }
        // Drawn cells are adjacent, so the touched area runs from the first drawn cell's left edge
        // to the last one's right edge.
        if (drawnLeft < 0) drawnLeft = cellX;
        drawnRight = cellX + cols;
    }
    if (drawnLeft >= 0)
        fb.Touched(static_cast<int>(drawnLeft), rowY, static_cast<int>(drawnRight - drawnLeft), rows);
    return true;
}

}  // namespace plat
