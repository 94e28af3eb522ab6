// Loading a named save in place of the running game.
#pragma once

#include <optional>
#include <string>

#include "persist/save_slots.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor {

// How a load of a named game ended: loaded; cancelled or failed before
// anything changed; or failed after the running game was given up (the
// previous working save is back on disk).
enum class LoadOutcome { kLoaded, kCancelled, kFailed, kFailedAfterReset };

namespace saves {

// Asks "Please enter save name: " (lastName as the default) and finds the
// save; none, with the reason printed, when the name is refused or names no
// save.
std::optional<SaveSource> PromptSetupLoad(GameIO& io, const std::string& lastName);
// Forgets everything of the running game a load must not inherit; the
// player's options stay.
void ResetForLoad(GameState& s, GameIO& io);
// Prepares, checks the version, swaps in and loads the save. On
// kCancelled nothing changed; on kFailed the previous working save is back.
LoadOutcome LoadNamedGame(GameState& s, GameIO& io, const SaveSource& source);
// The load command in play: prompt, load and start the loaded game.
LoadOutcome LoadGameCommand(GameState& s, GameIO& io);

}  // namespace saves
}  // namespace vantor
