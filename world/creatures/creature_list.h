// The creature list of the map in play: creating, placing and removing
// creatures. A creature's identifier is its position in the list, which saves
// and scripts refer to, so the list never renumbers.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::creatures {

// Takes the definition's values into a fresh creature: hit points, the
// attacks-PCs flag for an aggressive state without attack flags, hidden when
// its tile shows nothing. False (message printed) without the definition.
bool SetUpCreature(GameState& s, GameIO& io, CGCreature& c);
// Makes a creature of the definition at (x, y) with the NPC data (0: none),
// stores it in the first free position of the list and puts it on the
// object map and the object layer. None (message printed, nothing left
// behind) on failure.
CGCreature* CreateApplyCreature(GameState& s, GameIO& io, uint16_t defId, int x, int y, uint16_t npcDefId = 0);
// Moves the creature's element of the object map to the square, so the
// stacks and the object layer stay in step with its position. False (nothing
// changed) when it cannot be put there.
bool MoveCreatureOnMap(GameState& s, CGCreature& c, int x, int y);
// Takes the creature off the object map and out of the list (its position
// stays free). False when it is not in the list.
bool RemoveCreature(GameState& s, GameIO& io, uint16_t id);
void RemoveAllCreatures(GameState& s, GameIO& io);
// Drops the creatures whose definition is missing.
void VerifyCreatureList(GameState& s, GameIO& io);
// Trims the empty positions at the end of the list; never renumbers.
void TidyCreatureList(GameState& s);

}  // namespace vantor::creatures
