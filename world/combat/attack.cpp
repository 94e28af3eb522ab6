// One attack: the roll, the damage and what is said about it.
#include <algorithm>
#include <string>

#include "core/random.h"
#include "world/combat/combat.h"
#include "world/combat/combat_rules.h"
#include "world/creatures/creature_rules.h"
#include "world/effects/powers.h"
#include "world/effects/show_fx.h"
#include "world/inventory/morale.h"
#include "world/turn/status.h"

namespace vantor::combat {
namespace {

// A definition keeps its damage bonus in an unsigned word; it is signed.
int DamageBonus(const CGCreatureDef& def) { return static_cast<int16_t>(def.dmgBonus); }

// How the target is called: its definition name, its personal name (a
// creature's talk name, else its definition name), and whether it may be
// named at all. Pointers into the definitions, which outlive the attack:
// naming copies nothing.
struct TargetNames {
    const char* name = "";
    const char* who = "";
    bool nameable = true;
};

TargetNames NamesOf(const GameState& s, const Combatant& target) {
    TargetNames n;
    n.name = target.def->name.c_str();
    n.who = n.name;
    if (target.pc) return n;
    const CGNPCDef* npc = s.tables.defs.NPC(target.object->npcDefId);
    if (npc && npc->name) n.who = npc->name->c_str();
    // An unseen creature, or one that hides its name, is not named.
    n.nameable = !(target.object->creatureFlags & kCrHidden) && !(npc && (npc->talkFlags & kTalkHideName));
    return n;
}

// The outcome's words. A hit at 2 and 3 leaves the line to the damage report.
void ReportOutcome(GameIO& io, int v, RollOutcome outcome, const Combatant& attacker, const Combatant& target,
                   const TargetNames& names) {
    const bool hit = outcome == RollOutcome::kHit || outcome == RollOutcome::kCriticalHit;
    const bool critical = outcome == RollOutcome::kCriticalHit || outcome == RollOutcome::kCriticalMiss;
    if (v <= 0) return;
    if (v == 1) {
        io.Printf(hit ? "HIT!!!" : "MISS");
        return;
    }
    if (v <= 3) {
        if (hit) {
            io.PrintfNoNewline(critical ? "CRITICAL HIT!!!" : "HIT!!!");
            if (v == 3) {
                if (!target.pc && names.nameable)
                    io.Printf(" (%s)", names.who);
                else
                    io.NewLine();
            }
        } else if (target.pc || !names.nameable) {
            io.Printf(critical ? "CRITICAL MISS!!!" : "MISS");
        } else {
            io.Printf(critical ? "CRITICAL MISS!!! (%s)" : "MISS (%s)", names.who);
        }
        return;
    }
    static const char* const kWords[] = {"CRITICAL HIT!", "HIT!", "CRITICAL MISS!", "MISS!"};
    const char* word = kWords[static_cast<int>(outcome)];
    // A character names what it struck at; a creature's attack does not.
    if (attacker.pc)
        io.Printf("%s %s", names.nameable ? names.name : "NOTHING!", word);
    else
        io.Printf("%s", word);
}

// Damage to a character: its vehicle takes it while the vehicle holds up.
void DamageCharacter(const GameState& s, GameIO& io, int v, CGPC& pc, CGCreature& body, int64_t damage) {
    CGVehicle* vehicle = pc.vehicle.get();
    if (vehicle && static_cast<int16_t>(vehicle->hp) > 0) {
        // Unsigned on the record: a wreck stops at 0 (and is destroyed), it never wraps.
        const int64_t hp = std::max<int64_t>(static_cast<int16_t>(vehicle->hp) - damage, 0);
        vehicle->hp = static_cast<uint16_t>(hp);
        const CGVehicleDef* vdef = s.tables.defs.Vehicle(vehicle->defId);
        if (v == 2) {
            if (hp >= 1)
                io.Printf(" (HP:%d)", static_cast<int>(hp));
            else
                io.NewLine();
        } else if (v > 2) {
            io.Printf("Damage: %d  HP: %d/%d", static_cast<int>(damage), static_cast<int>(hp),
                      vdef ? static_cast<int>(vdef->maxHp) : 0);
        }
        return;
    }
    creatures::SetHp(body, int64_t{creatures::Hp(body)} - damage);
    const int hp = creatures::Hp(body);
    if (v == 2) {
        if (hp >= 1)
            io.Printf(" (D:%d)", static_cast<int>(damage));
        else
            io.NewLine();
    } else if (v > 2) {
        if (hp >= 1)
            io.Printf("Damage: %d  HP: %d/%d", static_cast<int>(damage), hp, static_cast<int>(pc.creatureDef->hp));
        else
            io.Printf("Damage: %d", static_cast<int>(damage));
    }
}

void DamageCreature(const GameState& s, GameIO& io, int v, CGCreature& c, int64_t damage, const TargetNames& names) {
    creatures::SetHp(c, int64_t{creatures::Hp(c)} - damage);
    const int percent = Percentage(creatures::Hp(c), creatures::MaxHp(s, c));
    if (v == 2) {
        if (names.nameable)
            io.Printf(" (%d%% %s)", percent, names.who);
        else
            io.NewLine();
    } else if (v > 2) {
        io.Printf("Damage: %d  HP: %d%%", static_cast<int>(damage), percent);
    }
}

// What the attacker's blow carries besides damage: an effect on a character,
// a power on a creature.
void ApplyAttackEffect(GameState& s, GameIO& io, const Combatant& attacker, const Combatant& target) {
    const uint16_t id = attacker.def->attackResultEffect;
    bool ok = true;
    if (target.pc) {
        ok = effects::DoEffect(s, io, id, target.object, attacker.object) != effects::kPowerError;
    } else {
        const CGEffect* effect = s.tables.effects ? s.tables.effects->Get(id) : nullptr;
        if (!effect)
            ok = false;
        else if (effect->effectType == kEffectPower && effect->power)
            ok = effects::DoPowerNPC(s, io, effect->power.get(), *target.object, attacker.object) != 0;
    }
    if (!ok) io.Printf("ERROR (DoAttack): Effect %d failed", id);
}

}  // namespace

bool DoAttack(GameState& s, GameIO& io, const Combatant& attacker, const Combatant& target) {
    if (!attacker.def || !target.def || !target.object) {
        io.Printf("ERROR (DoAttack): Missing attacker or target");
        return false;
    }
    // A creature's attack goes by silently at the least verbosity.
    const int verbosity = s.Config().verbosity;
    const int v = !attacker.pc && verbosity == 1 ? 0 : verbosity;

    int64_t ac = target.def->ac;
    int64_t modifier = 0;
    if (attacker.pc) {
        modifier = inventory::AttackRollBonus(*attacker.pc, io);
    } else if (target.pc) {
        CGPC& pc = *target.pc;
        if (pc.vehicle && pc.vehicleAc >= 0)
            ac = pc.vehicleAc;
        else if (pc.pointCounterMods)
            ac += inventory::UsePointCounterMods(*pc.pointCounterMods, kPCMAc);
    }
    const CGCreatureDef& a = *attacker.def;
    const int roll = RandomInt(1, 100);
    const RollOutcome outcome = JudgeRoll(roll, modifier, a.ab, ac);
    int64_t damage = 0;
    if (outcome == RollOutcome::kCriticalHit) {
        damage = CriticalDamage(a.dmgDice, a.dmgSides, DamageBonus(a));
        modifier = 0;
    } else if (outcome == RollOutcome::kHit) {
        damage = Harm(DiceRoll(a.dmgDice, a.dmgSides, DamageBonus(a)));
    }
    const bool hit = outcome == RollOutcome::kHit || outcome == RollOutcome::kCriticalHit;
    // A blow that does harm flashes the target's square with the hit sound.
    if (hit && damage > 0) {
        const int x = target.pc ? s.character.x : target.object->x;
        const int y = target.pc ? s.character.y : target.object->y;
        effects::ShowFX(s, io, s.Config().fxAttack, s.combat.hitSound, x, y);
    } else if (!hit) {
        turn::PlayGameSound(s, io, s.combat.missSound, 0);
    }

    const TargetNames names = NamesOf(s, target);
    ReportOutcome(io, v, outcome, attacker, target, names);
    if (v >= 3 && attacker.pc && names.nameable)
        io.Printf("Roll: %d  Modified: %d", roll, static_cast<int>(std::clamp<int64_t>(modifier + a.ab + roll, INT32_MIN, INT32_MAX)));
    if (!hit) return true;
    if (target.pc)
        DamageCharacter(s, io, v, *target.pc, *target.object, damage);
    else
        DamageCreature(s, io, v, *target.object, damage, names);
    if (target.pc) turn::UpdateStatusBar(s, io);
    if (a.attackResultEffect && creatures::Hp(*target.object) > 0) ApplyAttackEffect(s, io, attacker, target);
    return true;
}

}  // namespace vantor::combat
