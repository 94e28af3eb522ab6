// Maps between visits: leaving a map (saving it, buffering it in memory or
// in a group buffer directory), coming back from memory and the group buffer
// check.
#include "world/maps/map_buffers.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/file_ops.h"
#include "graphics/tile_map.h"
#include "scenario/object_paths.h"
#include "world/maps/map_loading.h"
#include "world/saves/save_game.h"
#include "world/turn/timers.h"

namespace vantor::maps {
namespace {

// The group buffer directory for a group number, relative to the working directory: group 3 gives
// "save\Buffer3".
std::string BufferDir(uint16_t group) { return "save\\Buffer" + std::to_string(group); }

}  // namespace

void ClearGroupBuffers(GameState& s, GameIO& io) {
    std::vector<std::string> dirs;
    // When the save directory cannot be listed, nothing is removed and the group state is left as
    // it was.
    if (!ListDirectory("save", ListKind::Directories, dirs)) return;
    for (const std::string& name : dirs) {
        // Accepts only "Buffer" followed by one or more digits and nothing else: "Buffer12"
        // passes, while "Buffer" and "Buffer1a" are skipped.
        if (name.size() <= 6 || name.compare(0, 6, "Buffer") != 0) continue;
        if (!std::all_of(name.begin() + 6, name.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        if (!RemoveTree("save\\" + name)) io.Printf("ERROR (DeleteBufferDir): Could not delete save\\%s", name.c_str());
    }
    // The group state is reset even when a delete above failed.
    s.buffers.currentGroup = 0;
    s.buffers.groupDirCreated = 0;
}

void GroupBufferCheck(GameState& s, GameIO& io, const CGMapGameData& data) {
    // A set cBuffering flag turns this one check into a no-op and clears the flag, so the next
    // check runs normally.
    if (s.buffers.cBuffering) {
        s.buffers.cBuffering = 0;
        return;
    }
    const uint16_t group = data.group;
    ConsoleDebugPrintf("Group buffer: %d", group);
    // Staying in the same group keeps its memory records and buffer directory.
    if (group == s.buffers.currentGroup) return;
    // Leaving a group drops every memory-buffered map, and deletes the group's directory only when
    // this code created it.
    if (s.buffers.currentGroup) {
        ConsoleDebugPrintf("Deleting group buffer %d", s.buffers.currentGroup);
        s.buffers.memory.clear();
        if (s.buffers.groupDirCreated && !RemoveTree(BufferDir(s.buffers.currentGroup)))
            io.Printf("ERROR (DeleteBufferDir): Could not delete %s", BufferDir(s.buffers.currentGroup).c_str());
        s.buffers.groupDirCreated = 0;
    }
    // The new group's directory is wiped and made fresh, and groupDirCreated records whether that
    // worked. A map with fBuffer off still becomes the current group, with no directory.
    if (data.fBuffer && group) {
        ConsoleDebugPrintf("Deleting group buffer %d", group);
        if (!RemoveTree(BufferDir(group)))
            io.Printf("ERROR (DeleteBufferDir): Could not delete %s", BufferDir(group).c_str());
        ConsoleDebugPrintf("Creating group buffer %d", group);
        s.buffers.groupDirCreated = MakeFreshDir(BufferDir(group)) ? 1 : 0;
    }
    // Group 0 is stored too; with no group current, LeaveMap buffers nothing.
    s.buffers.currentGroup = group;
}

bool LeaveMap(GameState& s, GameIO& io, bool forceSave) {
    // No map data means nothing to save or buffer, which counts as success.
    if (!s.map.data) return true;
    const CGMapGameData& data = *s.map.data;
    bool save = true, buffer = true;
    // Modes 1 and 2 tie saving and buffering to cBuffering. With the flag set, the map is buffered
    // but not saved. With it clear, the map is saved, and buffered only in mode 2. Any other mode
    // both saves and buffers.
    if (data.useCBuffering == 1 || data.useCBuffering == 2) {
        save = !s.buffers.cBuffering;
        buffer = s.buffers.cBuffering || data.useCBuffering == 2;
    }
    // forceSave overrides only the cBuffering choice; map data with save off is never saved here.
    // A failed save stops the leave before any buffering.
    if ((save || forceSave) && data.save && !saves::SaveCurrentGame(s, io)) {
        io.Printf("ERROR: Failed to save game");
        return false;
    }
    if (!buffer || s.buffers.currentGroup == 0) return true;
    // The file buffer first: once the lists move into memory the context
    // holds nothing to write.
    if (data.fBuffer) {
        // This is the same path LoadMap puts first among its list sources when the map buffers to
        // files.
        const std::string path = BufferSaveMapPath(s.buffers.currentGroup, s.map.id);
        if (!saves::WriteMapFile(s, path, false)) {
            io.Printf("ERROR: Failed to buffer map");
            return false;
        }
    }
    if (data.mBuffer) {
        ConsoleDebugPrintf("Memory buffering map %d", s.map.id);
        MemoryBufferRecord record;
        // The turn flags travel with the map so that LoadMapFromMemory can restore the creatures'
        // first-turn bit.
        record.flags = s.turn.flags;
        record.map = std::move(s.map);
        // s.map is left empty, and io is told the map was replaced.
        s.map = CurrentMap();
        io.MapReplaced();
        // Any older record of the same map id is dropped first, so each id is held at most once.
        std::erase_if(s.buffers.memory, [&](const MemoryBufferRecord& r) { return r.map.id == record.map.id; });
        s.buffers.memory.push_back(std::move(record));
    }
    return true;
}

bool LoadMapFromMemory(GameState& s, GameIO& io, uint16_t mapId) {
    const auto it = std::find_if(s.buffers.memory.begin(), s.buffers.memory.end(),
                                 [mapId](const MemoryBufferRecord& r) { return r.map.id == mapId; });
    if (it == s.buffers.memory.end()) return false;
    ConsoleDebugPrintf("Loading from memory buffer map %d", mapId);
    // The record is moved out and erased, so it no longer stays in memory once its map is in play.
    MemoryBufferRecord record = std::move(*it);
    s.buffers.memory.erase(it);
    s.map = std::move(record.map);
    io.MapReplaced();
    // Only the kCtxCreaturesFirstTurn bit comes from the record; every other turn flag keeps its
    // current value.
    s.turn.flags = static_cast<uint8_t>((s.turn.flags & ~kCtxCreaturesFirstTurn) | (record.flags & kCtxCreaturesFirstTurn));
    // LoadMap clears this flag when it reads the map from files instead.
    s.buffers.loadedFromMemory = 1;
    // The memory path skips all file loading but runs the same arrival steps as LoadMap.
    SettleOnMap(s, io, mapId);
    return true;
}

}  // namespace vantor::maps
