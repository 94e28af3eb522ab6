// What every creature system asks first: a creature's definition, state and
// hit points, which side it is on, and the AI rules in force on this map.
#pragma once

#include <cstdint>
#include <string>

#include "world/game_state.h"

namespace vantor::creatures {

// The rules from the scenario, with the map's overrides.
struct AiRules {
    uint8_t moveType = 1;
    bool diagonal = true;
    uint8_t attackType = 0;  // kAttackNormal, kAttackClosest, kAttackZoom or 0
    bool closest = false;    // creatures pick the nearest enemy
    bool zoom = false;       // attacks open tactical maps
    uint8_t retreatType = 0;
    uint8_t noWanderFreq = 4;
    int findEnemyDist = 1;
    bool rangedAttack = false;       // the map lets creatures shoot
    bool attackMapVehicle = false;   // creatures attack a vehicle the party fights from
};
AiRules RulesInForce(const GameState& s);

// The creature's definition from the scenario; none when it is missing.
const CGCreatureDef* DefOf(const GameState& s, const CGCreature& c);
// Its definition's name; "creature" when the definition is missing.
const char* CreatureName(const GameState& s, const CGCreature& c);
// Its own state, or its definition's behaviour while it has none.
uint8_t StateOf(const GameState& s, const CGCreature& c);
// The creature of that list identifier again, after something that may have
// run a script (an effect's) which took it away or changed the map; none then.
inline CGCreature* CreatureAgain(GameState& s, uint16_t id, uint32_t mapGeneration) {
    return s.map.creatures && s.scripts.mapGeneration == mapGeneration ? s.map.creatures->Get(id) : nullptr;
}
// Hit points are a signed 16-bit value while playing.
inline int Hp(const CGCreature& c) { return static_cast<int16_t>(c.hp); }
// Sets hit points, saturating at the 16-bit limits.
void SetHp(CGCreature& c, int64_t hp);
int MaxHp(const GameState& s, const CGCreature& c);

inline bool IsPeaceful(const GameState& s, const CGCreature& c) { return !IsAggressiveState(StateOf(s, c)); }
// Fights for the party.
inline bool IsAlly(const CGCreature& c) { return (c.attackFlags & kAttackPCEnemies) != 0; }
// Attacks the party when it gets the chance.
inline bool IsHostileToParty(const CGCreature& c) { return (c.attackFlags & (kAttackPCs | kAttackAll)) != 0; }

// " POISONED", " ARMS PARALYZED", " LEGS PARALYZED", " ASLEEP" as they
// apply, or " GOOD".
std::string ConditionWords(const CGCreature& c, bool asleep);

// The square (x, y) on the map, wrapped across the borders that wrap; false
// when it lies off the map beyond a border that does not.
bool WrapSquare(const GameState& s, int& x, int& y);

}  // namespace vantor::creatures
