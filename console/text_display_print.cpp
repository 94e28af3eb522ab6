// TextDisplay writing: the core Write, wrapping, erasing and buffer stores.
#include <algorithm>
#include <cstring>

#include "console/text_display.h"

namespace vantor {

namespace {
// A word-wrapped line breaks at a space only this far back from the edge;
// a longer word is cut at the edge instead.
constexpr int kWrapSearch = 24;
}  // namespace

// The copy is cut at the last column: with 80 columns and the cursor at 75, a 10-character text
// stores only its first 5, and the cursor can end at column 80. Splitting longer text over lines
// is left to Wrap. EnsureLive returns true when the view had been scrolled back, which forces a
// whole redraw.
bool TextDisplay::Write(std::string_view text, bool newline) {
    if (!HasBuffer()) return false;
    bool fullRedraw = EnsureLive();
    const int room = std::max(0, columns_ - cursorColumn_);
    const int n = std::min(static_cast<int>(text.size()), room);
    if (n > 0) std::memcpy(LinePtr(writeLine_) + cursorColumn_, text.data(), static_cast<size_t>(n));

    bool ok = true;
    // A newline on the bottom row moves the whole picture up, and so does a return from
    // scroll-back. In both cases Redraw draws the new text with everything else, so a separate run
    // here would be drawn twice.
    if (newline && cursorRow_ == rows_ - 1)
        fullRedraw = true;  // the view scrolls
    else if (!fullRedraw && n > 0)
        ok = DrawRun(cursorColumn_, cursorRow_, text.data(), n, textColour_, backgroundColour_);

    // AdvanceLine must run before Redraw, so that Redraw sees the new bottom line and top of the
    // screen.
    if (newline)
        AdvanceLine();
    else
        cursorColumn_ += n;
    if (fullRedraw) ok = Redraw() && ok;
    PlaceCaret();
    return ok;
}

void TextDisplay::AdvanceLine() {
    if (transcript_ && !keepNextLine_) {
        // Lines held back while an input was being edited go out now, in order.
        const long first = std::max(transcriptNext_, absLine_ - (bufferLines_ - 1));
        for (long a = first; a <= absLine_; ++a) {
            int ring = static_cast<int>(((writeLine_ - (absLine_ - a)) % bufferLines_ + bufferLines_) % bufferLines_);
            plat::TranscriptLine(std::string_view(LinePtr(ring), static_cast<size_t>(columns_)));
        }
        // The max stops transcriptNext_ from moving back, for example after BackOneLine lowered
        // absLine_, so a line is never sent twice.
        transcriptNext_ = std::max(transcriptNext_, absLine_ + 1);
    }
    cursorColumn_ = leftMargin_;
    // On the bottom row the cursor row stays put and the view scrolls instead.
    if (cursorRow_ < rows_ - 1) ++cursorRow_;
    if (++writeLine_ >= bufferLines_) {
        writeLine_ = 0;
        wrapped_ = true;
    }
    ++absLine_;
    const bool fresh = absLine_ > furthestLine_;
    furthestLine_ = std::max(furthestLine_, absLine_);
    bottomLine_ = liveBottomLine_ = (writeLine_ + rows_ - 1 - cursorRow_) % bufferLines_;
    linesUsed_ = std::min(linesUsed_ + 1, bufferLines_);
    mostLinesUsed_ = std::max(mostLinesUsed_, linesUsed_);
    // A line reached for the first time is always blanked; the line editor only
    // keeps lines it wrote itself.
    if (wrapped_ && (!keepNextLine_ || fresh)) {
        std::memset(LinePtr(writeLine_), ' ', static_cast<size_t>(columns_));
        // Attribute marks are cleared with the text, so that stale marks cannot swap colours on
        // the reused line.
        if (!attributes_.empty())
            std::memset(attributes_.data() + static_cast<size_t>(writeLine_) * columns_, 0,
                        static_cast<size_t>(columns_));
    }
}

// Moves the cursor to the end of the previous line (one past its last column).
bool TextDisplay::BackOneLine() {
    // With one line used there is nothing to go back to; EraseBackAcrossLines stops on false.
    if (linesUsed_ <= 1) return false;
    writeLine_ = (writeLine_ - 1 + bufferLines_) % bufferLines_;
    --absLine_;
    --linesUsed_;
    const bool scroll = cursorRow_ == 0;
    if (!scroll) --cursorRow_;
    bottomLine_ = liveBottomLine_ = (writeLine_ + rows_ - 1 - cursorRow_) % bufferLines_;
    // Putting the cursor one past the last column lets the next erase step start with the line's
    // final cell.
    cursorColumn_ = columns_;
    if (scroll) Redraw();
    return true;
}

bool TextDisplay::Wrap(std::string_view text, bool newline, bool wordWrap, bool countPause) {
    if (!HasBuffer()) return false;
    bool ok = true;
    for (;;) {
        const int room = std::max(0, columns_ - cursorColumn_);
        const int length = static_cast<int>(text.size());
        // Text that exactly fills the rest of the line still goes through the loop and ends with a
        // newline.
        if (length < room) break;
        int take = room;
        if (wordWrap && length > room) {
            // Only the last kWrapSearch columns are searched: with room 30 that is indices 29 down
            // to 6, and a space at 20 gives a take of 21.
            for (int i = room - 1; i >= room - std::min(room, kWrapSearch); --i) {
                if (text[static_cast<size_t>(i)] == ' ') {
                    take = i + 1;  // the space stays on this line
                    break;
                }
            }
            // Text that goes on a line (an answer after its question) and
            // starts with a word the rest of the line cannot hold: the word
            // goes whole to the next line when it fits there.
            const size_t firstWord = std::min(text.find(' '), text.size());
            // take == room means that no space was found. Example: 80 columns, margin 0, cursor at
            // 60, so room is 20. A first word of 25 characters gives take 0: an empty piece ends
            // this line, and the word starts the next one.
            if (take == room && cursorColumn_ > leftMargin_ && firstWord > static_cast<size_t>(room) &&
                firstWord <= static_cast<size_t>(columns_ - leftMargin_))
                take = 0;
        }
        ok = Write(text.substr(0, static_cast<size_t>(take)), true) && ok;
        // Each wrapped line counts towards the page pause, except for echoes.
        if (countPause) CheckAutoPause(true);
        text.remove_prefix(static_cast<size_t>(take));
    }
    ok = Write(text, newline) && ok;
    if (countPause) CheckAutoPause(newline);
    return ok;
}

bool TextDisplay::PrintWrapped(std::string_view text, bool newline) { return Wrap(text, newline, true, true); }

bool TextDisplay::PrintHardWrapped(std::string_view text, bool newline) {
    return Wrap(text, newline, false, true);
}

bool TextDisplay::Echo(std::string_view text) { return Wrap(text, false, false, false); }

bool TextDisplay::PutChar(char c) { return Echo(std::string_view(&c, 1)); }

bool TextDisplay::NewLine() {
    bool ok = Write({}, true);
    CheckAutoPause(true);
    return ok;
}

// The text is split at '\n', and a trailing '\r' is dropped from each line. A final '\n' adds no
// empty line, and empty text prints nothing.
bool TextDisplay::PrintLines(std::string_view text) {
    bool ok = true;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ok = PrintWrapped(line, true) && ok;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return ok;
}

bool TextDisplay::PrintClipped(std::string_view text, bool newline) {
    if (!HasBuffer()) return false;
    const size_t room = static_cast<size_t>(std::max(0, columns_ - cursorColumn_));
    bool ok = Write(text.substr(0, std::min(text.size(), room)), newline);
    CheckAutoPause(newline);
    return ok;
}

bool TextDisplay::PrintAtFraction(double fraction, std::string_view text, bool newline) {
    if (!HasBuffer()) return false;
    // The column is a fraction of the space left over: with 80 columns, a 20-character text and
    // fraction 0.5, it is 30, which centres the text. Text wider than the screen gives a negative
    // column, and the clamp turns it into 0.
    int column = static_cast<int>((columns_ - static_cast<int>(text.size())) * fraction);
    column = std::clamp(column, 0, columns_ - 1);
    SetColumn(column);
    return PrintClipped(text, newline);
}

bool TextDisplay::PrintAtFractionWithMargin(double fraction, std::string_view text, bool newline) {
    if (!HasBuffer()) return false;
    int column = static_cast<int>((columns_ - static_cast<int>(text.size())) * fraction);
    column = std::clamp(column, 0, columns_ - 1);
    SetColumnAndMargin(column);
    return PrintClipped(text, newline);
}

bool TextDisplay::PrintAtFractionOrWrap(double fraction, std::string_view text, bool newline) {
    // Text wider than the screen is word-wrapped instead of being clipped.
    if (static_cast<int>(text.size()) > columns_) return PrintWrapped(text, newline);
    return PrintAtFraction(fraction, text, newline);
}

void TextDisplay::BlankCells(int column, int n) {
    column = std::clamp(column, 0, columns_);
    n = std::clamp(n, 0, columns_ - column);
    if (n == 0) return;
    char* p = LinePtr(writeLine_) + column;
    std::memset(p, ' ', static_cast<size_t>(n));
    DrawRun(column, cursorRow_, p, n, textColour_, backgroundColour_);
}

bool TextDisplay::EraseBack(int n) {
    if (!HasBuffer()) return false;
    if (EnsureLive()) Redraw();
    // Erasing stops at the left margin and never crosses into the previous line.
    n = std::clamp(n, 0, std::max(0, cursorColumn_ - leftMargin_));
    BlankCells(cursorColumn_ - n, n);
    cursorColumn_ -= n;
    PlaceCaret();
    return true;
}

bool TextDisplay::EraseBackAcrossLines(int n, bool keepText) {
    if (!HasBuffer()) return false;
    if (EnsureLive()) Redraw();
    while (n > 0) {
        // Each pass erases down to the margin. BackOneLine then puts the cursor at the end of the
        // previous line, and the loop continues there.
        const int step = std::min(n, std::max(0, cursorColumn_ - leftMargin_));
        if (!keepText) BlankCells(cursorColumn_ - step, step);
        cursorColumn_ -= step;
        n -= step;
        if (n > 0 && !BackOneLine()) break;
    }
    PlaceCaret();
    return true;
}

// Only the ring is changed and nothing is drawn; RedrawFromCursor shows the cells afterwards.
void TextDisplay::BlankForward(int n) {
    if (!HasBuffer()) return;
    n = std::clamp(n, 0, std::max(0, columns_ - cursorColumn_));
    std::memset(LinePtr(writeLine_) + cursorColumn_, ' ', static_cast<size_t>(n));
}

void TextDisplay::StoreAt(std::string_view text) {
    if (!HasBuffer()) return;
    const size_t n = std::min(text.size(), static_cast<size_t>(std::max(0, columns_ - cursorColumn_)));
    std::memcpy(LinePtr(writeLine_) + cursorColumn_, text.data(), n);
}

bool TextDisplay::RedrawFromCursor(int n) {
    // While the view is scrolled back, the cursor row does not show the write line, so nothing is
    // drawn.
    if (!HasBuffer() || scrollOffset_ != 0) return false;
    n = std::clamp(n, 0, std::max(0, columns_ - cursorColumn_));
    if (n == 0) return true;
    return DrawRun(cursorColumn_, cursorRow_, LinePtr(writeLine_) + cursorColumn_, n, textColour_,
                   backgroundColour_);
}

}  // namespace vantor
