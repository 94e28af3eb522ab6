// Maps between visits: the stack order file, leaving a map (saving it,
// buffering it in memory or in a group buffer directory), coming back from
// memory, the group buffer check, and the map-start string.
#include <algorithm>
#include <type_traits>
#include <cstdio>
#include <vector>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/file_ops.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "scenario/object_defs.h"
#include "scenario/object_paths.h"
#include "world/game_context.h"

namespace vantor {
namespace {

// Map 4 gives "\qmstack4.dat", which is appended to a save directory.
std::string StackFileName(uint16_t mapId) {
    char name[32];
    std::snprintf(name, sizeof name, "\\qmstack%u.dat", static_cast<unsigned>(mapId));
    return name;
}

// Group 2 gives "save\Buffer2". ClearGroupBuffers removes directories of this form.
std::string BufferDir(uint16_t group) { return "save\\Buffer" + std::to_string(group); }

// Writes the stacks whose top element is one of the list's objects and which
// hold more than that one element.
template <class T>
void WriteStacks(TextFileWriter& file, const CGObjectList<T>* list, uint16_t kind, const CGObjectMap& objects) {
    // Visits ids 1 to Capacity and skips empty slots, objects switched off and creatures with
    // kCrTempDef.
    if (!list) return;
    for (uint16_t id = 1; id <= list->Capacity(); ++id) {
        const T* object = list->Get(id);
        if (!object || object->stateOff) continue;
        if constexpr (std::is_same_v<T, CGCreature>) {
            if (object->creatureFlags & kCrTempDef) continue;
        }
        // Each stack is written once, from its top object's pass. Example: creature 3 above item 9
        // is written when creature 3 is visited and skipped for item 9, which is not on top.
        const uint16_t head = objects.GetTopPosition(object->x, object->y);
        const CGObjectMapElement* first = objects.GetElement(head, 0);
        if (!first || first->kind != kind || first->object != id || first->next == 0) continue;
        // One "STACK: x y" line, then one "E: kind object flags" line per element from top to
        // bottom, which is the form LoadQMapStackOrder reads.
        file.Printf("STACK: %d %d\n", object->x, object->y);
        for (uint16_t p = head; p != 0;) {
            const CGObjectMapElement* e = objects.GetElement(p, 0);
            if (!e) break;
            file.Printf("E: %d %d %d\n", e->kind, e->object, e->flags);
            p = e->next;
        }
    }
}

// Whether the stack at (x, y) holds that object.
bool StackHolds(const CGObjectMap& objects, int x, int y, uint16_t kind, uint16_t object) {
    // Follows the next links from the top until 0. A missing element ends the walk with false.
    for (uint16_t p = objects.GetTopPosition(x, y); p != 0;) {
        const CGObjectMapElement* e = objects.GetElement(p, 0);
        if (!e) return false;
        if (e->kind == kind && e->object == object) return true;
        p = e->next;
    }
    return false;
}

}  // namespace

// Needs the object map. Stacks are written from the creature, vehicle, location and item lists, in
// that order.
bool CGameContext::SaveQMapStackOrder(const std::string& dir) {
    const std::string path = dir + StackFileName(map_.id);
    if (!map_.objects) {
        ConsolePrintf("ERROR (SaveQMapStackOrder): List cannot be NULL");
        return false;
    }
    TextFileWriter file;
    file.Write("KORVELSTANDARD DATA V1\n\n");
    // The text length after the header; if it has not grown, no stack was written.
    const size_t empty = file.Text().size();
    WriteStacks(file, map_.creatures.get(), kKindCreature, *map_.objects);
    WriteStacks(file, map_.vehicles.get(), kKindVehicle, *map_.objects);
    WriteStacks(file, map_.locations.get(), kKindLocation, *map_.objects);
    WriteStacks(file, map_.items.get(), kKindItem, *map_.objects);
    // A file without stacks is not kept: an empty file in the save stage
    // tells the commit to remove the old one.
    const std::string_view text = file.Text().size() == empty ? std::string_view("", 0) : std::string_view(file.Text());
    if (!WriteFileAtomically(path, text)) {
        ConsolePrintf("ERROR (SaveQMapStackOrder): Could not open %s", path.c_str());
        return false;
    }
    return true;
}

// A missing file is not an error, because the saving side leaves none when no stack held more than
// one element. Lines are grouped by "STACK:", and each group is applied when the next one starts
// or the file ends.
bool CGameContext::LoadQMapStackOrder(const std::string& dir, CurrentMap& map) {
    const std::string path = dir + StackFileName(map.id);
    CTextDataFile file;
    FileStatus status = FileStatus::kOk;
    if (!file.Open(path, &status)) {
        if (status == FileStatus::kMissing) {
            ConsoleDebugPrintf("Could not open %s", path.c_str());
            return true;
        }
        ConsolePrintf("ERROR (LoadQMapStackOrder): Load of stack order save file failed");
        return false;
    }
    if (!map.objects) return false;
    CGObjectMap& objects = *map.objects;
    bool ok = true;
    bool haveStack = false;
    int x = 0, y = 0;
    std::vector<CGObjectMapOrderEntry> order;
    // Only objects that stand in that stack are reordered, each once: a save
    // from another version of the map must not move objects between squares.
    const auto apply = [&] {
        if (haveStack && !order.empty() && !objects.RestoreStackOrder(x, y, order)) ok = false;
        order.clear();
    };
    while (const auto key = file.NextKey()) {
        const std::string_view value = file.ReadLine().value_or("");
        if (*key == "STACK:") {
            apply();
            // A stack line needs two numbers and a non-empty stack at that square. If not, the
            // result is marked failed and every "E:" line under it fails too. Later stacks are
            // still applied.
            haveStack = Scan(value, "%d %d", &x, &y) == 2 && objects.GetTopPosition(x, y) != 0;
            if (!haveStack) ok = false;
        } else if (*key == "E:") {
            CGObjectMapOrderEntry e;
            uint16_t flags = 0;
            // The flags are read as 16-bit values and kept as 8-bit values.
            if (!haveStack || Scan(value, "%hu %hu %hu", &e.kind, &e.object, &flags) != 3) {
                ok = false;
                continue;
            }
            e.flags = static_cast<uint8_t>(flags);
            const bool named = std::any_of(order.begin(), order.end(), [&](const CGObjectMapOrderEntry& o) {
                return o.kind == e.kind && o.object == e.object;
            });
            // Entries with kind 0, repeats and objects that are not in the stack are dropped
            // silently. They do not fail the load, so RestoreStackOrder may receive only part of
            // the saved order.
            if (e.kind && !named && StackHolds(objects, x, y, e.kind, e.object)) order.push_back(e);
        }
    }
    apply();
    if (!ok) ConsolePrintf("ERROR (LoadQMapStackOrder): Load of stack order save file failed");
    // Returns false after any bad line, but the valid stacks have already been restored.
    return ok;
}

// Removes each "save\Buffer" directory followed by one or more digits. "Buffer12" goes, while
// "Buffer" and "Buffer1a" stay. If the listing fails, the group state is left unchanged.
void CGameContext::ClearGroupBuffers() {
    std::vector<std::string> dirs;
    if (!ListDirectory("save", ListKind::Directories, dirs)) return;
    for (const std::string& name : dirs) {
        if (name.size() <= 6 || name.compare(0, 6, "Buffer") != 0) continue;
        if (!std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        if (!RemoveTree("save\\" + name)) ConsolePrintf("ERROR (DeleteBufferDir): Could not delete save\\%s", name.c_str());
    }
    currentGroup_ = 0;
    groupDirCreated_ = 0;
}

// Called with the data of a map being entered. A set cBuffering_ is used up here and keeps the
// current group once. Moving from group 2 to fBuffer group 3 clears the memory buffers, removes
// Buffer2 if it was created, makes Buffer3 fresh and sets currentGroup_ to 3. Group 0 means no
// group.
void CGameContext::GroupBufferCheck(const CGMapGameData& data) {
    if (cBuffering_) {
        cBuffering_ = 0;
        return;
    }
    const uint16_t group = data.group;
    ConsoleDebugPrintf("Group buffer: %d", group);
    if (group == currentGroup_) return;
    if (currentGroup_) {
        ConsoleDebugPrintf("Deleting group buffer %d", currentGroup_);
        memoryBuffers_.clear();
        if (groupDirCreated_ && !RemoveTree(BufferDir(currentGroup_)))
            ConsolePrintf("ERROR (DeleteBufferDir): Could not delete %s", BufferDir(currentGroup_).c_str());
        groupDirCreated_ = 0;
    }
    if (data.fBuffer && group) {
        ConsoleDebugPrintf("Deleting group buffer %d", group);
        if (!RemoveTree(BufferDir(group)))
            ConsolePrintf("ERROR (DeleteBufferDir): Could not delete %s", BufferDir(group).c_str());
        ConsoleDebugPrintf("Creating group buffer %d", group);
        groupDirCreated_ = MakeFreshDir(BufferDir(group)) ? 1 : 0;
    }
    currentGroup_ = group;
}

// With useCBuffering 1 or 2 and cBuffering_ set, the map is buffered instead of saved. Without
// cBuffering_, the map is saved and buffered only for 2. Other values do both. forceSave still
// needs data.save. Buffering needs a current group.
bool CGameContext::LeaveMap(bool forceSave) {
    if (!map_.data) return true;
    const CGMapGameData& data = *map_.data;
    bool save = true, buffer = true;
    if (data.useCBuffering == 1 || data.useCBuffering == 2) {
        save = !cBuffering_;
        buffer = cBuffering_ || data.useCBuffering == 2;
    }
    if ((save || forceSave) && data.save && !SaveCurrentGame()) {
        ConsolePrintf("ERROR: Failed to save game");
        return false;
    }
    if (!buffer || currentGroup_ == 0) return true;
    // The file buffer first: once the lists move into memory the context
    // holds nothing to write.
    if (data.fBuffer) {
        const std::string path = BufferSaveMapPath(currentGroup_, map_.id);
        if (!WriteMapFile(path, false)) {
            ConsolePrintf("ERROR: Failed to buffer map");
            return false;
        }
    }
    if (data.mBuffer) {
        ConsoleDebugPrintf("Memory buffering map %d", map_.id);
        MemoryBufferRecord record;
        record.flags = flags_;
        record.tilesChanged = tilesChanged_;
        // The overlay goes into the record only when the overhead display shows this map. The
        // display is then detached from the buffered tiles, and LoadMapFromMemory attaches it
        // again.
        if (overhead_ && overhead_->GetMap() == map_.tiles.get()) {
            if (CBArray* overlay = overhead_->GetOverlay()) record.overlay = std::make_unique<CBArray>(std::move(*overlay));
            overhead_->SetMap(nullptr);
        }
        record.map = std::move(map_);
        // map_ is left as an empty CurrentMap after the move.
        map_ = CurrentMap();
        // Keeps one record per map id by dropping an older record of the same map.
        std::erase_if(memoryBuffers_, [&](const MemoryBufferRecord& r) { return r.map.id == record.map.id; });
        memoryBuffers_.push_back(std::move(record));
    }
    return true;
}

// Returns false when no record holds the map. The record leaves the list before use.
bool CGameContext::LoadMapFromMemory(uint16_t mapId) {
    const auto it = std::find_if(memoryBuffers_.begin(), memoryBuffers_.end(),
                                 [mapId](const MemoryBufferRecord& r) { return r.map.id == mapId; });
    if (it == memoryBuffers_.end()) return false;
    ConsoleDebugPrintf("Loading from memory buffer map %d", mapId);
    MemoryBufferRecord record = std::move(*it);
    memoryBuffers_.erase(it);
    if (overhead_) {
        if (!overhead_->SetMap(record.map.tiles.get()) || !overhead_->CreateOverlay()) {
            ConsolePrintf("ERROR: Could not create overlay map");
            return false;
        }
        // The saved overlay replaces the one created just above.
        if (record.overlay && overhead_->GetOverlay()) *overhead_->GetOverlay() = std::move(*record.overlay);
    }
    map_ = std::move(record.map);
    // Only the kCtxCreaturesFirstTurn bit is taken from the record; every other flag keeps its
    // current value.
    flags_ = static_cast<uint8_t>((flags_ & ~kCtxCreaturesFirstTurn) | (record.flags & kCtxCreaturesFirstTurn));
    // The display kind is first person only when the map's view type is; otherwise it is 0.
    displayKind_ = map_.tiles->viewType == kViewFirstPerson ? kViewFirstPerson : 0;
    if (pc_) pc_->map = mapId;
    loadedFromMemory_ = 1;
    tilesChanged_ = record.tilesChanged;
    creaturesSkip_ = 1;
    // No map data file is read on this path, so the food, light and poison rates are worked out
    // again for the restored map.
    UpdateFoodRate();
    UpdateLightRate();
    UpdatePoisonRate();
    redrawNeeded_ = 1;
    return true;
}

// Words are split on spaces and tabs. N E S W U D give the directions 0 to 5 and O gives 255.
// Commands are active until the first condition; after a match they stay active. "N CRA S TD 4":
// entering from N runs both, from S only TD, from E neither.
bool CGameContext::ProcessMapStartString(std::string_view text, uint8_t entryDirection) {
    static constexpr std::string_view kConditions = "NESWUDO";
    std::vector<std::string> tokens;
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) tokens.emplace_back(text.substr(start, i - start));
    }
    bool active = true, matched = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t.size() == 1 && kConditions.find(t[0]) != std::string_view::npos) {
            const size_t index = kConditions.find(t[0]);
            const uint8_t direction = index == 6 ? 255 : static_cast<uint8_t>(index);
            matched = matched || direction == entryDirection;
            active = matched;
        } else if (t == "CRA") {
            // Every creature is removed from the list. Placed creatures (not off, x ≥ 0) are also
            // taken off the object map. Errors are printed and the loop goes on.
            if (!active || !map_.creatures) continue;
            for (uint16_t id = 1; id <= map_.creatures->Capacity(); ++id) {
                const CGCreature* c = map_.creatures->Get(id);
                if (!c) continue;
                if (!c->stateOff && c->x >= 0 && map_.objects &&
                    map_.objects->RemoveObject(c->x, c->y, kKindCreature, id, true).position == 0)
                    ConsolePrintf("ERROR (ProcessMapStartString CRA): Could not remove creature %d from map", id);
                if (!map_.creatures->Take(id))
                    ConsolePrintf("ERROR (ProcessMapStartString CRA): Could not remove creature %d from list", id);
            }
        } else if (t == "TD") {
            int trigger = 0;
            // A missing or non-numeric parameter is reported and not consumed. A valid parameter
            // is consumed even when the command is inactive.
            if (i + 1 >= tokens.size() || Scan(tokens[i + 1], "%d", &trigger) != 1) {
                ConsolePrintf("ERROR (ProcessMapStartString TD): Missing param");
                continue;
            }
            ++i;
            // No trigger list exists in this build, so no identifier names one.
            if (active) ConsolePrintf("ERROR (ProcessMapStartString TD): Invalid trigger %d", trigger);
        } else {
            // An unknown word stops processing with false. Commands before it have already taken
            // effect.
            ConsolePrintf("ERROR (ProcessMapStartString): Invalid option: %s", t.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace vantor
