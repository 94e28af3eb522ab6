// The seam between the public wave-output API and the two ways of playing:
// the audio device (window backend) or the virtual clock (headless).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace plat::detail {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool Open(VoiceHandle voice, const WaveFormat& format) = 0;
    virtual bool Queue(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag) = 0;
    virtual bool Reset(VoiceHandle voice) = 0;
    virtual void Close(VoiceHandle voice) = 0;
    virtual void TakeCompletions(std::vector<VoiceCompletion>& out) = 0;
};

// Finishes buffers after their duration on plat::TickCount.
std::unique_ptr<AudioOutput> MakeHeadlessAudio();
// Mixes into the audio device, opened on the first voice.
std::unique_ptr<AudioOutput> MakeSdlAudio();

// Called by Init and Shutdown.
bool OpenSoundLog(const std::string& path, std::string& error);
void CloseSoundLog();
// Closes every voice and the device.
void ShutdownAudio();

}  // namespace plat::detail
