// Map object lists at the size of a large town or dungeon level: a generated
// map file of 5,000 creatures, 5,000 items and 1,000 locations (with the
// definitions they name) is loaded with LoadObjectList, saved with
// SaveObjectList, and placed on a 256 x 256 object map with the Apply*List
// calls (no display). Best and median of several runs of each, in the same
// process; prints the time per object.
//
//   bench_objects [runs]      (default 20 runs per measurement)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/platform.h"
#include "scenario/object_defs.h"
#include "scenario/object_lists.h"
#include "scenario/object_map.h"
#include "scenario/object_placement.h"

namespace {

namespace fs = std::filesystem;
using namespace vantor;

// Every generated object must come back through loading and placement, so these counts are checked
// again after the first load and after the first placement.
constexpr int kCreatures = 5000;
constexpr int kItems = 5000;
constexpr int kLocations = 1000;
constexpr int kMapSide = 256;
// The object count behind each per-object time: 5,000 + 5,000 + 1,000 = 11,000.
constexpr int kAll = kCreatures + kItems + kLocations;
// Map objects pick definitions with 1 + id % 50, so every id from 1 to 50 is used, and id 50 maps
// to definition 1.
constexpr int kDefsPerKind = 50;
constexpr const char* kMapPath = "DATA1\\map1.dat";
constexpr const char* kSavePath = "save\\map1.dat";

// Appends printf-style text.
template <class... Args>
void Add(std::string& text, const char* format, Args... args) {
    // Output longer than 511 characters would be cut off without warning; the generated lines are
    // far shorter than that.
    char line[512];
    std::snprintf(line, sizeof line, format, args...);
    text += line;
}

// Creature, location and item definitions (item 1 is a bag, so that some
// map items carry contents).
std::string GenerateObjDefs() {
    std::string text = "KORVELSTANDARD\n";
    Add(text, "CLIST: %d\n", kDefsPerKind);
    for (int id = 1; id <= kDefsPerKind; ++id)
        Add(text, "C: %d \"Cave rat %d\" %d 1 LAND %s %d 11 2 1 4 1 %d %d\n", id, id, 3 + id, id % 2 ? "HOSTILE" : "NONE",
            4 + id % 40, 15 + id % 90, id % 30);
    // Each list section is closed by END before the next one opens; skipping one would merge two
    // sections.
    Add(text, "END\nLLIST: %d\n", kDefsPerKind);
    for (int id = 1; id <= kDefsPerKind; ++id)
        Add(text, "L: %d \"Trap door %d\" %d DOWN ENTERBORDER %d\n", id, id, 12 + id, id % 300);
    Add(text, "END\nILIST: %d\n", kDefsPerKind);
    // Only definition 1 is a container, so only items that pick definition 1 carry INV blocks in
    // the map file.
    Add(text, "I: 1 \"Sack\" 4 ICONTAINER 1\n");
    for (int id = 2; id <= kDefsPerKind; ++id)
        Add(text, "I: %d \"Short sword %d\" %d WEAPON %d\n", id, id, 5 + id, 1 + id % 20);
    text += "END\n";
    return text;
}

// Positions spread over the whole map, several objects to some squares.
int X(int i) { return (i * 37) % kMapSide; }
// The division comes before the modulo, so id 1 lands at (37, 14) and id 7 at (3, 101); X repeats
// only every 256 ids, so squares are shared only across larger id ranges.
int Y(int i) { return (i * 101 / 7) % kMapSide; }

// The object sections of the map file, with the keys maps commonly give.
std::string GenerateMap() {
    std::string text = "KORVELSTANDARD\nDARK: 1\nFOOD: 20\n\n";
    Add(text, "CLIST: %d\n", kCreatures);
    for (int id = 1; id <= kCreatures; ++id) {
        Add(text, "C: %d %d %d %d; %d\n", id, 1 + id % kDefsPerKind, X(id), Y(id), 10 + id % 20);
        // Every fourth creature gets an anchor on its own square.
        if (id % 4 == 0) Add(text, "ANCHOR: %d %d\nAIDIST: 6\n", X(id), Y(id));
        if (id % 10 == 0) text += "DELAY: 3\nPEACEFUL\n";
    }
    Add(text, "END\nILIST: %d\n", kItems);
    for (int id = 1; id <= kItems; ++id) {
        // Every 25th item (25, 50, …) uses the sack; the rest use definitions 2 to 50, so id 1
        // gives 2 + 1 = 3.
        const int def = id % 25 == 0 ? 1 : 2 + id % (kDefsPerKind - 1);
        // The positions use id * 3 (and id * 7 for locations), so items and locations do not sit
        // exactly on the creature with the same id.
        Add(text, "I: %d %d %d %d; %d 0\n", id, def, X(id * 3), Y(id * 3), 1 + id % 5);
        // The INV block follows only sack items, each with two content entries.
        if (def == 1) Add(text, "INV: 0; 1 %d 1; 2 %d 3\nEND\n", 2 + id % 10, 3 + id % 10);
        if (id % 9 == 0) Add(text, "IREFTYPE: KEY\nIREFID: %d\n", id % 40);
    }
    Add(text, "END\nLLIST: %d\n", kLocations);
    for (int id = 1; id <= kLocations; ++id) {
        Add(text, "L: %d %d %d %d; \"Stairs %d\" %d 10 11 2\n", id, 1 + id % kDefsPerKind, X(id * 7), Y(id * 7), id,
            1 + id % 9);
        if (id % 5 == 0) Add(text, "LMESSAGE: \"The steps lead down into the dark.\"\nSCRIPT: %d\n", id % 90);
    }
    text += "END\n";
    return text;
}

struct Timing {
    double best = 0, median = 0;  // milliseconds
};

// Runs are timed back to back; after sorting, front() is the best run and ms[size / 2] is the
// median (the upper one for even counts, index 10 of 20). main keeps runs at 1 or more, so ms is
// never empty.
Timing Measure(int runs, const std::function<void()>& work) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        ms.push_back(took.count());
    }
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2]};
}

