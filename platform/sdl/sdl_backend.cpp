// The window backend: SDL events become the engine's messages, timers wake the
// wait, and the framebuffer is presented whenever a dispatched message changed it.
#include <cstdlib>
#include <SDL.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/backend.h"
#include "platform/caret.h"
#include "platform/framebuffer.h"
#include "platform/key_recorder.h"
#include "platform/key_script.h"
#include "platform/message_queue.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_encoding.h"
#include "platform/timers.h"

namespace plat::detail {

namespace {

// Half a blink period: the caret shows while SDL ticks divided by 530 is even and hides while it
// is odd. For example, tick 1100 gives 2, so the caret is on.
constexpr uint64_t kBlinkMs = 530;

// Holds the message queue, the timer table and the window. GetMessage is the only place that
// drains SDL events, presents the framebuffer and fires timers, so all of that happens on the
// thread that calls it; other threads only push into the queue.
class SdlBackend final : public Backend {
public:
    bool Start(const Options& options, std::string& error) override {
        // Without a display SDL may pick a driver that shows nothing and waits
        // forever; say so instead, unless a driver was chosen on purpose.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") &&
            !std::getenv("SDL_VIDEODRIVER")) {
            error =
                "no display (DISPLAY and WAYLAND_DISPLAY are unset): run with --headless, "
                "or under a virtual display: xvfb-run -a vantor ...";
            return false;
        }
        // started_ is set only after this succeeds, so Stop quits only the subsystems this backend
        // opened.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        started_ = true;
        root_ = options.root;
        // If the recorder cannot open, Start fails with recording_ still false; started_ is
        // already set, so Stop still releases SDL.
        if (!options.recordPath.empty() && !recorder_.Open(options.recordPath, error)) return false;
        recording_ = !options.recordPath.empty();
        // TickCount counts from this moment; offset_ later adds fast-forwarded time.
        start_ = SDL_GetTicks64();
        uiThread_ = std::this_thread::get_id();
        // SDL returns (Uint32)-1 when it has no event numbers left; PostMessage checks for that
        // value before pushing a wake event.
        wakeEvent_ = SDL_RegisterEvents(1);
        // Enables SDL_TEXTINPUT events, which Text turns into Char messages.
        SDL_StartTextInput();
        return true;
    }

    // Also runs from the destructor. A second call finds started_ false and does not quit SDL
    // again.
    void Stop() override {
        if (recording_) recorder_.Close();
        recording_ = false;
        window_.Destroy();
        if (started_) {
            SDL_StopTextInput();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_TIMER);
            // SDL_Quit runs only when no subsystem is left, because the audio output keeps its own
            // subsystem open.
            if (SDL_WasInit(0) == 0) SDL_Quit();
        }
        started_ = false;
    }

    ~SdlBackend() override { Stop(); }

    // Each pass checks in a fixed order: queued messages, then a pending paint, then due timers,
    // then a destroyed window. So input already queued is dispatched before a Paint, and several
    // invalidations collapse into one Paint.
    bool GetMessage(Message& msg) override {
        for (;;) {
            // Shows what the previously dispatched message drew before the loop may block.
            Present();
            SDL_Event event;
            while (SDL_PollEvent(&event)) Translate(event);
            if (queue_.Pop(msg)) {
                // The recorder gets each message with its time and whether a one-shot timer (a
                // message-pumping sleep) is pending.
                if (recording_) recorder_.OnMessage(msg, TickCount(), timers_.HasOneShot());
                return msg.kind != MsgKind::Quit;
            }
            if (paintPending_ && window_.Exists()) {
                paintPending_ = false;
                msg = Message{MsgKind::Paint, 0, true};
                return true;
            }
            const uint64_t now = TickCount();
            if (auto id = timers_.FireDue(now)) {
                msg = Message{MsgKind::Timer, static_cast<uint32_t>(*id), true};
                return true;
            }
            // Close set destroyed_. Once the queue is drained, the loop returns Quit (code 0,
            // forMainWindow false) instead of waiting forever.
            if (destroyed_) {
                // The window is gone and nothing is left: end the loop rather than block.
                msg = Message{MsgKind::Quit, 0, false};
                return false;
            }
            // Fast-forward: a message-pumping sleep ends at once (periodic timers
            // still run in real time while the engine waits for input).
            auto due = timers_.NextDue();
            // Jumps the clock to the next due timer and loops so FireDue sees it as due. For
            // example, with now 1000 and a one-shot due at 1250, offset_ grows by 250 and the next
            // pass fires it.
            if (fastForward_ && timers_.HasOneShot() && due) {
                offset_ += *due - now;
                continue;
            }
            // With no timer, UINT64_MAX makes Wait block until an event arrives.
            Wait(due ? *due - now : UINT64_MAX);
        }
    }

