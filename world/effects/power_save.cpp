/*
 * Rolls a saving throw against a power for the character or for a map creature. The kind comes
 * from the power, or the caller's default when the power names none. It selects the definition's
 * Fort, Ref or Will value, added to a roll of 1..100. For the character with withPCBonus, the
 * point-counter modifiers of that kind are added as well. Rolls of 1 and 100 override the sum.
 */
#include "world/effects/power_save.h"

#include <algorithm>
#include <limits>

#include "core/random.h"
#include "world/creatures/creature_rules.h"
#include "world/inventory/morale.h"

namespace vantor::effects {

int GetPowerSave(GameState& s, GameIO& io, const CGPowerDef* power, int defaultKind, const CGCreature& creature,
                 bool withPCBonus) {
    const bool isPC = &creature == s.PC().creature.get();
    // The character's definition is its own; a map creature's comes through DefOf.
    const CGCreatureDef* def = isPC ? s.PC().creatureDef.get() : creatures::DefOf(s, creature);
    if (!power || !def) {
        io.Printf("ERROR (GetPowerSave): Missing parameter");
        return 0;
    }
    const int kind = power->saveKind ? power->saveKind : defaultKind;
    char letter = 0;
    uint8_t modKind = kPCMNone;
    int64_t value = 0;
    switch (kind) {
        case kSaveFort: letter = 'F', modKind = kPCMFort, value = def->saveFort; break;
        case kSaveRef: letter = 'R', modKind = kPCMRef, value = def->saveRef; break;
        case kSaveWill: letter = 'W', modKind = kPCMWill, value = def->saveWill; break;
        default:
            io.Printf("ERROR (GetPowerSave): Invalid save type (%d)", kind);
            return 0;
    }
    const int roll = RandomInt(1, 100);
    int64_t modified = roll + value;
    if (isPC && withPCBonus && s.PC().pointCounterMods)
        modified += inventory::UsePointCounterMods(*s.PC().pointCounterMods, modKind);
    // Never 0 or below: 0 is the error result, and a save is at least its roll's worth.
    const int result = static_cast<int>(std::clamp<int64_t>(modified, 1, std::numeric_limits<int>::max() - 1));
    // Printed before the critical checks, so on 1 or 100 it shows the clamped sum, not the value
    // returned.
    if (isPC && s.Config().verbosity > 2) io.Printf("Save: %c  Roll: %d  Modified: %d", letter, roll, result);
    if (roll == 100) {
        io.Printf("Critical success!");
        return std::numeric_limits<int>::max();
    }
    // Returning 1 fails every save target above 1.
    if (roll == 1) {
        io.Printf("Critical failure!");
        return 1;
    }
    return result;
}

}  // namespace vantor::effects
