/*
 * Builds relative map file paths with backslash separators from decimal scenario, map and group
 * numbers; only the named form checks its input.
 */
#include "scenario/object_paths.h"

#include "datafile/dir_utils.h"

namespace vantor {

std::string ScenarioMapPath(int scenarioId, int mapId) {
    return "DATA" + std::to_string(scenarioId) + "\\map" + std::to_string(mapId) + ".dat";
}

std::optional<std::string> ScenarioNamedMapPath(int scenarioId, std::string_view name) {
    // Both the bare name and the name with .dat must pass IsPlainFileName within kMaxPathLength,
    // and the finished path must fit that length too.
    std::string file(name);
    file += ".dat";
    if (!IsPlainFileName(name, kMaxPathLength) || !IsPlainFileName(file, kMaxPathLength)) return std::nullopt;
    std::string path = "DATA" + std::to_string(scenarioId) + "\\" + file;
    if (path.size() > kMaxPathLength) return std::nullopt;
    return path;
}

std::string DefaultSaveMapPath(int scenarioId, int mapId) {
    return "save\\Default" + std::to_string(scenarioId) + "\\map" + std::to_string(mapId) + ".dat";
}

std::string BufferSaveMapPath(int group, int mapId) {
    return "save\\Buffer" + std::to_string(group) + "\\map" + std::to_string(mapId) + ".dat";
}

}  // namespace vantor
