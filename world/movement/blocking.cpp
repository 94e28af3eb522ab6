/*
 * Decides whether a square keeps a mover out. IsSquareBlocked walks the square's object stack from
 * the top, and for each object takes its definition's tile (ObjectTile), that tile's terrain code
 * (TileTerrain) and tests it against the movement type with IsBlockedFor. Only a square with no
 * objects is judged by its map tile. CharacterMoveType gives the type the player moves with. Every
 * function only reads the GameState.
 */
#include "world/movement/blocking.h"

#include <algorithm>

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"

namespace vantor::movement {

// The order of tests matters: fixed movement types first, then fixed terrain codes, then movement
// lists. For example, type 1000 with the list {5, 7} passes terrain 5 and is kept off terrain 6. A
// listed type with no list entry blocks every terrain but 0 and the unblocked code.
bool IsBlockedFor(const GameState& s, uint16_t terrain, uint16_t moveType) {
    if (moveType == kMoveNothing || moveType == kMoveBlocked) return true;
    if (moveType == kMoveAll) return false;
    if (terrain == 0 || terrain == kTerrainUnblocked) return false;
    if (terrain == kTerrainBlocked) return true;
    if (moveType == kMoveUnblocked) return false;
    if (moveType >= kFirstListedMoveType && s.tables.terrainGroups) {
        const std::vector<uint16_t>* list = s.tables.terrainGroups->Find(moveType);
        return !list || std::find(list->begin(), list->end(), terrain) == list->end();
    }
    // Types below the listed range, or any type when no terrain groups are loaded, pass only the
    // terrain equal to themselves: type 12 passes terrain 12 and nothing else.
    return terrain != moveType;
}

uint16_t TileTerrain(const GameState& s, uint16_t tile) {
    // A missing tile or tile set gives terrain 0, which IsBlockedFor lets through for every type
    // but 0 and 1.
    if (!tile || !s.placementTiles) return 0;
    const CTile* t = s.placementTiles->GetTile(tile);
    return t ? t->terrainCode : 0;
}

// Looks up the instance in the map's list for its kind, then its definition by defId. A missing
// list, instance or definition, or an unknown kind, gives tile 0.
uint16_t ObjectTile(const GameState& s, uint16_t kind, uint16_t id) {
    const ObjectDefs& defs = s.tables.defs;
    const CurrentMap& m = s.map;
    const CGObjectDef* def = nullptr;
    switch (kind) {
        case kKindCreature:
            if (const CGCreature* c = m.creatures ? m.creatures->Get(id) : nullptr) def = defs.Creature(c->defId);
            break;
        case kKindVehicle:
            if (const CGVehicle* v = m.vehicles ? m.vehicles->Get(id) : nullptr) def = defs.Vehicle(v->defId);
            break;
        case kKindLocation:
            if (const CGLocation* l = m.locations ? m.locations->Get(id) : nullptr) def = defs.Location(l->defId);
            break;
        case kKindItem:
            if (const CGItem* i = m.items ? m.items->Get(id) : nullptr) def = defs.Item(i->defId);
            break;
        default:
            break;
    }
    return def ? def->tile : 0;
}

uint16_t CharacterMoveType(const GameState& s) {
    const CGPC& pc = s.PC();
    if (pc.vehicle) {
        // A vehicle whose definition is not found falls back to the character's own movement type.
        if (const CGVehicleDef* def = s.tables.defs.Vehicle(pc.vehicle->defId)) return def->moveCap;
    }
    return pc.creatureDef ? pc.creatureDef->moveCap : pc.baseMoveCap;
}

bool IsSquareBlocked(const GameState& s, int x, int y, uint16_t moveType, bool creatureCheck) {
    if (!s.map.tiles || !s.map.tiles->Contains(x, y)) return true;
    if (s.map.objects && !s.map.objects->IsEmpty(x, y)) {
        // Any one blocking object blocks the square. The map tile under the objects is not
        // consulted, so an object that passes lets the mover onto ground that would block.
        for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
            const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
            if (!e) break;
            if (moveType == kMoveEmpty) return true;
            if (creatureCheck && e->kind == kKindCreature) return true;
            if (IsBlockedFor(s, TileTerrain(s, ObjectTile(s, e->kind, e->object)), moveType)) return true;
            pos = e->next;
        }
        return false;
    }
    const uint16_t tile = s.map.tiles->GetTile(x, y);
    // An empty tile lets only type 3 through, although IsBlockedFor would pass terrain 0 for most
    // types.
    if (!tile) return moveType != kMoveAll;
    return IsBlockedFor(s, TileTerrain(s, tile), moveType);
}

}  // namespace vantor::movement
