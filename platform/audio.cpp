// The public wave-output API: picks the output that fits the backend on first
// use and writes the sound log.
#include <cstdio>

#include "platform/audio_output.h"
#include "platform/log_file.h"
#include "platform/state.h"

namespace plat::detail {

namespace {
// Created lazily by Audio and dropped by ShutdownAudio. CloseVoice and TakeVoiceCompletions use it
// only if it already exists, so they never create an output.
std::unique_ptr<AudioOutput> g_audio;
// Handles are never reused, so a stale handle from an earlier session can
// never reach a new voice.
VoiceHandle g_lastVoice = 0;
LogFile g_soundLog;

// Gives null while no backend is active. Otherwise it creates the output on the first call,
// headless or SDL to match the backend, and keeps it until ShutdownAudio.
AudioOutput* Audio() {
    if (!ActiveBackend()) return nullptr;
    if (!g_audio) g_audio = IsHeadless() ? MakeHeadlessAudio() : MakeSdlAudio();
    return g_audio.get();
}
}  // namespace

void ShutdownAudio() { g_audio.reset(); }

bool OpenSoundLog(const std::string& path, std::string& error) {
    return g_soundLog.Open(path, "sound log", error);
}

void CloseSoundLog() { g_soundLog.Close(); }

}  // namespace plat::detail

namespace plat {

bool IsPlayableFormat(const WaveFormat& f) {
    // The block alignment must equal channels times bytes per sample, e.g. 2 × 16 / 8 = 4 for
    // 16-bit stereo.
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 1 &&
           f.samplesPerSec <= kMaxSampleRate && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

uint64_t BufferDurationMs(const WaveFormat& format, size_t size) {
    // The format check also guarantees a non-zero blockAlign and samplesPerSec for the divisions
    // below.
    if (!IsPlayableFormat(format)) return 0;
    // A trailing partial frame is dropped, and the sum rounds up: 1 frame at 44100 Hz gives (1000
    // + 44099) / 44100 = 1 ms.
    const uint64_t frames = size / format.blockAlign;
    return (frames * 1000 + format.samplesPerSec - 1) / format.samplesPerSec;
}

VoiceHandle OpenVoice(const WaveFormat& format) {
    detail::AudioOutput* audio = detail::Audio();
    if (!audio || !IsPlayableFormat(format)) return 0;
    // The number is taken before Open, so a failed Open still uses it up and handles stay unique.
    const VoiceHandle voice = ++detail::g_lastVoice;
    return audio->Open(voice, format) ? voice : 0;
}

bool QueueBuffer(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag) {
    detail::AudioOutput* audio = detail::Audio();
    return audio && audio->Queue(voice, data, size, loop, tag);
}

bool ResetVoice(VoiceHandle voice) {
    detail::AudioOutput* audio = detail::Audio();
    return audio && audio->Reset(voice);
}

void CloseVoice(VoiceHandle voice) {
    if (detail::g_audio) detail::g_audio->Close(voice);
}

std::vector<VoiceCompletion> TakeVoiceCompletions() {
    std::vector<VoiceCompletion> done;
    if (detail::g_audio) detail::g_audio->TakeCompletions(done);
    return done;
}

void SoundLog(std::string_view line) { detail::g_soundLog.WriteLine(line); }

}  // namespace plat
