// Headless wave output: nothing is heard, but each buffer takes its playing
// time on the virtual clock, so waits for a sound advance the clock exactly as
// long as the sound lasts and every run finishes sounds at the same moments.
#include "platform/audio_mixer.h"
#include "platform/audio_output.h"
#include "platform/platform.h"

namespace plat::detail {

namespace {

class HeadlessAudio final : public AudioOutput {
public:
    // One output frame per millisecond of virtual time.
    HeadlessAudio() : mixer_(1000), last_(TickCount()) {}

    bool Open(VoiceHandle voice, const WaveFormat& format) override {
        Sync();
        return mixer_.Open(voice, format);
    }
    bool Queue(VoiceHandle voice, const uint8_t* data, size_t size, bool loop, uint64_t tag) override {
        // Time that passed before the buffer was queued is not its playing time.
        Sync();
        return mixer_.Queue(voice, data, size, loop, tag);
    }
    bool Reset(VoiceHandle voice) override {
        Sync();
        return mixer_.Reset(voice);
    }
    void Close(VoiceHandle voice) override {
        Sync();
        mixer_.Close(voice);
    }
    void TakeCompletions(std::vector<VoiceCompletion>& out) override {
        Sync();
        mixer_.TakeCompletions(out);
    }

private:
    void Sync() {
        const uint64_t now = TickCount();
        if (now > last_) mixer_.Mix(nullptr, now - last_);
        last_ = now;
    }

    AudioMixer mixer_;
    uint64_t last_;
};

}  // namespace

std::unique_ptr<AudioOutput> MakeHeadlessAudio() { return std::make_unique<HeadlessAudio>(); }

}  // namespace plat::detail
