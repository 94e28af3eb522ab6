// Feeds arbitrary bytes to the trigger loader as DATA1/triglist1.dat and, as
// a trigger save, to the reader of saved trigger progress for a fixed list.
// A loaded list stays within its capacities and its progress comes back
// whole through a save; a saved state that is refused changes nothing.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "fuzz/fuzz_root.h"
#include "persist/trigger_save.h"
#include "scenario/object_map.h"
#include "scenario/trigger_list.h"

namespace {

constexpr int kWidth = 16, kHeight = 12;
const char* const kSaveDir = "save";
std::filesystem::path g_root;

struct Snapshot {
    std::vector<uint8_t> flags;
    std::vector<uint16_t> squares;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const vantor::CGTriggerList& list, const vantor::CGObjectMap& objects) {
    Snapshot s;
    for (int p = 0; p < list.Capacity(); ++p)
        s.flags.push_back(list.GetAt(p) ? list.GetAt(p)->flags : 0);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) s.squares.push_back(objects.GetTrigger(x, y));
    return s;
}

bool NewMap(vantor::CGObjectMap& objects) { return objects.Init(kWidth, kHeight, 16); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = fuzz::StartFuzzRoot({"DATA1", "save"});
    fuzz::WriteFuzzFile(g_root / "DATA1" / "triglist2.dat",
                        "KORVELSTANDARD DATA V1\nLIST: 4\nT: 3 0 1\nP: 1 1 2 2\nT: 0 0 0\nREMOVE\nP: 5 5\n"
                        "T: 9 0 0\nZLIST: 1\nZONE: ALL\n");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(g_root / "DATA1" / "triglist1.dat", data, size);
    vantor::CGObjectMap objects;
    if (!NewMap(objects)) abort();
    if (auto list = vantor::LoadTriggerList(1, 1, &objects)) {
        if (list->Count() > list->Capacity() || list->Capacity() > vantor::kMaxTriggerListCapacity) abort();
        const int zones = static_cast<int>(list->Zones().size());
        if (list->HasZoneList() ? zones > list->ZoneCapacity() : zones != 0) abort();
        // Through a save and back onto a fresh map the progress is the same.
        const Snapshot before = Take(*list, objects);
        if (!vantor::SaveTriggerList(kSaveDir, *list, objects)) abort();
        for (int p = 0; p < list->Capacity(); ++p)
            if (vantor::CGTrigger* t = list->GetAt(p))
                t->flags &= static_cast<uint8_t>(~(vantor::kTrigDone | vantor::kTrigRemove));
        vantor::CGObjectMap fresh;
        if (!NewMap(fresh)) abort();
        if (!vantor::LoadSavedTriggerList(kSaveDir, *list, fresh)) abort();
        if (!(Take(*list, fresh) == before)) abort();
    }

    vantor::CGObjectMap fixedMap;
    if (!NewMap(fixedMap)) abort();
    auto fixed = vantor::LoadTriggerList(1, 2, &fixedMap);
    if (!fixed) abort();
    fuzz::WriteFuzzFile(g_root / "save" / "trigsave2.dat", data, size);
    const Snapshot before = Take(*fixed, fixedMap);
    if (!vantor::LoadSavedTriggerList(kSaveDir, *fixed, fixedMap) && !(Take(*fixed, fixedMap) == before)) abort();
    return 0;
}
