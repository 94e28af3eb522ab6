// A new game with the scenario's default character, and loading the game the
// working save holds.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::character {

bool VerifyCreateBaseDirs(GameIO& io);
// Empties the working save of the scenario (recording its save version).
bool PrepNewGame(GameState& s, GameIO& io);
// The scenario's pc.dat, or the defaults with a warning.
bool LoadPCTemplate(GameState& s, GameIO& io);
// The default character: the template with the creation points spread
// evenly, written into the working save, which is then loaded.
bool NewGameDChar(GameState& s, GameIO& io);
// The working save: game.dat, the character and its map.
bool LoadCurrentGame(GameState& s, GameIO& io);
bool LoadGameDefaultsLastFile(GameState& s, GameIO& io);

}  // namespace vantor::character
