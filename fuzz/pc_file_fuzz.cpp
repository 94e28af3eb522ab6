// Feeds arbitrary bytes to the character file reader as the working save's
// pc.dat. A character that loads is saved, and the saved file must load
// again and save to the same bytes: the game writes and rereads this file at
// every save and load, so anything lost or changed on the way would grow
// from save to save.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "datafile/text_file_io.h"
#include "fuzz/fuzz_root.h"
#include "persist/pc_file.h"

namespace {

using namespace vantor;

constexpr const char* kInput = "save\\Default1\\pc.dat";
constexpr const char* kFirstSave = "save\\Default1\\pc1.dat";
constexpr const char* kSecondSave = "save\\Default1\\pc2.dat";
// As many inventory slots as a scenario with a few item definitions gives.
constexpr int kMinInventory = 8;

std::string FileText(const char* path) {
    std::string text;
    if (ReadTextFile(path, text) != FileStatus::kOk) abort();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::StartFuzzRoot({"save/Default1"});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(fuzz::Root() / "save" / "Default1" / "pc.dat", data, size);

    CGPC first;
    if (LoadPC(first, kInput, kMinInventory) != LoadStatus::kLoaded) return 0;
    if (!SavePC(first, kFirstSave)) abort();

    CGPC again;
    if (LoadPC(again, kFirstSave, kMinInventory) != LoadStatus::kLoaded) abort();
    if (!SavePC(again, kSecondSave)) abort();
    if (FileText(kFirstSave) != FileText(kSecondSave)) abort();
    return 0;
}
