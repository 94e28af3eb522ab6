// Where the map files live: the scenario's own copy, by number or by the name
// the map set gives it, the working save's copy, and a group buffer's copy.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// "DATA<scenario>\map<map>.dat"
std::string ScenarioMapPath(int scenarioId, int mapId);
// "DATA<scenario>\<name>.dat"; none when the name is not a plain file name of
// the scenario directory or the path would be too long.
std::optional<std::string> ScenarioNamedMapPath(int scenarioId, std::string_view name);
// "save\Default<scenario>\map<map>.dat"
std::string DefaultSaveMapPath(int scenarioId, int mapId);
// "save\Buffer<group>\map<map>.dat"
std::string BufferSaveMapPath(int group, int mapId);

}  // namespace vantor
