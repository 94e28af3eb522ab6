// A headless session with one text display as the console and the input
// object behind a minimal window handler, driven by a key script.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/console_input.h"
#include "console/get_string.h"
#include "console/text_display.h"
#include "core/message_loop.h"
#include "platform/platform.h"

namespace vantor::test {

class ConsoleFixture : public ::testing::Test {
protected:
    // Offers every message to the input object first, as the game UI does, and
    // snapshots the cursor row at each key press (what the player sees then).
    struct Handler : WindowMessageHandler {
        ConsoleFixture* owner = nullptr;
        bool HandleMessage(const plat::Message& msg, long&) override {
            if (msg.kind == plat::MsgKind::KeyDown && owner->td)
                owner->rowAtKey.push_back(owner->Row(owner->td->CursorRow()));
            if (owner->input.OnWindowMessage(msg)) return true;
            if (msg.kind == plat::MsgKind::Destroy) {
                RequestQuit();
                return true;
            }
            return false;
        }
    };

    void Start(const std::string& keys, int columns = 64, int rows = 25, int lines = 100,
               const std::string& transcriptPath = "") {
        plat::Options options;
        options.headless = true;
        options.keysText = keys;
        options.transcriptPath = transcriptPath;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        started_ = true;
        ASSERT_TRUE(CreateMainWindow(false, 800, 650));
        td = std::make_unique<TextDisplay>();
        td->SetWindowAndOrigin(0, 0);
        td->SetSize(columns, rows);
        ASSERT_TRUE(td->InitBuffer(lines));
        ASSERT_TRUE(td->SelectFont(FontDescriptor{}, 1, nullptr));
        td->EnableCaret(true);
        td->SetTranscript(!transcriptPath.empty());
        rowAtKey.clear();
        handler.owner = this;
        SetWindowHandler(&handler);
        SetConsoleDisplay(td.get());
        SetConsoleInput(&input);
    }

    // Safe to call more than once, so a test can run several sessions.
    void TearDown() override {
        if (!started_) return;
        started_ = false;
        SetWindowHandler(nullptr);
        SetConsoleInput(nullptr);
        SetConsoleDisplay(nullptr);
        td.reset();
        plat::Shutdown();
        ResetFrameState();
    }

    // Screen row text without trailing blanks.
    std::string Row(int row) const {
        std::string s = td->ScreenRowText(row);
        s.erase(s.find_last_not_of(' ') + 1);
        return s;
    }

    std::unique_ptr<TextDisplay> td;
    CGetString input;
    Handler handler;
    std::vector<std::string> rowAtKey;

private:
    bool started_ = false;
};

}  // namespace vantor::test