    // May be called from any thread (sound completions); wakes the wait.
    void PostMessage(const Message& msg) override {
        queue_.Push(msg);
        // Only other threads need a wake event; on the UI thread the loop sees the queue on its
        // next pass. Translate drops the wake event itself.
        if (std::this_thread::get_id() != uiThread_ && wakeEvent_ != static_cast<Uint32>(-1)) {
            SDL_Event wake{};
            wake.type = wakeEvent_;
            SDL_PushEvent(&wake);
        }
    }

    bool SetTimer(int id, unsigned milliseconds, bool oneShot) override {
        timers_.Set(id, milliseconds, oneShot, TickCount());
        return true;
    }

    bool KillTimer(int id) override { return timers_.Kill(id); }

    void BlockingSleep(unsigned milliseconds) override {
        // Fast-forward advances the clock instead of sleeping.
        if (fastForward_) offset_ += milliseconds;
        else SDL_Delay(milliseconds);
    }

    // Real milliseconds since Start plus the fast-forward offset, so the value never goes
    // backwards.
    uint64_t TickCount() override { return SDL_GetTicks64() - start_ + offset_; }

    LocalTime GetLocalTime() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        std::tm tm{};
        localtime_r(&ts.tv_sec, &tm);
        // tm_year counts from 1900 and tm_mon from 0; milliseconds come from the nanosecond field.
        return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                         tm.tm_min,         tm.tm_sec,     static_cast<int>(ts.tv_nsec / 1000000)};
    }

    bool CreateMainWindow(bool fullScreen, int width, int height, const char* title) override {
        if (fullScreen) GetScreenSize(width, height);
        // The framebuffer is sized before the window because SdlWindow::Create takes the window
        // and texture size from it. On failure it is reset.
        TheFramebuffer().Resize(width, height);
        std::string error;
        // The engine's CP-1252 text is converted to the UTF-8 that SDL expects.
        if (!window_.Create(fullScreen, Cp1252ToUtf8(title).c_str(), error)) {
            std::fprintf(stderr, "cannot create the window: %s\n", error.c_str());
            TheFramebuffer().Reset();
            return false;
        }
        // A shown window gets the focus and a first paint, even where no window
        // manager hands out focus.
        focused_ = true;
        Push(MsgKind::SetFocus, 0);
        paintPending_ = true;
        return true;
    }

    bool HasMainWindow() override { return window_.Exists(); }

    void GetScreenSize(int& width, int& height) override {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width = mode.w;
            height = mode.h;
        } else {
            // Fallback size when the desktop mode cannot be read.
            width = 1920;
            height = 1080;
        }
    }

    void InvalidateWindow() override { paintPending_ = true; }
    void ValidatePaint() override { paintPending_ = false; }

    std::string GetClipboardText() override {
        char* text = SDL_GetClipboardText();
        if (!text) return {};
        // Converts the clipboard text to CP-1252; SDL's buffer must be freed with SDL_free.
        std::string result = Utf8ToCp1252(text);
        SDL_free(text);
        return result;
    }

    void SetClipboardText(const std::string& text) override {
        SDL_SetClipboardText(Cp1252ToUtf8(text).c_str());
    }

    void MessageBox(const std::string& text, const std::string& caption) override {
        const std::string t = Cp1252ToUtf8(text), c = Cp1252ToUtf8(caption);
        // If no box can be shown, the raw CP-1252 text goes to stderr instead.
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, c.c_str(), t.c_str(), nullptr) != 0)
            std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }

