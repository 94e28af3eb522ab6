/*
 * Writes and reads save.dat as text lines of a key followed by its values. SaveGameDatFile builds
 * the whole text in memory: a header, the scenario id, then each value only when it is nonzero
 * (BORDERDIR always), and the inventory order through a word-list writer. Only after that does it
 * commit the text to the path. LoadGameDatFile resets the caller's record, lets ReadKey fill a
 * separate record key by key, and moves that record across only when every key has read, so a
 * failed load leaves the caller with a default record. ExitStack holds three fixed slots, and map
 * 0 marks an empty one.
 */
#include "persist/save_dat.h"

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/dir_utils.h"
#include "datafile/list_readers.h"
#include "datafile/list_writers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"

namespace vantor {

// Searches from the bottom slot, so a gap left below a filled slot is filled before anything above
// it.
void ExitStack::Push(const ExitPoint& point) {
    for (ExitPoint& e : entries_) {
        if (e.map == 0) {
            e = point;
            return;
        }
    }
    // All three slots are filled: the deepest return point is replaced, so pushing D onto A, B, C
    // gives A, B, D.
    entries_.back() = point;
}

ExitPoint ExitStack::Pop() {
    // Searches from the top down, so with A, B and an empty slot it returns B and leaves A alone.
    for (int i = kDepth - 1; i >= 0; --i) {
        ExitPoint& e = entries_[static_cast<size_t>(i)];
        if (e.map != 0) {
            const ExitPoint top = e;
            e = ExitPoint{};
            return top;
        }
    }
    // No filled slot: the result has map 0, the same value that marks an empty entry.
    return {};
}

ExitPoint ExitStack::Top() const {
    for (int i = kDepth - 1; i >= 0; --i)
        if (entries_[static_cast<size_t>(i)].map != 0) return entries_[static_cast<size_t>(i)];
    return {};
}

// The separator is a backslash, so "saves\x" gives "saves\x\save.dat".
std::string SaveDatPath(const std::string& dir) { return dir + "\\save.dat"; }

bool SaveGameDatFile(const std::string& dir, uint16_t scenarioId, const SaveDatState& s) {
    const std::string path = SaveDatPath(dir);
    TextFileWriter file;
    file.Write("KORVELSTANDARD DATA V1\n\n");
    file.Printf("DATAID: %d\n", scenarioId);
    // Key i belongs to slot i, and ReadKey maps the same keys back, so an empty middle slot stays
    // empty after a reload.
    static const char* const kExitKeys[] = {"EXITMAP", "EXITMAP2", "EXITMAP3"};
    for (int i = 0; i < ExitStack::kDepth; ++i) {
        const ExitPoint& e = s.exits.Entry(i);
        if (e.map) file.Printf("%s: %d %d %d\n", kExitKeys[i], e.map, e.x, e.y);
    }
    // lightMax is only written with a nonzero light; when the key is absent, a load leaves both at
    // 0.
    if (s.light) file.Printf("LIGHT: %d %d\n", s.light, s.lightMax);
    if (s.lightTimer) file.Printf("LIGHTTIMER: %d\n", s.lightTimer);
    // Written when the timer is nonzero, with the rate first, in the same order ReadKey reads
    // them.
    if (s.foodTimer) file.Printf("FOOD: %d %d\n", s.foodRate, s.foodTimer);
    if (s.xTurns) file.Printf("XTURNS: %d\n", s.xTurns);
    if (s.won) file.Printf("WON: %d\n", s.won);
    file.Printf("BORDERDIR: %d\n", s.borderDir);
    if (s.tes) file.Printf("TES: %d\n", s.tes);
    // One line carries all four values whenever any of them is nonzero.
    if (s.tesPoints || s.tesExtra[0] || s.tesExtra[1] || s.tesExtra[2])
        file.Printf("TESPOINTS: %d %d %d %d\n", s.tesPoints, s.tesExtra[0], s.tesExtra[1], s.tesExtra[2]);
    // No list means the player chose no order; writing nothing keeps it absent on reload.
    if (s.invOrder && !WriteSizedWordArraySW(&file, s.invOrder.get(), "INVORDER: ")) {
        ConsolePrintf("ERROR (SaveGameDat): Failed to write user inventory order");
        return false;
    }
    if (!file.Commit(path)) {
        ConsolePrintf("ERROR (SaveGameDat): Could not open file: %s (%s)", path.c_str(), SystemErrorText().c_str());
        return false;
    }
    return true;
}

namespace {

// A value that does not read fails the whole load: taking part of a save
// would mix it with defaults nobody chose.
bool BadValue(std::string_view key, const std::string& path) {
    ConsolePrintf("ERROR (LoadGameDat): Bad value for %.*s in %s", static_cast<int>(key.size()), key.data(),
                  path.c_str());
    return false;
}

// Returns false only for a value that does not parse. Keys are compared with their trailing colon.
bool ReadKey(CTextDataFile& file, std::string_view key, int itemDefCount, const std::string& path,
             SaveDatState& s) {
    // A key with no following line reads as an empty value, which fails the Scan counts below.
    const auto valueOf = [&file] { return file.ReadLine().value_or(""); };
    if (key == "EXITMAP:" || key == "EXITMAP2:" || key == "EXITMAP3:") {
        const int i = key == "EXITMAP:" ? 0 : key == "EXITMAP2:" ? 1 : 2;
        ExitPoint& e = s.exits.Entry(i);
        // BadValue prints and returns false, so this is true exactly when all three fields read.
        return Scan(valueOf(), "%hu %hd %hd", &e.map, &e.x, &e.y) == 3 || BadValue(key, path);
    }
    if (key == "LIGHT:") return Scan(valueOf(), "%hd %hd", &s.light, &s.lightMax) == 2 || BadValue(key, path);
    if (key == "FOOD:") return Scan(valueOf(), "%hd %hd", &s.foodRate, &s.foodTimer) == 2 || BadValue(key, path);
    if (key == "LIGHTTIMER:" || key == "BORDERDIR:") {
        uint16_t v = 0;
        if (Scan(valueOf(), "%hu", &v) != 1) return BadValue(key, path);
        (key == "LIGHTTIMER:" ? s.lightTimer : s.borderDir) = static_cast<uint8_t>(v);
        return true;
    }
    if (key == "XTURNS:" || key == "WON:" || key == "TES:") {
        int v = 0;
        if (Scan(valueOf(), "%d", &v) != 1) return BadValue(key, path);
        (key == "XTURNS:" ? s.xTurns : key == "WON:" ? s.won : s.tes) = static_cast<uint8_t>(v);
        return true;
    }
    if (key == "TESPOINTS:") {
        // The extras start from their current values, so "TESPOINTS: 5" sets tesPoints to 5 and
        // keeps them.
        int extra[3] = {s.tesExtra[0], s.tesExtra[1], s.tesExtra[2]};
        if (Scan(valueOf(), "%hu %d %d %d", &s.tesPoints, &extra[0], &extra[1], &extra[2]) < 1)
            return BadValue(key, path);
        for (int i = 0; i < 3; ++i) s.tesExtra[static_cast<size_t>(i)] = static_cast<uint8_t>(extra[i]);
        return true;
    }
    if (key == "INVORDER:") {
        // A second list replaces the first with a warning rather than failing the load.
        if (s.invOrder) {
            ConsolePrintf("WARNING (LoadGameDat): Inventory order already defined; deleting existing list");
            s.invOrder.reset();
        }
        // The list reader takes its lines straight from the open file, not through valueOf.
        s.invOrder = LoadCreateWListSWOpenFile(file.File(), itemDefCount);
        if (!s.invOrder) {
            ConsolePrintf("ERROR (LoadGameDat): Failed to load inventory order");
            return BadValue(key, path);
        }
    }
    return true;  // DATAID: and unknown keys
}

}  // namespace

LoadStatus LoadGameDatFile(const std::string& dir, int itemDefCount, SaveDatState& state) {
    // The reset comes first so that every failing return below leaves a default record.
    state = SaveDatState{};
    const std::string path = SaveDatPath(dir);
    CTextDataFile file;
    FileStatus status = FileStatus::kOk;
    if (!file.Open(path, &status)) {
        // kMissing is returned without printing; other open failures print and give kFailed.
        if (status == FileStatus::kMissing) return LoadStatus::kMissing;
        ConsolePrintf("ERROR (LoadGameDat): Could not read %s", path.c_str());
        return LoadStatus::kFailed;
    }
    SaveDatState read;
    while (const auto key = file.NextKey()) {
        if (!ReadKey(file, *key, itemDefCount, path, read)) return LoadStatus::kFailed;
    }
    state = std::move(read);
    return LoadStatus::kLoaded;
}

}  // namespace vantor
