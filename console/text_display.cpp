// TextDisplay set-up: buffer, font, size, caret, attributes and page pause.
#include "console/text_display.h"

#include <algorithm>
#include <array>

#include "console/console.h"
#include "core/last_error.h"
#include "core/window.h"

namespace vantor {

namespace {
// Entry i describes built-in font type i + 1.
const std::array<FontDescriptor, 4> kFontTable = {{
    {plat::StockFont::SystemFixed, "Fixedsys", 15, 0, 0},
    {plat::StockFont::None, "Courier New", 15, 700, kFontUseSpaceWidth},
    {plat::StockFont::AnsiFixed, "Courier", 13, 700, kFontUseSpaceWidth},
    {plat::StockFont::SystemFixed, "Fixedsys", 15, 0, kFontAcceptProportional},
}};
// The search gives up after this type; types past the table fall back to type 1.
constexpr int kLastFontType = 8;
}  // namespace

// Types 0, negative, or above 4 all select the first entry.
const FontDescriptor& BuiltInFont(int type) {
    if (type < 2 || type > 4) type = 1;
    return kFontTable[static_cast<size_t>(type - 1)];
}

TextDisplay::TextDisplay() = default;

// Only fonts created by SelectFont are deleted; stock fonts are fetched on demand and not owned.
TextDisplay::~TextDisplay() {
    if (font_) plat::DeleteFont(font_);
}

void TextDisplay::SetWindowAndOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
    ForgetShown();
}

// A zero or negative value keeps the current size. The maxima also cap AutoTextSize. Before
// InitBuffer, the size is only recorded.
void TextDisplay::SetSize(int columns, int rows) {
    if (columns > 0) maxColumns_ = columns;
    if (rows > 0) maxRows_ = rows;
    if (buffer_.empty()) {
        if (columns > 0) columns_ = columns;
        if (rows > 0) rows_ = rows;
    } else {
        Resize(columns, rows);
    }
    ForgetShown();
}

bool TextDisplay::InitBuffer(int lines) {
    if (columns_ <= 0 || rows_ <= 0) {
        ConsolePrintf("ERROR (InitBuffer): Invalid display size 0");
        return false;
    }
    // A ring shorter than the screen would show its lines twice.
    bufferLines_ = std::max(lines, rows_);
    buffer_.assign(static_cast<size_t>(bufferLines_) * columns_, ' ');
    // Attributes are reset only if CreateAttributeBuffer was called before.
    if (!attributes_.empty()) attributes_.assign(buffer_.size(), 0);
    attributesActive_ = false;
    ResetPosition();
    ForgetShown();
    return true;
}

void TextDisplay::ResetPosition() {
    linesUsed_ = mostLinesUsed_ = 1;
    writeLine_ = bottomLine_ = liveBottomLine_ = 0;
    wrapped_ = false;
    scrollOffset_ = 0;
    cursorColumn_ = cursorRow_ = 0;
    leftMargin_ = 0;
    absLine_ = transcriptNext_ = furthestLine_ = 0;
}

// foundType 0 means the caller's descriptor was accepted; otherwise it is the last built-in type
// tried. The search stops at the first fixed-pitch result, or at the first one whose flags accept
// a proportional font. ok reports whether any attempt gave usable metrics.
bool TextDisplay::SelectFont(const FontDescriptor& descriptor, int scale, int* foundType) {
    if (scale <= 0) scale = 1;
    int type = 0;
    const FontDescriptor* desc = &descriptor;
    if (descriptor.face.empty() && descriptor.stockFont == plat::StockFont::None) {
        type = 1;
        desc = &BuiltInFont(1);
    }
    bool ok = false;
    for (;;) {
        if (font_) plat::DeleteFont(font_);
        font_ = 0;
        bool usable = true;
        // A stock font is used directly only at scale 1 with weight 0; any other case creates a
        // scaled font.
        if (desc->stockFont != plat::StockFont::None && scale == 1 && desc->weight == 0) {
            stockFont_ = desc->stockFont;
        } else {
            font_ = plat::CreateFont(desc->face, desc->height * scale, desc->weight);
            usable = font_ != 0;
        }
        plat::FontMetrics m;
        bool fixed = false;
        if (usable && plat::GetFontMetrics(DrawFont(), m) && m.height > 0 && m.averageWidth > 0) {
            cellHeight_ = m.height;
            cellWidth_ = m.averageWidth;
            if ((desc->flags & kFontUseSpaceWidth) && m.spaceWidth > 0) cellWidth_ = m.spaceWidth;
            fixed = m.fixedPitch || (desc->flags & kFontAcceptProportional);
            ok = true;
        }
        // A font that is not fixed pitch sets ok but still moves the search to the next type.
        if (fixed || type > kLastFontType) break;
        ++type;
        desc = &BuiltInFont(type);
    }
    if (foundType) *foundType = type;
    ForgetShown();
    return ok;
}

