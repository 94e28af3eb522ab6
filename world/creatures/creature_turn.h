// A creature's turn: what its state makes it do, whom it targets, and the
// flight of one that left the map.
#pragma once

#include <cstdint>

#include "world/creatures/creature_rules.h"
#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::creatures {

// Whom a creature goes for: the party or another creature, and where.
struct AiTarget {
    bool found = false;
    bool party = false;
    CGCreature* creature = nullptr;
    int x = 0;
    int y = 0;
};

// The nearest enemy within the search distance, ring by ring outwards.
AiTarget FindClosestEnemy(GameState& s, const CGCreature& c, const AiRules& rules);
// Whether a creature that threatens the party is within range (11 for 0 or
// less) in both axes and sees it.
bool IsDangerNearby(GameState& s, int range);

// kFailed on an error, kWaiting when the player must answer now, kFinished
// when the walk goes on.
TurnResult NPCTakeTurn(GameState& s, GameIO& io, CGCreature& c);
// A creature that fled off the map: the message, experience when it was
// an enemy, the kill result, then it leaves the list.
TurnResult RetreatHandling(GameState& s, GameIO& io, CGCreature& c);

}  // namespace vantor::creatures
