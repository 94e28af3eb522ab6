// The short flash that shows a power or a blow on a square of the map, with
// its sound.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::effects {

// Kind 0, effects off (animation off) and the first-person view play the
// value as a sound only; other kinds flash the square on the overhead view
// while the sound plays, for FXDELAY milliseconds.
void ShowFX(GameState& s, GameIO& io, int kind, uint16_t value, int x, int y);
void ShowFXAtParty(GameState& s, GameIO& io, int kind, uint16_t value);

}  // namespace vantor::effects
