/*
 * Handles the board, X-it and launch commands. Each one returns kDone at once when play is not
 * running. A refusal prints its line and goes through NoTurn, so no time passes, while an internal
 * failure returns kFailed. Success ends with EndTurn, either directly or through the flight
 * functions. Boarding takes a vehicle from the map, or turns a rideable creature into a new
 * vehicle of its definition's boardVehicle. When the character is already in a craft, that craft
 * is first stored as its portable item, in the inventory or in the new craft's cargo.
 */
#include "world/vehicles/vehicle_commands.h"

#include <cctype>

#include "world/character/pc_setup.h"
#include "world/inventory/containers.h"
#include "world/inventory/inventory.h"
#include "world/vehicles/flight.h"
#include "world/vehicles/space_flight.h"
#include "world/vehicles/vehicles.h"

namespace vantor::vehicles {
namespace {

}  // namespace

TurnResult BoardCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("BOARD ");
    // Only the top object on layer 0 of the party square is considered for boarding.
    const CGObjectMapElement* top = s.map.objects ? s.map.objects->GetTop(s.character.x, s.character.y, 0) : nullptr;
    const CGCreature* creature = top && top->kind == kKindCreature && s.map.creatures ? s.map.creatures->Get(top->object) : nullptr;
    const CGCreatureDef* cdef = creature ? s.tables.defs.Creature(creature->defId) : nullptr;
    // A creature is rideable only when its definition has kBoardBoard and a boardVehicle whose
    // vehicle definition exists.
    const bool rideable = cdef && (cdef->boardFlags & kBoardBoard) && cdef->boardVehicle &&
                          s.tables.defs.Vehicle(cdef->boardVehicle);
    const bool vehicle = top && top->kind == kKindVehicle;
    if (!vehicle && !rideable) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    // Boarding from a craft: the old one is stored, as an item in the
    // inventory or in the new craft's cargo, so it must have an item form.
    enum class Store { kNone, kInventory, kCargo } store = Store::kNone;
    if (s.PC().vehicle) {
        const CGVehicleDef* current = CurrentVehicleDef(s);
        const uint16_t portable = current ? current->portableItem : 0;
        // Boarding from a craft needs a map vehicle as the target (a mount is refused) and a
        // current craft whose portableItem definition exists.
        if (!vehicle || !portable || !s.tables.defs.Item(portable)) {
            io.Printf("THINK AGAIN %s", PCName(s.PC()).c_str());
            return turn::NoTurn(io);
        }
        io.NewLine();
        io.Printf("Store craft:");
        io.Printf("I: Inventory");
        io.Printf("C: Cargo");
        io.PrintfNoNewline("Where? ");
        const int key = std::toupper(io.AskKey());
        const CGVehicle& next = *s.map.vehicles->Get(top->object);
        if (key == 'C') {
            io.Printf("CARGO");
            const CGItemDef& item = *s.tables.defs.Item(portable);
            const int64_t capacity = inventory::CargoCapacity(s, next);
            if (!capacity) {
                io.Printf("No cargo capacity");
                return turn::NoTurn(io);
            }
            const CGInventory empty;
            // When the target has no cargo yet, room is measured against an empty inventory. Every
            // check here happens before any state changes, so a refusal leaves everything as it
            // was.
            if (inventory::ContainerRoomFor(s, next.cargo ? *next.cargo : empty, capacity, item) < 1) {
                io.Printf("There is not enough room");
                return turn::NoTurn(io);
            }
            store = Store::kCargo;
        } else if (key == 'I') {
            io.Printf("INVENTORY");
            CGItem probe;
            probe.defId = portable;
            probe.quantity = 0;
            // An item with quantity 0 of the portable definition is checked for whether one more
            // unit would break the inventory limits; any positive answer refuses.
            if (inventory::OverMaxInvItem(s, io, &probe, 1) > 0) return turn::NoTurn(io);
            store = Store::kInventory;
        } else {
            io.Printf("NONE");
            io.Printf("Aborted!");
            return turn::NoTurn(io);
        }
    }
    // A craft or a mount that asks for an item (a key, a bridle) to be boarded.
    const uint16_t required = vehicle ? ([&] {
        const CGVehicleDef* d = s.tables.defs.Vehicle(s.map.vehicles->Get(top->object)->defId);
        return d ? d->itemSlot1 : uint16_t{0};
    })()
                                      : cdef->boardValue;
    if (required) {
        CGItem* owned = inventory::FindInvItem(s, required);
        if (!owned || owned->quantity <= 0) {
            io.Printf("WHAT?");
            return turn::NoTurn(io);
        }
        const CGItemDef* def = inventory::DefOf(s, *owned);
        // A food item is consumed one unit per boarding, while other items only need to be held.
        if (def && def->type == kItemFood) inventory::UseOneUnit(s, io, *owned);
    }
    std::unique_ptr<CGVehicle> boarded;
    if (vehicle) {
        boarded = TakeMapVehicle(s, top->object);
    } else {
        boarded = std::make_unique<CGVehicle>();
        boarded->defId = cdef->boardVehicle;
        const uint16_t id = creature->id;
        const int x = creature->x, y = creature->y;
        // A mount leaves the map: it is removed from the object layer and then taken out of the
        // creature list.
        s.map.objects->RemoveObject(x, y, kKindCreature, id, true);
        s.map.creatures->Take(id);
    }
    if (!boarded) {
        io.Printf("ERROR (Board): Exit failed");
        return TurnResult::kFailed;
    }
    io.Printf("%s", VehicleName(s, *boarded).c_str());
    if (store != Store::kNone) {
        // portableItem is read before LeaveVehicle, while the current vehicle's definition can
        // still be found.
        const uint16_t portable = CurrentVehicleDef(s)->portableItem;
        std::unique_ptr<CGVehicle> old = LeaveVehicle(s, io);
        auto item = std::make_unique<CGItem>();
        item->defId = portable;
        item->content = std::move(old);
        if (store == Store::kCargo) {
            if (!boarded->cargo) boarded->cargo = std::make_unique<CGInventory>();
            if (!inventory::StoreInContainer(s, *boarded->cargo, std::move(item))) {
                io.Printf("ERROR (Board): Could not create cargo item");
                return TurnResult::kFailed;
            }
        } else {
            CGItem* entry = inventory::CreateInvEntry(s, portable);
            // The inventory path creates the entry and then adds one unit to it, carrying the old
            // vehicle.
            if (!entry || !inventory::ApplyIncInvItem(s, io, entry, 1, 0,
                                                      std::move(std::get<std::unique_ptr<CGVehicle>>(item->content)))) {
                io.Printf("ERROR (Board): Could not apply inventory item");
                return TurnResult::kFailed;
            }
        }
    }
    if (!EnterVehicle(s, io, std::move(boarded))) {
        io.Printf("ERROR (Board): Exit failed");
        return TurnResult::kFailed;
    }
    return turn::EndTurn(s, io);
}

