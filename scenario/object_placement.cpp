/*
 * Places each listed object of a map on the object map and writes its shown tile into the object
 * layer when one is given. ShownTile picks the first-person or normal tile and turns a CLEAR tile
 * into 0. Put writes the layer and pushes the element with flags that depend on the kind. Each
 * Apply function walks its list, skips single objects on problems, and fixes some objects on the
 * way: vehicles get cargo, and creatures get hit points, state, attack flags and hidden marks.
 */
#include "scenario/object_placement.h"

#include "console/console.h"
#include "graphics/object_layer.h"
#include "graphics/tile_set.h"

namespace vantor {
namespace {


// The tile that shows a definition; a CLEAR tile shows nothing.
uint16_t ShownTile(const CGObjectDef& def, const PlacementTarget& target) {
    // vtile in first-person view, tile otherwise. Tile 0 or a missing tile set returns the tile
    // without a lookup.
    const uint16_t tile = target.firstPerson ? def.vtile : def.tile;
    if (tile && target.tiles) {
        const CTile* t = target.tiles->GetTile(tile);
        // A tile the set lacks is recorded and still returned as shown.
        if (!t && target.unknownTiles) target.unknownTiles->push_back(tile);
        if (t && t->sightCode == kSightClear) return 0;
    }
    return tile;
}

// Writes the tile into the overlay and pushes the object; false (message
// printed with the list's name) when either fails.
bool Put(const char* listName, uint16_t kind, const CGMapObject& object, uint16_t tile, uint8_t flags,
         const PlacementTarget& target) {
    // The layer is written first, so an object whose tile cannot be set is not pushed either. Tile
    // 0 or no layer skips the layer but still pushes.
    if (target.layer && tile && !SetLayerTile(*target.layer, object.x, object.y, tile)) {
        ConsolePrintf("ERROR (%s): Could not add game object %d to overlay map at %d,%d", listName, object.id,
                      object.x, object.y);
        return false;
    }
    const uint16_t position = target.objects->PushNew(object.x, object.y, kind, object.id);
    if (!position) {
        ConsolePrintf("ERROR (%s): Could not add game object %d to qmap at %d,%d", listName, object.id, object.x,
                      object.y);
        return false;
    }
    // PushNew leaves flags at 0, so they are set here; the position is nonzero, so SetFlags finds
    // the slot.
    target.objects->SetFlags(position, flags);
    return true;
}

}  // namespace

bool ApplyLocationList(CGLocationList* list, const ObjectDefs& defs, const PlacementTarget& target) {
    if (!list || !target.objects) return false;
    // A return inside the lambda skips only the current object. Put's result is not checked, so
    // the function returns true even when objects fail to place.
    list->ForEach([&](CGLocation& location) {
        const CGLocationDef* def = defs.Location(location.defId);
        if (!def) {
            ConsolePrintf("ERROR (ApplyLocationList): Could not get definition %d", location.defId);
            return;
        }
        if (location.stateOff) return;
        // Locations carry the definition's entryValue as flags; items and vehicles get 0.
        Put("ApplyLocationList", kKindLocation, location, ShownTile(*def, target), def->entryValue, target);
    });
    return true;
}

bool ApplyItemList(CGItemList* list, const ObjectDefs& defs, const PlacementTarget& target) {
    if (!list || !target.objects) return false;
    list->ForEach([&](CGItem& item) {
        const CGItemDef* def = defs.Item(item.defId);
        if (!def) {
            ConsolePrintf("ERROR (ApplyItemList): Could not get definition %d", item.defId);
            return;
        }
        if (item.stateOff) return;
        if (def->type == kItemIContainer && !item.Contents()) {
            ConsolePrintf("ERROR (ApplyItemList, item %d): Container object missing item list", item.id);
            return;
        }
        Put("ApplyItemList", kKindItem, item, ShownTile(*def, target), 0, target);
    });
    return true;
}

bool ApplyVehicleList(CGVehicleList* list, const ObjectDefs& defs, const PlacementTarget& target) {
    if (!list || !target.objects) return false;
    list->ForEach([&](CGVehicle& vehicle) {
        const CGVehicleDef* def = defs.Vehicle(vehicle.defId);
        if (!def) {
            ConsolePrintf("ERROR (ApplyVehicleList): Could not get definition %d", vehicle.defId);
            return;
        }
        if (vehicle.stateOff) return;
        // Cargo is added only to placed vehicles whose definition has capacity; existing cargo is
        // kept.
        if (def->cargoCapacity > 0 && !vehicle.cargo) vehicle.cargo = std::make_unique<CGInventory>();
        Put("ApplyVehicleList", kKindVehicle, vehicle, ShownTile(*def, target), 0, target);
    });
    return true;
}

bool ApplyCreatureList(CGCreatureList* list, const ObjectDefs& defs, const PlacementTarget& target) {
    if (!list || !target.objects) return false;
    list->ForEach([&](CGCreature& creature) {
        const CGCreatureDef* def = defs.Creature(creature.defId);
        if (!def) {
            ConsolePrintf("ERROR (ApplyCreatureList): Could not get definition %d", creature.defId);
            return;
        }
        // Creatures with a temporary definition are switched off before any other change and never
        // placed.
        if (creature.creatureFlags & kCrTempDef) {
            creature.stateOff = 1;
            return;
        }
        if (creature.npcDefId) {
            const CGNPCDef* npc = defs.NPC(creature.npcDefId);
            if (!npc) {
                ConsolePrintf("ERROR (ApplyNPCDef): Could not get definition %d", creature.npcDefId);
                return;
            }
            // The NPC behaviour fills only an unset state. A missing NPC definition skips the
            // creature before its hit points and flags are touched.
            if (npc->behaviour && creature.state == 0) creature.state = npc->behaviour;
        }
        // Hit points 0 in a list stand for the definition's maximum.
        if (creature.hp == 0) creature.hp = def->hp;
        // The aggression test falls back to the definition's behaviour without storing it. Attack
        // flags are filled only when none are set.
        const uint8_t state = creature.state ? creature.state : def->behaviour;
        if (creature.attackFlags == 0 && IsAggressiveState(state)) creature.attackFlags = kAttackPCs;
        const uint16_t tile = ShownTile(*def, target);
        // The hidden mark and the fixes above apply before the stateOff check, so switched-off
        // creatures are adjusted too; only placement is skipped.
        if (tile == 0) creature.creatureFlags |= kCrHidden;
        if (creature.stateOff) return;
        // Flags are 1 for a definition with a move effect, else 0.
        Put("ApplyCreatureList", kKindCreature, creature, tile, def->moveEffect ? 1 : 0, target);
    });
    return true;
}

}  // namespace vantor
