// Feeds arbitrary bytes to the encounter table loader as DATA1/enctab1.dat,
// then rolls the loaded table in every mode with a fixed random sequence.
// The thresholds must rise strictly and end at the total, and a roll may only
// pick an entry of the table.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "fuzz/fuzz_root.h"
#include "scenario/encounter_table.h"

namespace {

std::filesystem::path g_data;

void Check(vantor::CGEncTable& table) {
    const auto& entries = table.Entries();
    if (static_cast<int>(entries.size()) > table.Capacity()) abort();
    int previous = 0;
    for (const vantor::CGEncEntry& e : entries) {
        if (e.threshold <= previous) abort();
        previous = e.threshold;
    }
    if (table.Total() != previous) abort();

    uint32_t state = 12345;
    const vantor::RandomSource random = [&state](int min, int max) {
        if (min > max) abort();  // the table never asks for an empty range
        state = state * 1664525u + 1013904223u;
        const int64_t span = int64_t{max} - min + 1;
        return static_cast<int>(min + static_cast<int64_t>(state >> 8) % span);
    };
    for (int i = 0; i < 12; ++i) {
        const vantor::CGEncEntry* picked = table.RollEncounter(i % 3, random);
        if (picked && (picked < entries.data() || picked >= entries.data() + entries.size())) abort();
        if (table.ActiveCount() < 0) abort();
        if (i % 4 == 3) table.EndEncounter();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "enctab1.dat", data, size);
    if (auto table = vantor::LoadEncTable(1, 1)) Check(*table);
    return 0;
}
