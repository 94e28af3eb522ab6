// Console input functions and prompts over the current input object.
#include "console/console_input.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "console/console.h"
#include "console/get_string.h"
#include "core/message_loop.h"

namespace vantor {

namespace {
// Every read overwrites this one buffer, so a pointer returned by an earlier read shows the newest
// line afterwards; StoreLine puts at most kMaxLineLength characters and a terminator here.
char g_lineBuffer[kLineBufferSize];
// Stays kInputModeNotSet until SetInputMode is called; while unset, the caller's default mode
// decides how a line is read.
int g_inputMode = kInputModeNotSet;

// Any limit below 1 or above kMaxLineLength becomes the full length, so 0 or -5 allows a whole
// line rather than none.
int ClampMaximum(int maximum) { return (maximum < 1 || maximum > kMaxLineLength) ? kMaxLineLength : maximum; }

void StoreLine(const std::string& text) {
    const size_t n = std::min(text.size(), static_cast<size_t>(kMaxLineLength));
    std::memcpy(g_lineBuffer, text.data(), n);
    g_lineBuffer[n] = '\0';
}

// A mode set globally overrides the caller's default; with no global mode and a default of 0 the
// result is ORIGINAL.
int EffectiveMode(int defaultMode) {
    if (g_inputMode != kInputModeNotSet) return g_inputMode;
    return defaultMode != 0 ? defaultMode : kInputModeOriginal;
}

// The editor mode for the current input mode: insert only when it asks for it.
int EditorMode() { return g_inputMode == kInputModeInsert ? kInputModeInsert : kInputModeOvertype; }

// ORIGINAL and INSERT as they are; any other mode is the overtype editor.
int LineMode(int mode) {
    return (mode == kInputModeOriginal || mode == kInputModeInsert) ? mode : kInputModeOvertype;
}

// One line into the shared buffer, starting from initial when given.
const char* ReadInto(int maximum, const char* initial, int mode) {
    // strnlen stops scanning the initial text at kMaxLineLength characters; the text is then cut
    // to this call's maximum.
    std::string text = initial ? std::string(initial, strnlen(initial, kMaxLineLength)) : std::string();
    if (static_cast<int>(text.size()) > maximum) text.resize(static_cast<size_t>(maximum));
    // The starting text is shown for editing only when some of it is left.
    const bool show = !text.empty();
    if (CGetString* input = GetConsoleInput()) {
        if (mode == kInputModeOriginal)
            input->ReadLine(text, maximum, show);
        else
            input->EditLine(text, maximum, show, mode == kInputModeInsert);
    } else {
        // With no input object the result is an empty line, which every caller treats as nothing
        // entered.
        text.clear();
    }
    StoreLine(text);
    return g_lineBuffer;
}

// The integer value of a line; values beyond int saturate.
bool InputLong(long& value) {
    const char* line = ReadInto(kMaxLineLength, nullptr, kInputModeOriginal);
    if (line[0] == '\0') return false;
    // strtol stops at the first non-digit, so "12abc" gives 12, and "abc" gives 0 yet still counts
    // as entered.
    long v = std::strtol(line, nullptr, 10);
    if (v > INT_MAX) v = INT_MAX;
    if (v < INT_MIN) v = INT_MIN;
    value = v;
    return true;
}
}  // namespace

// With no input object this returns 0 at once instead of waiting.
int ConsoleGetKey() {
    CGetString* input = GetConsoleInput();
    return input ? input->WaitKey() : 0;
}

int ConsoleGetKeyEcho() {
    int key = ConsoleGetKey();
    // Only printable ASCII is echoed; arrows and control keys come back without any output.
    if (key >= 32 && key <= 126) ConsolePutChar(static_cast<char>(key));
    return key;
}

const char* ConsoleInputLine(int maximum) { return ReadInto(ClampMaximum(maximum), nullptr, kInputModeOriginal); }

const char* ConsoleEditLine(int maximum) {
    return ReadInto(ClampMaximum(maximum), nullptr, EditorMode());
}

// For example, default 0 with no global mode reads through ReadLine, while a global mode other
// than ORIGINAL or INSERT uses the overtype editor.
const char* ConsoleInputLineByMode(int maximum, int defaultMode) {
    return ReadInto(ClampMaximum(maximum), nullptr, LineMode(EffectiveMode(defaultMode)));
}

bool ConsoleInputText(std::string& text, const char* initial) {
    // Assigning from the shared buffer copies the line, so the caller's text survives later reads.
    text = ReadInto(kMaxLineLength, initial, kInputModeOriginal);
    return !text.empty();
}

bool ConsoleEditText(std::string& text, const char* initial) {
    text = ReadInto(kMaxLineLength, initial, EditorMode());
    return !text.empty();
}

bool ConsoleInputTextByMode(std::string& text, const char* initial, int defaultMode) {
    text = ReadInto(kMaxLineLength, initial, LineMode(EffectiveMode(defaultMode)));
    return !text.empty();
}

bool ConsoleInputInt(int& value) {
    long v = 0;
    if (!InputLong(v)) return false;
    value = static_cast<int>(v);
    return true;
}

bool ConsoleInputShort(int16_t& value) {
    long v = 0;
    if (!InputLong(v)) return false;
    value = static_cast<int16_t>(v);  // kept in 16 bits, as the field is
    return true;
}

bool ConsoleInputWord(uint16_t& value) {
    long v = 0;
    if (!InputLong(v)) return false;
    // Out-of-range values become 0 instead of wrapping: both 70000 and -1 store 0, and the call
    // still reports success.
    value = (v < 0 || v > 65535) ? 0 : static_cast<uint16_t>(v);
    return true;
}

bool ConsoleInputByte(uint8_t& value) {
    long v = 0;
    if (!InputLong(v)) return false;
    value = (v < 0 || v > 255) ? 0 : static_cast<uint8_t>(v);
    return true;
}

void SetInputMode(int mode) { g_inputMode = mode; }

int GetInputMode(int defaultMode) { return g_inputMode != kInputModeNotSet ? g_inputMode : defaultMode; }

const char* GetConsoleLineBuffer() { return g_lineBuffer; }

bool ConfirmQuit() {
    ConsolePrintfNoNewline("Are you sure you want to quit? ");
    return AskYesNo();
}

bool AskYesNo() {
    // Only the key code 'Y' counts as yes; every other key prints NO and returns false.
    if (ConsoleGetKey() == 'Y') {
        ConsolePrintf("YES");
        return true;
    }
    ConsolePrintf("NO");
    return false;
}

bool AskYesNoStrict() {
    // Keeps reading keys until Y or N; a quit request ends the wait with false, so the loop cannot
    // hold up closing.
    for (;;) {
        const int key = ConsoleGetKey();
        if (IsQuitRequested()) return false;
        if (key == 'Y') {
            ConsolePrintf("YES");
            return true;
        }
        if (key == 'N') {
            ConsolePrintf("NO");
            return false;
        }
    }
}

namespace {

// An arrow or space: echoes its name and gives its direction.
bool KeyDirection(int key, uint8_t& direction) {
    namespace vk = plat::vk;
    struct Choice {
        uint32_t key;
        const char* name;
        uint8_t direction;
    };
    // Directions are north 0, east 1, south 2 and west 3; space gives 4 for the square the party
    // stands on.
    static constexpr Choice kChoices[] = {
        {vk::Space, "HERE", 4}, {vk::Left, "WEST", 3}, {vk::Up, "NORTH", 0},
        {vk::Right, "EAST", 1}, {vk::Down, "SOUTH", 2},
    };
    for (const Choice& c : kChoices) {
        if (static_cast<uint32_t>(key) == c.key) {
            ConsolePrintf("%s", c.name);
            direction = c.direction;
            return true;
        }
    }
    return false;
}

}  // namespace

bool PromptDirection(uint8_t& direction) {
    if (KeyDirection(ConsoleGetKey(), direction)) return true;
    ConsolePrintf("NONE!");
    return false;
}

bool PromptDirectionOrKey(uint8_t& direction, int& other) {
    const int key = ConsoleGetKey();
    if (KeyDirection(key, direction)) return true;
    // Lower-case letters come back in upper case, so 'q' and 'Q' reach the caller alike; direction
    // is left unchanged when no arrow or space was pressed.
    other = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return false;
}

}  // namespace vantor
