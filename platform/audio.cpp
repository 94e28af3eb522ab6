// The public wave-output API: picks the output that fits the backend on first
// use and writes the sound log.
#include <cstdio>

#include "platform/audio_output.h"
#include "platform/state.h"

namespace plat::detail {

namespace {
std::unique_ptr<AudioOutput> g_audio;
// Handles are never reused, so a stale handle from an earlier session can
// never reach a new voice.
VoiceHandle g_lastVoice = 0;
std::FILE* g_soundLog = nullptr;
bool g_ownsSoundLog = false;

AudioOutput* Audio() {
    if (!ActiveBackend()) return nullptr;
    if (!g_audio) g_audio = IsHeadless() ? MakeHeadlessAudio() : MakeSdlAudio();
    return g_audio.get();
}
}  // namespace

void ShutdownAudio() { g_audio.reset(); }

bool OpenSoundLog(const std::string& path, std::string& error) {
    CloseSoundLog();
    if (path.empty()) return true;
    if (path == "-") {
        g_soundLog = stdout;
        return true;
    }
    g_soundLog = std::fopen(path.c_str(), "w");
    if (!g_soundLog) {
        error = "cannot write the sound log " + path + ": " + LastSystemErrorText();
        return false;
    }
    g_ownsSoundLog = true;
    return true;
}

void CloseSoundLog() {
    if (g_soundLog && g_ownsSoundLog) std::fclose(g_soundLog);
    else if (g_soundLog) std::fflush(g_soundLog);
    g_soundLog = nullptr;
    g_ownsSoundLog = false;
}

}  // namespace plat::detail

namespace plat {

bool IsPlayableFormat(const WaveFormat& f) {
    return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
           (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 1 &&
           f.samplesPerSec <= kMaxSampleRate && f.blockAlign == f.channels * f.bitsPerSample / 8;
}

uint64_t BufferDurationMs(const WaveFormat& format, size_t size) {
    if (!IsPlayableFormat(format)) return 0;
    const uint64_t frames = size / format.blockAlign;
    return (frames * 1000 + format.samplesPerSec - 1) / format.samplesPerSec;
}

VoiceHandle OpenVoice(const WaveFormat& format) {
    detail::AudioOutput* audio = detail::Audio();
    if (!audio || !IsPlayableFormat(format)) return 0;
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

void SoundLog(std::string_view line) {
    std::FILE* out = detail::g_soundLog;
    if (!out) return;
    std::fwrite(line.data(), 1, line.size(), out);
    std::fputc('\n', out);
    // Per line, so a crash still leaves what was played so far.
    std::fflush(out);
}

}  // namespace plat
