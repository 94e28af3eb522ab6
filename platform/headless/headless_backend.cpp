// The headless backend: no window, a virtual clock that moves only when the
// engine waits, and input from a key script, so every run is instant and
// identical.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/backend.h"
#include "platform/framebuffer.h"
#include "platform/key_script.h"
#include "platform/message_queue.h"
#include "platform/text_encoding.h"
#include "platform/timers.h"

namespace plat::detail {

namespace {

// The reported screen size, also used for a full-screen window.
constexpr int kScreenWidth = 1920, kScreenHeight = 1080;

// An empty path means the inline script text is used. The path "-" reads standard input to its
// end. Any other path is read as a binary file, and only a file that cannot be opened is an error.
bool ReadScript(const Options& options, std::string& text, std::string& error) {
    if (options.keysPath.empty()) {
        text = options.keysText;
        return true;
    }
    if (options.keysPath == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::ifstream in(options.keysPath, std::ios::binary);
    if (!in) {
        error = "cannot read the key script " + options.keysPath;
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

class HeadlessBackend final : public Backend {
public:
    bool Start(const Options& options, std::string& error) override {
        std::string text;
        if (!ReadScript(options, text, error)) return false;
        // Start fails if the script cannot be read or cannot be parsed into events.
        return ParseKeyScript(text, script_, error);
    }

    void Stop() override {}

    // Sources are served in a fixed priority, and the clock moves only when nothing is ready. It
    // returns false only for a Quit, whether posted or produced once the window is destroyed and
    // the script has ended.
    bool GetMessage(Message& msg) override {
        for (;;) {
            // Posted messages first, then a pending paint, then timers due now.
            if (queue_.Pop(msg)) return msg.kind != MsgKind::Quit;
            if (paintPending_) {
                paintPending_ = false;
                msg = Message{MsgKind::Paint, 0, true};
                return true;
            }
            if (auto id = timers_.FireDue(now_)) {
                msg = Message{MsgKind::Timer, static_cast<uint32_t>(*id), true};
                return true;
            }
            // A {wait} in progress: step the clock to each timer due before its end.
            if (waitUntil_) {
                // Jumps the clock to each timer due inside the wait, so the loop fires them one at
                // a time. Once none remains before the end of the wait, the clock jumps to that
                // end and the wait is over.
                auto due = timers_.NextDue();
                if (due && *due <= *waitUntil_) {
                    if (*due > now_) now_ = *due;
                } else {
                    now_ = *waitUntil_;
                    waitUntil_.reset();
                }
                continue;
            }
            // A message-pumping sleep is pending: it ends before more input comes.
            if (timers_.HasOneShot()) {
                // Pending one-shot timers run ahead of the script: the clock jumps straight to the
                // next one due.
                auto due = timers_.NextDue();
                if (due && *due > now_) now_ = *due;
                continue;
            }
            // Script events are consumed one per pass. Events that make no message just loop
            // again.
            if (!destroyed_ && next_ < script_.size()) {
                if (ScriptStep(msg)) return true;
                continue;
            }
            // Once the script is exhausted, the window is destroyed exactly once. After that, only
            // Quit remains.
            if (!destroyed_) {
                Destroy(msg);
                return true;
            }
            // The window is gone and nothing is left: end the loop rather than block.
            msg = Message{MsgKind::Quit, 0, false};
            return false;
        }
    }

    void PostMessage(const Message& msg) override { queue_.Push(msg); }

    bool SetTimer(int id, unsigned milliseconds, bool oneShot) override {
        timers_.Set(id, milliseconds, oneShot, now_);
        return true;
    }

    bool KillTimer(int id) override { return timers_.Kill(id); }
    // Only advances the clock. Timers that fall due meanwhile fire on the next GetMessage.
    void BlockingSleep(unsigned milliseconds) override { now_ += milliseconds; }
    uint64_t TickCount() override { return now_; }

    LocalTime GetLocalTime() override {
        using namespace std::chrono;
        // A fixed epoch, so that dates and seeds are the same on every run.
        const sys_days epoch{year{2000} / January / 1};
        // The clock is milliseconds since the fixed epoch. For example, now_ = 90,061,001 gives
        // one day, one hour, one minute, one second and one millisecond past it.
        const auto t = sys_time<milliseconds>(epoch) + milliseconds(now_);
        const sys_days day = floor<days>(t);
        const year_month_day ymd{day};
        const hh_mm_ss<milliseconds> hms{t - day};
        return LocalTime{static_cast<int>(ymd.year()),
                         static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day())),
                         static_cast<int>(hms.hours().count()),
                         static_cast<int>(hms.minutes().count()),
                         static_cast<int>(hms.seconds().count()),
                         static_cast<int>(hms.subseconds().count())};
    }

    // In full-screen mode, the requested size is ignored. SetFocus is queued while the paint is
    // only flagged, so SetFocus is delivered first.
    bool CreateMainWindow(bool fullScreen, int width, int height, const char*) override {
        if (fullScreen) {
            width = kScreenWidth;
            height = kScreenHeight;
        }
        TheFramebuffer().Resize(width, height);
        window_ = true;
        // Showing a window gives it the focus and then a first paint.
        PostMessage(Message{MsgKind::SetFocus, 0, true});
        paintPending_ = true;
        return true;
    }

    bool HasMainWindow() override { return window_; }

    void GetScreenSize(int& width, int& height) override {
        width = kScreenWidth;
        height = kScreenHeight;
    }

    // Repeated invalidations collapse into a single pending paint.
    void InvalidateWindow() override { paintPending_ = true; }
    void ValidatePaint() override { paintPending_ = false; }

    std::string GetClipboardText() override { return clipboard_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }

    void MessageBox(const std::string& text, const std::string& caption) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }

private:
    // Runs the next script event; true when it produced a message.
    bool ScriptStep(Message& msg) {
        // next_ advances before dispatch, so each event runs once even when it produces no
        // message.
        const ScriptEvent& e = script_[next_++];
        switch (e.kind) {
            case ScriptEvent::Kind::Message:
                msg = e.msg;
                return true;
            case ScriptEvent::Kind::Wait:
                // The wait is measured from the current virtual time.
                waitUntil_ = now_ + e.ms;
                return false;
            case ScriptEvent::Kind::Screenshot:
                // A failed screenshot is reported with its script line, and the script carries on.
                if (!WriteScreenshot(e.text))
                    std::fprintf(stderr, "key script line %d: could not write the screenshot %s\n", e.line,
                                 e.text.c_str());
                return false;
            case ScriptEvent::Kind::Paste:
                // Pasted text is converted from UTF-8 to the single-byte encoding before it
                // reaches the clipboard.
                clipboard_ = Utf8ToCp1252(e.text);
                return false;
            case ScriptEvent::Kind::Close:
                Destroy(msg);
                return true;
        }
        return false;
    }

    void Destroy(Message& msg) {
        // Once destroyed, the window accepts no further script events, and no paint is left
        // pending.
        destroyed_ = true;
        window_ = false;
        paintPending_ = false;
        msg = Message{MsgKind::Destroy, 0, true};
    }

    uint64_t now_ = 0;
    MessageQueue queue_;
    bool paintPending_ = false;
    TimerTable timers_;
    std::vector<ScriptEvent> script_;
    size_t next_ = 0;
    std::optional<uint64_t> waitUntil_;
    bool window_ = false;
    bool destroyed_ = false;
    std::string clipboard_;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

}  // namespace plat::detail
