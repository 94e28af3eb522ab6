#include "core/message_loop.h"

namespace vantor {

namespace {
WindowMessageHandler* g_handler = nullptr;
int g_sleepDepth = 0;
constexpr int kMaxSleepDepth = 32;
bool g_sleepFired[kMaxSleepDepth] = {};
}  // namespace

bool g_quit = false;

void SetWindowHandler(WindowMessageHandler* handler) { g_handler = handler; }
WindowMessageHandler* GetWindowHandler() { return g_handler; }

long WindowProc(const plat::Message& msg) {
    if (g_handler) {
        long result = 0;
        if (g_handler->HandleMessage(msg, result)) return result;
    }
    // Default processing: a closed window with nobody listening still ends the loop.
    if (msg.kind == plat::MsgKind::Destroy && !g_handler) plat::PostQuit(0);
    if (msg.kind == plat::MsgKind::Paint) plat::ValidatePaint();
    return 0;
}

void RequestQuit() {
    plat::PostQuit(0);
    g_quit = true;
}

int PumpOneMessage() {
    plat::Message msg;
    for (;;) {
        if (!plat::GetMessage(msg)) {
            RequestQuit();
            return 1;
        }
        if (msg.forMainWindow) break;
    }
    WindowProc(msg);
    return 1;
}

namespace {

// Each nesting level of ASleep has its own one-shot timer: the outermost uses
// timer 2, nested ones ids above it. With one shared id a nested sleep would
// replace the outer one's timer and the outer sleep would never wake.
int SleepTimerId(int level) { return level == 0 ? kSleepTimerId : kSleepTimerId + 0x100 * level; }

int SleepLevelOfTimer(uint32_t id) {
    if (id == static_cast<uint32_t>(kSleepTimerId)) return 0;
    if (id < 0x100 + static_cast<uint32_t>(kSleepTimerId) || (id - kSleepTimerId) % 0x100 != 0) return -1;
    int level = static_cast<int>((id - kSleepTimerId) / 0x100);
    return level < kMaxSleepDepth ? level : -1;
}

}  // namespace

bool ASleep(unsigned milliseconds) {
    if (g_sleepDepth >= kMaxSleepDepth) {
        SetLastErrorText("ERROR (ASleep): Sleeps nested too deeply");
        return false;
    }
    const int level = g_sleepDepth;
    const int id = SleepTimerId(level);
    g_sleepFired[level] = false;
    if (!plat::SetTimer(id, milliseconds, true)) return false;
    ++g_sleepDepth;
    plat::Message msg;
    for (;;) {
        if (g_sleepFired[level]) {
            --g_sleepDepth;
            // The one-shot timer is gone once it fired; killing it again is harmless.
            plat::KillTimer(id);
            return true;
        }
        if (!plat::GetMessage(msg)) {
            --g_sleepDepth;
            plat::KillTimer(id);
            RequestQuit();
            return true;
        }
        if (msg.kind == plat::MsgKind::Timer && msg.forMainWindow) {
            // An outer sleep's timer that fires during a nested one is kept for it.
            int firedLevel = SleepLevelOfTimer(msg.code);
            if (firedLevel >= 0 && firedLevel <= level) {
                g_sleepFired[firedLevel] = true;
                continue;
            }
        }
        if (msg.forMainWindow) WindowProc(msg);
    }
}

int GetSleepDepth() { return g_sleepDepth; }

bool PumpUntil(unsigned milliseconds, const std::function<bool()>& done) {
    if (done()) return true;
    if (!plat::SetTimer(kWaitTimerId, milliseconds, false)) return false;
    plat::Message msg;
    bool result = false;
    for (;;) {
        if (g_quit) break;
        if (!plat::GetMessage(msg)) {
            RequestQuit();
            break;
        }
        if (msg.kind == plat::MsgKind::Timer && msg.forMainWindow && msg.code == static_cast<uint32_t>(kWaitTimerId)) break;
        if (msg.forMainWindow) WindowProc(msg);
        if (done()) {
            result = true;
            break;
        }
    }
    plat::KillTimer(kWaitTimerId);
    return result;
}

int BlockingSleep(unsigned milliseconds) {
    plat::BlockingSleep(milliseconds);
    return 1;
}

bool StartGameTimer(unsigned milliseconds) { return plat::SetTimer(kGameTimerId, milliseconds); }
bool StopGameTimer() { return plat::KillTimer(kGameTimerId); }

void RepaintWindow() {
    PumpOneMessage();
    plat::InvalidateWindow(true);
    PumpOneMessage();
}

void SendPaintToHandler() {
    plat::Message msg;
    msg.kind = plat::MsgKind::Paint;
    WindowProc(msg);
}

void ValidatePaint() { plat::ValidatePaint(); }

void ResetFrameState() {
    g_handler = nullptr;
    g_quit = false;
    g_sleepDepth = 0;
    LastErrorText[0] = '\0';
}

}  // namespace vantor
