/*
 * Finds, loads and saves tile maps by scenario and map number. A map's working copy under
 * save\Default<scenario> takes precedence over the scenario's own copy under DATA<scenario>, and
 * saving always writes the working copy. LoadTileMap tries LoadCreateMapMS first and only then
 * this plain load. Failures are reported on the console, naming the path that failed.
 */
#include "graphics/map_set.h"

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"

namespace vantor {

// For example, scenario 3 gives "DATA3\MAPSET.dat".
std::string GetMapSetPath(uint16_t scenarioId) { return "DATA" + std::to_string(scenarioId) + "\\MAPSET.dat"; }

std::string GetMapWorkingCopyPath(uint16_t scenarioId, uint16_t mapId) {
    // For example, scenario 3 and map 12 give "save\Default3\12.map".
    return "save\\Default" + std::to_string(scenarioId) + "\\" + std::to_string(mapId) + ".map";
}

std::optional<std::string> GetScenarioMapPath(uint16_t scenarioId, std::string_view name) {
    std::string file(name);
    file += ".map";
    // The real lookup goes through ScenarioFilePath, while ScenarioMapPathText below only builds
    // the same name as text for error messages.
    return ScenarioFilePath(scenarioId, file);
}

std::string ScenarioMapPathText(uint16_t scenarioId, std::string_view name) {
    return "DATA" + std::to_string(scenarioId) + "\\" + std::string(name) + ".map";
}

// If a working copy exists but fails to load, that is final: the scenario copy is not tried, so a
// broken save is never silently replaced by the original map. failedPath is written only when
// kNone is returned.
MapSource LoadMapTiles(CTileMap& map, uint16_t scenarioId, std::string_view name, std::string& failedPath) {
    const std::string working = GetMapWorkingCopyPath(scenarioId, map.mapId);
    if (PathExists(working)) {
        if (map.LoadTiles(working)) return MapSource::kWorkingCopy;
        failedPath = working;
        return MapSource::kNone;
    }
    const auto path = GetScenarioMapPath(scenarioId, name);
    if (path && map.LoadTiles(*path)) return MapSource::kScenario;
    failedPath = ScenarioMapPathText(scenarioId, name);
    return MapSource::kNone;
}

std::unique_ptr<CTileMap> LoadMapPlain(uint16_t scenarioId, uint16_t mapId) {
    auto map = std::make_unique<CTileMap>();
    map->mapId = mapId;
    // The name is the decimal map number, so the scenario file looked for is "<mapId>.map".
    map->name = std::to_string(mapId);
    std::string failed;
    if (LoadMapTiles(*map, scenarioId, map->name, failed) == MapSource::kNone) {
        ConsolePrintf("ERROR: Could not load %s", failed.c_str());
        return nullptr;
    }
    return map;
}

std::unique_ptr<CTileMap> LoadTileMap(uint16_t scenarioId, uint16_t mapId) {
    if (auto map = LoadCreateMapMS(scenarioId, mapId)) return map;
    return LoadMapPlain(scenarioId, mapId);
}

bool SaveMap(const CTileMap* map, uint16_t scenarioId) {
    // A null map and a map without an array take the same error path; the message then shows map 0
    // for a null map.
    const CBArray* tiles = map ? map->GetMapArray() : nullptr;
    if (!tiles) {
        ConsolePrintf("ERROR (SaveMap): Could not get map array for map %d", map ? map->mapId : 0);
        return false;
    }
    // CBArray::Save writes a temporary file and renames it over the old copy.
    const std::string path = GetMapWorkingCopyPath(scenarioId, map->mapId);
    if (!tiles->Save(path)) {
        ConsolePrintf("ERROR (SaveMap): Could not save map %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace vantor
