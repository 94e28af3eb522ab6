/*
 * Builds attack sides: the active character with its own creature and definition, or a map
 * creature with its looked-up definition.
 */
#include "world/combat/combat.h"

#include "world/creatures/creature_rules.h"

namespace vantor::combat {

Combatant PartyCombatant(GameState& s) {
    CGPC& pc = s.PC();
    return {pc.creature.get(), pc.creatureDef.get(), &pc};
}

Combatant CreatureCombatant(GameState& s, CGCreature& c) { return {&c, creatures::DefOf(s, c), nullptr}; }

}  // namespace vantor::combat
