// Writes the keys a player types as a key script, so that a headless run of
// the script replays the session.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/platform.h"

namespace plat::detail {

class KeyRecorder {
public:
    // Records into a string (tests) until Open is called.
    bool Open(const std::string& path, std::string& error);
    void Close();

    // Called with each key message as it is handed to the engine, with the
    // clock in milliseconds. Keys that arrive while the engine sleeps are
    // dropped by it, so they are left out (a replay would deliver them later).
    void OnMessage(const Message& msg, uint64_t now, bool engineSleeping);

    const std::string& Text() const { return text_; }

private:
    void Write(const std::string& token);
    void EndLine();

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_{nullptr, &std::fclose};
    std::string text_;        // the script so far (kept only without a file)
    std::string line_;        // the unfinished line
    bool ctrl_ = false, shift_ = false;
    bool skipChar_ = false;   // the last key down's character is implied by its {Name}
    bool started_ = false;
    uint64_t lastKey_ = 0;
};

}  // namespace plat::detail
