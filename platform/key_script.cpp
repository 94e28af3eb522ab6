/*
 * Parses key scripts into ScriptEvent lists and holds the US-layout tables that both the parser
 * and the recorder use to map between characters, key codes and brace names. ParseKeyScript splits
 * the text into lines and feeds each one to a Parser, which appends events to the caller's vector.
 * Plain text becomes a KeyDown/Char/KeyUp stroke per character. Braced items become commands, or
 * chords with modifier downs and ups around the key. KeyForCharacter, KeyScriptName and
 * ControlCharacter are lookups over kNamedKeys, kPunctKeys and fixed switches. The first failing
 * line stops parsing and leaves its message in error; events pushed before it stay in the vector.
 */
#include "platform/key_script.h"
#include "platform/text_encoding.h"

#include <array>
#include <cctype>
#include <charconv>

namespace plat::detail {

namespace {

// One brace name with its key code and the character message a stroke of it sends. Several names
// can share a key, for example Enter and Return, or Delete and Del.
struct NamedKey {
    std::string_view name;
    uint32_t vk;
    uint32_t ch;  // character message, 0 = none
};

// Order matters to KeyScriptName, which returns the first name listed for a key, so a recorded
// Return key is written as {Enter} and the Delete key as {Delete}.
constexpr std::array kNamedKeys = {
    NamedKey{"Enter", vk::Return, 13},  NamedKey{"Return", vk::Return, 13},
    NamedKey{"Esc", vk::Escape, 27},    NamedKey{"Escape", vk::Escape, 27},
    NamedKey{"Space", vk::Space, 32},   NamedKey{"Tab", vk::Tab, 9},
    NamedKey{"Backspace", vk::Back, 8}, NamedKey{"Up", vk::Up, 0},
    NamedKey{"Down", vk::Down, 0},      NamedKey{"Left", vk::Left, 0},
    NamedKey{"Right", vk::Right, 0},    NamedKey{"Home", vk::Home, 0},
    NamedKey{"End", vk::End, 0},        NamedKey{"PgUp", vk::Prior, 0},
    NamedKey{"PgDn", vk::Next, 0},      NamedKey{"Insert", vk::Insert, 0},
    NamedKey{"Delete", vk::Delete, 0},  NamedKey{"Del", vk::Delete, 0},
    NamedKey{"F1", vk::F1, 0},          NamedKey{"F2", vk::F2, 0},
    NamedKey{"F3", vk::F3, 0},          NamedKey{"F4", vk::F4, 0},
    NamedKey{"F5", vk::F5, 0},          NamedKey{"F6", vk::F6, 0},
    NamedKey{"F7", vk::F7, 0},          NamedKey{"F8", vk::F8, 0},
    NamedKey{"F9", vk::F9, 0},          NamedKey{"F10", vk::F10, 0},
    NamedKey{"F11", vk::F11, 0},        NamedKey{"F12", vk::F12, 0},
};

// US layout: unshifted and shifted character of each punctuation and digit key.
struct PunctKey {
    // The character the key types without and with Shift.
    char plain, shifted;
    uint32_t vk;
};
// Digit keys use their ASCII code as key code, as letters do. Each character appears once, so
// KeyForCharacter's scan finds a single match.
constexpr std::array kPunctKeys = {
    PunctKey{'1', '!', '1'},          PunctKey{'2', '@', '2'},          PunctKey{'3', '#', '3'},
    PunctKey{'4', '$', '4'},          PunctKey{'5', '%', '5'},          PunctKey{'6', '^', '6'},
    PunctKey{'7', '&', '7'},          PunctKey{'8', '*', '8'},          PunctKey{'9', '(', '9'},
    PunctKey{'0', ')', '0'},          PunctKey{';', ':', vk::Oem1},     PunctKey{'=', '+', vk::OemPlus},
    PunctKey{',', '<', vk::OemComma}, PunctKey{'-', '_', vk::OemMinus}, PunctKey{'.', '>', vk::OemPeriod},
    PunctKey{'/', '?', vk::Oem2},     PunctKey{'`', '~', vk::Oem3},     PunctKey{'[', '{', vk::Oem4},
    PunctKey{'\\', '|', vk::Oem5},    PunctKey{']', '}', vk::Oem6},     PunctKey{'\'', '"', vk::Oem7},
};

// Byte-wise comparison through std::tolower; lengths must match first.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Linear search that ignores case, so {enter} and {ENTER} both find Enter.
const NamedKey* FindNamedKey(std::string_view name) {
    for (const NamedKey& k : kNamedKeys) {
        if (EqualsNoCase(k.name, name)) return &k;
    }
    return nullptr;
}

// Decodes one UTF-8 sequence at text[pos]; returns false for malformed input.
bool DecodeUtf8(std::string_view text, size_t& pos, char32_t& out) {
    // The lead byte's high bits give the number of continuation bytes: 0xxxxxxx gives 0, 110xxxxx
    // gives 1, 1110xxxx gives 2 and 11110xxx gives 3. Anything else, including a stray
    // continuation byte, gives 4 and is rejected.
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 6 ? 1 : (lead >> 4) == 14 ? 2 : (lead >> 3) == 30 ? 3 : 4;
    // A single byte only needs pos inside the text; otherwise pos+extra must be inside it. For
    // example, with size 3, pos 1 and extra 2, index 3 would be needed, so the check fails.
    if (extra > 3 || pos + extra >= text.size() + (extra == 0 ? 1 : 0)) return false;
    // The lead keeps 6 - extra payload bits: mask 0x1F for two bytes, 0x0F for three and 0x07 for
    // four.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    for (size_t i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (c & 0x3F);
    }
    // pos moves past the whole sequence only on success.
    pos += extra + 1;
    out = cp;
    return true;
}

// Keeps the current line number for events and errors. It writes into the caller's vector and
// error string by reference, so it must not outlive them.
class Parser {
public:
    Parser(std::vector<ScriptEvent>& events, std::string& error) : events_(events), error_(error) {}

