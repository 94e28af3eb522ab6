/*
 * Checks the order and virtual time of the messages that a headless platform session delivers.
 * Start initialises the session with a key script and, optionally, a main window. Drain pulls
 * messages with GetMessage and renders each one with the tick count at which it arrived. A window
 * adds Focus and Paint first. Each script character becomes KeyDown, Char and KeyUp. Timers fire
 * only while the script waits or after it ends. Posted messages jump ahead of the script. The end
 * of the script gives Destroy and then Quit.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/platform.h"

namespace {

// Starts a headless session on a script; renders what GetMessage delivers as
// "kind[code]@time" words until the loop ends.
class HeadlessLoop : public ::testing::Test {
protected:
    void TearDown() override { plat::Shutdown(); }

    // With window false there is no main window, so no Focus or Paint message appears in the
    // output.
    void Start(const std::string& keys, bool window = true) {
        plat::Options options;
        options.headless = true;
        options.keysText = keys;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        if (window) {
            ASSERT_TRUE(plat::CreateMainWindow(false, 64, 32, "t"));
        }
    }

    // KeyDown and KeyUp show the virtual key code, the upper-case letter, so 'a' gives 65. Char
    // shows the character itself, so 'a' gives 97. The time is the virtual clock read when the
    // word is made.
    static std::string Word(const plat::Message& m) {
        std::ostringstream out;
        switch (m.kind) {
            case plat::MsgKind::KeyDown: out << 'D' << m.code; break;
            case plat::MsgKind::KeyUp: out << 'U' << m.code; break;
            case plat::MsgKind::Char: out << 'C' << m.code; break;
            case plat::MsgKind::Timer: out << 'T' << m.code; break;
            case plat::MsgKind::Paint: out << "Paint"; break;
            case plat::MsgKind::SetFocus: out << "Focus"; break;
            case plat::MsgKind::Destroy: out << "Destroy"; break;
            case plat::MsgKind::Quit: out << "Quit" << m.code; break;
            default: out << '?'; break;
        }
        out << '@' << plat::TickCount();
        return out.str();
    }

    // Up to `limit` messages, stopping after the first Quit.
    static std::string Drain(int limit = 100) {
        std::string all;
        plat::Message m;
        for (int i = 0; i < limit; ++i) {
            // GetMessage returns false on Quit. The Quit word is still appended before the loop
            // stops.
            bool more = plat::GetMessage(m);
            all += (all.empty() ? "" : " ") + Word(m);
            if (!more) break;
        }
        return all;
    }
};

TEST_F(HeadlessLoop, WindowShowsThenScriptThenDestroyThenQuitForever) {
    Start("a");
    EXPECT_EQ(Drain(), "Focus@0 Paint@0 D65@0 C97@0 U65@0 Destroy@0 Quit0@0");
    plat::Message m;
    // After the loop ends, every further GetMessage keeps returning Quit, not addressed to the
    // main window.
    EXPECT_FALSE(plat::GetMessage(m));
    EXPECT_EQ(m.kind, plat::MsgKind::Quit);
    EXPECT_FALSE(m.forMainWindow);
    EXPECT_FALSE(plat::HasMainWindow());
}

TEST_F(HeadlessLoop, PeriodicTimersRunOnlyWhileTheScriptWaits) {
    Start("a{wait 250}b", false);
    ASSERT_TRUE(plat::SetTimer(1, 100));
    // The 250 ms wait lets the 100 ms timer fire at 100 and 200. The clock then stops at 250 for
    // the key 'b'.
    EXPECT_EQ(Drain(), "D65@0 C97@0 U65@0 T1@100 T1@200 D66@250 C98@250 U66@250 Destroy@250 Quit0@250");
}

TEST_F(HeadlessLoop, PendingOneShotFiresBeforeMoreInputWithEarlierTimersInOrder) {
    Start("a", false);
    ASSERT_TRUE(plat::SetTimer(2, 300, true));
    ASSERT_TRUE(plat::SetTimer(1, 100));
    // The third argument makes timer 2 fire once. Input is held until it fires at 300, and the
    // periodic timer's 300 tick is delivered just before it.
    EXPECT_EQ(Drain(), "T1@100 T1@200 T1@300 T2@300 D65@300 C97@300 U65@300 Destroy@300 Quit0@300");
}

TEST_F(HeadlessLoop, OneShotPendingAtScriptEndFiresBeforeDestroy) {
    Start("", false);
    ASSERT_TRUE(plat::SetTimer(2, 40, true));
    EXPECT_EQ(Drain(), "T2@40 Destroy@40 Quit0@40");
}

TEST_F(HeadlessLoop, PostedMessagesComeFirstAndQuitEndsTheLoop) {
    Start("a", false);
    plat::PostMessage(plat::Message{plat::MsgKind::Paint, 0, true});
    plat::PostQuit(3);
    EXPECT_EQ(Drain(), "Paint@0 Quit3@0");
    // The second drain resumes the script that the posted Quit interrupted.
    EXPECT_EQ(Drain(), "D65@0 C97@0 U65@0 Destroy@0 Quit0@0");
}

TEST_F(HeadlessLoop, BlockingSleepMovesTheClockWithoutDispatching) {
    Start("", false);
    ASSERT_TRUE(plat::SetTimer(1, 100));
    // One day, one hour, one minute, one second and one millisecond.
    plat::BlockingSleep(90061001);
    plat::LocalTime t = plat::GetLocalTime();
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}),
              (std::vector<int>{2000, 1, 2, 1, 1, 1, 1}));
    // The overdue periodic timer fires once, not once per missed period.
    EXPECT_EQ(Drain(), "T1@90061001 Destroy@90061001 Quit0@90061001");
}

TEST_F(HeadlessLoop, ValidatedPaintIsNotDelivered) {
    Start("");
    plat::ValidatePaint();
    EXPECT_EQ(Drain(), "Focus@0 Destroy@0 Quit0@0");
}

TEST_F(HeadlessLoop, PasteSetsClipboardAndCloseEndsTheScript) {
    Start("{paste two words}x{close}y");
    // {paste} only sets the clipboard and sends no keys. {close} ends the script, so 'y' is never
    // delivered.
    EXPECT_EQ(Drain(), "Focus@0 Paint@0 D88@0 C120@0 U88@0 Destroy@0 Quit0@0");
    EXPECT_EQ(plat::GetClipboardText(), "two words");
}

TEST(HeadlessInit, UnknownKeyNameFailsInit) {
    plat::Options options;
    options.headless = true;
    options.keysText = "abc\n{Entr}";
    std::string error;
    EXPECT_FALSE(plat::Init(options, error));
    // The error counts script lines from 1, and the unknown name is on the second line.
    EXPECT_EQ(error, "key script line 2: unknown key name {Entr}");
}

}  // namespace