// `objects` 0: no time per object (nothing was read).
void Report(const char* what, int objects, const Timing& t) {
    std::printf("  %-28s best %8.3f ms  median %8.3f ms", what, t.best, t.median);
    // Best milliseconds times 1e6 give nanoseconds; for example, 5 ms over 5,000 objects is 1,000
    // ns per object.
    if (objects) std::printf("  %7.1f ns/object", t.best * 1e6 / objects);
    std::printf("\n");
}

template <class T>
std::unique_ptr<CGObjectList<T>> MustLoad(const ObjectDefs& defs) {
    // Any status other than kLoaded aborts the process, so no timing can include a failed or
    // partial load.
    ObjectListLoad<T> load = LoadObjectList<T>(kMapPath, &defs);
    if (load.status != LoadStatus::kLoaded) std::abort();
    return std::move(load.list);
}

template <class T>
int Count(const CGObjectList<T>& list) {
    int n = 0;
    // The count walks the list through ForEach rather than trusting a stored size.
    list.ForEach([&](const T&) { ++n; });
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi returns 0 for text that is not a number, which std::max raises to 1 run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    const fs::path g_root = bench::MakeScratchRoot("objects");
    if (g_root.empty()) return 1;
    fs::create_directories(g_root / "DATA1");
    fs::create_directories(g_root / "save");
    std::ofstream(g_root / "DATA1" / "objdefs.dat", std::ios::binary) << GenerateObjDefs();
    const std::string map = GenerateMap();
    std::ofstream(g_root / "DATA1" / "map1.dat", std::ios::binary) << map;

    if (!bench::StartHeadless()) return 1;

    const ObjectDefs defs = LoadCreateDefs(1);
    // Only the highest id of each kind is checked, as a sign that the whole generated file was
    // read.
    if (!defs.Creature(kDefsPerKind) || !defs.Location(kDefsPerKind) || !defs.Item(kDefsPerKind)) {
        std::fprintf(stderr, "the generated objdefs.dat did not load\n");
        return 1;
    }
    // Every generated object must load, or the times below mean nothing.
    auto creatures = MustLoad<CGCreature>(defs);
    auto items = MustLoad<CGItem>(defs);
    auto locations = MustLoad<CGLocation>(defs);
    if (Count(*creatures) != kCreatures || Count(*items) != kItems || Count(*locations) != kLocations) {
        std::fprintf(stderr, "the generated map file did not load whole\n");
        return 1;
    }

    std::printf("map file: %d creatures, %d items, %d locations (%zu bytes)\n", kCreatures, kItems, kLocations,
                map.size());
    std::printf("LoadObjectList\n");
    const Timing loadC = Measure(runs, [&] { MustLoad<CGCreature>(defs); });
    const Timing loadI = Measure(runs, [&] { MustLoad<CGItem>(defs); });
    const Timing loadL = Measure(runs, [&] { MustLoad<CGLocation>(defs); });
    // As a map set-up does: every kind, each a fresh search of the file (the
    // map has no vehicles, so that search runs to the end and finds none).
    const Timing loadAll = Measure(runs, [&] {
        MustLoad<CGCreature>(defs);
        MustLoad<CGLocation>(defs);
        MustLoad<CGItem>(defs);
        // The vehicle search must report kMissing, so a misread file that finds vehicles stops the
        // run.
        if (LoadObjectList<CGVehicle>(kMapPath, &defs).status != LoadStatus::kMissing) std::abort();
    });
    Report("creatures", kCreatures, loadC);
    Report("items", kItems, loadI);
    Report("locations", kLocations, loadL);
    Report("all four kinds", kAll, loadAll);
    // An object count of 0 suppresses the per-object figure.
    Report("vehicles (no such section)", 0, Measure(runs, [&] {
               if (LoadObjectList<CGVehicle>(kMapPath, &defs).status != LoadStatus::kMissing) std::abort();
           }));

    std::printf("SaveObjectList (each after a fresh header)\n");
    // The lambda is generic, so one lambda takes any of the three list types; each timed save
    // includes creating the file header.
    const auto save = [&](auto* list) {
        if (!CreateOLSaveFile(kSavePath) || !SaveObjectList(kSavePath, list, &defs)) std::abort();
    };
    Report("creatures", kCreatures, Measure(runs, [&] { save(creatures.get()); }));
    Report("items", kItems, Measure(runs, [&] { save(items.get()); }));
    Report("locations", kLocations, Measure(runs, [&] { save(locations.get()); }));
    // All three lists are appended to one file after a single header.
    const Timing saveAll = Measure(runs, [&] {
        if (!CreateOLSaveFile(kSavePath) || !SaveObjectList(kSavePath, creatures.get(), &defs) ||
            !SaveObjectList(kSavePath, locations.get(), &defs) || !SaveObjectList(kSavePath, items.get(), &defs))
            std::abort();
    });
    Report("all three into one file", kAll, saveAll);

    std::printf("Placement on a %d x %d object map (no display)\n", kMapSide, kMapSide);
    CGObjectMap objectMap;
    PlacementTarget target;
    target.objects = &objectMap;
    const auto place = [&] {
        // Init is part of every timed placement; the separate "Init alone" row shows how much of
        // the time it takes.
        if (!objectMap.Init(kMapSide, kMapSide, 256) || !ApplyLocationList(locations.get(), defs, target) ||
            !ApplyItemList(items.get(), defs, target) || !ApplyCreatureList(creatures.get(), defs, target))
            std::abort();
    };
    // One untimed placement comes first, so that the count below checks the result of exactly one
    // Init + Apply.
    place();
    int placed = 0;
    for (int y = 0; y < kMapSide; ++y)
        for (int x = 0; x < kMapSide; ++x)
            for (const CGObjectMapElement* e = objectMap.GetTop(x, y, 0); e; e = objectMap.GetElement(e->next, 0))
                ++placed;
    // Every object must end up on layer 0; any other total means placement dropped or duplicated
    // objects.
    if (placed != kAll) {
        std::fprintf(stderr, "placed %d of %d objects\n", placed, kAll);
        return 1;
    }
    Report("Init + Apply (all kinds)", kAll, Measure(runs, place));
    Report("Init alone", 0, Measure(runs, [&] {
               if (!objectMap.Init(kMapSide, kMapSide, 256)) std::abort();
           }));
    return 0;
}
