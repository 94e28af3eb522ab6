// Feeds arbitrary bytes to the sound loader as a wave file. What loads is
// played in every mode on the headless output and mixed (looped, resampled)
// into a real stream, so every sample the loader lets through is read.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_mixer.h"
#include "platform/platform.h"
#include "sound/sound.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plat::Options options;
    options.headless = true;
    std::string error;
    if (!plat::Init(options, error)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto sound = vantor::CSound::FromBytes(std::vector<uint8_t>(data, data + size), "DATA1\\1.wav", 1);
    if (!sound) return 0;
    const plat::WaveFormat& format = sound->Format();
    if (!plat::IsPlayableFormat(format)) abort();
    const auto samples = sound->Samples();
    if (samples.size() != sound->DataSize() || samples.size() > size) abort();

    if (!sound->OpenDevice()) abort();
    for (int mode : {vantor::kSoundKeep, vantor::kSoundReclaim, vantor::kSoundLoop, vantor::kSoundAsync,
                     vantor::kSoundStop, vantor::kSoundKeep})
        sound->Play(mode, 1);
    plat::BlockingSleep(1000);
    sound->Play(vantor::kSoundReclaim, 1);

    plat::detail::AudioMixer mixer(44100);
    if (!mixer.Open(1, format)) abort();
    mixer.Queue(1, samples.data(), samples.size(), true, 1);
    std::vector<float> out(2 * 4096);
    mixer.Mix(out.data(), 4096);
    for (float f : out)
        if (!(f >= -1.0f && f <= 1.0f)) abort();
    return 0;
}
