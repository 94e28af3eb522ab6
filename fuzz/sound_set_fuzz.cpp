// Feeds arbitrary bytes to the sound set loader: the input up to its first
// NUL byte is DATA1/SSET.dat, the rest is the wave file 1.wav (2.wav gets its
// first half), so that the set's keys and its waves are mutated together.
// Every ID the set answers to is then played and the set released.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_root.h"
#include "sound/sound_set.h"

namespace {

std::filesystem::path g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_dir = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, uint8_t{0});
    fuzz::WriteFuzzFile(g_dir / "SSET.dat", data, static_cast<size_t>(split - data));
    const uint8_t* wave = split == end ? end : split + 1;
    const size_t waveSize = static_cast<size_t>(end - wave);
    fuzz::WriteFuzzFile(g_dir / "1.wav", wave, waveSize);
    fuzz::WriteFuzzFile(g_dir / "2.wav", wave, waveSize / 2);

    auto set = vantor::LoadSoundSetForScenario(1);
    if (!set) return 0;
    const vantor::CVPIList& list = set->List();
    for (int i = 0; i < list.GetCapacity(); ++i) {
        if (!list.GetAt(i)) continue;
        const auto id = static_cast<uint16_t>(list.GetKeyAt(i));
        if (!vantor::GetSound(set.get(), id)) abort();  // a stored slot answers to its ID
        vantor::PlaySoundByID(set.get(), id, vantor::kSoundAsync);
    }
    plat::BlockingSleep(500);
    vantor::DeleteSoundSet(std::move(set));
    return 0;
}