plat::FontHandle TextDisplay::DrawFont() const {
    return font_ ? font_ : plat::GetStockFont(stockFont_);
}

bool TextDisplay::AutoTextSize(int maxWidth, int maxHeight) {
    int width = 0, height = 0;
    if (!GetClientSize(&width, &height)) {
        ConsolePrintf("ERROR (AutoTextSize): Could not get screen size");
        return false;
    }
    if (maxWidth > 0 && maxWidth < width) width = maxWidth;
    if (maxHeight > 0 && maxHeight < height) height = maxHeight;
    if (cellWidth_ == 0 || cellHeight_ == 0) {
        ConsolePrintf("ERROR (AutoTextSize): Font size is 0");
        return false;
    }
    // Example: an 800x600 client area, origin 0,0 and 8x16 cells give 100 columns and 37 rows,
    // since integer division rounds down. Both are then capped by the maxima.
    return Resize(std::min(maxColumns_, (width - originX_) / cellWidth_),
                  std::min(maxRows_, (height - originY_) / cellHeight_));
}

// Copies the ring into a buffer of the new shape. A wrapped ring that grows is
// laid out oldest line first, so that the new lines follow the newest one.
void TextDisplay::Relayout(int columns, int lines) {
    const int oldLines = bufferLines_;
    const int oldColumns = columns_;
    const bool rotate = wrapped_ && lines != oldLines;
    const int start = rotate ? (writeLine_ + 1) % oldLines : 0;
    auto map = [&](int ring) { return rotate ? (ring - start + oldLines) % oldLines : ring; };
    // Narrower lines are cut on the right; wider ones are padded with spaces.
    const int width = std::min(columns, oldColumns);
    const int keep = std::min(lines, oldLines);

    std::vector<char> text(static_cast<size_t>(lines) * columns, ' ');
    std::vector<uint8_t> attrs;
    if (!attributes_.empty()) attrs.assign(text.size(), 0);
    for (int ring = 0; ring < oldLines; ++ring) {
        int to = map(ring);
        if (to >= keep) continue;
        std::copy_n(buffer_.begin() + static_cast<ptrdiff_t>(ring) * oldColumns, width,
                    text.begin() + static_cast<ptrdiff_t>(to) * columns);
        if (!attrs.empty())
            std::copy_n(attributes_.begin() + static_cast<ptrdiff_t>(ring) * oldColumns, width,
                        attrs.begin() + static_cast<ptrdiff_t>(to) * columns);
    }
    if (rotate) {
        writeLine_ = map(writeLine_);
        bottomLine_ = map(bottomLine_);
        liveBottomLine_ = map(liveBottomLine_);
        wrapped_ = false;
    }
    buffer_ = std::move(text);
    attributes_ = std::move(attrs);
    bufferLines_ = lines;
    columns_ = columns;
}

bool TextDisplay::Resize(int columns, int rows) {
    if (columns <= 0) columns = columns_;
    if (rows <= 0) rows = rows_;
    if (columns <= 0 || rows <= 0) return false;
    if (buffer_.empty()) {
        columns_ = columns;
        rows_ = rows;
        return true;
    }
    EnsureLive();
    // The ring only grows and always holds at least one screen.
    const int lines = std::max(bufferLines_, rows);
    if (columns != columns_ || lines != bufferLines_) Relayout(columns, lines);
    const int oldRows = rows_;
    // The cursor row moves to the last used line that fits. With 30 lines used, shrinking 25 to 20
    // rows gives row 19, and growing 25 to 40 gives row 29.
    if (rows != oldRows && (linesUsed_ > rows || (rows > oldRows && linesUsed_ > oldRows)))
        cursorRow_ = std::min(rows, linesUsed_) - 1;
    rows_ = rows;
    cursorRow_ = std::min(cursorRow_, rows_ - 1);
    leftMargin_ = std::min(leftMargin_, columns_ - 1);
    cursorColumn_ = std::min(cursorColumn_, columns_);
    ForgetShown();
    PlaceCaret();
    return true;
}

