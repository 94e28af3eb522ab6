// Feeds arbitrary bytes to the key map reader as DATA1/keymap.dat, builds the
// two key lists from what it read, and looks every key up in them.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>

#include "frame/key_map.h"
#include "fuzz/fuzz_root.h"

namespace {

std::filesystem::path g_file;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_file = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1" / "keymap.dat";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_file, data, size);
    const auto keymap = vantor::LoadKeymap("DATA1\\keymap.dat");
    vantor::KeyMaps maps;
    if (!vantor::LoadKeymapForScenario(1, maps)) return 0;
    if (keymap && maps.overrideKeys.size() + maps.unusedKeys.size() > keymap->size()) abort();
    for (uint32_t key = 0; key < 256; ++key) {
        for (const auto* list : {&maps.overrideKeys, &maps.unusedKeys}) {
            const vantor::KeyMapEntry* entry = vantor::FindKeyEntry(*list, key, key & 1, key & 2);
            if (entry && entry->key != key) abort();
        }
    }
    return 0;
}
