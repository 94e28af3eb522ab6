// Frame services on the headless platform: nested message-pumping sleeps, the
// quit that unwinds every wait, and the clipboard cap.
#include "core/message_loop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vantor {
namespace {

class FrameTest : public ::testing::Test {
protected:
    void Start(const std::string& keys) {
        ResetFrameState();
        plat::Options options;
        options.headless = true;
        options.keysText = keys;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        ASSERT_TRUE(plat::CreateMainWindow(false, 320, 200, kWindowTitle));
    }
    void TearDown() override {
        SetWindowHandler(nullptr);
        plat::Shutdown();
        ResetFrameState();
    }
};

// Starts a nested sleep of `innerMs` on the first tick of timer 9.
struct NestingHandler : WindowMessageHandler {
    unsigned innerMs = 0;
    bool started = false;
    std::vector<std::pair<std::string, uint64_t>> returns;
    int keys = 0;
    bool HandleMessage(const plat::Message& msg, long&) override {
        if (msg.kind == plat::MsgKind::Destroy) RequestQuit();
        if (msg.kind == plat::MsgKind::KeyDown) ++keys;
        if (msg.kind == plat::MsgKind::Timer && msg.code == 9 && !started) {
            started = true;
            plat::KillTimer(9);
            EXPECT_EQ(GetSleepDepth(), 1);
            EXPECT_TRUE(ASleep(innerMs));
            returns.emplace_back("inner", plat::TickCount());
        }
        return true;
    }
};

TEST_F(FrameTest, NestedSleepsReturnInOrderOfTheirOwnTimers) {
    struct Case {
        unsigned outerMs, innerMs;
        uint64_t innerReturn, outerReturn;
    };
    // The timer of 9 fires at 50 ms and starts the inner sleep.
    const Case cases[] = {
        {300, 100, 150, 300},  // inner ends first, outer at its own time
        {100, 300, 350, 350},  // outer's time passes during the inner one: it ends right after
    };
    for (const Case& c : cases) {
        Start("");
        NestingHandler handler;
        handler.innerMs = c.innerMs;
        SetWindowHandler(&handler);
        ASSERT_TRUE(plat::SetTimer(9, 50));
        uint64_t start = plat::TickCount();
        EXPECT_TRUE(ASleep(c.outerMs));
        handler.returns.emplace_back("outer", plat::TickCount());
        ASSERT_EQ(handler.returns.size(), 2u);
        EXPECT_EQ(handler.returns[0].first, "inner");
        EXPECT_EQ(handler.returns[0].second - start, c.innerReturn);
        EXPECT_EQ(handler.returns[1].second - start, c.outerReturn);
        EXPECT_EQ(GetSleepDepth(), 0);
        EXPECT_FALSE(IsQuitRequested());
        TearDown();
    }
}

// Requests the quit on the first tick of timer 9.
struct QuittingHandler : WindowMessageHandler {
    bool HandleMessage(const plat::Message& msg, long&) override {
        if (msg.kind == plat::MsgKind::Timer && msg.code == 9) RequestQuit();
        return true;
    }
};

TEST_F(FrameTest, AQuitDuringASleepEndsItAndEveryEnclosingLoop) {
    Start("");
    QuittingHandler handler;
    SetWindowHandler(&handler);
    ASSERT_TRUE(plat::SetTimer(9, 50));
    EXPECT_TRUE(ASleep(10000));
    EXPECT_LT(plat::TickCount(), 10000u);
    EXPECT_TRUE(IsQuitRequested());
    EXPECT_EQ(GetSleepDepth(), 0);
    // The quit message re-posts itself, so an enclosing loop sees it too.
    plat::Message msg;
    EXPECT_FALSE(plat::GetMessage(msg));
    EXPECT_EQ(msg.kind, plat::MsgKind::Quit);
}

TEST_F(FrameTest, ClipboardTextIsCappedAt1023Characters) {
    std::string big(5000, 'x');
    Start("{paste " + big + "}a");
    // Deliver the script up to the typed key, so the paste has happened.
    NestingHandler handler;
    SetWindowHandler(&handler);
    while (handler.keys == 0 && !IsQuitRequested()) PumpOneMessage();
    std::string text;
    int length = -1;
    ASSERT_TRUE(ReadClipboardText(text, length));
    EXPECT_EQ(length, 1023);
    EXPECT_EQ(text, std::string(1023, 'x'));

    plat::SetClipboardText("");
    EXPECT_FALSE(ReadClipboardText(text, length));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(text.empty());
}

TEST_F(FrameTest, LastErrorTextIsCutNeverOverflows) {
    std::string big(2000, 'e');
    SetLastErrorText("%s", big.c_str());
    EXPECT_EQ(std::string(LastErrorText).size(), kLastErrorTextSize - 1);
}

}  // namespace
}  // namespace vantor
