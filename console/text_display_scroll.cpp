// TextDisplay positioning and scroll-back.
#include <algorithm>
#include <cmath>

#include "console/text_display.h"

namespace vantor {

namespace {
// Unlike %, the result lies in [0, m) even for a negative value: Modulo(-3, 100) is 97.
int Modulo(int value, int m) { return ((value % m) + m) % m; }
}  // namespace

int TextDisplay::TopRingLine() const {
    int top = bottomLine_ - rows_ + 1;
    if (top < 0) top = wrapped_ ? Modulo(top, bufferLines_) : 0;
    return top;
}

bool TextDisplay::Clear() {
    if (!HasBuffer()) return false;
    const bool wasScrolled = scrollOffset_ != 0;
    std::fill(buffer_.begin(), buffer_.end(), ' ');
    std::fill(attributes_.begin(), attributes_.end(), 0);
    attributesActive_ = false;
    ResetPosition();
    ResetPauseCount();
    // ScrollView hid the caret when the view left the live lines.
    if (wasScrolled) ShowCaret();
    PlaceCaret();
    return Redraw();
}

// ---- positioning

bool TextDisplay::SetColumn(int column) {
    if (column < 0 || column >= columns_) return false;
    cursorColumn_ = column;
    PlaceCaret();
    return true;
}

bool TextDisplay::SetColumnAndMargin(int column) {
    if (!SetColumn(column)) return false;
    leftMargin_ = column;
    return true;
}

bool TextDisplay::SetMarginAtFraction(double fraction) {
    return SetColumnAndMargin(static_cast<int>(std::floor(columns_ * fraction)));
}

bool TextDisplay::SetMarginForText(double fraction, std::string_view text) {
    int column = static_cast<int>(std::floor((columns_ - static_cast<int>(text.size())) * fraction));
    return SetColumnAndMargin(std::max(0, column));
}

bool TextDisplay::SetRow(int row) {
    if (!HasBuffer() || row < 0 || row >= rows_) return false;
    const bool redraw = EnsureLive();
    const int oldTop = TopRingLine();
    mostLinesUsed_ = std::max(mostLinesUsed_, linesUsed_);
    cursorRow_ = row;
    // Ring line and screen row are made equal, and the lines used restart at this row; earlier
    // scroll-back stays reachable through mostLinesUsed_.
    writeLine_ = row;
    linesUsed_ = row + 1;
    bottomLine_ = liveBottomLine_ = Modulo(writeLine_ + rows_ - 1 - cursorRow_, bufferLines_);
    // Lines before the new position count as already sent to the transcript.
    transcriptNext_ = furthestLine_ = absLine_;
    if (redraw || TopRingLine() != oldTop) Redraw();
    PlaceCaret();
    return true;
}

bool TextDisplay::SetRowAtFraction(double fraction, int lines) {
    return SetRow(static_cast<int>(std::floor((rows_ - lines) * fraction)));
}

bool TextDisplay::SetLine(int line) {
    if (!HasBuffer() || line < 0 || line >= bufferLines_) return false;
    const bool redraw = EnsureLive();
    const int oldTop = TopRingLine();
    mostLinesUsed_ = std::max(mostLinesUsed_, linesUsed_);
    writeLine_ = line;
    linesUsed_ = line + 1;
    // A line below the screen puts the cursor on the bottom row.
    cursorRow_ = std::min(line, rows_ - 1);
    bottomLine_ = liveBottomLine_ = Modulo(writeLine_ + rows_ - 1 - cursorRow_, bufferLines_);
    transcriptNext_ = furthestLine_ = absLine_;
    if (redraw || TopRingLine() != oldTop) Redraw();
    PlaceCaret();
    return true;
}

bool TextDisplay::SetLineAndColumn(int line, int column) {
    if (column < 0 || column >= columns_) return false;
    return SetLine(line) && SetColumn(column);
}

// ---- scroll-back

bool TextDisplay::EnsureLive() {
    if (scrollOffset_ == 0) return false;
    bottomLine_ = liveBottomLine_;
    scrollOffset_ = 0;
    ShowCaret();
    PlaceCaret();
    return true;
}

bool TextDisplay::ScrollView(int lines) {
    if (!HasBuffer()) return false;
    // Negative offsets look back. With 25 rows and 100 lines used, oldest is -75. newest lets the
    // view move forward over lines that were left behind by SetRow or SetLine.
    const int shown = std::max(linesUsed_, rows_);
    const int oldest = rows_ - shown;
    const int newest = std::max(0, mostLinesUsed_ - shown);
    const int target = std::clamp(scrollOffset_ + lines, oldest, newest);
    const int change = target - scrollOffset_;
    if (change == 0) return true;
    // The live bottom line is saved only when the view leaves the live lines, so that nested
    // scrolls return to it.
    if (scrollOffset_ == 0) liveBottomLine_ = bottomLine_;
    if (!wrapped_) bottomLine_ = std::max(bottomLine_, rows_ - 1);
    bottomLine_ = Modulo(bottomLine_ + change, bufferLines_);
    const bool wasLive = scrollOffset_ == 0;
    scrollOffset_ = target;
    if (target == 0) {
        bottomLine_ = liveBottomLine_;
        ShowCaret();
        PlaceCaret();
    } else if (wasLive) {
        HideCaret();
    }
    return Redraw();
}

bool TextDisplay::ScrollPages(int pages) { return ScrollView(pages * rows_); }

bool TextDisplay::ScrollToBottom() {
    if (!EnsureLive()) return true;
    return Redraw();
}

bool TextDisplay::ScrollToTop() {
    if (!HasBuffer() || linesUsed_ < rows_) return true;
    // This scrolls to the offset rows_ - linesUsed_, which is ScrollView's oldest position.
    return ScrollView((rows_ - linesUsed_) - scrollOffset_);
}

}  // namespace vantor
