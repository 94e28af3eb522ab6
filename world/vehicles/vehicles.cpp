/*
 * Moves vehicles between the map and the character, with each vehicle held by one unique_ptr
 * owner: the map's vehicle list, a caller, or the character's `vehicle` slot. PlaceVehicle and
 * TakeMapVehicle keep the vehicle list and the object on its square in step, then refresh that
 * square. EnterVehicle and LeaveVehicle hand a vehicle to or from the character and switch party
 * tile, armour and move sound to match, then recompute rates and request a redraw. ForceBoard
 * chains TakeMapVehicle into EnterVehicle.
 */
#include "world/vehicles/vehicles.h"

#include "graphics/tile_map.h"
#include "world/movement/blocking.h"
#include "world/movement/square_objects.h"
#include "world/turn/status.h"
#include "world/turn/timers.h"

namespace vantor::vehicles {
namespace {

constexpr int kSoundLoopMode = 3;
constexpr int kSoundStopMode = 4;

// The creature definition's tile wins when it is set and nonzero; otherwise the character's base
// tile is used.
uint16_t OwnTile(const CGPC& pc) { return pc.creatureDef && pc.creatureDef->tile ? pc.creatureDef->tile : pc.baseTile; }

void UpdateRates(GameState& s) {
    turn::UpdateRates(s);
}

}  // namespace

const CGVehicleDef* CurrentVehicleDef(const GameState& s) {
    return s.PC().vehicle ? s.tables.defs.Vehicle(s.PC().vehicle->defId) : nullptr;
}

std::string VehicleName(const GameState& s, const CGVehicle& vehicle) {
    if (vehicle.vName) return *vehicle.vName;
    const CGVehicleDef* def = s.tables.defs.Vehicle(vehicle.defId);
    return def ? def->name : std::string();
}

bool PlaceVehicle(GameState& s, std::unique_ptr<CGVehicle> vehicle, int x, int y) {
    if (!vehicle || !s.map.vehicles || !s.map.objects) return false;
    CGVehicleList& list = *s.map.vehicles;
    // A zero identifier, or one already in the list, gets the lowest free identifier instead: with
    // 1 and 2 in use and 3 free, a clashing vehicle becomes 3.
    if (vehicle->id == 0 || list.Get(vehicle->id)) {
        vehicle->id = 0;
        for (uint16_t id = 1; id <= list.Capacity(); ++id) {
            if (!list.Get(id)) {
                vehicle->id = id;
                break;
            }
        }
        if (vehicle->id == 0) return false;
    }
    // The identifier is copied here because the vehicle itself is moved into the list on the next
    // steps.
    const uint16_t id = vehicle->id;
    vehicle->x = static_cast<int16_t>(x);
    vehicle->y = static_cast<int16_t>(y);
    if (!list.Store(std::move(vehicle))) return false;
    if (!s.map.objects->PushNew(x, y, kKindVehicle, id)) {
        // Undoes the store, so that no listed vehicle is left without an object on a square.
        list.Take(id);
        return false;
    }
    movement::RefreshLayerSquare(s, x, y);
    return true;
}

std::unique_ptr<CGVehicle> TakeMapVehicle(GameState& s, uint16_t id) {
    if (!s.map.vehicles) return nullptr;
    CGVehicle* v = s.map.vehicles->Get(id);
    if (!v) return nullptr;
    // The position is read while the vehicle is still in the list, so the right square is cleared
    // and refreshed.
    const int x = v->x, y = v->y;
    if (s.map.objects) s.map.objects->RemoveObject(x, y, kKindVehicle, id, true);
    auto taken = s.map.vehicles->Take(id);
    movement::RefreshLayerSquare(s, x, y);
    return taken;
}

bool EnterVehicle(GameState& s, GameIO& io, std::unique_ptr<CGVehicle> vehicle) {
    if (!vehicle) return false;
    if (s.PC().vehicle && !PlaceVehicle(s, LeaveVehicle(s, io), s.character.x, s.character.y)) return false;
    CGPC& pc = s.PC();
    const CGVehicleDef* def = s.tables.defs.Vehicle(vehicle->defId);
    pc.vehicle = std::move(vehicle);
    if (def) {
        if (def->tile) s.character.partyTile = def->tile;
        // An ac of 65535 leaves the armour untouched. Otherwise, for example, ac 10, pcAttribMod
        // 2, intel 13 and agi 14 give 10 + 2 + (27 / 2) = 25.
        if (def->ac != 65535)
            pc.vehicleAc = static_cast<int16_t>(def->ac + s.Config().pcAttribMod + (pc.intel + pc.agi) / 2);
        s.character.moveSound = def->moveSound ? def->moveSound : kSoundStep;
        if (def->moveSound) turn::PlayGameSound(s, io, def->moveSound, kSoundLoopMode);
    }
    UpdateRates(s);
    io.RequestRedraw();
    return true;
}

std::unique_ptr<CGVehicle> LeaveVehicle(GameState& s, GameIO& io) {
    CGPC& pc = s.PC();
    if (!pc.vehicle) return nullptr;
    // The definition is looked up before the vehicle is moved out, because pc.vehicle is empty
    // afterwards.
    const CGVehicleDef* def = s.tables.defs.Vehicle(pc.vehicle->defId);
    std::unique_ptr<CGVehicle> vehicle = std::move(pc.vehicle);
    s.character.partyTile = OwnTile(pc);
    pc.vehicleAc = -1;
    s.character.moveSound = kSoundStep;
    if (def && def->moveSound) turn::PlayGameSound(s, io, def->moveSound, kSoundStopMode);
    UpdateRates(s);
    io.RequestRedraw();
    return vehicle;
}

int ForceBoard(GameState& s, GameIO& io) {
    if (s.PC().vehicle) return 1;
    const CGVehicle* vehicle = movement::VehicleOnSquare(s, s.character.x, s.character.y);
    if (!vehicle) return 1;
    // Uses the movement capability of the character on foot: the creature definition's if there is
    // one, else the base value.
    const uint16_t own = s.PC().creatureDef ? s.PC().creatureDef->moveCap : s.PC().baseMoveCap;
    // Only where the character could not stand by itself.
    if (!movement::IsBlockedFor(s, movement::TileTerrain(s, s.map.tiles->GetTile(s.character.x, s.character.y)), own))
        return 1;
    if (!EnterVehicle(s, io, TakeMapVehicle(s, vehicle->id))) {
        io.Printf("ERROR (ForceBoard): Failed");
        return 0;
    }
    return 2;
}

}  // namespace vantor::vehicles