TurnResult XItCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("X-IT");
    if (!s.PC().vehicle) {
        io.Printf(" WHAT?");
        return turn::NoTurn(io);
    }
    // Getting out is refused when anything at all lies on the party square.
    if (s.map.objects && !s.map.objects->IsEmpty(s.character.x, s.character.y)) {
        io.Printf(" NOT HERE!");
        return turn::NoTurn(io);
    }
    io.NewLine();
    // The vehicle that was left is placed directly on the party square.
    if (!PlaceVehicle(s, LeaveVehicle(s, io), s.character.x, s.character.y)) {
        io.Printf("ERROR (XIt): Could not place vehicle");
        return TurnResult::kFailed;
    }
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

TurnResult LaunchCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("LAUNCH--");
    const CGVehicleDef* def = CurrentVehicleDef(s);
    // Only aircraft and space craft launch, and both flight functions run EndTurn themselves
    // unless they failed or play stopped.
    if (!def || (def->vType != kVehicleAircraft && def->vType != kVehicleSpaceCraft)) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    io.Printf("%s", VehicleName(s, *s.PC().vehicle).c_str());
    return def->vType == kVehicleSpaceCraft ? FlySpaceCraft(s, io) : FlyAircraft(s, io);
}

}  // namespace vantor::vehicles