    bool Line(std::string_view text, int line) {
        line_ = line;
        // A line starting with ## is a comment; a single # is typed.
        if (text.substr(0, 2) == "##") return true;
        size_t pos = 0;
        while (pos < text.size()) {
            if (text[pos] == '{') {
                // {{ types a literal brace. Otherwise the item runs to the next }, so a braced
                // item cannot contain }.
                if (pos + 1 < text.size() && text[pos + 1] == '{') {
                    TypeCharacter(U'{');
                    pos += 2;
                    continue;
                }
                size_t close = text.find('}', pos + 1);
                if (close == std::string_view::npos)
                    return Fail("missing } after " + std::string(text.substr(pos)));
                // Braced gets the body without its braces: {Ctrl+S} passes Ctrl+S.
                if (!Braced(text.substr(pos + 1, close - pos - 1))) return false;
                pos = close + 1;
                continue;
            }
            char32_t ch = 0;
            // Text outside braces is decoded one UTF-8 sequence at a time, and DecodeUtf8 advances
            // pos.
            if (!DecodeUtf8(text, pos, ch)) return Fail("text that is not UTF-8");
            TypeCharacter(ch);
        }
        return true;
    }

private:
    // Always returns false, so callers can write return Fail(...).
    bool Fail(const std::string& what) {
        error_ = "key script line " + std::to_string(line_) + ": " + what;
        return false;
    }

    void Push(MsgKind kind, uint32_t code) {
        ScriptEvent e;
        e.kind = ScriptEvent::Kind::Message;
        e.msg.kind = kind;
        e.msg.code = code;
        e.line = line_;
        events_.push_back(std::move(e));
    }

    // Non-message events fill only the fields their kind uses; the rest keep their defaults.
    void Command(ScriptEvent::Kind kind, unsigned ms = 0, std::string text = {}) {
        ScriptEvent e;
        e.kind = kind;
        e.ms = ms;
        e.text = std::move(text);
        e.line = line_;
        events_.push_back(std::move(e));
    }

    // One key stroke with modifiers held around it.
    void Stroke(bool ctrl, bool shift, uint32_t key, uint32_t ch) {
        // Modifiers go down before the key and up after it, in reverse order. The character
        // message sits between key down and key up, and a zero ch sends none. For example,
        // {Ctrl+S} gives Ctrl down, S down, Char 19, S up, Ctrl up.
        if (ctrl) Push(MsgKind::KeyDown, vk::Control);
        if (shift) Push(MsgKind::KeyDown, vk::Shift);
        Push(MsgKind::KeyDown, key);
        if (ch) Push(MsgKind::Char, ch);
        Push(MsgKind::KeyUp, key);
        if (shift) Push(MsgKind::KeyUp, vk::Shift);
        if (ctrl) Push(MsgKind::KeyUp, vk::Control);
    }

