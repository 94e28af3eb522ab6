/*
 * Turns creatures against the party when it attacks one of them, and keeps the map's reputation
 * score. AngerTarget is the entry point. For an ally it charges the group's reputation through
 * AdjustReputation; otherwise it spreads hostility through MakeGroupHostile. Both paths end in
 * MarkAttacked, which MakeGroupHostile also applies to each creature it picks. The shared state is
 * each creature's state, flags and attack flags, and the map data's pcRep.
 */
#include "world/creatures/groups.h"

#include <algorithm>

#include "world/creatures/creature_rules.h"

namespace vantor::creatures {

void MarkAttacked(GameState& s, CGCreature& c) {
    // The state is read once before anything changes, so both the peaceful flag and the state
    // switch judge the creature as it was.
    const uint8_t state = StateOf(s, c);
    if (!IsAggressiveState(state)) c.creatureFlags |= kCrPeaceful;
    if (state == kStateCornered)
        c.state = kStateEnraged;
    else if (state != kStateRetreat && state != kStateEnraged)
        c.state = kStateAttack;
    // The attack flags are what a save keeps of the creature's side.
    c.attackFlags = static_cast<uint8_t>((c.attackFlags | kAttackTargets | kAttackPCs) & ~kAttackPCEnemies);
}

void MakeGroupHostile(GameState& s, uint8_t group, bool allDefenders) {
    if (!s.map.creatures) return;
    s.map.creatures->ForEach([&](CGCreature& c) {
        // A creature whose stateOff is 1 is passed over and keeps its state.
        if (c.stateOff == 1) return;
        // Group 0 matches no one, so a call with group 0 and allDefenders false marks nothing.
        if ((group && c.groupId == group) || (allDefenders && (c.combatFlags & kInstDefender))) MarkAttacked(s, c);
    });
}

void AngerTarget(GameState& s, CGCreature& c) {
    if (IsAlly(c)) {
        AdjustReputation(s, c.groupId, -100);
    } else {
        const bool defended = (s.Config().aiFlags & kAiAttackersDefended) != 0;
        if (defended) MakeGroupHostile(s, c.groupId, true);
        // StateOf is read before MarkAttacked below changes the state, so a creature counts as
        // HOSTILE by its state before the attack.
        if (StateOf(s, c) == kStateHostile) MakeGroupHostile(s, c.groupId, false);
    }
    MarkAttacked(s, c);
}

void AdjustReputation(GameState& s, uint8_t group, int amount) {
    if (!s.map.data) return;
    // Group 0 is never exempt, even when noRepGroup is 0.
    if (group && group == s.map.data->noRepGroup) return;
    // The sum is taken in 64 bits and clamped, so pcRep -32700 with -100 gives -32768 rather than
    // a wrapped positive value.
    s.map.data->pcRep = static_cast<int16_t>(std::clamp<int64_t>(int64_t{s.map.data->pcRep} + amount, INT16_MIN, INT16_MAX));
}

}  // namespace vantor::creatures
