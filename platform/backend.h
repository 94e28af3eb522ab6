// The seam between the public platform API and the two backends. Shared state
// (options, framebuffer, caret, fonts, transcript) lives outside the backends, so
// both draw identical pixels; a backend only supplies events, time and the
// desktop services.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace plat::detail {

class Backend {
public:
    virtual ~Backend() = default;

    virtual bool Start(const Options& options, std::string& error) = 0;
    // Called by Shutdown before the shared state is torn down.
    virtual void Stop() = 0;

    virtual bool GetMessage(Message& msg) = 0;
    virtual void PostMessage(const Message& msg) = 0;
    virtual bool SetTimer(int id, unsigned milliseconds, bool oneShot) = 0;
    virtual bool KillTimer(int id) = 0;
    virtual void BlockingSleep(unsigned milliseconds) = 0;
    virtual uint64_t TickCount() = 0;
    virtual LocalTime GetLocalTime() = 0;

    virtual bool CreateMainWindow(bool fullScreen, int width, int height, const char* title) = 0;
    virtual bool HasMainWindow() = 0;
    virtual void GetScreenSize(int& width, int& height) = 0;
    // Asks for a Paint message; the framebuffer has already been erased if asked.
    virtual void InvalidateWindow() = 0;
    virtual void ValidatePaint() = 0;

    virtual std::string GetClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual void MessageBox(const std::string& text, const std::string& caption) = 0;
};

std::unique_ptr<Backend> MakeHeadlessBackend();
std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace plat::detail
