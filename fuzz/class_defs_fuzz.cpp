// Feeds arbitrary bytes to the class loader as DATA1/classes.dat and reads
// its three lists from them: the classes, and the "RACES" and "GENDER"
// sections. A loaded list holds distinct, non-zero identifiers within its
// capacity, and its arrays stay within the sizes the loader allows.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_root.h"
#include "scenario/class_defs.h"

namespace {

std::filesystem::path g_data;

void Check(const vantor::CGClassList& list) {
    if (list.Count() < 0 || list.Count() > list.Capacity()) abort();
    if (list.Find(0) || list.NameOf(0) != "None") abort();
    int found = 0;
    for (int id = 1; id <= 65535 && found < list.Count(); ++id) {
        const vantor::CGClassDef* d = list.Find(static_cast<uint16_t>(id));
        if (!d) continue;
        ++found;
        if (d->id != id || list.NameOf(d->id) != d->name) abort();
        if (d->name.empty() || d->name.size() > 2047) abort();
        if (d->itemTypes.size() > 256 || d->spells.size() > 4096 || d->startSpells.size() > 4096) abort();
    }
    if (found != list.Count()) abort();  // identifiers are distinct
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "classes.dat", data, size);

    const std::optional<std::string_view> sections[] = {std::nullopt, "RACES", "GENDER"};
    for (const auto& section : sections)
        if (const auto list = vantor::LoadCreateClassList(1, section)) Check(*list);
    return 0;
}
