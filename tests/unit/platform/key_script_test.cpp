/*
 * Checks ParseKeyScript. Each script is parsed, its events are rendered in the compact form below,
 * and the result is compared with the expected string. Bad scripts must fail with a message that
 * gives the line and the item at fault.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/key_script.h"

namespace {

using plat::detail::ParseKeyScript;
using plat::detail::ScriptEvent;

// Renders a parsed script compactly: D65 = KeyDown 'A', C97 = Char, U65 = KeyUp,
// W500 = wait, S:file, P:text, X = close.
std::string Render(const std::vector<ScriptEvent>& events) {
    std::ostringstream out;
    for (const ScriptEvent& e : events) {
        // The separator goes before every item but the first, so the rendered text has no leading
        // or trailing blank.
        if (out.tellp() > 0) out << ' ';
        switch (e.kind) {
            case ScriptEvent::Kind::Message:
                // Any message kind other than KeyDown and Char renders as U.
                out << (e.msg.kind == plat::MsgKind::KeyDown ? 'D' : e.msg.kind == plat::MsgKind::Char ? 'C' : 'U')
                    << e.msg.code;
                break;
            case ScriptEvent::Kind::Wait: out << 'W' << e.ms; break;
            case ScriptEvent::Kind::Screenshot: out << "S:" << e.text; break;
            case ScriptEvent::Kind::Paste: out << "P:" << e.text; break;
            case ScriptEvent::Kind::Close: out << 'X'; break;
        }
    }
    return out.str();
}

TEST(KeyScript, ParsesToMessageSequence) {
    struct Case {
        const char* script;
        const char* expected;
    };
    // Capitals and shifted symbols wrap the key in Shift (16): "A" is D16 D65 C65 U65 U16. Ctrl
    // turns a letter into its control character: 'V' (86) gives char 22 and 'Q' (81) gives 17.
    // Navigation and function keys give no Char. Alt combinations give nothing. A line starting
    // with ## is a comment even when it holds an unknown key name, while ## later in a line types
    // two '#'. Line breaks, CR LF included, are not typed.
    const Case cases[] = {
        {"a", "D65 C97 U65"},
        {"A", "D16 D65 C65 U65 U16"},
        {"1!", "D49 C49 U49 D16 D49 C33 U49 U16"},
        {";=,-./`[\\]'", "D186 C59 U186 D187 C61 U187 D188 C44 U188 D189 C45 U189 D190 C46 U190 "
                         "D191 C47 U191 D192 C96 U192 D219 C91 U219 D220 C92 U220 D221 C93 U221 D222 C39 U222"},
        {"?", "D16 D191 C63 U191 U16"},
        {" ", "D32 C32 U32"},
        {"{Enter}{esc}{TAB}{Backspace}{Space}", "D13 C13 U13 D27 C27 U27 D9 C9 U9 D8 C8 U8 D32 C32 U32"},
        {"{Up}{Down}{Left}{Right}{Home}{End}{PgUp}{PgDn}{Insert}{Delete}",
         "D38 U38 D40 U40 D37 U37 D39 U39 D36 U36 D35 U35 D33 U33 D34 U34 D45 U45 D46 U46"},
        {"{F1}{f12}", "D112 U112 D123 U123"},
        {"{Ctrl+V}{ctrl+q}", "D17 D86 C22 U86 U17 D17 D81 C17 U81 U17"},
        {"{Ctrl+Backspace}", "D17 D8 C127 U8 U17"},
        {"{Ctrl+Left}", "D17 D37 U37 U17"},
        {"{Shift+F12}", "D16 D123 U123 U16"},
        {"{Alt+S}{Alt+Enter}", ""},
        {"{{}", "D16 D219 C123 U219 U16 D16 D221 C125 U221 U16"},
        {"a\r\nb\n", "D65 C97 U65 D66 C98 U66"},
        {"## {Bogus} comment\nx", "D88 C120 U88"},
        {"x##", "D88 C120 U88 D16 D51 C35 U51 U16 D16 D51 C35 U51 U16"},
        {"{wait 500}{WAIT 0}", "W500 W0"},
        {"{screenshot out/a b.png}{paste Hello, World}{close}", "S:out/a b.png P:Hello, World X"},
        {"\xC3\xA9", "D0 C233 U0"},            // é: Latin-1 character without a key
        {"\xE2\x82\xAC", "D0 C128 U0"},        // €: its Windows-1252 byte
        {"\xE2\x86\x90", ""},                  // ←: no byte for it, skipped
    };
    // ASSERT stops at the first script that fails to parse, so a later case is not checked against
    // leftover events.
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(c.script, events, error)) << c.script << ": " << error;
        EXPECT_EQ(Render(events), c.expected) << "script: " << c.script;
    }
}

TEST(KeyScript, ErrorsNameTheItemAndLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"ab\n\n{Enter}{Bogus}", "key script line 3: unknown key name {Bogus}"},
        {"{Ctrl+Bogus}", "key script line 1: unknown key name {Ctrl+Bogus}"},
        {"{Hyper+A}", "key script line 1: unknown key name {Hyper+A}"},
        {"x\n{Enter", "key script line 2: missing } after {Enter"},
        {"{wait soon}", "key script line 1: bad wait time in {wait soon}"},
        {"\xC3", "key script line 1: text that is not UTF-8"},
    };
    for (const Case& c : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.script, events, error)) << c.script;
        // The whole message is compared exactly, so any change to its wording breaks this test.
        EXPECT_EQ(error, c.expected);
    }
}

}  // namespace
