// A tile map: a rectangle of 16-bit tile IDs (0 = no tile) plus what lies
// beyond its edges, where the party starts, and how the map is viewed. The
// tiles are a CBArray of depth 2, row-major with the top (northern) row first,
// each ID stored low byte first as in the map files.
//
// Border entries may be shared: one "B: ALL" entry serves all eight
// directions. They are held by shared pointers, so each is freed exactly once
// whatever set of directions still uses it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/byte_array.h"

namespace vantor {

// Bytes per element of a map array.
constexpr int kMapDepth = 2;
// Positions on a map are signed 16-bit, so no map is wider or higher.
constexpr int kMaxMapExtent = 32767;

// The eight border directions, clockwise from north.
enum BorderDirection : int {
    kBorderN,
    kBorderNE,
    kBorderE,
    kBorderSE,
    kBorderS,
    kBorderSW,
    kBorderW,
    kBorderNW,
    kBorderCount
};
// The border slot of a movement direction (0 north, 1 east, 2 south, 3 west).
constexpr int BorderForDirection(int direction) { return direction * 2; }

// What the display shows beyond an edge.
constexpr uint8_t kFillNothing = 0;
constexpr uint8_t kFillTile = 1;
constexpr uint8_t kFillWrap = 2;
constexpr uint8_t kFillEcho = 3;

// What crossing an edge does.
constexpr uint16_t kBorderBlocked = 0;
constexpr uint16_t kBorderWrap = 1;
constexpr uint16_t kBorderExit = 2;
constexpr uint16_t kBorderLink = 3;
constexpr uint16_t kBorderLinkWrap = 4;

// MapBorder::flags
constexpr uint8_t kBorderDoTriggers = 1;
constexpr uint8_t kBorderCrFirstTurn = 2;

// CTileMap::flags
constexpr uint8_t kMapScreenLock = 1;
constexpr uint8_t kMapFightingArea = 2;

// CTileMap::viewType
constexpr uint8_t kViewOverhead = 0;
constexpr uint8_t kViewFirstPerson = 2;

constexpr uint8_t kNoFacing = 255;
constexpr uint16_t kNoEntryPoint = 0xFFFF;

struct MapBorder {
    uint8_t fillKind = kFillNothing;
    uint16_t fillTile = 0;
    uint16_t action = kBorderBlocked;
    std::optional<std::string> message;
    uint16_t targetMap = 0;
    // Absolute position (LINK) or offset (EXIT, LINKWRAP).
    int16_t x = 0;
    int16_t y = 0;
    uint8_t facing = kNoFacing;  // none: keep the facing
    uint8_t collisionShift = 0;
    // Where one arrives on this map through this edge.
    uint16_t entryX = 0;
    uint16_t entryY = 0;
    uint8_t flags = 0;
};

struct UpDownBorder {
    uint16_t targetMap = 0;
    uint8_t exit = 0;
    // Climbing or descending here asks the save system to buffer the map.
    uint8_t buffering = 0;
    uint16_t entryX = kNoEntryPoint;
    uint16_t entryY = kNoEntryPoint;
};

class CTileMap {
public:
    CTileMap() = default;
    CTileMap(const CTileMap&) = delete;
    CTileMap& operator=(const CTileMap&) = delete;

    // ------------------------------------------------------------ tiles
    // Loads a map file into the tiles. Refuses (LastErrorText says why, the
    // tiles stay as they were) anything that is not a map: a depth other than
    // 2, or a width or height of 0 or beyond kMaxMapExtent.
    bool LoadTiles(std::string_view path);
    // Takes an array as the tiles, with the same checks as LoadTiles.
    bool SetTiles(CBArray tiles);
    // The tile array; null when no tiles are loaded.
    CBArray* GetMapArray() { return tiles_.HasData() ? &tiles_ : nullptr; }
    const CBArray* GetMapArray() const { return tiles_.HasData() ? &tiles_ : nullptr; }
    int Width() const { return tiles_.HasData() ? tiles_.Width() : 0; }
    int Height() const { return tiles_.HasData() ? tiles_.Height() : 0; }
    bool Contains(int x, int y) const { return tiles_.Contains(x, y); }
    // The tile at (x, y); 0 outside the map.
    uint16_t GetTile(int x, int y) const;
    // False outside the map.
    bool SetTile(int x, int y, uint16_t tile);

    // ------------------------------------------------------------ borders
    // None when the direction has no entry (or is out of range).
    MapBorder* GetBorder(int direction) const;
    const std::shared_ptr<MapBorder>& BorderEntry(int direction) const;
    // Makes the entry (possibly shared, possibly none) the direction's border.
    void SetBorder(int direction, std::shared_ptr<MapBorder> border);
    UpDownBorder* GetUpBorder() const { return up_.get(); }
    UpDownBorder* GetDownBorder() const { return down_.get(); }
    void SetUpBorder(std::shared_ptr<UpDownBorder> border) { up_ = std::move(border); }
    void SetDownBorder(std::shared_ptr<UpDownBorder> border) { down_ = std::move(border); }

    // ------------------------------------------------------------ map set data
    uint16_t mapId = 0;
    // The name its scenario file goes by (the map ID in decimal by default).
    std::string name;
    uint8_t viewType = kViewOverhead;
    int16_t startX = -1;
    int16_t startY = -1;
    uint8_t startFacing = kNoFacing;
    int16_t altStartX = -1;
    int16_t altStartY = -1;
    uint8_t altStartFacing = kNoFacing;
    uint8_t collisionShift = 0;
    // Scenario file the map's game data is read from; none: the default.
    std::optional<std::string> gameDataName;
    uint8_t flags = 0;

private:
    CBArray tiles_;
    std::array<std::shared_ptr<MapBorder>, kBorderCount> borders_;
    std::shared_ptr<UpDownBorder> up_;
    std::shared_ptr<UpDownBorder> down_;
};

}  // namespace vantor
