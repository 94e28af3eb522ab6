// A scrolling console of fixed-pitch character cells at a pixel position in the
// main window. Lines live in a ring buffer that keeps more lines than fit on the
// screen, so the player can scroll back; printing wraps at words or at the exact
// column, and an optional page pause stops long output after a screenful.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vantor {

class TextDisplay;

// Font descriptor flags.
constexpr uint8_t kFontUseSpaceWidth = 1;       // the space character's width is the cell width
constexpr uint8_t kFontAcceptProportional = 2;  // accept the font even if it is not fixed-pitch

struct FontDescriptor {
    plat::StockFont stockFont = plat::StockFont::None;
    std::string face;
    int height = 0;
    int weight = 0;
    uint8_t flags = 0;
};

// The built-in font table, types 1 to 4; any other type gives type 1.
const FontDescriptor& BuiltInFont(int type);

// Called when the page pause is due; returns 2 to suspend further pauses
// until the next input request, else 1.
using PauseCallback = int (*)(TextDisplay& display);

// Pause modes.
constexpr uint8_t kPauseOff = 0;
constexpr uint8_t kPauseOn = 1;
constexpr uint8_t kPauseSuspended = 2;

class TextDisplay {
public:
    TextDisplay();
    ~TextDisplay();
    TextDisplay(const TextDisplay&) = delete;
    TextDisplay& operator=(const TextDisplay&) = delete;

    // ---- set-up
    // There is only one window; the display keeps its pixel origin.
    void SetWindowAndOrigin(int x, int y);
    // Sets current and maximum size; a zero value is ignored.
    void SetSize(int columns, int rows);
    // Prints "ERROR (InitBuffer): Invalid display size 0" when a size is 0.
    // The ring never holds fewer lines than the display has rows.
    bool InitBuffer(int lines);
    // Chooses the font (see the font table); scale 0 counts as 1. foundType
    // (optional) receives the table type the search stopped at.
    bool SelectFont(const FontDescriptor& descriptor, int scale, int* foundType);
    // Fits the display into the client area (or the given smaller size).
    bool AutoTextSize(int maxWidth, int maxHeight);
    // A value <= 0 keeps the current one. The caller redraws.
    bool Resize(int columns, int rows);
    void MoveOrigin(int x, int y);
    void CreateAttributeBuffer();
    void SetPauseCallback(PauseCallback callback, int lines);
    void SetPauseLinesFromRows();
    void SetTextColour(plat::Rgb colour) { textColour_ = colour; }
    void SetBackgroundColour(plat::Rgb colour) { backgroundColour_ = colour; }
    plat::Rgb TextColour() const { return textColour_; }
    plat::Rgb BackgroundColour() const { return backgroundColour_; }
    // Completed lines go to the transcript (the text area and the full-screen page).
    void SetTranscript(bool on) { transcript_ = on; }
    bool Transcript() const { return transcript_; }

    // ---- writing
    bool Write(std::string_view text, bool newline);
    bool PrintWrapped(std::string_view text, bool newline);
    bool PrintHardWrapped(std::string_view text, bool newline);
    bool PrintLines(std::string_view text);
    bool NewLine();
    bool PutChar(char c);
    // Input echo: hard-wrapped, no newline, never counts towards the page pause.
    bool Echo(std::string_view text);
    bool PrintClipped(std::string_view text, bool newline);
    bool PrintAtFraction(double fraction, std::string_view text, bool newline);
    bool PrintAtFractionWithMargin(double fraction, std::string_view text, bool newline);
    bool PrintAtFractionOrWrap(double fraction, std::string_view text, bool newline);

    // ---- erasing
    bool EraseBack(int n);
    // Moves back n characters across line starts; blanks them unless keepText.
    bool EraseBackAcrossLines(int n, bool keepText);
    void BlankForward(int n);
    void StoreAt(std::string_view text);
    bool RedrawFromCursor(int n);
    void SetKeepNextLine(bool keep) { keepNextLine_ = keep; }
    bool KeepNextLine() const { return keepNextLine_; }

    // ---- positioning
    bool SetColumn(int column);
    bool SetColumnAndMargin(int column);
    bool SetMarginAtFraction(double fraction);
    bool SetMarginForText(double fraction, std::string_view text);
    bool SetRow(int row);
    bool SetRowAtFraction(double fraction, int lines);
    bool SetLine(int line);
    bool SetLineAndColumn(int line, int column);
    void GetCellSize(int& width, int& height) const;
    void GetCursor(int& line, int& column) const;
    int GetWriteLine() const { return writeLine_; }
    int GetLeftMargin() const { return leftMargin_; }
    int GetCenterColumn(std::string_view text) const;

    // ---- scroll-back
    bool ScrollView(int lines);
    bool ScrollPages(int pages);
    bool ScrollToBottom();
    bool ScrollToTop();

    // ---- screen
    bool Redraw();
    bool BlankScreenArea();
    bool Clear();

    // ---- caret (every operation is a no-op while the caret is disabled)
    void EnableCaret(bool enable) { caretEnabled_ = enable; }
    bool CaretEnabled() const { return caretEnabled_; }
    bool CreateCaret();
    bool DestroyCaret();
    bool HideCaret();
    bool ShowCaret();
    bool PlaceCaret();

