/*
 * Keeps the player character's combat values in line with what is readied and worn. AddAc changes
 * armour class step by step: the old shield's or armour's value is taken off before the new one's
 * is added. Each change must therefore go through DoReady or DoWear for the total to stay
 * balanced. ApplyWeapon instead rebuilds the attack values from the character's base figures after
 * every successful DoReady. Unequip clears every slot that points at a given entry.
 */
#include "world/inventory/equipment.h"

#include <algorithm>

#include "world/inventory/inventory.h"

namespace vantor::inventory {
namespace {

// The combat values live on the character's creature definition, not on the CGPC record.
CGCreatureDef& Fighter(GameState& s) { return *s.PC().creatureDef; }

uint16_t ClampWord(int64_t v) { return static_cast<uint16_t>(std::clamp<int64_t>(v, 0, UINT16_MAX)); }

// sign is +1 when the item goes on and -1 when it comes off; with no definition nothing changes.
void AddAc(GameState& s, const CGItemDef* def, int sign) {
    if (!def) return;
    Fighter(s).ac = ClampWord(int64_t{Fighter(s).ac} + sign * int64_t{def->armorValue});
}

// The attack values from the base, the readied weapon and matching ammunition.
void ApplyWeapon(GameState& s) {
    CGPC& pc = s.PC();
    CGCreatureDef& f = Fighter(s);
    const CGItemDef* weapon = EquippedDef(s, pc.weapon);
    // With no weapon, the base attack values come back, and range, effects and the ammunition
    // requirement are cleared.
    if (!weapon) {
        f.ab = pc.baseAb;
        f.dmgDice = pc.baseDice;
        f.dmgSides = pc.baseSides;
        f.dmgBonus = static_cast<uint16_t>(pc.baseDdb);
        f.range = 0;
        f.rangeFX = 0;
        f.attackDelay = 0;
        f.attackResultEffect = 0;
        pc.ammoRq1 = 0;
        return;
    }
    f.ab = ClampWord(int64_t{weapon->weapon.attackBonus} + pc.baseAb);
    f.dmgDice = weapon->weapon.dmgDice;
    f.dmgSides = weapon->weapon.dmgSides;
    // ndMult scales the base damage bonus as a percentage: baseDdb 4, ndMult 150 and weapon bonus
    // 2 give 4 * 150 / 100 + 2 = 8.
    f.dmgBonus = static_cast<uint16_t>(int64_t{pc.baseDdb} * weapon->ndMult / 100 + weapon->weapon.dmgBonus);
    f.range = weapon->weapon.range;
    f.attackDelay = weapon->weapon.attackDelay;
    f.rangeFX = weapon->rangeFX;
    f.attackResultEffect = weapon->effect;
    pc.ammoRq1 = weapon->ammoType;
    const CGItemDef* ammo = EquippedDef(s, pc.ammo);
    // Ammunition adds to the weapon only when both carry the same non-zero ammoType. Its range
    // effect and result effect replace the weapon's only when they are set.
    if (ammo && weapon->ammoType && ammo->ammoType == weapon->ammoType) {
        f.ab = ClampWord(int64_t{f.ab} + ammo->weapon.attackBonus);
        f.dmgBonus = static_cast<uint16_t>(f.dmgBonus + ammo->weapon.dmgBonus);
        f.range = ClampWord(int64_t{f.range} + ammo->weapon.range);
        if (ammo->rangeFX) f.rangeFX = ammo->rangeFX;
        if (ammo->effect) f.attackResultEffect = ammo->effect;
    }
}

bool TwoHanded(const CGItemDef* def) { return def && (def->itemFlags & kItem2H); }

}  // namespace

const CGItemDef* EquippedDef(const GameState& s, uint16_t entryId) {
    // Entry 0 means an empty slot.
    if (!entryId || !s.PC().inventory) return nullptr;
    const CGItem* item = s.PC().inventory->Get(entryId);
    return item ? s.tables.defs.Item(item->defId) : nullptr;
}

bool DoReady(GameState& s, GameIO& io, uint16_t entryId, int kind) {
    CGPC& pc = s.PC();
    const CGItemDef* def = nullptr;
    if (entryId) {
        def = EquippedDef(s, entryId);
        if (!def) {
            io.Printf("ERROR (Ready): Could not get definition object (%d)", entryId);
            return false;
        }
    }
    switch (kind) {
        case kReadyWeapon:
            // A two-handed weapon pushes out the shield, and the shield's armour value goes with
            // it.
            if (TwoHanded(def) && pc.shield) {
                AddAc(s, EquippedDef(s, pc.shield), -1);
                pc.shield = 0;
            }
            pc.weapon = entryId;
            break;
        case kReadyShield:
            // Readying a shield puts away a two-handed weapon; clearing the shield with entry 0
            // leaves the weapon in hand.
            if (entryId && TwoHanded(EquippedDef(s, pc.weapon))) pc.weapon = 0;
            AddAc(s, EquippedDef(s, pc.shield), -1);
            pc.shield = entryId;
            AddAc(s, def, 1);
            break;
        case kReadyAmmo:
            pc.ammo = entryId;
            pc.ammoRq2 = def ? def->ammoType : 0;
            break;
        default:
            // An unknown kind fails before ApplyWeapon runs, and no slot has changed.
            io.Printf("ERROR (DoReady): Invalid type (%d)", kind);
            return false;
    }
    ApplyWeapon(s);
    return true;
}

bool DoWear(GameState& s, GameIO& io, uint16_t entryId) {
    const CGItemDef* def = nullptr;
    if (entryId && !(def = EquippedDef(s, entryId))) {
        io.Printf("ERROR (DoWear): Could not get definition object (%d)", entryId);
        return false;
    }
    AddAc(s, EquippedDef(s, s.PC().armour), -1);
    s.PC().armour = entryId;
    AddAc(s, def, 1);
    return true;
}

void Unequip(GameState& s, GameIO& io, const CGItem& entry) {
    CGPC& pc = s.PC();
    if (pc.weapon == entry.id) DoReady(s, io, 0, kReadyWeapon);
    if (pc.shield == entry.id) DoReady(s, io, 0, kReadyShield);
    if (pc.ammo == entry.id) DoReady(s, io, 0, kReadyAmmo);
    if (pc.armour == entry.id) DoWear(s, io, 0);
}

}  // namespace vantor::inventory
