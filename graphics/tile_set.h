// Tiles and the tile set. A tile is a short list of frame IDs that it cycles
// through for animation, plus the attributes sight and movement use. The
// tile set keeps tiles under 16-bit tile IDs, falls back to a default tile
// for IDs it lacks, and remembers its last answer because a view asks for the
// same tile many times over.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graphics/id_slots.h"

namespace vantor {

// Sight codes: BLOCKED hides what lies behind the tile.
constexpr uint8_t kSightUnblocked = 1;
constexpr uint8_t kSightBlocked = 2;
constexpr uint8_t kSightClear = 3;

// Terrain codes, compared with a mover's movement type.
constexpr uint16_t kTerrainBlocked = 1;
constexpr uint16_t kTerrainUnblocked = 2;
constexpr uint16_t kTerrainAll = 3;
constexpr uint16_t kTerrainEmpty = 4;
constexpr uint16_t kTerrainLand = 5;
constexpr uint16_t kTerrainWater = 6;

// The sight keywords ("UNBLOCKED", "BLOCKED", "CLEAR"; exact case) or else
// the word's number (AtoiValue, cut to 8 bits); an empty word gives 0.
uint8_t SightCodeFromWord(std::string_view word);
// The terrain keywords ("BLOCKED", "UNBLOCKED", "ALL", "EMPTY", "LAND",
// "WATER") or else the word's number cut to 16 bits; an empty word gives 0.
uint16_t TerrainCodeFromWord(std::string_view word);

constexpr int kMaxTileFrames = 256;

class CTile {
public:
    // count frame entries (1..kMaxTileFrames), all 0.
    bool SetFrames(int count);
    // The whole list at once (1..kMaxTileFrames entries).
    bool SetFrameList(std::span<const uint16_t> frames);
    // Entry index (from 0) of the list.
    bool SetFrame(int index, uint16_t frameId);
    int FrameCount() const { return int(frames_.size()); }
    std::span<const uint16_t> Frames() const { return frames_; }
    // The frame shown at an animation counter: entry counter mod count. None
    // for a tile without frames.
    std::optional<uint16_t> GetFrameForCounter(uint32_t counter) const;

    bool SetName(std::string_view name);
    const std::string& Name() const { return name_; }

    // Frames, name and attributes of the other tile.
    void CopyFrom(const CTile& other) { *this = other; }

    uint8_t sightCode = kSightUnblocked;
    uint16_t terrainCode = 0;
    // Lets the game find further information for the tile.
    uint16_t infoNumber = 0;

private:
    std::vector<uint16_t> frames_;
    std::string name_;
};

class CTileSet {
public:
    // capacity empty slots (at most kMaxSetCapacity), the free-slot search
    // wrapping to startIndex, and the tile looked up for missing IDs (0: none).
    // Errors go to LastErrorText.
    bool Init(int capacity, int startIndex, uint16_t defaultTileId);

    int Capacity() const { return slots_.Capacity(); }
    int StartIndex() const { return slots_.StartIndex(); }
    int NextIndex() const { return slots_.NextIndex(); }
    uint16_t DefaultTileID() const { return defaultId_; }
    void SetDefaultTileID(uint16_t id);
    // The largest tile ID stored so far.
    uint16_t HighestID() const { return highestId_; }

    int FindIndex(uint16_t id) const { return slots_.Find(id); }
    uint16_t GetIDAt(int index) const { return slots_.IdAt(index); }
    CTile* GetTileAt(int index);

    // Stores the tile in the first free slot from the next index on, wrapping
    // from the last slot to the start index.
    bool AddTile(uint16_t id, std::unique_ptr<CTile> tile);
    // Stores the tile at the next index and advances it; false when that
    // slot is taken (the set is full).
    bool PushTile(uint16_t id, std::unique_ptr<CTile> tile);
    // Replaces the slot's tile, freeing the old one.
    bool SetTileAt(int index, uint16_t id, std::unique_ptr<CTile> tile);
    // Empties the slot of the first tile with the ID (or the given slot). The
    // tile goes to *taken when it is given, else it is freed. False when there
    // is no such tile.
    bool RemoveTile(uint16_t id, std::unique_ptr<CTile>* taken = nullptr);
    bool RemoveTileAt(int index, std::unique_ptr<CTile>* taken = nullptr);

    // The tile with the ID, else the default tile, else none. ID 0 means "no
    // tile" and gives none. A found answer is cached until the next change.
    CTile* GetTile(uint16_t id);
    // Changes with every change of what GetTile answers (tiles stored or
    // removed, the default tile); a tile edited in place does not count.
    uint64_t Generation() const { return std::max(slots_.Generation(), settingsGeneration_); }

private:
    // Every change can make the cached answer wrong: the requested ID may now
    // exist while the default was cached, or the cached tile may be freed.
    void DropCache();
    void Stored(uint16_t id);

    IdSlots<std::unique_ptr<CTile>> slots_;
    uint16_t defaultId_ = 0;
    uint16_t highestId_ = 0;
    uint16_t cachedId_ = 0;
    CTile* cachedTile_ = nullptr;
    uint64_t settingsGeneration_ = 0;
};

}  // namespace vantor
