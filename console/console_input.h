// Console input: keys, lines, numbers and the short prompts, read through the
// current input object. Lines go into one shared 512-byte buffer (at most 511
// characters); a returned text stays valid until the next line input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace vantor {

constexpr size_t kLineBufferSize = 512;
constexpr int kMaxLineLength = static_cast<int>(kLineBufferSize) - 1;

// Input modes.
constexpr int kInputModeNotSet = 0;
constexpr int kInputModeOriginal = 1;  // simple line input
constexpr int kInputModeOvertype = 2;  // line editor, overtype
constexpr int kInputModeInsert = 3;    // line editor, insert

// Waits for a key; 0 when a quit was requested.
int ConsoleGetKey();
// The same, echoing printable keys.
int ConsoleGetKeyEcho();

// A maximum outside 1 .. 511 means 511. The result lives in the line buffer.
const char* ConsoleInputLine(int maximum);
const char* ConsoleEditLine(int maximum);
// Mode: the input mode if set, else defaultMode if non-zero, else ORIGINAL.
const char* ConsoleInputLineByMode(int maximum, int defaultMode);

// Shows initial (if any) as the start of the line; false when the line is empty.
bool ConsoleInputText(std::string& text, const char* initial);
bool ConsoleEditText(std::string& text, const char* initial);
bool ConsoleInputTextByMode(std::string& text, const char* initial, int defaultMode);

// False for an empty line; otherwise the integer value of the text.
bool ConsoleInputInt(int& value);
bool ConsoleInputShort(int16_t& value);
bool ConsoleInputWord(uint16_t& value);  // outside 0 .. 65535 stores 0
bool ConsoleInputByte(uint8_t& value);   // outside 0 .. 255 stores 0

void SetInputMode(int mode);
// The input mode, or defaultMode while none is set.
int GetInputMode(int defaultMode);

// The shared line buffer (512 bytes).
const char* GetConsoleLineBuffer();

// "Are you sure you want to quit? ", then "YES" / "NO".
bool ConfirmQuit();
// Y prints "YES" and gives true; any other key "NO" and false.
bool AskYesNo();
// Waits for Y or N; a quit request gives false without printing.
bool AskYesNoStrict();
// Space "HERE" 4, left "WEST" 3, up "NORTH" 0, right "EAST" 1, down "SOUTH" 2;
// any other key prints "NONE!" and gives false (direction unchanged).
bool PromptDirection(uint8_t& direction);
// The same, but another key is given back in `other` (letters upper case)
// without an echo.
bool PromptDirectionOrKey(uint8_t& direction, int& other);

}  // namespace vantor
