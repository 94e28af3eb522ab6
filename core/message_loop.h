// The message loop every wait of the engine runs in: the window's message
// handler, the modal pump, the quit request, message-pumping sleeps and the
// game timer. Everything the engine does runs inside dispatch of these
// messages; frame/ installs the handler.
#pragma once

#include <cstdint>
#include <functional>

#include "core/last_error.h"
#include "core/window.h"
#include "platform/platform.h"

namespace vantor {

constexpr int kGameTimerId = 1;
constexpr int kSleepTimerId = 2;
constexpr int kWaitTimerId = 3;

class WindowMessageHandler {
public:
    virtual ~WindowMessageHandler() = default;
    // Returns true when the message was consumed; result is the window
    // procedure's return value and starts at 0.
    virtual bool HandleMessage(const plat::Message& msg, long& result) = 0;
};

void SetWindowHandler(WindowMessageHandler* handler);
WindowMessageHandler* GetWindowHandler();

// The window procedure: hands the message to the installed handler.
long WindowProc(const plat::Message& msg);

// Gets one message, discards those that belong to no window, dispatches the
// rest. A quit message re-posts itself (so every enclosing loop ends) and sets
// the quit flag. Always returns 1.
int PumpOneMessage();
void RequestQuit();
// Read in every loop that must stop for a quit (a script steps thousands of
// lines a millisecond): inline, not a call.
extern bool g_quit;
inline bool IsQuitRequested() { return g_quit; }

// Waits while still dispatching messages (timer 2).
bool ASleep(unsigned milliseconds);
int GetSleepDepth();
// Dispatches messages until done() holds (true) or the time passed or a quit
// was requested (false). Its timer is periodic, not a one-shot sleep, so
// input keeps arriving while it waits (the headless clock moves only by the
// key script's waits).
bool PumpUntil(unsigned milliseconds, const std::function<bool()>& done);
int BlockingSleep(unsigned milliseconds);

bool StartGameTimer(unsigned milliseconds);
bool StopGameTimer();

void RepaintWindow();
void SendPaintToHandler();
void ValidatePaint();

// Test support: clears the quit flag, sleep depth and handler so that one
// process can run several engine sessions.
void ResetFrameState();

}  // namespace vantor
