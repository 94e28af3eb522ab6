/*
 * Warns about tiles the placement tile set lacks, naming the file that used each one. Each tile
 * number is warned about at most once while missingTilesReported holds it. Map tiles are scanned
 * square by square here, while callers pass object tiles to ReportMissingTile one at a time.
 */
#include "world/maps/missing_tiles.h"

#include "datafile/dir_utils.h"
#include "graphics/map_set.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"

namespace vantor::maps {
namespace {

// The file the map's tiles came from: the working copy wins over the scenario's.
std::string MapTilesFile(uint16_t scenarioId, const CTileMap& map) {
    // The working copy is checked first; otherwise the scenario path uses the map's name, or its
    // number when the map has no name.
    const std::string working = GetMapWorkingCopyPath(scenarioId, map.mapId);
    if (PathExists(working)) return working;
    return ScenarioMapPathText(scenarioId, map.name.empty() ? std::to_string(map.mapId) : map.name);
}

}  // namespace

bool TileKnown(const GameState& s, uint16_t tile) {
    // Tile 0, and any tile when there is no tile set, always count as known.
    return tile == 0 || !s.placementTiles || s.placementTiles->GetTile(tile) != nullptr;
}

void ReportMissingTile(GameState& s, GameIO& io, uint16_t tile, const std::string& file) {
    // insert fails for a tile already in the set, which stops a repeat warning.
    if (TileKnown(s, tile) || !s.missingTilesReported.insert(tile).second) return;
    io.Printf("WARNING: tile %u used by %s is not in the tile set", static_cast<unsigned>(tile), file.c_str());
}

void ReportMissingMapTiles(GameState& s, GameIO& io, const CTileMap& map) {
    if (!s.placementTiles) return;
    std::string file;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            const uint16_t tile = map.GetTile(x, y);
            // Checking the set here skips the file lookup for tiles already reported; the file
            // path is computed only once, on the first missing tile.
            if (TileKnown(s, tile) || s.missingTilesReported.count(tile)) continue;
            if (file.empty()) file = MapTilesFile(s.scenarioId, map);
            ReportMissingTile(s, io, tile, file);
        }
    }
}

}  // namespace vantor::maps
