// FIRE: the vehicle's weapon, with the character's attack values lent to it
// for the one shot.
#include <algorithm>

#include "world/combat/player_attack.h"
#include "world/creatures/creature_rules.h"
#include "world/inventory/containers.h"
#include "world/movement/movement_commands.h"

namespace vantor::combat {
namespace {

// The attack values FIRE replaces and puts back.
struct AttackValues {
    // Each field copies one CGCreatureDef attack member: effect holds attackResultEffect and delay
    // holds attackDelay. Any member Arm writes must be listed here, or Restore cannot put it back
    // and the character keeps the weapon's value after the shot.
    uint16_t ab, dmgDice, dmgSides, dmgBonus, range, rangeFX, effect;
    uint8_t delay;
};

AttackValues Save(const CGCreatureDef& d) {
    return {d.ab, d.dmgDice, d.dmgSides, d.dmgBonus, d.range, d.rangeFX, d.attackResultEffect, d.attackDelay};
}

void Restore(CGCreatureDef& d, const AttackValues& v) {
    d.ab = v.ab;
    d.dmgDice = v.dmgDice;
    d.dmgSides = v.dmgSides;
    d.dmgBonus = v.dmgBonus;
    d.range = v.range;
    d.rangeFX = v.rangeFX;
    d.attackResultEffect = v.effect;
    d.attackDelay = v.delay;
}

// Clamps to 0..65535 instead of wrapping, so ab 3 with a weapon attackBonus of -5 gives 0.
// SignedWord clamps to -32768..32767 and stores that value's bit pattern, so -40000 is stored as
// -32768.
uint16_t Word(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, UINT16_MAX)); }
uint16_t SignedWord(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

// The weapon's values on top of the character's, and the ammunition's.
void Arm(CGCreatureDef& d, const CGItemDef& weapon, const CGItemDef* ammo) {
    const WeaponValues& w = weapon.weapon;
    // dmgBonus is held unsigned but read as signed. The character's own bonus counts at ndMult
    // percent, so own 10, ndMult 50 and weapon bonus 3 give 3 + 10*50/100 = 8. The division
    // truncates toward zero, so own -3 at 50 percent adds -1.
    const int64_t ownBonus = static_cast<int16_t>(d.dmgBonus);
    d.ab = Word(int64_t{d.ab} + w.attackBonus);
    d.dmgDice = Word(int64_t{d.dmgDice} + w.dmgDice);
    d.dmgSides = Word(int64_t{d.dmgSides} + w.dmgSides);
    d.dmgBonus = SignedWord(static_cast<int16_t>(w.dmgBonus) + ownBonus * weapon.ndMult / 100);
    // Range, delay, range effect and result effect are replaced by the weapon's, not added to the
    // character's.
    d.range = w.range;
    d.attackDelay = w.attackDelay;
    d.rangeFX = weapon.rangeFX;
    d.attackResultEffect = weapon.effect;
    // Ammunition adds to ab, dmgBonus and range and leaves the dice alone; its range and result
    // effects replace the weapon's only when they are non-zero.
    if (!ammo) return;
    d.ab = Word(int64_t{d.ab} + ammo->weapon.attackBonus);
    d.dmgBonus = SignedWord(static_cast<int16_t>(d.dmgBonus) + static_cast<int16_t>(ammo->weapon.dmgBonus));
    d.range = Word(int64_t{d.range} + ammo->weapon.range);
    if (ammo->rangeFX) d.rangeFX = ammo->rangeFX;
    if (ammo->effect) d.attackResultEffect = ammo->effect;
}

// The cargo entry that feeds the weapon; none when the vehicle keeps no cargo.
CGItem* CargoAmmo(const CGVehicle& vehicle) {
    // With no cargo FireCommand skips the out-of-ammo check and spends nothing after the shot.
    if (!vehicle.cargo) return nullptr;
    for (const auto& item : vehicle.cargo->items)
        if (item && item->defId == vehicle.ammo && item->quantity > 0) return item.get();
    return nullptr;
}

}  // namespace

