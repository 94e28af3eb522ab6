// A map's object layer: a map-sized byte array of 16-bit tile IDs (depth 2,
// low byte first). A non-zero entry is the tile of the square's top object
// and replaces the map's tile where the map is drawn.
#pragma once

#include <cstdint>
#include <memory>

#include "graphics/byte_array.h"

namespace vantor {

// Zeroed; none for a size the array refuses.
std::unique_ptr<CBArray> CreateObjectLayer(int width, int height);
// False outside the layer or for an array that is not a layer.
bool SetLayerTile(CBArray& layer, int x, int y, uint16_t tile);
// 0 outside the layer.
uint16_t LayerTile(const CBArray& layer, int x, int y);

}  // namespace vantor
