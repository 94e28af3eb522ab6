// Crafts carried in the inventory or a vehicle's cargo, boarded from the
// vehicle the character is in.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::vehicles {

enum class SecondaryResult : int { kError = 0, kBoarded = 1, kAgain = 2, kNone = 3 };

// Lists the carried crafts, sets the chosen one down on the party's square
// and boards it; the old craft stays on the square (forced: it was
// destroyed, and the first craft is taken without asking).
SecondaryResult BoardSecondaryCraft(GameState& s, GameIO& io, bool forced);

}  // namespace vantor::vehicles