private:
    // Uses real SDL ticks rather than TickCount, so fast-forward does not speed up the blink.
    bool BlinkOn() const { return TheCaret().Visible() && (SDL_GetTicks64() / kBlinkMs) % 2 == 0; }

    void Present() {
        if (!window_.Exists()) return;
        const bool blink = BlinkOn();
        // Presents only when the framebuffer changed, the window was exposed or the blink phase
        // flipped.
        if (!TheFramebuffer().dirty && !exposed_ && blink == shownBlink_) return;
        window_.Present(blink);
        TheFramebuffer().dirty = false;
        exposed_ = false;
        shownBlink_ = blink;
    }

    // Waits for an event, a timer or the next caret blink, whichever comes first.
    void Wait(uint64_t untilTimer) {
        // Takes the shorter of the gap to the next timer and the gap to the next blink boundary.
        // For example, at tick 1000 the gap is 530 − 1000 % 530 = 60 ms.
        uint64_t timeout = untilTimer;
        if (TheCaret().Visible() && window_.Exists()) {
            const uint64_t ticks = SDL_GetTicks64();
            timeout = std::min(timeout, kBlinkMs - ticks % kBlinkMs);
        }
        SDL_Event event;
        int got = timeout == UINT64_MAX ? SDL_WaitEvent(&event)
                                        : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint64_t>(timeout, 1u << 30)));
        // Only one event is handled here; the next pass polls the rest.
        if (got) Translate(event);
    }

    void Push(MsgKind kind, uint32_t code) { queue_.Push(Message{kind, code, true}); }

    // Runs at most once. The window goes first so nothing more is presented or painted; Destroy is
    // queued ahead of the Quit that GetMessage makes once the queue is drained.
    void Close() {
        if (destroyed_ || !window_.Exists()) return;
        destroyed_ = true;
        paintPending_ = false;
        window_.Destroy();
        Push(MsgKind::Destroy, 0);
    }

    // Event types not listed here, the wake events among them, are dropped; a wake event's only
    // job was to end the wait.
    void Translate(const SDL_Event& e) {
        switch (e.type) {
            case SDL_QUIT: Close(); break;
            case SDL_WINDOWEVENT: Window(e.window); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: Key(e.key); break;
            case SDL_TEXTINPUT: Text(e.text.text); break;
            default: break;
        }
    }

    void Window(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_CLOSE: Close(); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (!focused_) Push(MsgKind::SetFocus, 0);
                focused_ = true;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (focused_) Push(MsgKind::KillFocus, 0);
                focused_ = false;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                paintPending_ = true;
                exposed_ = true;
                break;
            default: break;
        }
    }

    void Key(const SDL_KeyboardEvent& k) {
        const bool down = k.type == SDL_KEYDOWN;
        const SDL_Keycode sym = k.keysym.sym;
        // Alt and everything chorded with it belong to the window.
        if (sym == SDLK_LALT || sym == SDLK_RALT) return;
        // While Alt is held, a key never reaches the engine; only a first, non-repeated press runs
        // a window command.
        if (k.keysym.mod & KMOD_ALT) {
            if (down && !k.repeat) AltCommand(sym);
            return;
        }
        const uint32_t key = VirtualKeyFromSdl(sym);
        // Keys without an engine number produce no KeyDown, KeyUp or Char.
        if (key == 0) return;
        Push(down ? MsgKind::KeyDown : MsgKind::KeyUp, key);
        // Control characters never come as text input; make them as the
        // system's message translation did.
        if (down) {
            // The Char is queued right after its KeyDown; ControlCharacter receives the key and
            // whether Ctrl is held.
            if (uint32_t ch = ControlCharacter(key, (k.keysym.mod & KMOD_CTRL) != 0)) Push(MsgKind::Char, ch);
        }
    }

    void Text(const char* utf8) {
        // Text typed with left Alt or either Ctrl held is ignored, so a Ctrl chord yields only the
        // Char made in Key. Right Alt is not tested here.
        if (SDL_GetModState() & (KMOD_LALT | KMOD_CTRL)) return;
        for (char c : Utf8ToCp1252(utf8, 0)) {
            auto byte = static_cast<unsigned char>(c);
            // Bytes below 0x20 and 0x7F are skipped, because control characters come from Key
            // instead.
            if (byte >= 0x20 && byte != 0x7F) Push(MsgKind::Char, byte);
        }
    }

    // Alt+Enter (or keypad Enter) toggles full screen, Alt+S takes a screenshot, and Alt+F toggles
    // fast-forward.
    void AltCommand(SDL_Keycode sym) {
        switch (sym) {
            case SDLK_RETURN:
            case SDLK_KP_ENTER: window_.ToggleFullScreen(); break;
            case SDLK_s: Screenshot(); break;
            case SDLK_f:
                fastForward_ = !fastForward_;
                std::printf("Fast-forward %s\n", fastForward_ ? "on" : "off");
                std::fflush(stdout);
                break;
            default: break;
        }
    }

    // Writes to the first name that does not exist yet, under the root or the current directory.
    // For example, n = 12 gives screenshot-012.png and n = 1234 gives screenshot-1234.png. Once
    // names 1 to 9999 all exist, nothing is written.
    void Screenshot() {
        std::string base = root_.empty() ? std::string() : root_ + "/";
        for (int n = 1; n < 10000; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "screenshot-%03d.png", n);
            std::string path = base + name;
            struct stat st;
            if (stat(path.c_str(), &st) == 0) continue;
            if (WriteScreenshot(path)) std::printf("Screenshot written to %s\n", path.c_str());
            else std::printf("Could not write the screenshot %s\n", path.c_str());
            std::fflush(stdout);
            return;
        }
    }

    SdlWindow window_;
    TimerTable timers_;
    MessageQueue queue_;
    std::thread::id uiThread_;
    // (Uint32)-1 means no wake event number was registered.
    Uint32 wakeEvent_ = static_cast<Uint32>(-1);
    KeyRecorder recorder_;
    std::string root_;
    uint64_t start_ = 0, offset_ = 0;
    bool started_ = false, recording_ = false;
    // shownBlink_ is the caret phase in the last presented picture; exposed_ forces the next
    // present even when nothing was drawn.
    bool paintPending_ = false, exposed_ = false, shownBlink_ = false;
    bool focused_ = false, destroyed_ = false, fastForward_ = false;
};

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() { return std::make_unique<SdlBackend>(); }

}  // namespace plat::detail
