// Setting up a map for play from the scenario's files and the working save:
// tiles, object map, object layer, game data, object lists and their
// placement. The new map is built beside the old one and swapped in only
// when complete.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::maps {

// From the memory buffer when the map is kept there, else from the files.
bool LoadMap(GameState& s, GameIO& io, uint16_t mapId);
// What every arrival on a map in play sets: the view kind, the character's
// map, the creatures' first-turn skip, the rates and the darkness.
void SettleOnMap(GameState& s, GameIO& io, uint16_t mapId);

}  // namespace vantor::maps
