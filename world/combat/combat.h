// One attack and what follows it: the roll against armour class, damage,
// the messages by verbosity, kills, experience and levels.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::combat {

// One side of an attack: a creature of the map, or a player character (pc
// set; its definition is the character's own, holding its readied weapon).
struct Combatant {
    CGCreature* object = nullptr;
    const CGCreatureDef* def = nullptr;
    CGPC* pc = nullptr;
};
Combatant PartyCombatant(GameState& s);
// Its definition is none when the scenario lacks it.
Combatant CreatureCombatant(GameState& s, CGCreature& c);

// Resolves one attack with the attack's sounds of s.combat; false only when
// a side is missing.
bool DoAttack(GameState& s, GameIO& io, const Combatant& attacker, const Combatant& target);
// The consequences of damage to a creature of the map: a kill (treasure,
// experience, removal), or a wounded creature's retreat. The killer is
// none for damage without an attacker. kFailed on an error, kWaiting when
// the player must answer now, kFinished when the turn goes on.
TurnResult CheckKill(GameState& s, GameIO& io, CGCreature& target, const Combatant* killer);
// Shares the experience among the party and checks each share for a level.
void ApplyXP(GameState& s, GameIO& io, int64_t amount);
// At most one level per call; false when the check could not be made.
bool CheckLevelUp(GameState& s, GameIO& io, CGPC& pc);

}  // namespace vantor::combat
