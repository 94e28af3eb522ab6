// CGetString: message routing, key waits, the simple line input and the
// step-wise input.
#include "console/get_string.h"

#include "console/console.h"
#include "console/text_display.h"
#include "core/message_loop.h"

namespace vantor {

namespace {
// Character codes as delivered by Char messages: Backspace, Return and Escape.
constexpr int kBackspace = 8, kReturn = 13, kEscape = 27;
constexpr uint32_t kIgnoredKey = 255;

bool IsPrintable(int code) { return code >= 32 && code <= 126; }
// Keys a line input takes as key codes rather than characters.
bool IsEditingKey(uint32_t code) {
    // Any key between End and Delete, or between F1 and F12, in the platform's numbering, reaches
    // a line wait as a virtual-key code. Every other key in a line wait is taken from the Char
    // message that follows its KeyDown.
    return (code >= plat::vk::End && code <= plat::vk::Delete) || (code >= plat::vk::F1 && code <= plat::vk::F12);
}
}  // namespace

void CGetString::ReportCaretFailure() {
    ConsolePrintf("UI ERROR:");
    ConsolePrintf("%s", LastErrorText);
}

// A KeyDown in a line wait only arms acceptNextCharacter_, and the Char message that follows
// carries the result. Paint redraws but returns false, so the caller still handles it. A Char with
// nothing armed is consumed and dropped.
bool CGetString::OnWindowMessage(const plat::Message& msg) {
    using plat::MsgKind;
    namespace vk = plat::vk;
    switch (msg.kind) {
        case MsgKind::SetFocus:
            if (display_ && !display_->CreateCaret()) ReportCaretFailure();
            return true;
        case MsgKind::KillFocus:
            // A modifier released in another window sends us no key-up.
            shiftDown_ = ctrlDown_ = false;
            if (display_ && !display_->DestroyCaret()) ReportCaretFailure();
            return true;
        case MsgKind::Paint:
            if (display_) display_->Redraw();
            return false;
        case MsgKind::KeyUp:
            if (msg.code == vk::Shift) shiftDown_ = false;
            if (msg.code == vk::Control) ctrlDown_ = false;
            return true;
        case MsgKind::Char:
            // One armed KeyDown yields one character. Clearing the flag makes a repeated Char with
            // no new KeyDown have no effect.
            if (acceptNextCharacter_) {
                code_ = static_cast<int>(msg.code);
                isCharacter_ = true;
                arrived_ = true;
                acceptNextCharacter_ = false;
            }
            return true;
        case MsgKind::KeyDown:
            break;
        default:
            return false;
    }

    const uint32_t code = msg.code;
    if (code == vk::Shift) {
        shiftDown_ = true;
        return true;
    }
    if (code == vk::Control) {
        ctrlDown_ = true;
        return true;
    }
    // Page keys and Ctrl+Up/Down scroll the view at any time, even during a wait, and never end a
    // wait or become a code.
    if (code == vk::Prior || code == vk::Next) {
        if (display_) display_->ScrollPages(code == vk::Prior ? -1 : 1);
        return true;
    }
    if ((code == vk::Up || code == vk::Down) && ctrlDown_) {
        if (display_) display_->ScrollView(code == vk::Up ? -1 : 1);
        return true;
    }
    // Key code 255 is consumed without effect in every state.
    if (code == kIgnoredKey) return true;
    // In a key wait any remaining KeyDown is the result, with isCharacter_ false. Shift and
    // Control returned earlier, so pressing them alone never ends a wait.
    if (waitState_ == kWaitKey || (waitState_ == kWaitLine && IsEditingKey(code))) {
        code_ = static_cast<int>(code);
        isCharacter_ = false;
        arrived_ = true;
        return true;
    }
    if (waitState_ == kWaitLine) {
        acceptNextCharacter_ = true;
        return true;
    }
    // With no wait active, the key is left to the caller. The flag is cleared so that a later Char
    // is not captured.
    acceptNextCharacter_ = false;
    return false;
}

// The quit check comes before the arrival check, so a quit request wins even over a code that has
// already arrived. Callers must clear arrived_ first, because each pumped message may reach
// OnWindowMessage and set it.
bool CGetString::WaitCode() {
    for (;;) {
        if (IsQuitRequested()) return false;
        if (arrived_) return true;
        PumpOneMessage();
    }
}

int CGetString::WaitKey() {
    if (display_) display_->ResetPauseCount();
    waitState_ = kWaitKey;
    arrived_ = false;
    const bool got = WaitCode();
    waitState_ = kNotWaiting;
    // On quit, code_ is also zeroed, so a later PollKey or GetKey reading it sees 0.
    if (!got) {
        code_ = 0;
        return 0;
    }
    return code_;
}

// The loop also stops, with no newline, once the text reaches maximum. With maximum 3, typing
// "abc" returns right after 'c'. A maximum of 0 or below returns at once with empty text. The
// result is 1 even after a quit.
int CGetString::ReadLine(std::string& text, int maximum, bool showExisting) {
    TextDisplay* d = display_;
    if (d) d->ResetPauseCount();
    waitState_ = kWaitLine;
    if (!showExisting) text.clear();
    if (maximum < 0) maximum = 0;
    if (static_cast<int>(text.size()) > maximum) text.resize(static_cast<size_t>(maximum));
    // While the line is open its wrapped parts stay out of the transcript, so
    // that erasing across a line start cannot leave stale lines there.
    const bool keep = d && d->KeepNextLine();
    if (d) {
        d->SetKeepNextLine(true);
        if (showExisting) d->Echo(text);
    }
    while (static_cast<int>(text.size()) < maximum) {
        arrived_ = false;
        if (!WaitCode()) break;
        const int code = code_;
        // Editing keys arrive as codes with isCharacter_ false; this simple input ignores them.
        if (!isCharacter_) continue;  // arrows, F-keys and the like
        if (code == kBackspace) {
            if (!text.empty()) {
                if (d) d->EraseBackAcrossLines(1, false);
                text.pop_back();
            }
        } else if (code == kEscape) {
            if (d) d->EraseBackAcrossLines(static_cast<int>(text.size()), false);
            text.clear();
        } else if (IsPrintable(code)) {
            text.push_back(static_cast<char>(code));
            if (d) d->PutChar(static_cast<char>(code));
        } else if (code == kReturn) {
            if (d) {
                // The caller's keep setting is put back before NewLine, so the line break is
                // handled under that setting rather than the suppressed one.
                d->SetKeepNextLine(keep);
                d->NewLine();
            }
            break;
        }
    }
    // The setting is also restored when the loop ended through a full line or a quit.
    if (d) d->SetKeepNextLine(keep);
    waitState_ = kNotWaiting;
    return 1;
}

// Arms a key wait without pumping. The caller runs its own message loop and calls PollKey, or
// EndKeyPoll if no key ever comes.
void CGetString::BeginKeyPoll() {
    arrived_ = false;
    waitState_ = kWaitKey;
}

// Returns false until OnWindowMessage has captured a key. The first key received also ends the
// wait.
bool CGetString::PollKey(int& code) {
    if (!arrived_) return false;
    waitState_ = kNotWaiting;
    arrived_ = false;
    code = code_;
    return true;
}

// ---- step-wise input

int CGetString::Init(std::string* text, bool showText) {
    if (!text) {
        ConsolePrintf("ERROR (CGetStringInit): Missing parameter(s)");
        return 0;
    }
    if (!showText) text->clear();
    if (display_) display_->ResetPauseCount();
    // The line wait stays set until End, so keys reach GetKey only between Init and End.
    waitState_ = kWaitLine;
    if (showText && display_) display_->Echo(*text);
    return 1;
}

int CGetString::GetKey(int* code, bool* isCharacter) {
    if (!code || !isCharacter) {
        ConsolePrintf("ERROR (CGetStringGetKey): Missing parameter(s)");
        return 0;
    }
    arrived_ = false;
    // On a quit the outputs are left unchanged and 2 is returned.
    if (!WaitCode()) return 2;
    *code = code_;
    *isCharacter = isCharacter_;
    return 1;
}

// The code is handled the same whether it came from a character or a key message; the caller
// decides what to pass. Return returns 2 without changing the text or printing a newline.
int CGetString::ProcessKey(std::string* text, int code, bool acceptCharacters) {
    if (!text) {
        ConsolePrintf("ERROR (CGetStringProcessKey): Missing parameter(s)");
        return 0;
    }
    if (code == kBackspace) {
        if (!text->empty()) {
            if (display_) display_->EraseBackAcrossLines(1, false);
            text->pop_back();
        }
    } else if (code == kReturn) {
        return 2;
    } else if (code == kEscape) {
        if (display_) display_->EraseBackAcrossLines(static_cast<int>(text->size()), false);
        text->clear();
    } else if (acceptCharacters && IsPrintable(code)) {
        text->push_back(static_cast<char>(code));
        if (display_) display_->PutChar(static_cast<char>(code));
    }
    return 1;
}

int CGetString::End(std::string* text) {
    if (!text) {
        ConsolePrintf("ERROR (CGetStringEnd): Missing parameter(s)");
        return 0;
    }
    // Only the wait state is cleared. Nothing is printed, and the text is used only for the null
    // check.
    waitState_ = kNotWaiting;
    return 1;
}

}  // namespace vantor
