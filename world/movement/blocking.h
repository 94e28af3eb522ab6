// What keeps a mover off a square: the terrain codes of tiles and objects
// against the mover's movement type.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace vantor::movement {

// Movement types with a fixed meaning.
constexpr uint16_t kMoveNothing = 0;
constexpr uint16_t kMoveBlocked = 1;
constexpr uint16_t kMoveUnblocked = 2;
constexpr uint16_t kMoveAll = 3;
constexpr uint16_t kMoveEmpty = 4;
// From here on a movement type may have a movement list (Terrain.dat).
constexpr uint16_t kFirstListedMoveType = 1000;

// Whether a terrain code keeps a mover of the movement type out.
bool IsBlockedFor(const GameState& s, uint16_t terrain, uint16_t moveType);
// The terrain code of a tile of the overhead set; 0 for an unknown tile.
uint16_t TileTerrain(const GameState& s, uint16_t tile);
// The tile a map object shows by its definition; 0 when it has none.
uint16_t ObjectTile(const GameState& s, uint16_t kind, uint16_t id);
// The character's movement type: its own, or its vehicle's while aboard.
uint16_t CharacterMoveType(const GameState& s);
// A square outside the map is blocked. Objects on the square decide when there
// are any (movement type 4 is kept out by every object; with creatureCheck
// any creature blocks); otherwise the map tile does, and a square without a
// tile keeps out every movement type but 3.
bool IsSquareBlocked(const GameState& s, int x, int y, uint16_t moveType, bool creatureCheck);

}  // namespace vantor::movement
