// The line editor: a cursor inside the text, insert or overtype, word moves
// and clipboard paste. The screen follows the text through the display's
// hard-wrapped echo and cross-line erase, so a line may span several rows.
#include <algorithm>
#include <string>

#include "console/get_string.h"
#include "console/text_display.h"
#include "core/window.h"

namespace vantor {

namespace {
// Character codes from Char messages: 22 is Ctrl+V and 127 is Ctrl+Backspace.
constexpr int kBackspace = 8, kReturn = 13, kPaste = 22, kEscape = 27, kCtrlBackspace = 127;

bool IsSeparator(char c) { return c == ' ' || c == '/' || c == '\\'; }

// Everything the keys of one edit work on.
class Editor {
public:
    Editor(TextDisplay* display, std::string& text, int maximum)
        : d_(display), text_(text), maximum_(maximum) {}

    int cursor = 0;
    int Tail() const { return static_cast<int>(text_.size()) - cursor; }
    bool Full() const { return static_cast<int>(text_.size()) >= maximum_; }

    void Print(int from, int n) {
        if (d_ && n > 0) d_->Echo(std::string_view(text_).substr(static_cast<size_t>(from), static_cast<size_t>(n)));
    }
    void Blanks(int n) {
        if (d_ && n > 0) d_->Echo(std::string(static_cast<size_t>(n), ' '));
    }
    void Back(int n, bool keepText) {
        if (d_ && n > 0) d_->EraseBackAcrossLines(n, keepText);
    }
    // Shows the text after the cursor again (and blanks where it ended),
    // leaving the screen cursor where it was.
    void RedrawTail(int blanks) {
        Print(cursor, Tail());
        Blanks(blanks);
        Back(Tail() + blanks, true);
    }

    void Character(int code, bool insert) {
        const char c = static_cast<char>(code);
        // Only an insert with text after the cursor shifts the tail. Appending at the end is never
        // blocked by Full, because EditLine stops as soon as cursor reaches maximum.
        if (insert && Tail() > 0) {
            // A full line ignores the key, since inserting would push the text past maximum.
            if (Full()) return;
            text_.insert(static_cast<size_t>(cursor), 1, c);
            Print(cursor, 1);
            ++cursor;
            RedrawTail(0);
            return;
        }
        if (Tail() > 0)
            text_[static_cast<size_t>(cursor)] = c;
        else
            text_.push_back(c);
        Print(cursor, 1);
        ++cursor;
    }

    // Mid-text, the character is removed and the tail redrawn, with one blank over the freed last
    // cell. At the end, the last character is simply erased.
    void Backspace() {
        if (cursor == 0) return;
        if (Tail() > 0) {
            text_.erase(static_cast<size_t>(cursor - 1), 1);
            --cursor;
            Back(1, true);
            RedrawTail(1);
        } else {
            text_.pop_back();
            --cursor;
            Back(1, false);
        }
    }

    // Mid-text, the character before the cursor becomes a space, so the length stays the same;
    // only at the end is it removed.
    void CtrlBackspace() {
        if (cursor == 0) return;
        if (Tail() > 0)
            text_[static_cast<size_t>(cursor - 1)] = ' ';
        else
            text_.pop_back();
        --cursor;
        Back(1, false);
    }

    void Paste() {
        std::string clip;
        int length = 0;
        if (!ReadClipboardText(clip, length)) return;
        // Example: maximum 10, cursor 7 and a 5-character clipboard give n = 3.
        const int n = std::min(length, maximum_ - cursor);
        if (n <= 0) return;
        clip.resize(static_cast<size_t>(n));
        // One line of text: line breaks and other controls become spaces.
        for (char& ch : clip)
            if (static_cast<unsigned char>(ch) < 32 || ch == 127) ch = ' ';
        // The paste overwrites up to n characters of the tail, even in insert mode. For "abcdefgh"
        // with cursor 7 and n 3, it replaces 'h' and the size becomes 10.
        text_.replace(static_cast<size_t>(cursor), static_cast<size_t>(std::min(n, Tail())), clip);
        Print(cursor, n);
        cursor += n;
    }

    // The tail is blanked first, leaving the screen cursor at the end of the text, and then the
    // whole text is erased back to where the line began.
    void Escape() {
        Blanks(Tail());
        Back(static_cast<int>(text_.size()), false);
        text_.clear();
        cursor = 0;
    }

