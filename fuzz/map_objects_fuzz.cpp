// Feeds arbitrary bytes to the map file readers as DATA1/map1.dat: the game
// data block and the four object list sections, read against a small fixed
// objdefs.dat (every kind of definition, with the item types that carry
// contents, a vehicle with cargo space and talk data). What loaded is saved
// the way a map is saved (game data block, then the lists appended), and the
// saved file must load again and save to the same bytes.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "datafile/text_file_io.h"
#include "fuzz/fuzz_root.h"
#include "scenario/map_game_data.h"
#include "scenario/object_defs.h"
#include "scenario/object_lists.h"

namespace {

using namespace vantor;

constexpr const char* kMapPath = "DATA1\\map1.dat";
constexpr const char* kFirstSave = "save\\first.dat";
constexpr const char* kSecondSave = "save\\second.dat";

// The identifiers the object list tests use: items 5 to 8 are a vehicle, a
// bag, a chest and a wand; vehicle 2 has cargo space, vehicle 3 none.
constexpr const char* kObjDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
C: 3 "keeper" 5 1 LAND NONE 8 11 2 1 4 1 15 2
END
NLIST: 4
N: 2 "Keeper" NONE 0 "Welcome"
END
LLIST: 8
L: 2 "Door" 9 SIGN NORMAL 0
L: 4 "Stairs" 10 UP NORMAL 0
END
VLIST: 4
V: 2 "Ship" 20 3 WATER 0.5 7
CARGOCAP: 100
V: 3 "Canoe" 21 4 6
END
ILIST: 10
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 5 "boat" 1 VEHICLE 1
I: 6 "bag" 1 ICONTAINER 1
I: 7 "chest" 1 CONTAINER 1
I: 8 "wand" 1 TOOL 1
END
)";

ObjectDefs g_defs;

struct Loaded {
    MapGameDataLoad data;
    ObjectListLoad<CGCreature> creatures;
    ObjectListLoad<CGLocation> locations;
    ObjectListLoad<CGItem> items;
    ObjectListLoad<CGVehicle> vehicles;
};

Loaded LoadAll(const char* path) {
    Loaded l;
    l.data = LoadMapGameDat(path, 1);
    l.creatures = LoadObjectList<CGCreature>(path, &g_defs);
    l.locations = LoadObjectList<CGLocation>(path, &g_defs);
    l.items = LoadObjectList<CGItem>(path, &g_defs);
    l.vehicles = LoadObjectList<CGVehicle>(path, &g_defs);
    return l;
}

// Saves as the map save does: the block (defaults when none loaded), then
// each loaded list appended.
void SaveAll(const Loaded& l, const char* path) {
    const CGMapGameData defaults;
    if (!SaveMapGameDat(l.data.data ? *l.data.data : defaults, path)) abort();
    if (!SaveObjectList(path, l.creatures.list.get(), &g_defs)) abort();
    if (!SaveObjectList(path, l.locations.list.get(), &g_defs)) abort();
    if (!SaveObjectList(path, l.items.list.get(), &g_defs)) abort();
    if (!SaveObjectList(path, l.vehicles.list.get(), &g_defs)) abort();
}

// A list that was saved must load again; one that was not must stay absent.
template <class T>
void CheckReloaded(const ObjectListLoad<T>& first, const ObjectListLoad<T>& again) {
    const LoadStatus expected = first.list ? LoadStatus::kLoaded : LoadStatus::kMissing;
    if (again.status != expected) abort();
    if (first.list && again.list->Capacity() != first.list->Capacity()) abort();
}

std::string FileText(const char* path) {
    std::string text;
    if (ReadTextFile(path, text) != FileStatus::kOk) abort();
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::filesystem::path& root = fuzz::StartFuzzRoot({"DATA1", "save"});
    fuzz::WriteFuzzFile(root / "DATA1" / "objdefs.dat", kObjDefs);
    g_defs = LoadCreateDefs(1);
    if (!g_defs.Creature(3) || !g_defs.NPC(2) || !g_defs.Location(4) || !g_defs.Vehicle(3) || !g_defs.Item(8)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteFuzzFile(fuzz::Root() / "DATA1" / "map1.dat", data, size);

    const Loaded first = LoadAll(kMapPath);
    SaveAll(first, kFirstSave);

    const Loaded again = LoadAll(kFirstSave);
    if (again.data.status != LoadStatus::kLoaded) abort();
    CheckReloaded(first.creatures, again.creatures);
    CheckReloaded(first.locations, again.locations);
    CheckReloaded(first.items, again.items);
    CheckReloaded(first.vehicles, again.vehicles);

    // What was read back from the engine's own form writes the same text.
    SaveAll(again, kSecondSave);
    if (FileText(kFirstSave) != FileText(kSecondSave)) abort();
    return 0;
}
