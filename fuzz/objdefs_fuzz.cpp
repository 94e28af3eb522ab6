// Feeds arbitrary bytes to the object definition loader as DATA1/objdefs.dat:
// LoadCreateDefs reads the creature, NPC, location, vehicle and item sections
// of the one file in that order. Every loaded record must sit under its own
// identifier and be found again by kind.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <type_traits>

#include "fuzz/fuzz_root.h"
#include "scenario/object_defs.h"

namespace {

std::filesystem::path g_data;

template <class Def>
void CheckList(const vantor::DefList<Def>* list, const vantor::ObjectDefs& defs, uint16_t kind) {
    if (!list) return;
    if (list->Capacity() < 1 || list->Capacity() > 65535) abort();
    if (list->Get(0) || list->Get(static_cast<uint16_t>(list->Capacity() + 1))) abort();
    list->ForEach([&](const Def& def) {
        if (list->Get(def.id) != &def) abort();
        if constexpr (std::is_base_of_v<vantor::CGObjectDef, Def>)
            if (defs.ByKind(kind, def.id) != &def) abort();
    });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_data = fuzz::StartFuzzRoot({"DATA1"}) / "DATA1";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_data / "objdefs.dat", data, size);

    const vantor::ObjectDefs defs = vantor::LoadCreateDefs(1);
    CheckList(defs.creatures.get(), defs, vantor::kKindCreature);
    CheckList(defs.npcs.get(), defs, 0);  // talk data is found by its creature's identifier
    CheckList(defs.locations.get(), defs, vantor::kKindLocation);
    CheckList(defs.vehicles.get(), defs, vantor::kKindVehicle);
    CheckList(defs.items.get(), defs, vantor::kKindItem);
    return 0;
}
