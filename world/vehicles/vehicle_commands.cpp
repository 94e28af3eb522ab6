#include "world/vehicles/vehicle_commands.h"

#include "world/character/pc_setup.h"
#include "world/vehicles/flight.h"
#include "world/vehicles/space_flight.h"
#include "world/vehicles/vehicles.h"

namespace vantor::vehicles {
namespace {

TurnResult Prompt(GameIO& io) {
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace

TurnResult BoardCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("BOARD ");
    const CGObjectMapElement* top = s.map.objects ? s.map.objects->GetTop(s.character.x, s.character.y, 0) : nullptr;
    const CGCreature* creature = top && top->kind == kKindCreature && s.map.creatures ? s.map.creatures->Get(top->object) : nullptr;
    const CGCreatureDef* cdef = creature ? s.tables.defs.Creature(creature->defId) : nullptr;
    const bool rideable = cdef && (cdef->boardFlags & kBoardBoard) && cdef->boardVehicle &&
                          s.tables.defs.Vehicle(cdef->boardVehicle);
    const bool vehicle = top && top->kind == kKindVehicle;
    if (!vehicle && !rideable) {
        io.Printf("WHAT?");
        return Prompt(io);
    }
    // Storing the craft one is in (cargo or inventory) comes with the
    // inventory; until then a craft is left before another is boarded.
    if (s.PC().vehicle) {
        io.Printf("THINK AGAIN %s", PCName(s.PC()).c_str());
        return Prompt(io);
    }
    std::unique_ptr<CGVehicle> boarded;
    if (vehicle) {
        boarded = TakeMapVehicle(s, top->object);
    } else {
        boarded = std::make_unique<CGVehicle>();
        boarded->defId = cdef->boardVehicle;
        const uint16_t id = creature->id;
        const int x = creature->x, y = creature->y;
        s.map.objects->RemoveObject(x, y, kKindCreature, id, true);
        s.map.creatures->Take(id);
    }
    if (!boarded) {
        io.Printf("ERROR (Board): Exit failed");
        return TurnResult::kFailed;
    }
    io.Printf("%s", VehicleName(s, *boarded).c_str());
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
        return Prompt(io);
    }
    if (s.map.objects && !s.map.objects->IsEmpty(s.character.x, s.character.y)) {
        io.Printf(" NOT HERE!");
        return Prompt(io);
    }
    io.NewLine();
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
    if (!def || (def->vType != kVehicleAircraft && def->vType != kVehicleSpaceCraft)) {
        io.Printf("WHAT?");
        return Prompt(io);
    }
    io.Printf("%s", VehicleName(s, *s.PC().vehicle).c_str());
    return def->vType == kVehicleSpaceCraft ? FlySpaceCraft(s, io) : FlyAircraft(s, io);
}

}  // namespace vantor::vehicles
