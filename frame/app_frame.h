// Frame services: the main window, its message handler, the modal pump, the
// quit request, message-pumping sleeps, the game timer and small system
// queries. Everything the engine does runs inside dispatch of these messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace vantor {

constexpr const char* kWindowTitle = "Vantor Framework (v2.0)";
constexpr int kGameTimerId = 1;
constexpr int kSleepTimerId = 2;

// Frame-level services write their error text here instead of printing it.
constexpr size_t kLastErrorTextSize = 512;
extern char LastErrorText[kLastErrorTextSize];
// printf-style; the text is cut to fit, never overflows.
void SetLastErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));

class WindowMessageHandler {
public:
    virtual ~WindowMessageHandler() = default;
    // Returns true when the message was consumed; result is the window
    // procedure's return value and starts at 0.
    virtual bool HandleMessage(const plat::Message& msg, long& result) = 0;
};

void SetWindowHandler(WindowMessageHandler* handler);
WindowMessageHandler* GetWindowHandler();

bool CreateMainWindow(bool fullScreen, int width, int height);
// The window procedure: hands the message to the installed handler.
long WindowProc(const plat::Message& msg);

// Gets one message, discards those that belong to no window, dispatches the
// rest. A quit message re-posts itself (so every enclosing loop ends) and sets
// the quit flag. Always returns 1.
int PumpOneMessage();
void RequestQuit();
bool IsQuitRequested();

// Waits while still dispatching messages (timer 2).
bool ASleep(unsigned milliseconds);
int GetSleepDepth();
int BlockingSleep(unsigned milliseconds);

bool StartGameTimer(unsigned milliseconds);
bool StopGameTimer();

bool GetClientSize(int* width, int* height);
void GetScreenSize(int* width, int* height);

// Returns false when the clipboard holds no text; otherwise at most 1023
// characters of it.
bool ReadClipboardText(std::string& text, int& length);
void ShowMessageBox(const char* text);
void GetSystemErrorText(char* buffer, size_t size);

void RepaintWindow();
void SendPaintToHandler();
void ValidatePaint();

// Test support: clears the quit flag, sleep depth and handler so that one
// process can run several engine sessions.
void ResetFrameState();

}  // namespace vantor
