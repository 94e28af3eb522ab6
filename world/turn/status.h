// What the player is shown of the character besides the text: the status
// bar's six lines and the sounds of the world.
#pragma once

#include <cstdint>
#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::turn {

// Hit points (the vehicle's while it has them), food, experience, gold and
// the two fields the scenario chooses.
StatusBar BuildStatusBar(const GameState& s);
void UpdateStatusBar(const GameState& s, GameIO& io);
// Blanks the lines first..last and leaves the others as they are.
void BlankStatusSlots(GameIO& io, int first, int last);
// The status bar's number form: "%.4d", or the thousands with "K" above 99999.
std::string StatusNumber(int32_t value);
// Plays a sound of the scenario's set while sound is on.
void PlayGameSound(const GameState& s, GameIO& io, uint16_t id, int mode);

}  // namespace vantor::turn
