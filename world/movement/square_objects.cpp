/*
 * Finds what stands on one square of the map in play by walking the square's object stack from
 * GetTopPosition along each element's next until position 0. Each lookup gives nothing when the
 * map lacks its object store or the table it needs, and skips objects whose stateOff is 1.
 * RefreshLayerSquare copies the tile of the square's top object into the object layer.
 */
#include "world/movement/square_objects.h"

#include "graphics/object_layer.h"
#include "graphics/tile_set.h"
#include "world/movement/blocking.h"

namespace vantor::movement {

CGLocation* LocationOnSquare(GameState& s, int x, int y) {
    if (!s.map.objects || !s.map.locations) return nullptr;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        // A missing element ends the walk as if the stack stopped there.
        if (!e) break;
        if (e->kind == kKindLocation) {
            CGLocation* l = s.map.locations->Get(e->object);
            if (l && l->stateOff != 1) return l;
        }
        pos = e->next;
    }
    return nullptr;
}

CGCreature* CreatureOnSquare(GameState& s, int x, int y) {
    if (!s.map.objects || !s.map.creatures) return nullptr;
    const CGObjectMapElement* top = s.map.objects->GetTop(x, y, kKindCreature);
    CGCreature* creature = top ? s.map.creatures->Get(top->object) : nullptr;
    // Only the top creature-kind element is read; when that creature has stateOff 1, a creature
    // beneath it is not tried.
    return creature && creature->stateOff != 1 ? creature : nullptr;
}

bool CounterOnSquare(GameState& s, int x, int y) {
    if (!s.map.objects || !s.map.items || !s.tables.effects) return false;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        if (e->kind == kKindItem) {
            const CGItem* item = s.map.items->Get(e->object);
            // An item counts only if it is on and its definition names an effect of the counter
            // kind; an unknown definition or effect is skipped, not an error.
            const CGItemDef* def = item && item->stateOff != 1 ? s.tables.defs.Item(item->defId) : nullptr;
            const CGEffect* effect = def && def->effect ? s.tables.effects->Get(def->effect) : nullptr;
            if (effect && effect->effectType == kEffectCounter) return true;
        }
        pos = e->next;
    }
    return false;
}

CGVehicle* VehicleOnSquare(GameState& s, int x, int y) {
    if (!s.map.objects || !s.map.vehicles) return nullptr;
    const CGObjectMapElement* top = s.map.objects->GetTop(x, y, kKindVehicle);
    return top ? s.map.vehicles->Get(top->object) : nullptr;
}

void RefreshLayerSquare(GameState& s, int x, int y) {
    if (!s.map.objectLayer || !s.map.objects) return;
    uint16_t tile = 0;
    if (const CGObjectMapElement* top = s.map.objects->GetTop(x, y, 0)) {
        tile = ObjectTile(s, top->kind, top->object);
        const CTile* t = tile && s.placementTiles ? s.placementTiles->GetTile(tile) : nullptr;
        // A top object whose tile is clear to sight puts 0 in the layer, as for an empty square.
        if (t && t->sightCode == kSightClear) tile = 0;
    }
    SetLayerTile(*s.map.objectLayer, x, y, tile);
}

}  // namespace vantor::movement
