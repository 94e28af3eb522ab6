// Applying effects and powers: to a player character, to a creature of the
// map, by a terrain square; and theft.
#pragma once

#include <cstdint>

#include "scenario/effects.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::effects {

// Results of DoPower.
enum PowerResult : int {
    kPowerError = 0,
    kPowerDone = 1,      // done, or evaded
    kPowerResisted = 2,
    kPowerAffected = 3,  // affected after a failed save; also: slept
    kPowerNoFurther = 4, // no further effect (already poisoned)
};

// The effect's power against a character (target none: the active
// character's creature). Effects of other kinds do nothing and succeed (1);
// 0 for an effect that does not exist.
int DoEffect(GameState& s, GameIO& io, uint16_t effectId, CGCreature* target, CGCreature* user);
int DoEffect(GameState& s, GameIO& io, const CGEffect* effect, CGCreature* target, CGCreature* user);

// The power against a player character; a PowerResult.
int DoPower(GameState& s, GameIO& io, const CGPowerDef& power, CGCreature* user, CGCreature* target = nullptr);

// What a caster adds to a power it applies to a creature.
struct PowerMods {
    int saveBonus = 0;
    int durationBonus = 0;
};
// The power against a creature of the map: 0 on an error, else 1.
int DoPowerNPC(GameState& s, GameIO& io, const CGPowerDef* power, CGCreature& target, CGCreature* user,
               const PowerMods* mods = nullptr);

// One carried item of the power's identifier ranges taken from the active
// character; thief may be none. 0 on an error, else 1.
int DoPowerTheft(GameState& s, GameIO& io, const CGPowerDef* power, CGCreature* thief);

// A terrain square's effect on the party, paced by the effect's frequency
// and turn rate (the character's terrain effect state). False on an error.
bool DoTerrainEffect(GameState& s, GameIO& io, uint16_t effectId, CGCreature* user, CGCreature* target);
// The terrain effect of the party's square, if it has one: an item lying
// there whose definition carries a POWER effect (containers keep theirs as
// traps).
void CheckSquareEffect(GameState& s, GameIO& io);

}  // namespace vantor::effects
