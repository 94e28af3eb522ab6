// Saving the running game: the working save, game.dat, the map files and
// named saves.
#pragma once

#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::saves {

// Writes the whole state into the working save; the working save changes
// only when every file was written.
bool SaveCurrentGame(GameState& s, GameIO& io);
bool SaveGameDat(const GameState& s, const std::string& dir);
// Resets every save.dat value, then reads "<dir>\save.dat"; a missing
// file leaves the reset values, a damaged one fails.
bool LoadGameDat(GameState& s, const std::string& dir);
// True to go on: versions match, none is declared, or the player did not cancel.
bool CheckSaveVersion(const GameState& s, GameIO& io, const std::string& dir);
// The map's game data (withGameData) and its creature, vehicle and item lists.
bool WriteMapFile(const GameState& s, const std::string& path, bool withGameData);
// The save command. 0 only when a save was tried and failed.
int QuickSave(GameState& s, GameIO& io);
// The named save with its restrictions, name prompt and overwrite question.
bool SaveNamedGame(GameState& s, GameIO& io);
// The named save under a name already asked for ("x" or "x.cf").
bool SaveNamedGameAs(GameState& s, GameIO& io, const std::string& name);

}  // namespace vantor::saves
