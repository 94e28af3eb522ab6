// How a creature steps over the map: one step with its blocking rules, the
// wandering walk around its anchor, and the move types that choose the
// steps towards (or away from) a target.
#pragma once

#include <cstdint>

#include "world/creatures/creature_rules.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::creatures {

enum class StepResult : uint8_t { kError, kStayed, kMoved };

// One step to (x, y), next to the creature. True when it moved, or counts as
// moved (a fleeing creature leaving by a border that does not wrap).
bool NPCMove(GameState& s, GameIO& io, CGCreature& c, int x, int y);
// A step in a random direction that keeps it within its range of its anchor;
// it rests on some turns.
void NPCWander(GameState& s, GameIO& io, CGCreature& c, const AiRules& rules);
// One step in the direction (dx, dy) (each -1, 0 or 1) by the move type in
// force; (distX, distY) is how far the target is along each axis.
StepResult StepTowards(GameState& s, GameIO& io, CGCreature& c, int dx, int dy, int distX, int distY,
                       const AiRules& rules);

}  // namespace vantor::creatures