TurnResult FireCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("FIRE ");
    CGPC& pc = s.PC();
    CGVehicle* vehicle = pc.vehicle.get();
    const CGVehicleDef* vdef = vehicle ? s.tables.defs.Vehicle(vehicle->defId) : nullptr;
    const CGItemDef* weapon = vdef ? s.tables.defs.Item(vdef->itemSlot1) : nullptr;
    // A missing vehicle, an unknown vehicle definition or an unknown item in slot 1 all give the
    // same refusal, before any state changes.
    if (!weapon) return turn::Refuse(io, "WHAT?");
    const CGItemDef* ammo = nullptr;
    if (weapon->ammoType) {
        ammo = s.tables.defs.Item(vehicle->ammo);
        // vehicle->ammo names a definition, and its ammoType must match the weapon's. When the
        // vehicle carries cargo, a stocked cargo entry of that definition is also required.
        if (!ammo || ammo->ammoType != weapon->ammoType) return turn::Refuse(io, "Ammo not readied!");
        if (vehicle->cargo && !CargoAmmo(*vehicle)) return turn::Refuse(io, "Out of ammo!");
    }
    // A weapon range of 0 or 1 strikes the square ahead; 2 or more uses the target cursor.
    const bool direct = weapon->weapon.range < 2;
    io.PrintfNoNewline(direct ? "DIRECT-" : "TARGET-");
    s.combat.missSound = weapon->sound1 ? weapon->sound1 : kSoundPcMiss;
    s.combat.hitSound = weapon->sound2 ? weapon->sound2 : kSoundPcHit;

    // Arm writes into the character's creature definition itself, so every path from here must
    // reach Restore; none of the branches below returns early.
    CGCreatureDef& def = *pc.creatureDef;
    const AttackValues own = Save(def);
    Arm(def, *weapon, ammo);
    // A shot from the vehicle is fought here and now, never on a tactical map,
    // and then leaves no treasure.
    s.combat.zoomSuppressed = 1;
    // CheckKill reads noTreasure, so a kill made by this shot gives treasure only when the zoom
    // rule is not in force.
    s.combat.noTreasure = creatures::RulesInForce(s).zoom ? 1 : 0;
    AttackResult result = AttackResult::kHandled;
    if (direct) {
        const std::optional<uint8_t> direction = movement::DirectionAhead(s, io);
        // No direction, or a direction of 4 or more, leaves result at kHandled, so no turn passes
        // and no ammunition is spent.
        if (!direction) {
            turn::ShowCommandPrompt(io);
        } else if (*direction >= 4) {
            turn::Refuse(io, "NOT HERE!");
        } else {
            // ownWeapon false keeps AttackSquare from checking or spending the character's own
            // readied ammunition; the vehicle's ammunition is spent below.
            result = AttackSquare(s, io, s.character.x + kDirectionDx[*direction],
                                  s.character.y + kDirectionDy[*direction], false, false);
        }
    } else {
        int dx = s.combat.lastTargetDx, dy = s.combat.lastTargetDy;
        // def.range is the armed range here, the weapon's plus the ammunition's. The last accepted
        // offset is offered first and is stored again only when a target is taken.
        if (SelectRangedTarget(s, io, dx, dy, def.range)) {
            s.combat.lastTargetDx = dx;
            s.combat.lastTargetDy = dy;
            io.PrintfNoNewline("FIRE");
            result = AttackSquare(s, io, s.character.x + dx, s.character.y + dy, true, false);
        } else {
            io.Printf(s.Config().verbosity >= 4 ? "FIRE -- NONE!" : "FIRE--NONE!");
            turn::ShowCommandPrompt(io);
        }
    }
    // Read before Restore, which puts the character's own delay back.
    const uint8_t delay = def.attackDelay;
    Restore(def, own);
    // Both flags are cleared after every attempt, refused ones included, so later ordinary attacks
    // fight normally.
    s.combat.zoomSuppressed = 0;
    s.combat.noTreasure = 0;
    if (result == AttackResult::kError) return TurnResult::kFailed;
    if (result == AttackResult::kHandled) return TurnResult::kDone;
    // The vehicle may be gone (a kill script); what it fired is spent.
    if (pc.vehicle.get() == vehicle && ammo) {
        if (CGItem* entry = CargoAmmo(*vehicle)) inventory::TakeFromContainerEntry(s, *vehicle->cargo, entry->id, 1);
    }
    // A zero delay leaves any delay already set untouched.
    if (delay) s.turn.delayTurns = delay;
    return turn::EndTurn(s, io);
}

}  // namespace vantor::combat
