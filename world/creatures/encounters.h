// Random encounters: the map's encounter table draws creatures, triggers or
// scripts, placed on free squares that suit them.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::creatures {

// A random free square the movement type may stand on (4 for 0): a few
// random tries, then a scan of every square once. False when there is none.
bool RandomFreeSquare(GameState& s, uint16_t moveType, int& x, int& y);
// Makes the entry's encounter happen; false (message printed) on failure.
bool GenerateRandomEnc(GameState& s, GameIO& io, const CGEncEntry& entry);
// The world turn's check: on every period-th turn, by chance, while fewer
// than the maximum are about.
void RandomEncounterCheck(GameState& s, GameIO& io);
// On arriving on a map: the encounters already present count, and a table
// that asks to be filled draws up to its maximum.
void StartMapEncounters(GameState& s, GameIO& io);

}  // namespace vantor::creatures
