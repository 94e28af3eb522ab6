// The voices of the wave output and their mixing into one stereo stream. Free
// of any device: the window backend pulls samples from it on the audio thread,
// the headless backend only advances it along the virtual clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/audio.h"

namespace plat::detail {

class AudioMixer {
public:
    // outputRate: frames per second of the stream the mixer produces (>= 1).
    explicit AudioMixer(uint32_t outputRate);

    uint32_t OutputRate() const { return outputRate_; }

    // The handle is chosen by the caller; false for an unplayable format or a
    // handle already open.
    bool Open(VoiceHandle voice, const WaveFormat& format);
    bool Queue(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag);
    bool Reset(VoiceHandle voice);
    void Close(VoiceHandle voice);

    // Adds `frames` interleaved stereo frames of every voice to out (not
    // clamped); with out null the voices only advance. Resampling is linear.
    void Mix(float* out, size_t frames);

    // Appends the buffers finished since the last call, in order per voice.
    void TakeCompletions(std::vector<VoiceCompletion>& out);

private:
    struct Buffer {
        const uint8_t* data = nullptr;
        uint64_t frames = 0;
        bool loop = false;
        uint64_t tag = 0;
    };
    struct Voice {
        VoiceHandle handle = 0;
        WaveFormat format;
        std::deque<Buffer> queue;
        // Read position in source frames: index plus frac / outputRate.
        uint64_t index = 0;
        uint64_t frac = 0;
    };

    Voice* Find(VoiceHandle voice);
    // Moves the voice on by `frames` output frames, finishing buffers on the way.
    void Advance(Voice& voice, uint64_t frames);
    // Settles a read position past the end of the front buffer(s).
    void SettleEnds(Voice& voice);
    void MixVoice(Voice& voice, float* out, size_t frames);

    const uint32_t outputRate_;
    std::mutex mutex_;
    std::vector<Voice> voices_;
    std::vector<VoiceCompletion> completions_;
};

}  // namespace plat::detail
