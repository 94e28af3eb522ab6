/*
 * Keeps the map's creature list and its object map in step. CreateApplyCreature builds a creature,
 * applies its NPC data and SetUpCreature, adds it to the list, and only then pushes it onto the
 * object map, taking it back out of the list if that push fails. RemoveCreature works in the
 * reverse order: it takes the creature off the object map and refreshes the layer square, clears a
 * matching killTarget, then frees its list position. RemoveAllCreatures and VerifyCreatureList
 * walk identifiers 1 through Capacity and remove creatures through RemoveCreature.
 */
#include "world/creatures/creature_list.h"

#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "world/creatures/creature_rules.h"
#include "world/movement/square_objects.h"

namespace vantor::creatures {
namespace {

// The tile that shows the creature, 0 when it shows nothing.
uint16_t ShownTile(const GameState& s, const CGCreatureDef& def) {
    // The first-person view uses the definition's vtile; every other view uses tile.
    const uint16_t tile = s.view.displayKind == kViewFirstPerson ? def.vtile : def.tile;
    const CTile* t = tile && s.placementTiles ? s.placementTiles->GetTile(tile) : nullptr;
    // A tile whose sightCode is kSightClear counts as showing nothing; tile 0 stays 0.
    return t && t->sightCode == kSightClear ? 0 : tile;
}

}  // namespace

bool SetUpCreature(GameState& s, GameIO& io, CGCreature& c) {
    if (!s.tables.defs.creatures) {
        io.Printf("ERROR (SetUpCreature): Undefined creature definition list");
        return false;
    }
    const CGCreatureDef* def = DefOf(s, c);
    if (!def) {
        io.Printf("ERROR (SetUpCreature): Could not get definition %d", c.defId);
        return false;
    }
    // Hit points already set are kept; only 0 takes the definition's value.
    if (c.hp == 0) c.hp = def->hp;
    if (def->combatFlags & kCombatDefender) c.combatFlags |= kInstDefender;
    // The flag is given only while attackFlags is still 0, so flags set earlier are kept.
    if (c.attackFlags == 0 && IsAggressiveState(StateOf(s, c))) c.attackFlags = kAttackPCs;
    if (ShownTile(s, *def) == 0) c.creatureFlags |= kCrHidden;
    return true;
}

CGCreature* CreateApplyCreature(GameState& s, GameIO& io, uint16_t defId, int x, int y, uint16_t npcDefId) {
    if (!s.map.creatures || !s.map.objects) {
        io.Printf("ERROR (CreateApplyCreature): Undefined creature list");
        return nullptr;
    }
    auto c = std::make_unique<CGCreature>();
    c->defId = defId;
    c->x = static_cast<int16_t>(x);
    c->y = static_cast<int16_t>(y);
    if (npcDefId) {
        const CGNPCDef* npc = s.tables.defs.NPC(npcDefId);
        if (!npc) {
            io.Printf("ERROR (ApplyNPCDef): Could not get definition %d", npcDefId);
            io.Printf("ERROR (CreateApplyCreature): Could not create creature object");
            return nullptr;
        }
        c->npcDefId = npcDefId;
        // The NPC behaviour fills the state only while the state is still 0.
        if (npc->behaviour && c->state == 0) c->state = npc->behaviour;
    }
    if (!SetUpCreature(s, io, *c)) {
        io.Printf("ERROR (CreateApplyCreature): Could not create creature object");
        return nullptr;
    }
    // Add returns 0 on failure, and c has been moved into the list call either way.
    const uint16_t id = s.map.creatures->Add(std::move(c));
    if (!id) {
        io.Printf("ERROR (CreateApplyCreature): Could not add creature to list");
        return nullptr;
    }
    // The definition is looked up through the stored creature because c no longer owns it.
    const CGCreatureDef* def = DefOf(s, *s.map.creatures->Get(id));
    const uint16_t position = s.map.objects->PushNew(x, y, kKindCreature, id);
    if (!position) {
        io.Printf("ERROR (CreateApplyCreature): Could not push creature to map");
        // Taking the creature back out of the list leaves nothing behind from the failed creation.
        s.map.creatures->Take(id);
        return nullptr;
    }
    // The object's flag is 1 when the definition has any moveEffect bit set.
    s.map.objects->SetFlags(position, def && def->moveEffect ? 1 : 0);
    movement::RefreshLayerSquare(s, x, y);
    return s.map.creatures->Get(id);
}

bool RemoveCreature(GameState& s, GameIO& io, uint16_t id) {
    CGCreature* c = s.map.creatures ? s.map.creatures->Get(id) : nullptr;
    if (!c) return false;
    const int x = c->x, y = c->y;
    // Creatures with stateOff 1 or a negative coordinate are skipped on the map, but they still
    // leave the list.
    if (c->stateOff != 1 && s.map.objects && x >= 0 && y >= 0) {
        // A failed map removal is only reported; the creature is still taken out of the list.
        if (s.map.objects->RemoveObject(x, y, kKindCreature, id, true).position == 0)
            io.Printf("ERROR (RemoveCreature): Could not remove creature %d from map", id);
        movement::RefreshLayerSquare(s, x, y);
    }
    // A reference a script still holds to this creature no longer matches.
    if (s.turn.killTarget == id) s.turn.killTarget = 0;
    s.map.creatures->Take(id);
    io.RequestRedraw();
    return true;
}

void RemoveAllCreatures(GameState& s, GameIO& io) {
    if (!s.map.creatures) return;
    // Identifiers start at 1, and the loop includes Capacity itself.
    for (size_t id = 1; id <= s.map.creatures->Capacity(); ++id) {
        if (s.map.creatures->Get(static_cast<uint16_t>(id)) && !RemoveCreature(s, io, static_cast<uint16_t>(id)))
            io.Printf("ERROR (RemoveAllCreatures): Could not remove object %d", static_cast<int>(id));
    }
}

void VerifyCreatureList(GameState& s, GameIO& io) {
    if (!s.map.creatures) return;
    for (size_t id = 1; id <= s.map.creatures->Capacity(); ++id) {
        const CGCreature* c = s.map.creatures->Get(static_cast<uint16_t>(id));
        // Creatures whose definition is found are kept.
        if (!c || DefOf(s, *c)) continue;
        io.Printf("ERROR (VerifyCreatureList): Creature %d missing definition; deleting creature", static_cast<int>(id));
        RemoveCreature(s, io, static_cast<uint16_t>(id));
    }
}

void TidyCreatureList(GameState& s) {
    if (s.map.creatures) s.map.creatures->TrimEmptyTail();
}

}  // namespace vantor::creatures
