/*
 * Prints what stands on a square, from the top of its object stack down. Darkness or an empty
 * square gives a single line. A creature shows its name, description, HP and behaviour. An item
 * shows its name, quantity, weight and may run a look script. A vehicle or location shows its own
 * name, or its definition's name, and its description.
 */
#include "world/movement/look.h"

#include <string>

#include "world/movement/hooks.h"

namespace vantor::movement {
namespace {

void Describe(GameIO& io, const CGObjectDef* def) {
    if (def && def->look) io.Printf("%s", def->look->c_str());
}

// What a creature is seen to do: INACTIVE and STATIC stay, HOSTILE, ENRAGED
// and ATTACK attack, RETREAT, 10 (just left by retreating) and CORNERED
// retreat; the others (wandering, following) show nothing.
const char* BehaviourText(uint8_t state) {
    // nullptr means that no Behavior line is printed.
    switch (state) {
        case 1:
        case 2:
            return "Staying in place";
        case 3:
        case 7:
        case 8:
            return "Attacking";
        case kStateRetreat:
        case 10:
        case 11:
            return "Retreating";
        default:
            return nullptr;
    }
}

void LookCreature(const GameState& s, GameIO& io, const CGCreature& c) {
    const CGCreatureDef* def = s.tables.defs.Creature(c.defId);
    // A creature without a definition prints as NOTHING! with 0 maximum HP.
    io.Printf("%s", def ? def->name.c_str() : "NOTHING!");
    Describe(io, def);
    const int maximum = def ? def->hp : 0;
    // HP 0 is read as full health. The cast to int16_t makes a stored value above 32767 negative,
    // and a negative value shows as 0%.
    const int hp = c.hp ? static_cast<int16_t>(c.hp) : maximum;
    if (s.Config().verbosity >= 3)
        io.Printf("HP: %d/%d", hp, maximum);
    else
        io.Printf("HP: %d%%", maximum > 0 && hp > 0 ? hp * 100 / maximum : 0);
    if (c.attackFlags & kAttackPCEnemies) io.Printf("Ally");
    // A state of 0 falls back to the definition's behaviour.
    if (const char* behaviour = BehaviourText(c.state ? c.state : def ? def->behaviour : 0))
        io.Printf("Behavior: %s", behaviour);
}

void LookItem(GameState& s, GameIO& io, const CGItem& item) {
    const CGItemDef* def = s.tables.defs.Item(item.defId);
    const std::string name = def ? def->name : "NOTHING!";
    if (item.quantity >= 2)
        io.Printf("%s (%d)", name.c_str(), item.quantity);
    else
        io.Printf("%s", name.c_str());
    Describe(io, def);
    // The weight is kept in thousandths: 2500 prints as 2.5. It is shown only when ccWeightMult is
    // nonzero.
    if (def && s.Config().ccWeightMult) io.Printf("Weight: %g", def->weight * 0.001);
    if (item.itemFlags & kItemLookScript) {
        // A look script needs a script reference with a nonzero id. Otherwise an error line is
        // printed instead.
        if (item.refType != kRefScript || !item.refId)
            io.Printf("ERROR (LOOK): Script ID missing");
        else if (!RunLookScript(s, io, item.refId))
            io.Printf("ERROR (LOOK): Script %d failed", item.refId);
    }
}

}  // namespace

void Look(GameState& s, GameIO& io, int x, int y) {
    // In darkness nothing on the square is described.
    if (s.turn.darkness) {
        io.Printf("DARKNESS!");
        return;
    }
    if (!s.map.objects || s.map.objects->IsEmpty(x, y)) {
        io.Printf("NOTHING!");
        return;
    }
    const ObjectDefs& defs = s.tables.defs;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        // The next position is read before this object is described, which may run a look script.
        pos = e->next;
        switch (e->kind) {
            case kKindCreature:
                if (const CGCreature* c = s.map.creatures ? s.map.creatures->Get(e->object) : nullptr)
                    LookCreature(s, io, *c);
                break;
            case kKindVehicle:
                if (const CGVehicle* v = s.map.vehicles ? s.map.vehicles->Get(e->object) : nullptr) {
                    const CGVehicleDef* def = defs.Vehicle(v->defId);
                    io.Printf("%s", v->vName ? v->vName->c_str() : def ? def->name.c_str() : "NOTHING!");
                    Describe(io, def);
                }
                break;
            case kKindLocation:
                if (const CGLocation* l = s.map.locations ? s.map.locations->Get(e->object) : nullptr) {
                    const CGLocationDef* def = defs.Location(l->defId);
                    io.Printf("%s", l->name ? l->name->c_str() : def ? def->name.c_str() : "NOTHING!");
                    Describe(io, def);
                }
                break;
            case kKindItem:
                if (const CGItem* i = s.map.items ? s.map.items->Get(e->object) : nullptr) LookItem(s, io, *i);
                break;
            default:
                io.Printf("ERROR (LOOK): Invalid object type %d", e->kind);
                break;
        }
    }
}

}  // namespace vantor::movement
