// A power against a player character.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "core/message_loop.h"
#include "world/creatures/creature_rules.h"
#include "world/effects/power_common.h"
#include "world/effects/power_save.h"
#include "world/effects/powers.h"
#include "world/effects/resistance.h"
#include "world/effects/show_fx.h"
#include "world/inventory/morale.h"
#include "world/scripts/interpreter.h"
#include "world/turn/status.h"
#include "world/turn/timers.h"
#include "world/turn/turn_cycle.h"

namespace vantor::effects {
namespace {

// One application: the power, who suffers it, and whether a save failed.
struct Application {
    // These hold references to the caller's state, I/O, power and target, so an Application lives
    // only within the DoPower call that builds it.
    GameState& s;
    GameIO& io;
    const CGPowerDef& p;
    CGCreature& target;
    CGCreature* user;
    // Set only by a save that was really rolled and missed. A power with saveType 0 leaves it
    // false, so Result reports kPowerDone even when the power took effect.
    bool saveFailed = false;

    // True when the save was made (the power is evaded and said so).
    bool Evaded(int defaultKind, const char* debugLine) {
        // Saves against the character use the power's own saveType unchanged and include the
        // character's point-counter modifiers.
        const SaveResult save = PowerSave(s, io, p, defaultKind, target, true, p.saveType, debugLine);
        if (save.made) {
            io.Printf("%s evaded!", PowerName(p));
            turn::PlayGameSound(s, io, kSoundEvade, 0);
            return true;
        }
        if (save.rolled) saveFailed = true;
        return false;
    }
    void Fx() { ShowFXAtParty(s, io, p.fxTile, p.fxValue); }
    int Result() const { return saveFailed ? kPowerAffected : kPowerDone; }
    void PrintMessageOr(const char* standard) {
        // The author's message is printed through "%s", so a '%' in it is not read as a format.
        io.Printf("%s", p.pMessage ? p.pMessage->c_str() : standard);
    }
};

// Uses the same save rules as for map creatures. A character riding a vehicle whose HP are above 0
// takes the damage on the vehicle instead, and HP never go below 0.
int Damage(Application& a) {
    const SaveResult save = PowerSave(a.s, a.io, a.p, kSaveFort, a.target, true, a.p.saveType, "Damage save=%d (%d)");
    int damage = 0;
    if (save.made) {
        const int reduction = a.p.idRangeLow;
        if (reduction == 0) {
            a.io.Printf("%s evaded!", PowerName(a.p));
            turn::PlayGameSound(a.s, a.io, kSoundEvade, 0);
            return kPowerDone;
        }
        a.io.Printf("%s partially evaded! (%d%% damage)", PowerName(a.p), reduction);
        turn::PlayGameSound(a.s, a.io, kSoundEvade, 0);
        damage = std::max(1, static_cast<int>(int64_t{PowerDamage(a.p)} * reduction / 100));
    } else {
        damage = PowerDamage(a.p);
        // saveFailed is set here rather than through Evaded, because a partial evasion must not
        // count as a failed save.
        a.saveFailed = save.rolled;
    }
    CGPC& pc = a.s.PC();
    CGVehicle* vehicle = IsPCCreature(a.s, a.target) ? pc.vehicle.get() : nullptr;
    // Vehicle HP are read as signed. Example: vehicle HP 5 and damage 8 leave the vehicle at 0 and
    // the character untouched this time; at 0 the vehicle no longer shields.
    if (vehicle && static_cast<int16_t>(vehicle->hp) > 0)
        vehicle->hp = static_cast<uint16_t>(std::max(0, static_cast<int16_t>(vehicle->hp) - damage));
    else
        creatures::SetHp(a.target, std::max(0, creatures::Hp(a.target) - damage));
    // The author's message receives the damage through its first "%d".
    if (a.p.pMessage)
        a.io.Printf("%s", FillFirstNumber(*a.p.pMessage, damage).c_str());
    else
        a.io.Printf("%s causes %d damage!", PowerName(a.p), damage);
    a.Fx();
    turn::UpdateStatusBar(a.s, a.io);
    return a.Result();
}

int Poison(Application& a) {
    const bool already = a.target.poisoned != 0;
    // Without kPowerDoSave a repeat poison stops with kPowerNoFurther and no roll.
    if (already && !(a.p.powerFlags & kPowerDoSave)) return kPowerNoFurther;
    // With the flag an already poisoned target still rolls. Evading gives kPowerNoFurther, while
    // failing keeps the existing poison and prints the message again.
    if (a.Evaded(kSaveFort, "Poison save=%d (%d)")) return already ? kPowerNoFurther : kPowerDone;
    if (!already) {
        a.target.poisoned = a.p.effectId;
        a.target.poison = 0;
    }
    a.PrintMessageOr("Poison!");
    // Here idRangeLow and idRangeHigh serve as a second effect tile and value, shown only when
    // either is set.
    if (a.p.idRangeLow || a.p.idRangeHigh) ShowFXAtParty(a.s, a.io, a.p.idRangeLow, a.p.idRangeHigh);
    return a.Result();
}

// Slept through at once: the world goes on around the sleeper.
int Sleep(Application& a) {
    if (a.target.asleep) return kPowerDone;
    if (a.Evaded(kSaveWill, "Sleep save=%d (%d)")) return kPowerDone;
    GameState& s = a.s;
    a.target.asleep = a.p.effectId;
    a.Fx();
    int result = kPowerAffected;
    // At most kMaxSleepTurns world turns run. The loop ends early when the turn cycle stops, a
    // quit is asked for, the sleeper's HP reach 0, or a wake-up save is made.
    for (int turn = 0; turn < turn::kMaxSleepTurns; ++turn) {
        a.io.Printf("You are asleep!");
        turn::DoWorldTurn(s, a.io);
        if (!s.turn.running) break;
        a.io.Pause(250);
        if (IsQuitRequested() || creatures::Hp(a.target) <= 0) break;
        if (PowerSave(s, a.io, a.p, kSaveWill, a.target, true, a.p.saveType, "Sleep save=%d (%d)").made) {
            a.io.Printf("You wake up!");
            break;
        }
        // The turn script runs only while the sleeper is still asleep, and a stop it causes ends
        // the sleep.
        scripts::CheckRunTurnScript(s, a.io);
        if (!s.turn.running) break;
    }
    // The sleep is cleared on every way out of the loop.
    a.target.asleep = 0;
    return result;
}

// Leaves waking to the turn cycle: the counter restarts at 0 and the power's save target is kept
// for the wake-up saves. The character's creature also gets kPCAsleep.
int SleepEx(Application& a) {
    if (a.target.asleep) return kPowerDone;
    if (a.Evaded(kSaveWill, "Sleep save=%d (%d)")) return kPowerDone;
    a.target.asleep = a.p.effectId;
    a.target.sleepTurns = 0;
    a.target.sleepSave = a.p.saveType;
    if (IsPCCreature(a.s, a.target)) a.s.PC().pcFlags |= kPCAsleep;
    a.Fx();
    return kPowerAffected;
}

// Heals with no save, up to the user's maximum. The effect shows at the character's map position
// for the character's creature, otherwise at the creature's own square.
int HealSelf(Application& a) {
    if (!a.user) {
        a.io.Printf("ERROR (DoPower/HEALSELF): No user defined");
        return kPowerError;
    }
    CGCreature& user = *a.user;
    const int missing = MaxHpOf(a.s, user) - creatures::Hp(user);
    // A user already at full HP gets no message and no effect.
    if (missing <= 0) return kPowerDone;
    const int healed = std::min(PowerDamage(a.p), missing);
    creatures::SetHp(user, creatures::Hp(user) + healed);
    a.io.Printf("%s heals %d damage!", NameOf(a.s, user).c_str(), healed);
    const bool pc = IsPCCreature(a.s, user);
    ShowFX(a.s, a.io, a.p.fxTile, a.p.fxValue, pc ? a.s.character.x : user.x, pc ? a.s.character.y : user.y);
    if (pc) turn::UpdateStatusBar(a.s, a.io);
    return kPowerDone;
}

int TransferHp(Application& a) {
    if (!a.user) {
        a.io.Printf("ERROR (DoPower/TRANSFERHP): No user defined");
        return kPowerError;
    }
    CGCreature& user = *a.user;
    // Checked before the save, so a user at full HP costs the target nothing and rolls no save.
    const int missing = MaxHpOf(a.s, user) - creatures::Hp(user);
    if (missing <= 0) return kPowerDone;
    if (a.Evaded(kSaveWill, "Take HP save=%d (%d)")) return kPowerDone;
    // Capped at what the user is missing; the target's HP are lowered by the same amount.
    const int amount = std::min(PowerDamage(a.p), missing);
    creatures::SetHp(a.target, creatures::Hp(a.target) - amount);
    creatures::SetHp(user, creatures::Hp(user) + amount);
    a.io.Printf("%s transfers %d HP to %s!", PowerName(a.p), amount, NameOf(a.s, user).c_str());
    a.Fx();
    turn::UpdateStatusBar(a.s, a.io);
    return a.Result();
}

int Penalty(Application& a) {
    if (a.Evaded(kSaveWill, "Apply penalty save=%d (%d)")) return kPowerDone;
    CGPC& pc = a.s.PC();
    // The list is created on first use, even when no modifier ends up added.
    if (!pc.pointCounterMods) pc.pointCounterMods.emplace();
    // A pool beyond the record's 16 bits is held at its limit, never wrapped.
    const int64_t amount = -(int64_t{DurationOf(a.p)} * a.p.pLevel);
    const auto points = static_cast<int16_t>(std::clamp<int64_t>(amount, INT16_MIN, INT16_MAX));
    if (points == 0) return kPowerNoFurther;
    // The list holds at most kMaxPCListEntries; a full list is reported as an error after the save
    // has already failed.
    if (pc.pointCounterMods->size() >= static_cast<size_t>(kMaxPCListEntries)) {
        a.io.Printf("ERROR (DoPower/PENALTY): Could not add new point counter mod");
        return kPowerError;
    }
    CPointCounterMod mod;
    // idRangeHigh chooses what the modifier applies to, with 0 meaning kPCMAll.
    mod.target = a.p.idRangeHigh ? static_cast<uint8_t>(a.p.idRangeHigh) : uint8_t{kPCMAll};
    mod.points = points;
    // Each use costs one level's worth, for DURATION uses.
    mod.useMax = a.p.pLevel;
    inventory::AddPointCounterMod(*pc.pointCounterMods, mod);
    if (a.p.pMessage)
        a.io.Printf("%s", a.p.pMessage->c_str());
    else
        a.io.Printf("%s!", PowerName(a.p));
    a.Fx();
    return a.Result();
}

int Darkness(Application& a) {
    GameState& s = a.s;
    // Acts only on a dark map that still has light. The light runs out at once and darkness is
    // recomputed. Otherwise nothing is shown, and the result is kPowerDone either way.
    if (s.map.data && s.map.data->dark && s.timers.lightPoints > 0) {
        s.timers.lightPoints = 0;
        turn::UpdateDarkness(s);
        a.io.RequestRedraw();
        a.io.Printf("It is dark!");
        a.Fx();
    }
    return kPowerDone;
}

}  // namespace

// A null target means the character's creature, and with neither there is nothing to act on. Item
// resistance is checked before the character's own resistances, and only the latter shows its
// resist effect.
int DoPower(GameState& s, GameIO& io, const CGPowerDef& power, CGCreature* user, CGCreature* target) {
    CGPC& pc = s.PC();
    if (!target) target = pc.creature.get();
    if (!target) return kPowerError;
    ConsoleDebugPrintf("Power: %s", PowerName(power));
    io.FlushRedraw();
    if (ItemResists(s, io, power)) return kPowerResisted;
    if (pc.resistances && power.resistId && CheckPCResistance(s, io, power)) {
        ShowFXAtParty(s, io, power.resistFxTile, power.resistFxValue);
        return kPowerResisted;
    }
    // Inside the creatures' walk a world turn must not run again: a sleep
    // is left to the turn cycle, as SLEEPEX does.
    uint16_t type = power.powerType;
    if (type == kPowerSleep && s.turn.npcResumeIndex != 0) type = kPowerSleepEx;

    // duration is DURATION's low byte, so paralysis and stun last at most 255 turns.
    Application a{s, io, power, *target, user};
    const int duration = DurationOf(power);
    switch (type) {
        case kPowerLParalyze:
            if (a.Evaded(kSaveWill, "Immobilize movement save=%d (%d)")) return kPowerDone;
            target->legsParalyzed = static_cast<uint8_t>(duration);
            io.Printf("Legs paralyzed!");
            a.Fx();
            return a.Result();
        case kPowerAParalyze:
            if (a.Evaded(kSaveWill, "Immobilize attacks save=%d (%d)")) return kPowerDone;
            target->armsParalyzed = static_cast<uint8_t>(duration);
            io.Printf("Arms paralyzed!");
            a.Fx();
            return a.Result();
        // Theft keeps its own rules; its true or false maps only to kPowerDone or kPowerError.
        case kPowerTheft: return DoPowerTheft(s, io, &power, user) ? kPowerDone : kPowerError;
        case kPowerDarkness: return Darkness(a);
        case kPowerDamage: return Damage(a);
        case kPowerPoison: return Poison(a);
        case kPowerSleep: return Sleep(a);
        case kPowerSleepEx: return SleepEx(a);
        case kPowerStun:
            if (a.Evaded(kSaveWill, "Stun save=%d (%d)")) return kPowerDone;
            // A stun on the character lengthens the turn delay and never shortens it.
            s.turn.delayTurns = static_cast<uint8_t>(std::max<int>(s.turn.delayTurns, duration));
            io.Printf("Stunned!");
            a.Fx();
            return a.Result();
        case kPowerHealSelf: return HealSelf(a);
        case kPowerTransferHp: return TransferHp(a);
        case kPowerPenalty: return Penalty(a);
        case kPowerScript:
            // The party is one character: the one concerned is always the active one.
            RunPowerScript(s, io, power, target, user);
            return kPowerDone;
        default:
            io.Printf("ERROR (DoPower): Undefined power %d", power.powerType);
            return kPowerError;
    }
}

int DoEffect(GameState& s, GameIO& io, uint16_t effectId, CGCreature* target, CGCreature* user) {
    // A missing effect table is reported the same way as an unknown effect id.
    const CGEffect* effect = s.tables.effects ? s.tables.effects->Get(effectId) : nullptr;
    if (!effect) {
        io.Printf("ERROR (DoEffect): Effect %d undefined", effectId);
        return kPowerError;
    }
    return DoEffect(s, io, effect, target, user);
}

int DoEffect(GameState& s, GameIO& io, const CGEffect* effect, CGCreature* target, CGCreature* user) {
    if (!effect) {
        io.Printf("ERROR (DoEffect): Effect undefined");
        return kPowerError;
    }
    // An effect of another type, or a power effect without a power, succeeds with nothing done.
    // DoPower takes the user before the target, hence the swapped order.
    if (effect->effectType != kEffectPower || !effect->power) return kPowerDone;
    return DoPower(s, io, *effect->power, user, target);
}

}  // namespace vantor::effects
