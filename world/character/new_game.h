// A new game with the scenario's default character, and loading the game the
// working save holds.
#pragma once

#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::character {

bool VerifyCreateBaseDirs(GameIO& io);
// A fresh directory for the new game's working save (with the scenario's
// save version), built beside the old working save.
bool PrepNewGame(GameState& s, GameIO& io, std::string& dir);
// The scenario's pc.dat, or the defaults with a warning.
bool LoadPCTemplate(GameState& s, GameIO& io);
// The default character: the template with the creation points spread
// evenly, written into a new working save, which then replaces the old one
// and is loaded.
bool NewGameDChar(GameState& s, GameIO& io);
// The working save: game.dat, the character and its map.
bool LoadCurrentGame(GameState& s, GameIO& io);
bool LoadGameDefaultsLastFile(GameState& s, GameIO& io);

}  // namespace vantor::character
