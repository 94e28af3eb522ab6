// CGameUI on the headless platform: which configuration start-up reads, and the
// animation counter driven by timer ticks.
#include "frame/game_ui.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "console/text_display.h"
#include "platform/platform.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

class GameUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, so tmpl then holds the path of the directory it
        // created.
        char tmpl[] = "/tmp/vantor_ui_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        // Reset before each test and after each case, so state left by an earlier run cannot carry
        // over into the next.
        ResetFrameState();
    }
    void TearDown() override {
        // The platform was initialised with root_, so it is shut down before that directory is
        // removed.
        plat::Shutdown();
        ResetFrameState();
        fs::remove_all(root_);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    void StartPlatform(const std::string& keys = "") {
        plat::Options options;
        options.headless = true;
        options.root = root_.string();
        // keysText is the script of key presses the headless platform plays. "{F9}" presses one
        // key, and an empty script presses none.
        options.keysText = keys;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
    }
    // Runs the message loop until the script is used up and the window closes.
    static void RunToEnd() {
        while (!IsQuitRequested()) PumpOneMessage();
    }
    fs::path root_;
};

TEST_F(GameUITest, StartupReadsTheCommandLinePathOrTheScenarioDefault) {
    Write("DATA1/main.cfg", "TITLE: Default\n");
    Write("other.cfg", "TITLE: From the command line\n");
    struct Case {
        const char* path;
        const char* title;
    };
    // A null path and an empty path both fall back to DATA1/main.cfg; a non-empty path is read
    // instead of it.
    for (Case c : {Case{nullptr, "Default"}, Case{"", "Default"},
                   Case{"other.cfg", "From the command line"}}) {
        StartPlatform();
        CGameUI ui;
        ui.SetConfigPath(c.path);
        ASSERT_TRUE(ui.Startup());
        ASSERT_TRUE(ui.Config().title.has_value());
        EXPECT_EQ(*ui.Config().title, c.title);
        EXPECT_EQ(ui.Control().mode, kModeMainMenu);
        // Each case starts and stops its own platform, so the next Startup reads the files again
        // from scratch.
        plat::Shutdown();
        ResetFrameState();
    }
}

TEST_F(GameUITest, AnimationCounterWrapsAfterItsMaximum) {
    struct Case {
        const char* cfg;
        int ticks;
        int counter;
    };
    const Case cases[] = {
        {"TIMERCOUNTMAX: 3\n", 4, 0},  // 0 1 2 3 0
        {"TIMERCOUNTMAX: 3\n", 6, 2},
        {"TIMERCOUNTMAX: 0\n", 3, 0},  // stays at 0
        {"", 30, 6},                   // default maximum 23: 24 values
    };
    for (const Case& c : cases) {
        Write("DATA1/main.cfg", c.cfg);
        StartPlatform();
        CGameUI ui;
        ASSERT_TRUE(ui.Startup());
        plat::Message tick;
        tick.kind = plat::MsgKind::Timer;
        tick.code = kGameTimerId;
        // All ticks are queued before the loop runs, and RunToEnd handles every one of them before
        // the window closes.
        for (int i = 0; i < c.ticks; ++i) plat::PostMessage(tick);
        RunToEnd();
        // After n ticks the counter is n mod (max + 1). With max 3, 6 ticks give 6 mod 4 = 2. The
        // default max is 23, so 30 ticks give 30 mod 24 = 6.
        EXPECT_EQ(ui.AnimationCounter(), c.counter) << c.cfg << " ticks " << c.ticks;
        plat::Shutdown();
        ResetFrameState();
    }
}

TEST_F(GameUITest, F9InTheMainMenuChangesNothing) {
    StartPlatform("{F9}");
    CGameUI ui;
    ASSERT_TRUE(ui.Startup());
    // The origin is read before the script runs, so any scroll caused by F9 would show up as a
    // change.
    int x = ui.Td()->OriginX(), y = ui.Td()->OriginY();
    RunToEnd();
    EXPECT_EQ(ui.Control().mode, kModeMainMenu);
    EXPECT_EQ(ui.Td()->OriginX(), x);
    EXPECT_EQ(ui.Td()->OriginY(), y);
}

}  // namespace
}  // namespace vantor
