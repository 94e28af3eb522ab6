// Tiles that a map, an object or the character refers to but the tile set
// lacks draw as black squares. Each is reported once per session, naming the
// file that referred to it, so a cut tile set is noticed without flooding.
#pragma once

#include <cstdint>
#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::maps {

// True when the tile set draws the tile (no tile set, no tile: nothing to check).
bool TileKnown(const GameState& s, uint16_t tile);
// Reports the tile unless it is known or was reported before.
void ReportMissingTile(GameState& s, GameIO& io, uint16_t tile, const std::string& file);
// Reports each tile of the map the tile set lacks.
void ReportMissingMapTiles(GameState& s, GameIO& io, const CTileMap& map);

}  // namespace vantor::maps
