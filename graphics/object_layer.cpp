/*
 * Creates a map-sized object layer and reads or writes its 16-bit tiles as two bytes, low byte
 * first. Both accessors refuse an array without data or with a depth other than kMapDepth.
 */
#include "graphics/object_layer.h"

#include "graphics/tile_map.h"

namespace vantor {

std::unique_ptr<CBArray> CreateObjectLayer(int width, int height) {
    auto layer = std::make_unique<CBArray>();
    if (!layer->Create(width, height, kMapDepth)) return nullptr;
    return layer;
}

bool SetLayerTile(CBArray& layer, int x, int y, uint16_t tile) {
    if (!layer.HasData() || layer.Depth() != kMapDepth) return false;
    // Example: tile 0x0102 is stored as {0x02, 0x01}.
    const uint8_t bytes[2] = {uint8_t(tile & 0xFF), uint8_t(tile >> 8)};
    return layer.SetElement(x, y, bytes);
}

uint16_t LayerTile(const CBArray& layer, int x, int y) {
    uint8_t bytes[2] = {0, 0};
    if (!layer.HasData() || layer.Depth() != kMapDepth || !layer.GetElement(x, y, bytes)) return 0;
    return static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace vantor