    void TypeCharacter(char32_t ch) {
        // Line ends in text are dropped, so a new line must be typed as {Enter}.
        if (ch == U'\r' || ch == U'\n') return;
        if (ch == U'\t') {
            Stroke(false, false, vk::Tab, 9);
            return;
        }
        uint32_t key = 0;
        bool shift = false;
        // The key gets Shift when the character needs it: 'A' becomes Shift+A with Char 65.
        if (KeyForCharacter(ch, key, shift)) {
            Stroke(false, shift, key, static_cast<uint32_t>(ch));
        } else if (unsigned char byte = UnicodeToCp1252(ch); byte >= 0x80) {
            // No key on a US layout; the character still arrives, as from an
            // input method, as its byte in the engine's character set.
            Stroke(false, false, 0, byte);
        }
        // Other control characters and characters the engine's single-byte
        // set lacks are skipped.
    }

    bool Braced(std::string_view body) {
        // The first word before a space selects a command. rest is everything after that first
        // space, so {paste a b} pastes "a b". Anything else is read as a chord.
        std::string_view word = body.substr(0, body.find(' '));
        std::string_view rest = word.size() < body.size() ? body.substr(word.size() + 1) : std::string_view{};
        // {wait} without a number falls through to Chord and fails there as an unknown key name.
        if (EqualsNoCase(word, "wait") && !rest.empty()) {
            unsigned ms = 0;
            // from_chars rejects signs, trailing text and values too large for unsigned, so {wait
            // 5s} fails.
            auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), ms);
            if (ec != std::errc{} || end != rest.data() + rest.size())
                return Fail("bad wait time in {" + std::string(body) + "}");
            Command(ScriptEvent::Kind::Wait, ms);
            return true;
        }
        if (EqualsNoCase(word, "screenshot")) {
            if (rest.empty()) return Fail("{screenshot} needs a file name");
            Command(ScriptEvent::Kind::Screenshot, 0, std::string(rest));
            return true;
        }
        // Paste needs the space but allows empty text after it. {paste} without a space is read as
        // a chord.
        if (EqualsNoCase(word, "paste") && word.size() < body.size()) {
            Command(ScriptEvent::Kind::Paste, 0, std::string(rest));
            return true;
        }
        // The whole body is compared, so {close now} is not a command.
        if (EqualsNoCase(body, "close")) {
            Command(ScriptEvent::Kind::Close);
            return true;
        }
        return Chord(body);
    }

    // [Ctrl+][Shift+][Alt+]key, where key is a key name or one character.
    bool Chord(std::string_view body) {
        bool ctrl = false, shift = false, alt = false;
        std::string_view key = body;
        for (;;) {
            size_t plus = key.find('+');
            // A + at the very end belongs to the key. For example, {Ctrl++} gives Ctrl, then Shift
            // added for +, on the = key, with no character.
            if (plus == std::string_view::npos || plus + 1 >= key.size()) break;
            std::string_view mod = key.substr(0, plus);
            if (EqualsNoCase(mod, "Ctrl") || EqualsNoCase(mod, "Control")) ctrl = true;
            else if (EqualsNoCase(mod, "Shift")) shift = true;
            else if (EqualsNoCase(mod, "Alt")) alt = true;
            else return Fail("unknown key name {" + std::string(body) + "}");
            key = key.substr(plus + 1);
        }
        uint32_t code = 0, ch = 0;
        bool needsShift = false;
        // A named key sends its fixed character whatever the modifiers, so {Shift+Tab} sends Char
        // 9.
        if (const NamedKey* named = FindNamedKey(key)) {
            code = named->vk;
            ch = named->ch;
        } else {
            size_t pos = 0;
            char32_t c = 0;
            if (key.empty() || !DecodeUtf8(key, pos, c) || pos != key.size() || !KeyForCharacter(c, code, needsShift))
                return Fail("unknown key name {" + std::string(body) + "}");
            // In a chord a letter names its key; case does not add Shift.
            if (code >= 'A' && code <= 'Z') needsShift = false;
            // A character that needs Shift adds it and is sent as written, so {!} gives Shift+1
            // with '!'. Otherwise the key's own character for the chosen Shift state is sent:
            // {Shift+a} sends 'A', and {A} sends 'a' without Shift.
            if (needsShift && !shift) {
                shift = true;
                ch = static_cast<uint32_t>(c);
            } else {
                ch = ShiftedChar(code, shift);
            }
        }
        // Alt chords belong to the window, never to the engine.
        if (alt) return true;
        // Ctrl replaces the character with its control code or none: Ctrl+[ sends 27, and Ctrl+1
        // sends nothing.
        if (ctrl) ch = ControlCharacter(code, true);
        Stroke(ctrl, shift, code, ch);
        return true;
    }

    // The character a key gives with or without Shift.
    static uint32_t ShiftedChar(uint32_t key, bool shift) {
        // Letters give their upper or lower case, digits and punctuation come from kPunctKeys,
        // Space gives 32, and other keys give 0.
        if (key >= 'A' && key <= 'Z') return shift ? key : key - 'A' + 'a';
        for (const PunctKey& p : kPunctKeys) {
            if (p.vk == key) return static_cast<uint32_t>(static_cast<unsigned char>(shift ? p.shifted : p.plain));
        }
        if (key == vk::Space) return 32;
        return 0;
    }

    std::vector<ScriptEvent>& events_;
    std::string& error_;
    int line_ = 0;
};

}  // namespace

