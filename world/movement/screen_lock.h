// Screen lock: the overhead view stays put and the party walks inside it.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::movement {

bool InLockedView(const GameState& s, int x, int y);
// Whether the overhead view shows the square: the locked view, or the view
// centred on the party.
bool InView(const GameState& s, int x, int y);
// Moves the locked view so that (x, y) is at its centre.
void ShiftLockedView(GameState& s, GameIO& io, int x, int y);
// After a map change the lock starts again around the party.
void RecentreLock(GameState& s);
// F8 and Control-F8; neither takes a turn.
TurnResult ToggleScreenLock(GameState& s, GameIO& io);
TurnResult ScreenLockOptions(GameState& s, GameIO& io);

}  // namespace vantor::movement
