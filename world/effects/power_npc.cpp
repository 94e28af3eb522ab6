// A power against a creature of the map.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "world/creatures/creature_rules.h"
#include "world/effects/power_common.h"
#include "world/effects/power_save.h"
#include "world/effects/powers.h"
#include "world/effects/resistance.h"
#include "world/effects/show_fx.h"
#include "world/turn/status.h"

namespace vantor::effects {

// Returns 0 only for a missing power or an unknown power type. Every other outcome returns 1:
// resisted, evaded, skipped or applied. Only a power that took effect shows its effect at the
// saved square.
int DoPowerNPC(GameState& s, GameIO& io, const CGPowerDef* power, CGCreature& target, CGCreature* user,
               const PowerMods* mods) {
    if (!power) {
        io.Printf("ERROR (DoPowerNPC): No power defined");
        return 0;
    }
    const CGPowerDef& p = *power;
    ConsoleDebugPrintf("Power: %s", PowerName(p));
    const std::string name = NameOf(s, target);
    // Kept apart: a power script may take the creature away.
    const int x = target.x, y = target.y;
    // Resistance is checked only when the creature has a definition; without one the power goes
    // straight to its save.
    const CGCreatureDef* def = creatures::DefOf(s, target);
    if (def && CreatureResists(s, io, p, *def)) {
        io.Printf("%s resisted by %s", PowerName(p), name.c_str());
        return 1;
    }
    // The caster's bonuses are added in int and held to what the byte
    // fields keep: a large bonus must not wrap to an easy save.
    const PowerMods none;
    const PowerMods& m = mods ? *mods : none;
    // Example: saveType 200 with saveBonus 80 gives 280, held at 255. A bonus that pulls the sum
    // below 0 stops at 0, which PowerSave treats as no save at all.
    const int saveTarget = std::clamp(int{p.saveType} + m.saveBonus, 0, 255);
    const int duration = std::clamp(DurationOf(p) + m.durationBonus, 0, 255);
    // Shared by the evadable cases. It gives false when no save was rolled or the save missed. On
    // a made save it prints, plays the evade sound, and the case returns 1 with no effect shown.
    const auto evaded = [&](int defaultKind, const char* debugLine) {
        if (!PowerSave(s, io, p, defaultKind, target, false, saveTarget, debugLine).made) return false;
        io.Printf("%s evaded by %s!", PowerName(p), name.c_str());
        turn::PlayGameSound(s, io, kSoundEvade, 0);
        return true;
    };

    switch (p.powerType) {
        case kPowerLParalyze:
            if (evaded(kSaveWill, "Immoblize movement save=%d (%d)")) return 1;
            target.legsParalyzed = static_cast<uint8_t>(duration);
            io.Printf("%s movement immobilized!", name.c_str());
            break;
        case kPowerAParalyze:
            if (evaded(kSaveWill, "Immobilize attacks save=%d (%d)")) return 1;
            target.armsParalyzed = static_cast<uint8_t>(duration);
            io.Printf("%s attacks immobilized!", name.c_str());
            break;
        case kPowerDamage: {
            int damage = 0;
            // Damage handles its own save. A made save either cancels the damage (idRangeLow 0) or
            // scales it to idRangeLow percent.
            if (PowerSave(s, io, p, kSaveFort, target, false, saveTarget, "Damage save=%d (%d)").made) {
                const int reduction = p.idRangeLow;
                turn::PlayGameSound(s, io, kSoundEvade, 0);
                if (reduction == 0) {
                    io.Printf("%s evaded by %s!", PowerName(p), name.c_str());
                    return 1;
                }
                io.Printf("%s partially evaded by %s! (%d%% damage)", PowerName(p), name.c_str(), reduction);
                // Example: 9 rolled at 30% gives 270 / 100 = 2, while 2 at 30% gives 0, raised to
                // 1. A partial evasion therefore always costs at least 1 HP.
                damage = std::max(1, static_cast<int>(int64_t{PowerDamage(p)} * reduction / 100));
            } else {
                damage = PowerDamage(p);
            }
            creatures::SetHp(target, int64_t{creatures::Hp(target)} - damage);
            io.Printf("%s causes %d damage to %s!", PowerName(p), damage, name.c_str());
            break;
        }
        case kPowerPoison:
            // A creature already poisoned is left as it is and rolls no save. New poison restarts
            // the poison counter at 0.
            if (target.poisoned) return 1;
            if (evaded(kSaveFort, "Poison save=%d (%d)")) return 1;
            target.poisoned = p.effectId;
            target.poison = 0;
            io.Printf("%s has been poisoned!", name.c_str());
            break;
        case kPowerSleep:
            if (target.asleep) return 1;
            if (evaded(kSaveWill, "Sleep save=%d (%d)")) return 1;
            target.asleep = p.effectId;
            target.sleepTurns = 0;
            // The clamped save target, bonus included, is kept with the sleep.
            target.sleepSave = static_cast<uint8_t>(saveTarget);
            break;
        case kPowerStun:
            if (evaded(kSaveWill, "Stun save=%d (%d)")) return 1;
            // A stun never shortens a delay already running: 5 turns left with a duration of 3
            // stays 5.
            target.delay = static_cast<uint8_t>(std::max<int>(target.delay, duration));
            io.Printf("%s has been stunned!", name.c_str());
            break;
        case kPowerTransferHp: {
            if (!user) return 1;
            // Nothing happens without a user or when the user is at full HP.
            const int missing = MaxHpOf(s, *user) - creatures::Hp(*user);
            if (missing <= 0) return 1;
            if (evaded(kSaveWill, "Transfer HP save=%d (%d)")) return 1;
            // The transfer is capped at what the user is missing: 12 rolled with 4 missing moves
            // 4.
            const int amount = std::min(PowerDamage(p), missing);
            creatures::SetHp(target, int64_t{creatures::Hp(target)} - amount);
            creatures::SetHp(*user, int64_t{creatures::Hp(*user)} + amount);
            io.Printf("%s transfers %d HP from %s to %s!", PowerName(p), amount, name.c_str(),
                      NameOf(s, *user).c_str());
            // The status bar is refreshed only when the one who gained HP is the character.
            if (IsPCCreature(s, *user)) turn::UpdateStatusBar(s, io);
            break;
        }
        // The script's result is not checked, and the effect is shown as for any applied power.
        case kPowerScript: RunPowerScript(s, io, p, &target, user); break;
        default:
            io.Printf("ERROR (DoPowerNPC): Undefined power %d", p.powerType);
            return 0;
    }
    ShowFX(s, io, p.fxTile, p.fxValue, x, y);
    return 1;
}

}  // namespace vantor::effects
