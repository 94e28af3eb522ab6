// Save versions: the scenario declares the current version of its saves in
// DATA<n>\version.dat ("SAVE:"); every working or named save records the
// version it was written with in its own version.dat ("MAIN:").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

// The word after "SAVE:" in DATA<scenario>\version.dat; none without one.
std::optional<std::string> ReadScenarioSaveVersion(uint16_t scenarioId);
// Writes "<dir>\version.dat" with the version under "MAIN:" (atomically).
bool SaveVersionFile(std::string_view dir, std::string_view version);
// The word after "MAIN:" in "<dir>\version.dat"; none without one.
std::optional<std::string> ReadVersionFile(std::string_view dir);

}  // namespace vantor
