/*
 * Implements CTileMap's tile access and border slots. New tiles replace the held array only after
 * passing the depth and size checks. Each tile is read and written as two bytes, low byte first,
 * and out-of-range directions read as no entry and are ignored on set.
 */
#include "graphics/tile_map.h"

#include "core/last_error.h"

namespace vantor {

namespace {

// An empty entry that lives for the whole program, so BorderEntry can return a reference for any
// direction.
const std::shared_ptr<MapBorder> kNoBorder;

bool ValidDirection(int direction) { return direction >= 0 && direction < kBorderCount; }

}  // namespace

bool CTileMap::LoadTiles(std::string_view path) {
    CBArray loaded;
    // Loading into a local first keeps the old tiles when the file fails or is refused.
    if (!loaded.Load(path)) return false;
    if (loaded.Depth() != kMapDepth || loaded.Width() > kMaxMapExtent || loaded.Height() > kMaxMapExtent) {
        const std::string name(path);
        SetLastErrorText("CTileMap::LoadTiles: \"%s\" is no map (%d %d %d)", name.c_str(), loaded.Height(),
                         loaded.Width(), loaded.Depth());
        return false;
    }
    tiles_ = std::move(loaded);
    return true;
}

bool CTileMap::SetTiles(CBArray tiles) {
    if (!tiles.HasData() || tiles.Depth() != kMapDepth || tiles.Width() < 1 || tiles.Height() < 1 ||
        tiles.Width() > kMaxMapExtent || tiles.Height() > kMaxMapExtent)
        return false;
    tiles_ = std::move(tiles);
    return true;
}

uint16_t CTileMap::GetTile(int x, int y) const {
    const uint8_t* e = tiles_.ElementAt(x, y);
    // ElementAt gives null outside the map, which reads as tile 0.
    return e ? static_cast<uint16_t>(e[0] | e[1] << 8) : 0;
}

bool CTileMap::SetTile(int x, int y, uint16_t tile) {
    uint8_t* e = tiles_.ElementAt(x, y);
    if (!e) return false;
    e[0] = static_cast<uint8_t>(tile & 0xFF);
    e[1] = static_cast<uint8_t>(tile >> 8);
    return true;
}

MapBorder* CTileMap::GetBorder(int direction) const { return BorderEntry(direction).get(); }

const std::shared_ptr<MapBorder>& CTileMap::BorderEntry(int direction) const {
    return ValidDirection(direction) ? borders_[size_t(direction)] : kNoBorder;
}

void CTileMap::SetBorder(int direction, std::shared_ptr<MapBorder> border) {
    if (ValidDirection(direction)) borders_[size_t(direction)] = std::move(border);
}

}  // namespace vantor
