// Key scripts: the headless backend's keyboard. Plain characters are typed as
// KeyDown / Char / KeyUp with US-layout key codes; named keys, chords and
// commands ({wait 500}, {screenshot FILE}, {close}, {paste TEXT}) go in braces.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace plat::detail {

struct ScriptEvent {
    enum class Kind : uint8_t { Message, Wait, Screenshot, Close, Paste };
    Kind kind = Kind::Message;
    Message msg;           // Message
    unsigned ms = 0;       // Wait
    std::string text;      // Screenshot (file name), Paste (clipboard text)
    int line = 0;          // source line, for messages about it
};

// Parses a whole script. On failure returns false with a message naming the
// offending item and its line.
bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error);

// The brace name of a key that is written as {Name} in a script ("Enter",
// "F5", "PgUp"...), or empty when the key has none.
std::string_view KeyScriptName(uint32_t virtualKey);

// The key code and whether Shift is needed to type an ASCII character on a US
// layout; false when the character has no key.
bool KeyForCharacter(char32_t ch, uint32_t& virtualKey, bool& shift);

// The character message a key stroke produces by itself (Return 13, Escape 27,
// Tab 9, Backspace 8) or with Ctrl held (letters 1..26, Backspace 127,
// Return 10...), as the system's message translation did; 0 for none.
uint32_t ControlCharacter(uint32_t virtualKey, bool ctrl);

}  // namespace plat::detail