    // Handles the non-character codes. End prints the tail to move the screen cursor to the text
    // end. Ctrl+Insert toggles the mode, while plain Insert opens a space at the cursor unless the
    // line is full.
    void Key(int code, bool ctrl, bool& insert) {
        namespace vk = plat::vk;
        switch (static_cast<uint32_t>(code)) {
            case vk::End:
                Print(cursor, Tail());
                cursor += Tail();
                break;
            case vk::Home:
                Back(cursor, true);
                cursor = 0;
                break;
            case vk::Left:
                if (cursor > 0) {
                    const int k = ctrl ? WordLeftDistance(text_, cursor) : 1;
                    Back(k, true);
                    cursor -= k;
                }
                break;
            case vk::Right:
                if (Tail() > 0) {
                    const int k = ctrl ? WordRightDistance(text_, cursor) : 1;
                    Print(cursor, k);
                    cursor += k;
                }
                break;
            case vk::Insert:
                if (ctrl) {
                    insert = !insert;
                } else if (Tail() > 0 && !Full()) {
                    text_.insert(static_cast<size_t>(cursor), 1, ' ');
                    RedrawTail(0);
                }
                break;
            case vk::Delete:
                if (Tail() > 0) {
                    text_.erase(static_cast<size_t>(cursor), 1);
                    RedrawTail(1);
                }
                break;
            default:
                break;
        }
    }

    // Return: the line is submitted up to the cursor, so the tail goes.
    void Submit() {
        const int tail = Tail();
        Blanks(tail);
        Back(tail, true);
        text_.resize(static_cast<size_t>(cursor));
    }

private:
    TextDisplay* d_;
    std::string& text_;
    int maximum_;
};
}  // namespace

// Skips separators to the left of the cursor, then the word before them. In "ab cd", cursor 5
// gives 2, and cursor 3 gives 3, because the space counts too. Text under 2 characters, or cursor
// 0, gives 0.
int WordLeftDistance(std::string_view text, int cursor) {
    if (text.size() < 2) return 0;
    int i = std::min(cursor, static_cast<int>(text.size())) - 1;
    int distance = 0;
    while (i >= 0 && IsSeparator(text[static_cast<size_t>(i)])) --i, ++distance;
    while (i >= 0 && !IsSeparator(text[static_cast<size_t>(i)])) --i, ++distance;
    return distance;
}

// Skips the rest of the word, then the separators after it. In "ab cd", cursor 0 gives 3. A cursor
// at or past the end gives 0.
int WordRightDistance(std::string_view text, int cursor) {
    const int size = static_cast<int>(text.size());
    if (size < 2 || cursor < 0 || cursor >= size) return 0;
    int i = cursor;
    while (i < size && !IsSeparator(text[static_cast<size_t>(i)])) ++i;
    while (i < size && IsSeparator(text[static_cast<size_t>(i)])) ++i;
    return i - cursor;
}

// Always returns 1, even after a quit. The loop ends when the cursor reaches maximum, not the text
// size. Shown text that already fills maximum therefore returns at once, while an insert in the
// middle of a full line does not end it.
int CGetString::EditLine(std::string& text, int maximum, bool showExisting, bool insertMode) {
    TextDisplay* d = display_;
    if (d) d->ResetPauseCount();
    waitState_ = kWaitLine;
    maximum = std::max(maximum, 0);
    if (!showExisting) text.clear();
    if (static_cast<int>(text.size()) > maximum) text.resize(static_cast<size_t>(maximum));

    // Redrawing the tail wraps onto lines the editor wrote itself; they must
    // not be blanked, and they reach the transcript only once the line is done.
    const bool keep = d && d->KeepNextLine();
    if (d) d->SetKeepNextLine(true);
    Editor ed(d, text, maximum);
    if (showExisting) {
        ed.cursor = static_cast<int>(text.size());
        ed.Print(0, ed.cursor);
    }
    bool insert = insertMode;
    bool submitted = false;
    while (ed.cursor < maximum && !submitted) {
        arrived_ = false;
        if (!WaitCode()) break;
        if (!isCharacter_) {
            // ctrlDown_ comes from the Shift/Control tracking in OnWindowMessage, so Ctrl+arrow
            // moves by words.
            ed.Key(code_, ctrlDown_, insert);
            continue;
        }
        switch (code_) {
            case kBackspace: ed.Backspace(); break;
            case kPaste: ed.Paste(); break;
            case kEscape: ed.Escape(); break;
            case kCtrlBackspace: ed.CtrlBackspace(); break;
            case kReturn: submitted = true; break;
            default:
                if (code_ >= 32 && code_ <= 126) ed.Character(code_, insert);
                break;
        }
    }
    // Only Return trims on screen and writes a newline. After a quit, text past the cursor is cut
    // from the string but left on screen. When the cursor reached maximum, it equals the size, so
    // the resize changes nothing.
    if (submitted) {
        ed.Submit();
        if (d) {
            d->SetKeepNextLine(keep);
            d->NewLine();
        }
    } else {
        text.resize(static_cast<size_t>(std::min(ed.cursor, static_cast<int>(text.size()))));
    }
    if (d) d->SetKeepNextLine(keep);
    waitState_ = kNotWaiting;
    return 1;
}

}  // namespace vantor
