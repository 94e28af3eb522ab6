// The game state file save\game.dat: the name of the save loaded last, so the
// next session can offer it again.
#pragma once

#include <optional>
#include <string>

namespace vantor {

constexpr const char* kGameStatePath = "save\\game.dat";

// Writes the header, an empty line and "LOADNAME: <name>" when a name exists.
// The file is replaced only once the new one is complete. Prints
// "ERROR (SaveGameState): Could not open save\game.dat" on failure.
bool SaveGameState(const std::optional<std::string>& lastLoadName);

// Reads the file if it exists: each "LOADNAME:" line sets the name (up to 8
// spaces after the key are skipped). A missing file is not an error and leaves
// the name alone; a file that exists but cannot be read prints "ERROR
// (LoadGameState): Could not open save\game.dat" and fails. A name that could
// not be a save name (empty, a path) prints "ERROR (LoadGameState LOADNAME):
// Failed" and is not taken.
bool LoadGameState(std::optional<std::string>& lastLoadName);

}  // namespace vantor
