// Placing a map's object lists on its object map and its object layer when
// the map is set up. The map set-up places the kinds in the order locations,
// items, vehicles, creatures, so on a shared square a creature ends above a
// vehicle, a vehicle above an item and an item above a location.
#pragma once

#include <cstdint>
#include <vector>

#include "scenario/map_objects.h"
#include "scenario/object_defs.h"
#include "scenario/object_map.h"

namespace vantor {

class CBArray;
class CTileSet;

struct PlacementTarget {
    CGObjectMap* objects = nullptr;
    // The map's object layer: receives the objects' tiles.
    CBArray* layer = nullptr;
    // Gives the tiles' sight codes (a CLEAR tile shows nothing).
    CTileSet* tiles = nullptr;
    bool firstPerson = false;
    // When given, receives the shown tiles the tile set lacks.
    std::vector<uint16_t>* unknownTiles = nullptr;
};

// Each places the list's objects (switched-off ones and those without a
// definition stay in the list, unplaced, the latter with a message); false
// only when the list or target is missing.
bool ApplyLocationList(CGLocationList* list, const ObjectDefs& defs, const PlacementTarget& target);
bool ApplyItemList(CGItemList* list, const ObjectDefs& defs, const PlacementTarget& target);
bool ApplyVehicleList(CGVehicleList* list, const ObjectDefs& defs, const PlacementTarget& target);
bool ApplyCreatureList(CGCreatureList* list, const ObjectDefs& defs, const PlacementTarget& target);

}  // namespace vantor
