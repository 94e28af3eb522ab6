// A sound: one wave file held in memory with its own voice on the wave output,
// played in one buffer at a time (once and wait, once in the background, or
// looped until stopped).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace vantor {

// Play modes of PlaySoundObject. 0, 1 and every other value play
// synchronously: start as kSoundKeep, then wait as kSoundWait.
constexpr int kSoundSync = 0;
constexpr int kSoundAsync = 2;     // once in the background
constexpr int kSoundLoop = 3;      // continual: looped in the background
constexpr int kSoundStop = 4;      // stop a continual sound
constexpr int kSoundKeep = 5;      // once in the background, kept for a wait or reclaim
constexpr int kSoundReclaim = 6;   // free a finished kept playback (false while it plays)
constexpr int kSoundWait = 7;      // wait for the kept playback to finish

// A wait checks for the end of the playback this often, and gives up after
// the limit (the sound then keeps playing).
constexpr unsigned kSoundWaitStepMs = 100;
constexpr unsigned kSoundWaitLimitMs = 60000;

class CSound {
public:
    // User flags of the playback header.
    static constexpr uint8_t kFlagLoop = 1;  // the output repeats the buffer
    static constexpr uint8_t kFlagKeep = 2;  // mark done at the end instead of freeing
    static constexpr uint8_t kFlagDone = 4;

    // Takes the bytes of a wave file. None when they hold no playable sound.
    // The path and ID only label the sound in the sound log.
    static std::unique_ptr<CSound> FromBytes(std::vector<uint8_t> bytes, std::string path, uint16_t id);

    // Stops a playback that is still going, waits until the output has let
    // go of the samples, then closes the voice.
    ~CSound();
    CSound(const CSound&) = delete;
    CSound& operator=(const CSound&) = delete;

    // One of the play modes above; logId labels the lines of the sound log.
    bool Play(int mode, uint16_t logId);
    // Opens the voice unless it is open.
    bool OpenDevice();

    const plat::WaveFormat& Format() const { return format_; }
    size_t FileSize() const { return bytes_.size(); }
    size_t DataSize() const { return dataSize_; }
    // The sample bytes as they are handed to the output.
    std::span<const uint8_t> Samples() const { return {bytes_.data() + dataOffset_, dataSize_}; }
    bool IsOpen() const { return voice_ != 0; }
    // The user flags of the current playback header; none when there is none.
    std::optional<uint8_t> HeaderFlags() const;
    uint16_t Id() const { return id_; }
    const std::string& Path() const { return path_; }

    // Hands the finished buffers of the wave output to their sounds. Every
    // play operation does this first, so callers never need to.
    static void ProcessCompletions();

private:
    struct Header {
        uint64_t tag = 0;
        uint8_t flags = 0;
    };

    CSound() = default;
    bool Start(bool loop, bool keep, uint16_t logId);
    bool Wait();
    bool Reclaim();
    bool StopContinual(uint16_t logId);
    // Frees the header, first resetting the voice while it still plays.
    void DropHeader(uint16_t logId);
    void OnCompletion(uint64_t tag);
    bool Playing() const { return header_ && !(header_->flags & kFlagDone); }
    void Log(const char* event, uint16_t logId) const;

    std::vector<uint8_t> bytes_;
    plat::WaveFormat format_;
    size_t dataOffset_ = 0;
    size_t dataSize_ = 0;
    plat::VoiceHandle voice_ = 0;
    std::optional<Header> header_;
    std::string path_;
    uint16_t id_ = 0;
};

// Loads a wave file by engine path and opens its voice; none on failure.
std::unique_ptr<CSound> LoadSound(std::string_view path, uint16_t id = 0);
// The same, for the script commands.
std::unique_ptr<CSound> LoadSoundFile(std::string_view path);
// Closes the voice and frees the sound.
void ReleaseSound(std::unique_ptr<CSound> sound);
// No sound succeeds without doing anything.
bool PlaySoundObject(CSound* sound, int mode);

}  // namespace vantor
