/*
 * Saves and restores one trigger list's done and remove flags, and the trigger squares of the
 * object map, in "trigsave<n>.dat". SaveTriggerList writes a TRIGGERS count, a T line for each
 * present trigger (followed by REMOVE when it has that flag), then a POSITIONS line with the map
 * size and one P line per square that holds a trigger. LoadSavedTriggerList has ReadState parse
 * the whole file into a SavedTriggerState, checking each entry against the current list and map.
 * The list and map change only after the whole file proved good. A missing file leaves both
 * untouched.
 */
#include "persist/trigger_save.h"

#include <cstdio>
#include <vector>

#include "console/console.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/object_map.h"
#include "scenario/trigger_list.h"

namespace vantor {
namespace {

std::string TrigSavePath(const std::string& dir, uint16_t listNumber) {
    char name[32];
    // List 4 gives "<dir>\trigsave4.dat".
    std::snprintf(name, sizeof name, "\\trigsave%u.dat", static_cast<unsigned>(listNumber));
    return dir + name;
}

struct SavedTrigger {
    int position = 0;
    bool done = false;
    bool remove = false;
};

struct SavedPosition {
    int x = 0;
    int y = 0;
    uint16_t id = 0;
};

// Everything the file says, checked against the list and the map; applied
// only once the whole file has been read.
struct SavedTriggerState {
    std::vector<SavedTrigger> triggers;
    std::vector<SavedPosition> positions;
};

enum class ReadResult { kOk, kSizeMismatch, kFailed };

// Enforces order: TRIGGERS comes once and first, T and REMOVE lines come before POSITIONS, and P
// lines come after it.
ReadResult ReadState(CTextDataFile& file, const CGTriggerList& list, const CGObjectMap& objects,
                     SavedTriggerState& state, int& savedSize) {
    bool haveCount = false, havePositions = false;
    while (const auto key = file.NextKey()) {
        const std::string_view value = file.ReadLine().value_or("");
        if (*key == "TRIGGERS:") {
            if (haveCount || Scan(value, "%d", &savedSize) != 1) return ReadResult::kFailed;
            // Kept apart from other failures so the caller can print both sizes.
            if (savedSize != list.Capacity()) return ReadResult::kSizeMismatch;
            haveCount = true;
        } else if (*key == "T:") {
            SavedTrigger t;
            uint16_t id = 0, done = 0;
            if (!haveCount || havePositions || Scan(value, "%d %hu %hu", &t.position, &id, &done) != 3)
                return ReadResult::kFailed;
            // An empty slot, or a different id at that position, means the saved trigger is not
            // the one there now. Done must be 0 or 1.
            if (!list.GetAt(t.position) || list.IdAt(t.position) != id || done > 1) return ReadResult::kFailed;
            t.done = done == 1;
            state.triggers.push_back(t);
        } else if (*key == "REMOVE") {
            if (state.triggers.empty() || havePositions) return ReadResult::kFailed;
            // REMOVE marks the trigger of the T line just before it.
            state.triggers.back().remove = true;
        } else if (*key == "POSITIONS:") {
            int width = 0, height = 0;
            if (!haveCount || havePositions || Scan(value, "%d %d", &width, &height) != 2) return ReadResult::kFailed;
            // Positions of a map of another size would land on the wrong squares.
            if (width != objects.GetSize().width || height != objects.GetSize().height) return ReadResult::kFailed;
            havePositions = true;
        } else if (*key == "P:") {
            SavedPosition p;
            if (!havePositions || Scan(value, "%d %d %hu", &p.x, &p.y, &p.id) != 3) return ReadResult::kFailed;
            // Each square must lie inside the map whose size the POSITIONS line matched.
            if (p.x < 0 || p.y < 0 || p.x >= objects.GetSize().width || p.y >= objects.GetSize().height)
                return ReadResult::kFailed;
            state.positions.push_back(p);
        }
    }
    // A file cut short is as broken as one that does not match.
    return haveCount && havePositions ? ReadResult::kOk : ReadResult::kFailed;
}

}  // namespace

bool SaveTriggerList(const std::string& dir, const CGTriggerList& list, const CGObjectMap& objects) {
    // List number 0 is neither written nor reported as an error.
    if (list.listNumber == 0) return true;
    TextFileWriter file;
    file.Write("KORVELSTANDARD DATA V1\n\n");
    file.Printf("TRIGGERS: %d\n", list.Capacity());
    for (int position = 0; position < list.Capacity(); ++position) {
        const CGTrigger* t = list.GetAt(position);
        if (!t) continue;
        file.Printf("T: %d %d %d\n", position, list.IdAt(position), (t->flags & kTrigDone) ? 1 : 0);
        if (t->flags & kTrigRemove) file.Write("REMOVE\n");
    }
    const CGObjectMapSize size = objects.GetSize();
    file.Printf("\nPOSITIONS: %d %d\n", size.width, size.height);
    // Goes row by row with one line per square, so a trigger covering 2 by 2 squares gives four P
    // lines.
    for (int y = 0; y < size.height; ++y)
        for (int x = 0; x < size.width; ++x)
            if (const uint16_t id = objects.GetTrigger(x, y)) file.Printf("P: %d %d %d\n", x, y, id);
    const std::string path = TrigSavePath(dir, list.listNumber);
    if (!file.Commit(path)) {
        ConsolePrintf("ERROR (SaveTriggerList): Could not open file: %s", path.c_str());
        return false;
    }
    return true;
}

bool LoadSavedTriggerList(const std::string& dir, CGTriggerList& list, CGObjectMap& objects) {
    const std::string path = TrigSavePath(dir, list.listNumber);
    CTextDataFile file;
    FileStatus status = FileStatus::kOk;
    if (!file.Open(path, &status)) {
        // No file means nothing was saved for this list; the list and map stay as they are and the
        // load succeeds.
        if (status == FileStatus::kMissing) return true;
        ConsolePrintf("ERROR (LoadSavedTriggerList): Trigger load of save file failed");
        return false;
    }
    SavedTriggerState state;
    int savedSize = 0;
    const ReadResult result = ReadState(file, list, objects, state, savedSize);
    // A size mismatch prints this extra line before the general failure line.
    if (result == ReadResult::kSizeMismatch)
        ConsolePrintf("ERROR (LoadSavedTriggerList): Size %d of saved list mismatch, %d expected", savedSize,
                      list.Capacity());
    if (result != ReadResult::kOk) {
        ConsolePrintf("ERROR (LoadSavedTriggerList): Trigger load of save file failed");
        return false;
    }
    for (const SavedTrigger& t : state.triggers) {
        // ReadState checked every position against the list, so a trigger is present at each one.
        CGTrigger* trigger = list.GetAt(t.position);
        // Flags are only set, never cleared, so a trigger saved with done 0 keeps a kTrigDone it
        // already has.
        if (t.done) trigger->flags |= kTrigDone;
        if (t.remove) trigger->flags |= kTrigRemove;
    }
    // The trigger layer is rebuilt only from the saved squares, so any square not in the file ends
    // up with no trigger.
    objects.ClearTriggers();
    for (const SavedPosition& p : state.positions) objects.SetTriggerRect(p.id, p.x, p.y, -1, -1);
    return true;
}

}  // namespace vantor
