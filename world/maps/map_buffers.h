// Maps between visits: leaving a map (saving it, buffering it in memory or
// in a group buffer directory), coming back from memory, the group buffer
// check and the map-start string.
#pragma once

#include <cstdint>
#include <string_view>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::maps {

// Before the party moves to another map: save and/or buffer the map.
bool LeaveMap(GameState& s, GameIO& io, bool forceSave);
// True when the map was kept in memory and is the map in play again.
bool LoadMapFromMemory(GameState& s, GameIO& io, uint16_t mapId);
// A map of another buffer group gives up the buffers of the current one.
void GroupBufferCheck(GameState& s, GameIO& io, const CGMapGameData& data);
// Removes every group buffer directory ("save\Buffer<n>").
void ClearGroupBuffers(GameState& s, GameIO& io);
bool ProcessMapStartString(GameState& s, GameIO& io, std::string_view text, uint8_t entryDirection);

}  // namespace vantor::maps
