/*
 * Checks that a KeyRecorder fed the key messages parsed from a script writes script text that
 * parses back to the same messages, and that it turns gaps between message times into waits. Parse
 * turns a script into events and fails the test on a parse error, Messages keeps only the key
 * messages from those events, and Same compares two message lists.
 */
#include <gtest/gtest.h>

#include "platform/key_recorder.h"
#include "platform/key_script.h"

namespace {

using plat::detail::KeyRecorder;
using plat::detail::ParseKeyScript;
using plat::detail::ScriptEvent;

// Waits, screenshots, pastes and closes are dropped, so only the key messages are compared.
std::vector<plat::Message> Messages(const std::vector<ScriptEvent>& events) {
    std::vector<plat::Message> out;
    for (const ScriptEvent& e : events)
        if (e.kind == ScriptEvent::Kind::Message) out.push_back(e.msg);
    return out;
}

std::vector<ScriptEvent> Parse(const std::string& script) {
    std::vector<ScriptEvent> events;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(script, events, error)) << error << "\n" << script;
    return events;
}

// Only kind and code are compared, so other Message fields may differ between the typed and the
// replayed list.
bool Same(const std::vector<plat::Message>& a, const std::vector<plat::Message>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
               return x.kind == y.kind && x.code == y.code;
           });
}

// Whatever is typed, the recorded script replays the same key messages.
TEST(KeyRecorder, RecordedScriptReplaysTheSameMessages) {
    const char* typed[] = {
        "Hello, World! {{braces} 100% ~`\"'",
        "#{Enter}##x{Tab}{Shift+Tab}",
        "{Ctrl+Q}{Ctrl+v}{Ctrl+Backspace}{Ctrl+Left}{Shift+F12}{F1}{Esc}{Backspace}{PgUp}{Delete}",
        "caf\xC3\xA9 \xE2\x82\xAC{Space}",
        "a very long line of text that goes past the point where the recorder breaks its lines, twice over",
    };
    for (const char* script : typed) {
        const std::vector<plat::Message> original = Messages(Parse(script));
        KeyRecorder recorder;
        // Every message gets time 0 and false, so the recorder has no pause to write and nothing
        // to leave out.
        for (const plat::Message& m : original) recorder.OnMessage(m, 0, false);
        recorder.Close();
        EXPECT_TRUE(Same(Messages(Parse(recorder.Text())), original)) << script << "\nrecorded:\n" << recorder.Text();
    }
}

TEST(KeyRecorder, KeepsPausesAndLeavesOutKeysTheSleepingEngineDrops) {
    KeyRecorder recorder;
    // a comes at 100, b at 200 flagged true, and c at 2600. b is left out of the text, and the
    // wait is 2600 - 100 = 2500, measured from a, so the dropped b does not move the clock.
    const std::vector<plat::Message> a = Messages(Parse("a")), b = Messages(Parse("b")), c = Messages(Parse("c"));
    for (const auto& m : a) recorder.OnMessage(m, 100, false);
    for (const auto& m : b) recorder.OnMessage(m, 200, true);
    for (const auto& m : c) recorder.OnMessage(m, 2600, false);
    recorder.Close();
    EXPECT_EQ(recorder.Text(), "a\n{wait 2500}c\n");
}

}  // namespace
