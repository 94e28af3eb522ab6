// The keyboard input object. The window handler offers it every message first:
// while nothing waits it only tracks Shift and Ctrl and scrolls the console;
// while a wait is active it captures keys or the characters of a line. Waits
// run a nested message loop and end early when a quit is requested.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vantor {

class TextDisplay;

// Word-cursor distances of the line editor (separators: space, '/', '\').
int WordLeftDistance(std::string_view text, int cursor);
int WordRightDistance(std::string_view text, int cursor);

class CGetString {
public:
    enum WaitState : uint8_t { kNotWaiting = 0, kWaitKey = 1, kWaitLine = 2 };

    // Returns true when the message was consumed.
    bool OnWindowMessage(const plat::Message& msg);

    // Waits for one key; returns its virtual-key code, or 0 on a quit request.
    int WaitKey();
    // Simple line input: printable characters, Backspace, Escape, Return.
    // Ends at once, without a newline, when the text reaches maximum.
    int ReadLine(std::string& text, int maximum, bool showExisting);
    // The line editor (insert or overtype); the text never exceeds maximum.
    int EditLine(std::string& text, int maximum, bool showExisting, bool insertMode);

    // Non-blocking polling for loops that do their own waiting.
    void BeginKeyPoll();
    bool PollKey(int& code);
    // Ends a poll that got no key.
    void EndKeyPoll() {
        waitState_ = kNotWaiting;
        arrived_ = false;
    }

    bool IsCtrlDown() const { return ctrlDown_; }
    bool IsShiftDown() const { return shiftDown_; }
    void SetDisplay(TextDisplay* display) { display_ = display; }
    TextDisplay* GetDisplay() const { return display_; }
    WaitState GetWaitState() const { return waitState_; }

    // Step-wise line input for forms that handle some keys themselves. Each
    // prints "ERROR (CGetString...): Missing parameter(s)" for a null argument.
    // Init: with showText the text is kept and printed, else it is cleared.
    int Init(std::string* text, bool showText);
    // 1 with the code and whether it came from a character message; 2 on quit.
    int GetKey(int* code, bool* isCharacter);
    // Backspace erases, Escape erases the line, printable codes are appended
    // when characters are accepted; returns 2 on Return, else 1.
    int ProcessKey(std::string* text, int code, bool acceptCharacters);
    int End(std::string* text);

private:
    // Pumps until a code arrives; false when a quit was requested.
    bool WaitCode();
    void ReportCaretFailure();

    TextDisplay* display_ = nullptr;
    bool ctrlDown_ = false;
    bool shiftDown_ = false;
    WaitState waitState_ = kNotWaiting;
    bool acceptNextCharacter_ = false;
    bool arrived_ = false;
    int code_ = 0;
    bool isCharacter_ = false;
};

}  // namespace vantor