void TextDisplay::MoveOrigin(int x, int y) {
    originX_ = x;
    originY_ = y;
    ForgetShown();
    PlaceCaret();
}

void TextDisplay::CreateAttributeBuffer() { attributes_.assign(buffer_.size(), 0); }

void TextDisplay::SetAttributeAtCursor(uint8_t value) {
    // Does nothing until CreateAttributeBuffer has run. Each call with value 1 swaps the text and
    // background colours again.
    if (attributes_.empty() || !HasBuffer() || cursorColumn_ >= columns_) return;
    attributes_[static_cast<size_t>(writeLine_) * columns_ + cursorColumn_] = value;
    attributesActive_ = true;
    if (value == 1) std::swap(textColour_, backgroundColour_);
}

void TextDisplay::SetPauseCallback(PauseCallback callback, int lines) {
    pauseCallback_ = callback;
    // The count is clamped to what the uint8_t holds. 0 disables the pause, since CheckAutoPause
    // then returns before prompting.
    pauseLines_ = static_cast<uint8_t>(std::clamp(lines, 0, 255));
}

void TextDisplay::SetPauseLinesFromRows() {
    // Example: 25 rows give a pause every 24 lines, with a minimum of 1.
    pauseLines_ = static_cast<uint8_t>(std::clamp(rows_ <= 1 ? 1 : rows_ - 1, 1, 255));
}

// Each input wait calls this, so a pause suspended by the prompt resumes at the next input.
void TextDisplay::ResetPauseCount() {
    pauseCount_ = 0;
    if (pauseMode_ == kPauseSuspended) pauseMode_ = kPauseOn;
}

void TextDisplay::CheckAutoPause(bool newline) {
    // Only newlines count, and only while pausing is on and no prompt is running.
    if (pauseMode_ != kPauseOn || !newline || inPause_) return;
    ++pauseCount_;
    if (pauseLines_ == 0 || pauseCount_ < pauseLines_) return;
    // The prompt prints and waits; nothing it does may start another pause.
    inPause_ = true;
    if (!pauseCallback_) {
        ConsolePrintf("ERROR (CheckAutoPause): TextDisplayPause undefined");
    } else if (pauseCallback_(*this) == 2) {
        pauseMode_ = kPauseSuspended;
    }
    pauseCount_ = 0;
    inPause_ = false;
}

// ---- caret

bool TextDisplay::CreateCaret() {
    if (!caretEnabled_) return true;
    if (!plat::CreateCaret(cellWidth_, cellHeight_)) {
        SetLastErrorText("ERROR (CreateCaret): Could not create caret");
        return false;
    }
    PlaceCaret();
    // While the view is scrolled back, the caret is created and placed but not shown.
    return scrollOffset_ != 0 || ShowCaret();
}

bool TextDisplay::DestroyCaret() {
    if (!caretEnabled_) return true;
    if (!plat::DestroyCaret()) {
        SetLastErrorText("ERROR (DestroyCaret): Could not destroy caret");
        return false;
    }
    return true;
}

bool TextDisplay::HideCaret() { return !caretEnabled_ || plat::HideCaret(); }
bool TextDisplay::ShowCaret() { return !caretEnabled_ || plat::ShowCaret(); }
bool TextDisplay::PlaceCaret() { return !caretEnabled_ || plat::SetCaretPos(CaretX(), CaretY()); }

// ---- queries

void TextDisplay::GetCellSize(int& width, int& height) const {
    width = cellWidth_;
    height = cellHeight_;
}

void TextDisplay::GetCursor(int& line, int& column) const {
    line = writeLine_;
    column = cursorColumn_;
}

int TextDisplay::GetCenterColumn(std::string_view text) const {
    // Example: 80 columns and a 10-character text give column 35. Text wider than the screen gives
    // 0.
    return std::max(0, (columns_ - static_cast<int>(text.size())) / 2);
}

std::string TextDisplay::LineText(int ringLine) const {
    if (!HasBuffer() || ringLine < 0 || ringLine >= bufferLines_) return {};
    return std::string(LinePtr(ringLine), static_cast<size_t>(columns_));
}

std::string TextDisplay::ScreenRowText(int row) const {
    if (!HasBuffer() || row < 0 || row >= rows_) return {};
    // Screen rows count from the top ring line and wrap around the ring.
    return LineText((TopRingLine() + row) % bufferLines_);
}

}  // namespace vantor
