// TextDisplay drawing: the screen from the ring, redrawing only what changed.
// The display remembers what each screen cell shows, so a redraw after
// printing rasterises the new line, and a scroll moves the rows that are still
// right instead of rasterising them again. The pixels are always those of a
// full redraw: a cell is only skipped when the same character in the same
// colours is known to be on screen, untouched by anyone else since.
#include <algorithm>
#include <utility>

#include "console/text_display.h"

namespace vantor {

namespace {

constexpr uint64_t kUnknownCell = ~uint64_t{0};

uint64_t Colours(plat::Rgb fg, plat::Rgb bg) {
    const uint64_t f = (uint64_t{fg.r} << 16) | (uint64_t{fg.g} << 8) | fg.b;
    const uint64_t b = (uint64_t{bg.r} << 16) | (uint64_t{bg.g} << 8) | bg.b;
    return (f << 8) | (b << 32);
}

plat::Rgb Unpack(uint64_t rgb) {
    return {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

uint64_t Key(char c, uint64_t colours) { return colours | static_cast<unsigned char>(c); }

int Modulo(int value, int m) { return ((value % m) + m) % m; }

}  // namespace

void TextDisplay::ForgetShown() {
    shown_.assign(static_cast<size_t>(std::max(rows_, 0)) * static_cast<size_t>(std::max(columns_, 0)), kUnknownCell);
    shownTop_ = -1;
    shownSequence_ = plat::DrawSequence();
    plat::FontMetrics m;
    cellsAlign_ = cellWidth_ > 0 && cellHeight_ > 0 && plat::GetFontMetrics(DrawFont(), m) &&
                  m.averageWidth == cellWidth_ && m.height == cellHeight_;
}

// Cells that someone else drew over since our last draw are no longer known.
void TextDisplay::CheckForeignDraws() {
    const size_t cells = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
    if (shown_.size() != cells) return ForgetShown();
    if (plat::DrawSequence() == shownSequence_) return;
    if (!plat::AreasDrawnSince(shownSequence_, foreign_)) return ForgetShown();
    const int width = columns_ * cellWidth_, height = rows_ * cellHeight_;
    for (const plat::Rect& r : foreign_) {
        const int x0 = std::max(r.x - originX_, 0), x1 = std::min(r.x + r.width - originX_, width);
        const int y0 = std::max(r.y - originY_, 0), y1 = std::min(r.y + r.height - originY_, height);
        if (x0 >= x1 || y0 >= y1) continue;
        const int c0 = x0 / cellWidth_, c1 = (x1 + cellWidth_ - 1) / cellWidth_;
        for (int row = y0 / cellHeight_; row < (y1 + cellHeight_ - 1) / cellHeight_; ++row)
            std::fill_n(shown_.begin() + static_cast<ptrdiff_t>(row) * columns_ + c0, c1 - c0, kUnknownCell);
    }
    shownSequence_ = plat::DrawSequence();
}

void TextDisplay::NoteShown(int column, int row, const char* text, int n, plat::Rgb fg, plat::Rgb bg) {
    if (row >= 0 && row < rows_) {
        const uint64_t colours = Colours(fg, bg);
        for (int i = std::max(0, -column); i < n && column + i < columns_; ++i)
            shown_[static_cast<size_t>(row) * columns_ + column + i] = Key(text[i], colours);
    }
    shownSequence_ = plat::DrawSequence();
}

bool TextDisplay::DrawRun(int column, int row, const char* text, int n, plat::Rgb fg, plat::Rgb bg) {
    if (n <= 0) return true;
    if (cellsAlign_) CheckForeignDraws();
    const bool ok = plat::DrawText(DrawFont(), originX_ + column * cellWidth_, originY_ + row * cellHeight_, text,
                                   static_cast<size_t>(n), fg, bg);
    if (ok && cellsAlign_) NoteShown(column, row, text, n, fg, bg);
    return ok;
}

// With attributes, a cell marked 1 swaps the colours from that cell on; the
// colours carry over to the next line, so a highlight is a pair of marks.
bool TextDisplay::DrawRingLine(int ringLine, int row, plat::Rgb& fg, plat::Rgb& bg) {
    const char* line = LinePtr(ringLine);
    if (!attributesActive_ || attributes_.empty()) return DrawRun(0, row, line, columns_, textColour_, backgroundColour_);
    const uint8_t* attrs = attributes_.data() + static_cast<size_t>(ringLine) * columns_;
    bool ok = true;
    int start = 0;
    for (int c = 0; c < columns_; ++c) {
        if (attrs[c] == 0) continue;
        ok = DrawRun(start, row, line + start, c - start, fg, bg) && ok;
        start = c;
        if (attrs[c] == 1) std::swap(fg, bg);
    }
    return DrawRun(start, row, line + start, columns_ - start, fg, bg) && ok;
}

// Fonts whose advance is not the cell width draw every run from its start, so
// only a whole redraw gives the same pixels.
bool TextDisplay::FullRedraw() {
    const int top = TopRingLine();
    plat::Rgb fg = textColour_, bg = backgroundColour_;
    bool ok = true;
    for (int row = 0; row < rows_; ++row) ok = DrawRingLine((top + row) % bufferLines_, row, fg, bg) && ok;
    return ok;
}

// Moves the picture up by `rows` text rows, but only the pixels that help: in
// each row, the stretch from the first to the last cell that the move makes
// right and that is not right already. Blank tails of short lines, and cells
// to be drawn anew anyway, are left alone.
void TextDisplay::MoveShownRows(int rows) {
    moves_.clear();
    for (int row = 0; row + rows < rows_; ++row) {
        const uint64_t* want = wanted_.data() + static_cast<size_t>(row) * columns_;
        uint64_t* have = shown_.data() + static_cast<size_t>(row) * columns_;
        const uint64_t* from = have + static_cast<size_t>(rows) * columns_;
        auto helps = [&](int c) { return from[c] != kUnknownCell && from[c] == want[c] && have[c] != want[c]; };
        int first = 0, last = columns_ - 1;
        while (first < columns_ && !helps(first)) ++first;
        if (first == columns_) continue;
        while (!helps(last)) --last;
        std::copy(from + first, from + last + 1, have + first);
        const int x = originX_ + first * cellWidth_, y = originY_ + row * cellHeight_;
        moves_.push_back({x, y + rows * cellHeight_, (last - first + 1) * cellWidth_, cellHeight_, x, y});
    }
    const size_t moved = static_cast<size_t>(rows) * columns_;
    std::fill(shown_.end() - static_cast<ptrdiff_t>(moved), shown_.end(), kUnknownCell);
    if (!moves_.empty()) plat::CopyAreas(moves_.data(), moves_.size());
    shownSequence_ = plat::DrawSequence();
}

// Draws the cells of a screen row that differ from what is shown, one run per
// stretch of equal colours.
bool TextDisplay::DrawChangedCells(int row) {
    const size_t base = static_cast<size_t>(row) * columns_;
    const uint64_t* want = wanted_.data() + base;
    uint64_t* have = shown_.data() + base;
    int first = 0, last = columns_ - 1;
    while (first < columns_ && want[first] == have[first]) ++first;
    if (first == columns_) return true;
    while (want[last] == have[last]) --last;
    char text[256];
    bool ok = true;
    for (int c = first; c <= last;) {
        const uint64_t colours = want[c] & ~uint64_t{0xff};
        int end = c;
        while (end <= last && (want[end] & ~uint64_t{0xff}) == colours && end - c < int(sizeof text)) {
            text[end - c] = static_cast<char>(want[end] & 0xff);
            ++end;
        }
        const bool drawn = plat::DrawText(DrawFont(), originX_ + c * cellWidth_, originY_ + row * cellHeight_, text,
                                          static_cast<size_t>(end - c), Unpack(colours >> 8), Unpack(colours >> 32));
        if (drawn) std::copy(want + c, want + end, have + c);
        ok = drawn && ok;
        c = end;
    }
    shownSequence_ = plat::DrawSequence();
    return ok;
}

bool TextDisplay::Redraw() {
    if (!HasBuffer()) return false;
    if (!cellsAlign_) return FullRedraw();
    CheckForeignDraws();
    const int top = TopRingLine();
    const size_t cells = static_cast<size_t>(rows_) * columns_;
    wanted_.resize(cells);
    const bool attrs = attributesActive_ && !attributes_.empty();
    plat::Rgb fg = textColour_, bg = backgroundColour_;
    const uint64_t plain = Colours(textColour_, backgroundColour_);
    for (int row = 0; row < rows_; ++row) {
        const int ring = (top + row) % bufferLines_;
        const char* line = LinePtr(ring);
        uint64_t* out = wanted_.data() + static_cast<size_t>(row) * columns_;
        if (!attrs) {
            for (int c = 0; c < columns_; ++c) out[c] = Key(line[c], plain);
            continue;
        }
        const uint8_t* a = attributes_.data() + static_cast<size_t>(ring) * columns_;
        for (int c = 0; c < columns_; ++c) {
            if (a[c] == 1) std::swap(fg, bg);
            out[c] = Key(line[c], Colours(fg, bg));
        }
    }

    // After printing, the picture usually moved up by the lines added: move
    // the pixels when that keeps more rows than drawing in place would.
    const bool inside = originX_ >= 0 && originY_ >= 0 && originX_ + columns_ * cellWidth_ <= plat::FramebufferWidth() &&
                        originY_ + rows_ * cellHeight_ <= plat::FramebufferHeight();
    if (shownTop_ >= 0 && inside) {
        const int d = Modulo(top - shownTop_, bufferLines_);
        if (d > 0 && d < rows_) {
            auto rowEquals = [&](int wantRow, int haveRow) {
                return std::equal(wanted_.begin() + static_cast<ptrdiff_t>(wantRow) * columns_,
                                  wanted_.begin() + static_cast<ptrdiff_t>(wantRow + 1) * columns_,
                                  shown_.begin() + static_cast<ptrdiff_t>(haveRow) * columns_);
            };
            int inPlace = 0, moved = 0;
            for (int row = 0; row < rows_; ++row) {
                inPlace += rowEquals(row, row);
                if (row + d < rows_) moved += rowEquals(row, row + d);
            }
            if (moved > inPlace) MoveShownRows(d);
        }
    }
    bool ok = true;
    for (int row = 0; row < rows_; ++row) ok = DrawChangedCells(row) && ok;
    shownTop_ = top;
    return ok;
}

bool TextDisplay::BlankScreenArea() {
    return plat::FillRect(originX_, originY_, columns_ * cellWidth_, rows_ * cellHeight_, backgroundColour_);
}

}  // namespace vantor
