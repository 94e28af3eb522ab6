/*
 * Turns definition words into sight and terrain codes, keeps each tile's animation frames, and
 * stores tiles in ID-keyed slots. GetTile caches the last ID and the tile it found, and each call
 * that stores or removes a tile or changes the default drops that cache. An ID with no tile falls
 * back to the default tile when the default is non-zero.
 */
#include "graphics/tile_set.h"

#include <algorithm>
#include <utility>

#include "datafile/scanner.h"
#include "core/last_error.h"

namespace vantor {

namespace {

struct Keyword {
    std::string_view word;
    uint16_t code;
};

constexpr Keyword kSightWords[] = {
    {"UNBLOCKED", kSightUnblocked}, {"BLOCKED", kSightBlocked}, {"CLEAR", kSightClear}};
constexpr Keyword kTerrainWords[] = {{"BLOCKED", kTerrainBlocked}, {"UNBLOCKED", kTerrainUnblocked},
                                     {"ALL", kTerrainAll},         {"EMPTY", kTerrainEmpty},
                                     {"LAND", kTerrainLand},       {"WATER", kTerrainWater}};

template <size_t N>
uint32_t CodeFromWord(const Keyword (&words)[N], std::string_view word) {
    for (const auto& k : words)
        if (k.word == word) return k.code;
    // A word that is no keyword is read as a number, so "3" gives 3. The callers cut the result to
    // the code's width.
    return static_cast<uint32_t>(AtoiValue(word));
}

}  // namespace

uint8_t SightCodeFromWord(std::string_view word) { return static_cast<uint8_t>(CodeFromWord(kSightWords, word)); }

uint16_t TerrainCodeFromWord(std::string_view word) {
    return static_cast<uint16_t>(CodeFromWord(kTerrainWords, word));
}

// ------------------------------------------------------------------ CTile

bool CTile::SetFrames(int count) {
    // Between 1 and kMaxTileFrames frames are allowed, all starting as frame ID 0.
    if (count < 1 || count > kMaxTileFrames) return false;
    frames_.assign(size_t(count), 0);
    return true;
}

bool CTile::SetFrameList(std::span<const uint16_t> frames) {
    if (frames.empty() || frames.size() > size_t(kMaxTileFrames)) return false;
    frames_.assign(frames.begin(), frames.end());
    return true;
}

bool CTile::SetFrame(int index, uint16_t frameId) {
    if (index < 0 || index >= FrameCount()) return false;
    frames_[size_t(index)] = frameId;
    return true;
}

std::optional<uint16_t> CTile::GetFrameForCounter(uint32_t counter) const {
    if (frames_.empty()) return std::nullopt;
    // The counter wraps around the frames: with three frames, counter 7 gives index 1.
    return frames_[counter % frames_.size()];
}

bool CTile::SetName(std::string_view name) {
    name_.assign(name);
    return true;
}

// --------------------------------------------------------------- CTileSet

bool CTileSet::Init(int capacity, int startIndex, uint16_t defaultTileId) {
    if (!slots_.Init(capacity, startIndex)) {
        SetLastErrorText("ERROR (CTileSet::Init): Failed to create container array");
        return false;
    }
    defaultId_ = defaultTileId;
    // highestId_ only grows as tiles are stored; removal does not lower it.
    highestId_ = 0;
    DropCache();
    return true;
}

void CTileSet::SetDefaultTileID(uint16_t id) {
    defaultId_ = id;
    DropCache();
}

CTile* CTileSet::GetTileAt(int index) {
    auto* tile = slots_.At(index);
    return tile ? tile->get() : nullptr;
}

void CTileSet::DropCache() {
    settingsGeneration_ = NextSlotsGeneration();
    cachedId_ = 0;
    cachedTile_ = nullptr;
}

void CTileSet::Stored(uint16_t id) {
    highestId_ = std::max(highestId_, id);
    DropCache();
}

bool CTileSet::AddTile(uint16_t id, std::unique_ptr<CTile> tile) {
    if (slots_.AddFree(id, std::move(tile)) == kNoSlot) return false;
    Stored(id);
    return true;
}

bool CTileSet::PushTile(uint16_t id, std::unique_ptr<CTile> tile) {
    if (!slots_.Push(id, std::move(tile))) return false;
    Stored(id);
    return true;
}

bool CTileSet::SetTileAt(int index, uint16_t id, std::unique_ptr<CTile> tile) {
    if (!slots_.Set(index, id, std::move(tile))) return false;
    Stored(id);
    return true;
}

bool CTileSet::RemoveTile(uint16_t id, std::unique_ptr<CTile>* taken) {
    return RemoveTileAt(FindIndex(id), taken);
}

bool CTileSet::RemoveTileAt(int index, std::unique_ptr<CTile>* taken) {
    if (!slots_.Take(index, taken)) return false;
    DropCache();
    return true;
}

CTile* CTileSet::GetTile(uint16_t id) {
    // ID 0 means no tile. Since DropCache resets the cached ID to 0, the emptied cache never
    // matches.
    if (id == 0) return nullptr;
    if (id == cachedId_) return cachedTile_;
    int index = FindIndex(id);
    // The default is tried only when the ID itself has no slot.
    if (index == kNoSlot && defaultId_ != 0) index = FindIndex(defaultId_);
    CTile* tile = GetTileAt(index);
    if (!tile) return nullptr;
    // The requested ID is cached with whatever tile was found, including the default, so repeated
    // lookups of a missing ID also hit the cache. A null result is not cached.
    cachedId_ = id;
    cachedTile_ = tile;
    return tile;
}

}  // namespace vantor
