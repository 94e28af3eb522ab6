// Window wave output: every voice is mixed into one float stereo stream that
// SDL pulls on its audio thread. The device is opened with the first voice, so
// a game without sounds never touches the audio system. When no device can be
// had, sounds are dropped (their buffers finish at once) after one warning.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/audio_mixer.h"
#include "platform/audio_output.h"

namespace plat::detail {

namespace {

constexpr int kWantedRate = 48000;
constexpr Uint16 kDeviceFrames = 1024;
// Without a device, time runs out at once: far more frames than any buffer holds.
constexpr uint64_t kDropFrames = uint64_t{1} << 32;

class SdlAudio final : public AudioOutput {
public:
    ~SdlAudio() override {
        if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback
        if (subsystem_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            if (SDL_WasInit(0) == 0) SDL_Quit();
        }
    }

    bool Open(VoiceHandle voice, const WaveFormat& format) override {
        if (!mixer_) Start();
        return mixer_->Open(voice, format);
    }
    bool Queue(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag) override {
        return mixer_ && mixer_->Queue(voice, data, size, loop, tag);
    }
    bool Reset(VoiceHandle voice) override { return mixer_ && mixer_->Reset(voice); }
    void Close(VoiceHandle voice) override {
        if (mixer_) mixer_->Close(voice);
    }
    void TakeCompletions(std::vector<VoiceCompletion>& out) override {
        if (!mixer_) return;
        if (device_ == 0) mixer_->Mix(nullptr, kDropFrames);
        mixer_->TakeCompletions(out);
    }

private:
    void Start() {
        std::optional<std::string> failure;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            failure = SDL_GetError();
        } else {
            subsystem_ = true;
            SDL_AudioSpec want{}, have{};
            want.freq = kWantedRate;
            want.format = AUDIO_F32SYS;
            want.channels = 2;
            want.samples = kDeviceFrames;
            want.callback = &SdlAudio::Callback;
            want.userdata = this;
            device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
            if (device_ == 0) failure = SDL_GetError();
            else rate_ = static_cast<uint32_t>(have.freq);
        }
        if (failure) {
            static bool warned = false;
            if (!warned) std::fprintf(stderr, "Sound is off: no audio device could be opened (%s)\n", failure->c_str());
            warned = true;
        }
        // The mixer exists before the callback can run.
        mixer_ = std::make_unique<AudioMixer>(rate_);
        if (device_ != 0) SDL_PauseAudioDevice(device_, 0);
    }

    static void Callback(void* self, Uint8* stream, int length) {
        auto* out = reinterpret_cast<float*>(stream);
        const size_t samples = static_cast<size_t>(length) / sizeof(float);
        std::fill(out, out + samples, 0.0f);
        static_cast<SdlAudio*>(self)->mixer_->Mix(out, samples / 2);
        for (size_t i = 0; i < samples; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    }

    std::unique_ptr<AudioMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    uint32_t rate_ = kWantedRate;
    bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeSdlAudio() { return std::make_unique<SdlAudio>(); }

}  // namespace plat::detail
