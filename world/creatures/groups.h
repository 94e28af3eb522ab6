// Sides in a fight: a creature the party attacks, its group, the defenders
// who come to its help, allies, and the party's reputation on the map.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::creatures {

// The creature turns against the party: ATTACK (a fleeing or enraged one
// keeps its state, a cornered one becomes enraged), hostile to the party, no
// ally any more; a peaceful one remembers that it was.
void MarkAttacked(GameState& s, CGCreature& c);
// Every creature of the group (0: none) is marked attacked; with
// allDefenders the creatures marked DEFENDER are too.
void MakeGroupHostile(GameState& s, uint8_t group, bool allDefenders);
// The party attacks the creature: an ally leaves the alliance and costs its
// group 100 reputation; otherwise the defenders (ATTACKERSDEFENDED) and a
// HOSTILE creature's group turn hostile. The creature is marked attacked.
void AngerTarget(GameState& s, CGCreature& c);
// Adds the amount to the map's reputation (saturating) unless the group is
// the map's NOREPGROUP.
void AdjustReputation(GameState& s, uint8_t group, int amount);

}  // namespace vantor::creatures
