/*
 * Makes run-time copies of creature and NPC definitions, finds a definition's shared head by kind
 * value, and loads all five definition kinds of a scenario into one ObjectDefs. The copy functions
 * assign fields one by one, so the owned records (power, offer, give) and the shared run-time data
 * are left behind instead of being shared or moved. The loader keeps a SharedTextFiles object
 * alive across all five section loads.
 */
#include "scenario/object_defs.h"

#include "datafile/shared_text_files.h"

namespace vantor {

CGCreatureDef CopyCreatureDef(const CGCreatureDef& def) {
    CGCreatureDef c;
    // Slicing assignment copies the shared head: name, identifier, look, type and tiles.
    static_cast<CGObjectDef&>(c) = def;
    c.moveCap = def.moveCap;
    c.behaviour = def.behaviour;
    c.moveEffect = def.moveEffect;
    c.hp = def.hp;
    c.ac = def.ac;
    c.ab = def.ab;
    c.dmgDice = def.dmgDice;
    c.dmgSides = def.dmgSides;
    c.dmgBonus = def.dmgBonus;
    c.range = def.range;
    c.rangeFX = def.rangeFX;
    c.attackDelay = def.attackDelay;
    c.saveRef = def.saveRef;
    c.saveFort = def.saveFort;
    c.saveWill = def.saveWill;
    c.combatFlags = def.combatFlags;
    c.xp = def.xp;
    c.treasure = def.treasure;
    c.boardFlags = def.boardFlags;
    c.boardVehicle = def.boardVehicle;
    c.boardValue = def.boardValue;
    c.wind = def.wind;
    c.eGroup = def.eGroup;
    c.eGroupTreasure = def.eGroupTreasure;
    c.attackResultEffect = def.attackResultEffect;
    c.ePower = def.ePower;
    c.resistance = def.resistance;
    c.killScript = def.killScript;
    c.refId = def.refId;
    c.typeA = def.typeA;
    c.typeB = def.typeB;
    c.pLevel = def.pLevel;
    // The copy holds no run-time data, so it must not claim to own any.
    c.runtimeFlags = def.runtimeFlags & ~kRuntimeOwnsData;
    return c;
}

CGNPCDef CopyNPCDef(const CGNPCDef& def) {
    CGNPCDef n;
    // Name and look are optionals and copy by value. The unique_ptr offer and give records are
    // left empty.
    n.name = def.name;
    n.id = def.id;
    n.look = def.look;
    n.convScript = def.convScript;
    n.store = def.store;
    n.behaviour = def.behaviour;
    n.anchor = def.anchor;
    n.talkFlags = def.talkFlags;
    return n;
}

// Trigger (5), script (6) and any other value give null. So do an absent list and an identifier
// that is not stored.
const CGObjectDef* ObjectDefs::ByKind(uint16_t kind, uint16_t id) const {
    switch (kind) {
    case kKindCreature: return Creature(id);
    case kKindVehicle: return Vehicle(id);
    case kKindLocation: return Location(id);
    case kKindItem: return Item(id);
    default: return nullptr;
    }
}

ObjectDefs LoadCreateDefs(int scenario) {
    // Five passes, one per kind as the format asks, over one read of the file.
    SharedTextFiles once;
    ObjectDefs defs;
    // A failed load leaves only that member null; the later kinds still load.
    defs.creatures = LoadCreatureDefs(scenario);
    defs.npcs = LoadNPCDefs(scenario);
    defs.locations = LoadLocationDefs(scenario);
    defs.vehicles = LoadVehicleDefs(scenario);
    defs.items = LoadItemDefs(scenario);
    return defs;
}

}  // namespace vantor
