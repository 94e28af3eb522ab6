// Wave output: one voice per loaded sound, many voices playing at once, all
// mixed into a single output stream. The window backend plays through the audio
// device; the headless backend plays nothing and finishes each buffer after its
// duration on the virtual clock, so runs stay instant and reproducible.
//
// Everything here is called on the UI thread. Finished buffers are collected
// and handed out by TakeVoiceCompletions, so the engine's own playback records
// are only ever touched by the UI thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace plat {

// The format block of a wave file.
struct WaveFormat {
    uint16_t formatTag = 1;  // 1 = PCM, the only one played
    uint16_t channels = 1;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

// Playable: PCM, 8-bit unsigned or 16-bit signed, mono or stereo, a rate in
// 1 .. kMaxSampleRate, and a block alignment that matches.
constexpr uint32_t kMaxSampleRate = 384000;
bool IsPlayableFormat(const WaveFormat& format);

using VoiceHandle = uint32_t;  // 0 = none; never reused within a process

// Opens a voice for buffers of this format; 0 when the format is not playable
// or the platform is not started. Without an audio device the voice still
// opens and its buffers finish at once (a warning is printed once).
VoiceHandle OpenVoice(const WaveFormat& format);

// Queues a buffer behind those already queued on the voice. The data are not
// copied: they must stay valid until the buffer has completed or the voice
// has been reset or closed. A trailing partial sample frame is ignored. A
// looping buffer plays again each time it ends and never completes (buffers
// queued behind it never start). The tag comes back with the completion.
bool QueueBuffer(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag);

// Stops the voice and drops every queued buffer; dropped buffers are not
// reported as completed. When this returns the output no longer reads them.
bool ResetVoice(VoiceHandle voice);

// Resets and forgets the voice.
void CloseVoice(VoiceHandle voice);

struct VoiceCompletion {
    VoiceHandle voice = 0;
    uint64_t tag = 0;
};
// The buffers that finished playing since the last call, in the order they
// finished.
std::vector<VoiceCompletion> TakeVoiceCompletions();

// Playing time of a buffer of `size` bytes in milliseconds, rounded up.
uint64_t BufferDurationMs(const WaveFormat& format, size_t size);

// One line of the sound log (Options.soundLogPath, "-" = stdout); nothing when
// no log was asked for.
void SoundLog(std::string_view line);

}  // namespace plat