    // ---- attributes
    void SetAttributeAtCursor(uint8_t value);

    // ---- pause
    void SetPauseMode(uint8_t mode) { pauseMode_ = mode; }
    uint8_t GetPauseMode() const { return pauseMode_; }
    void ResetPauseCount();
    void CheckAutoPause(bool newline);
    bool IsPauseJustDone() const { return pauseMode_ == kPauseOn && pauseCount_ == 0; }
    uint8_t PauseLines() const { return pauseLines_; }
    uint8_t PauseCount() const { return pauseCount_; }

    // ---- queries
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    int MaxColumns() const { return maxColumns_; }
    int MaxRows() const { return maxRows_; }
    int OriginX() const { return originX_; }
    int OriginY() const { return originY_; }
    int CursorColumn() const { return cursorColumn_; }
    int CursorRow() const { return cursorRow_; }
    int CaretX() const { return originX_ + cursorColumn_ * cellWidth_; }
    int CaretY() const { return originY_ + cursorRow_ * cellHeight_; }
    int BufferLines() const { return bufferLines_; }
    int LinesUsed() const { return linesUsed_; }
    int ScrollOffset() const { return scrollOffset_; }
    bool Wrapped() const { return wrapped_; }
    // The text of a ring line, and of the line shown in a screen row.
    std::string LineText(int ringLine) const;
    std::string ScreenRowText(int row) const;

private:
    char* LinePtr(int ringLine) { return buffer_.data() + static_cast<size_t>(ringLine) * columns_; }
    const char* LinePtr(int ringLine) const {
        return buffer_.data() + static_cast<size_t>(ringLine) * columns_;
    }
    bool HasBuffer() const { return !buffer_.empty() && columns_ > 0 && rows_ > 0; }
    plat::FontHandle DrawFont() const;
    bool DrawRun(int column, int row, const char* text, int n, plat::Rgb fg, plat::Rgb bg);
    bool DrawRingLine(int ringLine, int row, plat::Rgb& fg, plat::Rgb& bg);
    // The screen as last drawn (see text_display_paint.cpp).
    void ForgetShown();
    void CheckForeignDraws();
    void NoteShown(int column, int row, const char* text, int n, plat::Rgb fg, plat::Rgb bg);
    bool FullRedraw();
    bool DrawChangedCells(int row);
    void MoveShownRows(int rows);
    int TopRingLine() const;
    bool Wrap(std::string_view text, bool newline, bool wordWrap, bool countPause);
    void AdvanceLine();
    bool BackOneLine();
    void BlankCells(int column, int n);
    bool EnsureLive();
    void ResetPosition();
    void Relayout(int columns, int lines);

    plat::StockFont stockFont_ = plat::StockFont::SystemFixed;
    plat::FontHandle font_ = 0;
    bool caretEnabled_ = false;
    plat::Rgb textColour_{255, 255, 255};
    plat::Rgb backgroundColour_{0, 0, 0};
    int originX_ = 0, originY_ = 0;
    int columns_ = 0, rows_ = 0;
    int maxColumns_ = 0, maxRows_ = 0;
    int cursorColumn_ = 0, cursorRow_ = 0;
    int cellWidth_ = 0, cellHeight_ = 0;
    int leftMargin_ = 0;
    std::vector<char> buffer_;
    int bufferLines_ = 0;
    int linesUsed_ = 1;
    int mostLinesUsed_ = 1;
    int writeLine_ = 0;
    int bottomLine_ = 0;
    int liveBottomLine_ = 0;  // bottom line to return to after a scroll-back
    bool wrapped_ = false;
    bool keepNextLine_ = false;
    int scrollOffset_ = 0;
    bool attributesActive_ = false;
    std::vector<uint8_t> attributes_;
    PauseCallback pauseCallback_ = nullptr;
    uint8_t pauseMode_ = kPauseOff;
    uint8_t pauseLines_ = 0;
    uint8_t pauseCount_ = 0;
    bool inPause_ = false;
    bool transcript_ = false;
    // Absolute line numbers (never wrap) for the transcript: the line being
    // written, the first line not yet passed to the transcript, and the
    // furthest line reached since the last explicit positioning.
    long absLine_ = 0;
    long transcriptNext_ = 0;
    long furthestLine_ = 0;
    // What the screen shows: one key per cell (character and both colours),
    // or kUnknownCell. A redraw rasterises only cells whose key changed, and
    // a scroll moves the pixels of rows that are still right. Draws by anyone
    // else over the area (found through the platform's draw numbers) make the
    // cells they touch unknown, so the result is always a full redraw's.
    std::vector<uint64_t> shown_;
    std::vector<uint64_t> wanted_;
    std::vector<plat::Rect> foreign_;
    std::vector<plat::AreaCopy> moves_;
    int shownTop_ = -1;           // ring line at the top of the last redraw
    uint64_t shownSequence_ = 0;  // the platform's draw number after our last draw
    bool cellsAlign_ = false;     // the font advances exactly one cell per character
};

}  // namespace vantor
