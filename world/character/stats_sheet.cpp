/*
 * Prints the character's sheets from the game state without spending a turn. StatsCommand checks
 * the configured sheet type and hands off to Sheet. Sheet prints name, class, combat values,
 * equipment, vehicle, counted supplies and attributes, and the full type adds lists of weapons,
 * armour, shields, spells and other items. StatsListCommand prints a flatter list that adds saves,
 * attack effect, light and morale. Both return quietly when no game is running.
 */
#include "world/character/stats_sheet.h"

#include <string>

#include "world/character/pc_setup.h"
#include "world/inventory/carried.h"
#include "world/inventory/equipment.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"
#include "world/creatures/creature_rules.h"
#include "world/vehicles/vehicles.h"

namespace vantor::character {
namespace {

std::string ClassPart(const CGClassList* list, uint16_t id) {
    // With no table loaded for that kind (gender, race or class), the part reads "None".
    return list ? std::string(list->NameOf(id)) : std::string("None");
}

std::string Conditions(const CGPC& pc) {
    // Asleep counts only when the creature is asleep and the character's flag agrees.
    return creatures::ConditionWords(*pc.creature, pc.creature->asleep && (pc.pcFlags & kPCAsleep));
}

std::string EquippedName(const GameState& s, uint16_t entryId, const char* none) {
    const CGItemDef* def = inventory::EquippedDef(s, entryId);
    if (!def) return none;
    // A two-handed definition named X shows as "X (2H)".
    return def->name + ((def->itemFlags & kItem2H) ? " (2H)" : "");
}

// A current hit point word of 0 shows the definition's maximum instead. Otherwise the word is read
// as signed, so damage past 0 shows as a negative number.
int Hp(const CGPC& pc) { return pc.creature->hp ? static_cast<int16_t>(pc.creature->hp) : pc.creatureDef->hp; }

void ItemList(const GameState& s, GameIO& io, const char* title, uint16_t type) {
    io.Printf("%s", title);
    const auto items = inventory::ListedItems(s, type);
    if (items.empty()) io.Printf("  None");
    for (const CGItem* item : items) io.Printf("  %s", inventory::ItemChoiceText(s, *item).c_str());
}

void Sheet(const GameState& s, GameIO& io, bool full) {
    const CGPC& pc = s.PC();
    const CGCreatureDef& f = *pc.creatureDef;
    const ScenarioTables& t = s.tables;
    io.Printf("%s", PCName(pc).c_str());
    io.Printf("A level %d %s %s %s", pc.level, ClassPart(t.genders.get(), pc.gender).c_str(),
              ClassPart(t.races.get(), pc.race).c_str(), ClassPart(t.classes.get(), pc.classId).c_str());
    io.Printf("LVL: %d EXP: %d", pc.level, pc.xp);
    io.Printf("HP: %d/%d CONDITION:%s", Hp(pc), f.hp, Conditions(pc).c_str());
    io.Printf("AC: %d ATTACK: %d (%dd%d+%d)", f.ac, f.ab, f.dmgDice, f.dmgSides, static_cast<int16_t>(f.dmgBonus));
    io.Printf("RANGE: %d DELAY: %d", f.range, f.attackDelay);
    if (pc.spMax) io.Printf("SP: %d/%d", pc.sp, pc.spMax);
    // Weights are kept in thousandths, so 12500 carried prints as 12.5.
    if (inventory::WeightTracked(s)) io.Printf("WEIGHT: %g/%g", pc.weightCarried * 0.001, pc.weightCapacity * 0.001);
    io.Printf("WEAPON: %s", EquippedName(s, pc.weapon, "Hands").c_str());
    io.Printf("AMMO: %s", EquippedName(s, pc.ammo, "None").c_str());
    io.Printf("ARMOUR: %s", EquippedName(s, pc.armour, "Skin").c_str());
    io.Printf("SHIELD: %s", EquippedName(s, pc.shield, "None").c_str());
    // Like the weapon, the readied spell is an entry of the inventory.
    const CGItemDef* spell = inventory::EquippedDef(s, pc.readySpell);
    io.Printf("SPELL: %s", spell ? spell->name.c_str() : "None");
    // The vehicle line grows with what is known: HP only when the definition has a maximum, AC
    // only when it is not negative, and ammo only when its definition exists.
    if (pc.vehicle) {
        const CGVehicleDef* vdef = t.defs.Vehicle(pc.vehicle->defId);
        const CGItemDef* vammo = pc.vehicle->ammo ? t.defs.Item(pc.vehicle->ammo) : nullptr;
        std::string line = "VEHICLE: " + vehicles::VehicleName(s, *pc.vehicle);
        if (vdef && vdef->maxHp) line += " HP: " + std::to_string(pc.vehicle->hp) + "/" + std::to_string(vdef->maxHp);
        if (pc.vehicleAc >= 0) line += " AC: " + std::to_string(pc.vehicleAc);
        if (vammo) line += " AMMO: " + vammo->name;
        io.Printf("%s", line.c_str());
    }
    io.Printf("GOLD: %d FOOD: %d TORCHES: %d KEYS: %d TOOLS: %d", inventory::CountItemsOfType(s, kItemCurrency),
              inventory::CountItemsOfType(s, kItemFood), inventory::CountItemsOfType(s, kItemLight),
              inventory::CountItemsOfType(s, kItemKey), inventory::CountItemsOfType(s, kItemTool));
    io.Printf("STRENGTH: %d AGILITY: %d STAMINA: %d", pc.str, pc.agi, pc.sta);
    io.Printf("CHARISMA: %d WISDOM: %d INTEL.: %d", pc.cha, pc.wis, pc.intel);
    // The short sheet stops here; the lists below come only with sheet type 1.
    if (!full) return;
    ItemList(s, io, "WEAPONS:", kItemTypeWeapon);
    ItemList(s, io, "ARMOUR:", kItemTypeArmor);
    ItemList(s, io, "SHIELDS:", kItemShield);
    ItemList(s, io, "SPELLS:", kItemSpell);
    io.Printf("ITEMS:");
    bool any = false;
    for (const CGItem* item : inventory::ListedItems(s)) {
        const uint16_t type = inventory::DefOf(s, *item)->type;
        // These four types already have their own lists above, so each item is printed once.
        if (type == kItemTypeWeapon || type == kItemTypeArmor || type == kItemShield || type == kItemSpell) continue;
        io.Printf("  %s", inventory::ItemChoiceText(s, *item).c_str());
        any = true;
    }
    if (!any) io.Printf("  None");
}

}  // namespace

TurnResult StatsCommand(GameState& s, GameIO& io) {
    // Outside a running game nothing is printed, and kDone ends the command.
    if (!s.turn.running) return TurnResult::kDone;
    const int type = s.Config().statsType;
    // Only 0 and 1 are sheet types. A larger value is reported as an error, and any other value
    // except 1 gives the short sheet.
    if (type > 1) {
        io.Printf("ERROR (Stats): Invalid type %d", type);
        return turn::NoTurn(io);
    }
    Sheet(s, io, type == 1);
    // NoTurn ends the command without game time passing, both here and after the error above.
    return turn::NoTurn(io);
}

TurnResult StatsListCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    const CGPC& pc = s.PC();
    const CGCreatureDef& f = *pc.creatureDef;
    const ScenarioTables& t = s.tables;
    io.Printf("Stats:");
    io.Printf("Name: %s", PCName(pc).c_str());
    io.Printf("Class: %s", ClassPart(t.classes.get(), pc.classId).c_str());
    io.Printf("Race: %s", ClassPart(t.races.get(), pc.race).c_str());
    io.Printf("Gender: %s", ClassPart(t.genders.get(), pc.gender).c_str());
    io.Printf("Level: %d  Experience: %d", pc.level, pc.xp);
    io.Printf("HP: %d/%d  Condition:%s", Hp(pc), f.hp, Conditions(pc).c_str());
    // Attributes here follow a different order from the sheet: strength, agility, stamina,
    // intelligence, wisdom, charisma.
    io.Printf("Attributes: %d %d %d %d %d %d", pc.str, pc.agi, pc.sta, pc.intel, pc.wis, pc.cha);
    io.Printf("Saves: %d %d %d", f.saveRef, f.saveFort, f.saveWill);
    io.Printf("AC: %d  AB: %d  Damage: %dd%d+%d", f.ac, f.ab, f.dmgDice, f.dmgSides, static_cast<int16_t>(f.dmgBonus));
    io.Printf("Range: %d  Delay: %d", f.range, f.attackDelay);
    // The effect is shown by its number, or "None" when it is 0.
    io.Printf("Attack effect: %s", f.attackResultEffect ? std::to_string(f.attackResultEffect).c_str() : "None");
    io.Printf("Light: %d", s.timers.lightPoints);
    if (pc.spMax) io.Printf("SP: %d/%d", pc.sp, pc.spMax);
    if (inventory::WeightTracked(s)) io.Printf("Weight: %g/%g", pc.weightCarried * 0.001, pc.weightCapacity * 0.001);
    io.Printf("Morale: %d", pc.moraleTotal);
    return turn::NoTurn(io);
}

}  // namespace vantor::character
