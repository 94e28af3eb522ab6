// Start-up, shutdown and the forwarding of the public API to the active backend.
#include <cstdio>

#include "platform/audio_output.h"
#include "platform/caret.h"
#include "platform/framebuffer.h"
#include "platform/state.h"

namespace plat::detail {

namespace {
// The single active backend. It is null before Init, after Shutdown and after a failed Init, and
// each forwarding call below checks for that.
std::unique_ptr<Backend> g_backend;
// Options of the last Init call. Shutdown leaves them, so GetOptions still answers afterwards.
Options g_options;
}  // namespace

Backend* ActiveBackend() { return g_backend.get(); }

}  // namespace plat::detail

namespace plat {

using detail::ActiveBackend;

bool Init(const Options& options, std::string& error) {
    error.clear();
    // Init on a running layer shuts the old backend down first.
    if (detail::g_backend) Shutdown();
    detail::g_options = options;
    // Framebuffer and caret start clean so nothing from an earlier run shows.
    detail::TheFramebuffer().Reset();
    detail::TheCaret() = detail::CaretState{};
    if (!detail::OpenTranscript(options.transcriptPath, error)) return false;
    // Each failure from here on closes the logs opened before it.
    if (!detail::OpenSoundLog(options.soundLogPath, error)) {
        detail::CloseTranscript();
        return false;
    }
    // A null result from either maker is reported as a backend missing from the build.
    std::unique_ptr<detail::Backend> backend =
        options.headless ? detail::MakeHeadlessBackend() : detail::MakeSdlBackend();
    if (!backend) {
        error = "the window backend is not available in this build";
        detail::CloseTranscript();
        detail::CloseSoundLog();
        return false;
    }
    if (!backend->Start(options, error)) {
        detail::CloseTranscript();
        detail::CloseSoundLog();
        return false;
    }
    // Stored only after Start succeeds, so ActiveBackend never returns a backend that failed to
    // start.
    detail::g_backend = std::move(backend);
    return true;
}

void Shutdown() {
    if (!detail::g_backend) return;
    const std::string& shot = detail::g_options.screenshotPath;
    // The screenshot is written before anything is torn down, and only when the framebuffer has a
    // width.
    if (!shot.empty() && detail::TheFramebuffer().Width() > 0 && !WriteScreenshot(shot))
        std::fprintf(stderr, "Could not write the screenshot %s\n", shot.c_str());
    // Voices stop before the backend goes, so the device closes while SDL is up.
    detail::ShutdownAudio();
    detail::g_backend->Stop();
    detail::g_backend.reset();
    detail::CloseTranscript();
    detail::CloseSoundLog();
    detail::TheCaret() = detail::CaretState{};
    detail::TheFramebuffer().Reset();
}

const Options& GetOptions() { return detail::g_options; }
bool IsHeadless() { return detail::g_options.headless; }

bool GetMessage(Message& msg) {
    if (auto* b = ActiveBackend()) return b->GetMessage(msg);
    // Without a backend the caller gets a Quit message and false, so a message loop ends.
    msg = Message{MsgKind::Quit, 0, false};
    return false;
}

void PostQuit(int exitCode) {
    // The exit code travels in the message's code field.
    PostMessage(Message{MsgKind::Quit, static_cast<uint32_t>(exitCode), false});
}

void PostMessage(const Message& msg) {
    if (auto* b = ActiveBackend()) b->PostMessage(msg);
}

bool SetTimer(int id, unsigned milliseconds, bool oneShot) {
    auto* b = ActiveBackend();
    return b && b->SetTimer(id, milliseconds, oneShot);
}

bool KillTimer(int id) {
    auto* b = ActiveBackend();
    return b && b->KillTimer(id);
}

void BlockingSleep(unsigned milliseconds) {
    if (auto* b = ActiveBackend()) b->BlockingSleep(milliseconds);
}

uint64_t TickCount() {
    auto* b = ActiveBackend();
    return b ? b->TickCount() : 0;
}

LocalTime GetLocalTime() {
    if (auto* b = ActiveBackend()) return b->GetLocalTime();
    return LocalTime{2000, 1, 1, 0, 0, 0, 0};
}

bool CreateMainWindow(bool fullScreen, int width, int height, const char* title) {
    auto* b = ActiveBackend();
    // Only one main window is allowed. A windowed request needs a positive size; full screen skips
    // that check.
    if (!b || b->HasMainWindow()) return false;
    if (!fullScreen && (width <= 0 || height <= 0)) return false;
    // A null title is passed on as an empty string.
    return b->CreateMainWindow(fullScreen, width, height, title ? title : "");
}

bool HasMainWindow() {
    auto* b = ActiveBackend();
    return b && b->HasMainWindow();
}

bool GetClientSize(int& width, int& height) {
    // The client size is the framebuffer's size, not asked of the backend.
    if (!HasMainWindow()) return false;
    width = detail::TheFramebuffer().Width();
    height = detail::TheFramebuffer().Height();
    return true;
}

void GetScreenSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (auto* b = ActiveBackend()) b->GetScreenSize(width, height);
}

void InvalidateWindow(bool erase) {
    auto* b = ActiveBackend();
    if (!b || !b->HasMainWindow()) return;
    // erase clears the framebuffer to 0 before the repaint is requested.
    if (erase) detail::TheFramebuffer().Clear(0);
    b->InvalidateWindow();
}

void ValidatePaint() {
    if (auto* b = ActiveBackend()) b->ValidatePaint();
}

std::string GetClipboardText() {
    auto* b = ActiveBackend();
    return b ? b->GetClipboardText() : std::string();
}

void SetClipboardText(const std::string& text) {
    if (auto* b = ActiveBackend()) b->SetClipboardText(text);
}

void MessageBox(const std::string& text, const std::string& caption) {
    if (auto* b = ActiveBackend()) {
        b->MessageBox(text, caption);
        return;
    }
    // Without a backend the text goes to standard error as "caption: text".
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

}  // namespace plat