bool KeyForCharacter(char32_t ch, uint32_t& virtualKey, bool& shift) {
    shift = false;
    // Lowercase letters map to the uppercase key code without Shift, and uppercase letters add
    // Shift. Together with Space and kPunctKeys, this covers printable ASCII only.
    if (ch >= U'a' && ch <= U'z') {
        virtualKey = static_cast<uint32_t>(ch - U'a' + U'A');
        return true;
    }
    if (ch >= U'A' && ch <= U'Z') {
        virtualKey = static_cast<uint32_t>(ch);
        shift = true;
        return true;
    }
    if (ch == U' ') {
        virtualKey = vk::Space;
        return true;
    }
    for (const PunctKey& p : kPunctKeys) {
        // The char fields are compared as unsigned char values so they match the code point.
        if (ch == static_cast<unsigned char>(p.plain) || ch == static_cast<unsigned char>(p.shifted)) {
            virtualKey = p.vk;
            shift = ch == static_cast<unsigned char>(p.shifted);
            return true;
        }
    }
    return false;
}

uint32_t ControlCharacter(uint32_t key, bool ctrl) {
    // Without Ctrl, only the four keys listed type a character of their own.
    if (!ctrl) {
        switch (key) {
            case vk::Return: return 13;
            case vk::Back: return 8;
            case vk::Escape: return 27;
            case vk::Tab: return 9;
            default: return 0;
        }
    }
    // With Ctrl, letters map to 1..26: Ctrl+C is 3.
    if (key >= 'A' && key <= 'Z') return key - 'A' + 1;
    switch (key) {
        case vk::Oem4: return 27;
        case vk::Oem5: return 28;
        case vk::Oem6: return 29;
        case vk::Back: return 127;
        case vk::Return: return 10;
        case vk::Escape: return 27;
        case vk::Space: return 32;
        default: return 0;
    }
}

std::string_view KeyScriptName(uint32_t virtualKey) {
    // The first matching entry wins, so the name follows kNamedKeys order.
    for (const NamedKey& k : kNamedKeys) {
        if (k.vk == virtualKey) return k.name;
    }
    return {};
}

bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error) {
    events.clear();
    error.clear();
    Parser parser(events, error);
    int line = 1;
    size_t start = 0;
    // Because of <=, the text after the last \n is a line even when empty. A script ending in a
    // line end therefore parses one extra empty line, and an empty script is one empty line.
    while (start <= script.size()) {
        size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        std::string_view text = script.substr(start, end - start);
        // A \r before the line end is removed, so CRLF scripts parse like LF ones.
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (!parser.Line(text, line)) return false;
        // Line numbers start at 1 and count every line, comments included.
        ++line;
        start = end + 1;
    }
    return true;
}

}  // namespace plat::detail
