// Loading and saving tile maps.
//
// A scenario's maps are "DATA<n>\<name>.map" files; MAPSET.dat gives each map
// a section that starts at its "M:" line and holds its borders, start
// positions and view type. A map whose tiles changed in play is saved as the
// working copy "save\Default<n>\<map ID>.map", and from then on every load of
// that map takes the working copy instead of the scenario's file (the map set
// data still come from MAPSET.dat).
//
// MAPSET.dat is read line by line by each line's first word; a line whose
// first word is no key is ignored, and only the requested map's section is
// applied:
//   M: <id> [<name>] [; <x> <y> <facing>]     section start; tiles from <name>.map
//   B: <dirs>; [FILL <tile>|ECHO|WRAP] [WRAP|EXIT t dx dy f|LINK t x y f|LINKWRAP t dx dy]
//   BSTART: <x> <y>   BMESSAGE: "<text>"   BCSHIFT: [ALL] <n>   DOTRIGGERS   CRFIRSTTURN
//   DRB: <E|N|S|W> <x> <y>                     an exit to one side, with triggers
//   UDB: <U> <D>   UDBG: <U|D> <EXIT|map>   UDBMAP: <map>   UDBSTART: <x> <y>
//   UDBEXIT   UDCBUFFERING
//   ALTSTART: <x> <y> [<facing>]   FP   DR   GAMEDAT: <name>   TEMPLATE: <name>
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "graphics/tile_map.h"

namespace vantor {

// "DATA<n>\MAPSET.dat".
std::string GetMapSetPath(uint16_t scenarioId);
// The working copy of a map in the scenario's current save directory:
// "save\Default<n>\<map ID>.map".
std::string GetMapWorkingCopyPath(uint16_t scenarioId, uint16_t mapId);
// "DATA<n>\<name>.map"; none when the name would leave the scenario directory
// or the path would be too long.
std::optional<std::string> GetScenarioMapPath(uint16_t scenarioId, std::string_view name);
// The same path as text for messages, also for a name that may not be used.
std::string ScenarioMapPathText(uint16_t scenarioId, std::string_view name);

// The map with its map set data; none (with its error lines printed) when
// MAPSET.dat is missing or the map's tiles cannot be loaded.
std::unique_ptr<CTileMap> LoadCreateMapMS(uint16_t scenarioId, uint16_t mapId);
// The map without map set data: the working copy, else "DATA<n>\<map ID>.map"
// ("ERROR: Could not load %s" when neither loads).
std::unique_ptr<CTileMap> LoadMapPlain(uint16_t scenarioId, uint16_t mapId);
// LoadCreateMapMS, and LoadMapPlain when that fails.
std::unique_ptr<CTileMap> LoadTileMap(uint16_t scenarioId, uint16_t mapId);

// Writes the map's tiles to its working copy. The file is written under a
// temporary name and renamed into place, so a failed save keeps the old copy.
bool SaveMap(const CTileMap* map, uint16_t scenarioId);

// ---- shared by the loaders

enum class MapSource : uint8_t { kNone, kWorkingCopy, kScenario };
// Loads the map's tiles from its working copy when there is one, else from
// the scenario file of the given name. A working copy that exists but does
// not load is not replaced by the scenario's file: the saved changes would be
// lost silently. kNone on failure; failedPath is the path that failed.
MapSource LoadMapTiles(CTileMap& map, uint16_t scenarioId, std::string_view name, std::string& failedPath);

}  // namespace vantor
