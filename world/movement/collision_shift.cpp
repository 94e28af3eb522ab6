/*
 * Moves a forced arrival off a blocked square and deals with a vehicle that something is forced
 * onto. kOrders holds eight search orders over the eight neighbours. CollisionShift moves to the
 * first neighbour that is free for the character's movement type. BorderCollisionShift first turns
 * the type to match the crossed border, then calls CollisionShift. QMapCollisionMoveEffect removes
 * a vehicle from the top of a square.
 */
#include "world/movement/collision_shift.h"

#include <array>
#include <utility>

#include "graphics/tile_map.h"
#include "world/movement/blocking.h"

namespace vantor::movement {
namespace {

using Order = std::array<std::pair<int, int>, 8>;
// Each type prefers one side: south, west, north, east, and again with the
// second choice mirrored.
constexpr std::array<Order, 8> kOrders = {{
    {{{0, 1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {0, -1}, {-1, -1}, {1, -1}}},
    {{{-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}}},
    {{{0, -1}, {1, 0}, {-1, 0}, {1, -1}, {-1, -1}, {0, 1}, {1, 1}, {-1, 1}}},
    {{{1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}}},
    {{{0, 1}, {1, 0}, {-1, 0}, {1, 1}, {-1, 1}, {0, -1}, {1, -1}, {-1, -1}}},
    {{{-1, 0}, {0, 1}, {0, -1}, {-1, 1}, {-1, -1}, {1, 0}, {1, 1}, {1, -1}}},
    {{{0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {0, 1}, {-1, 1}, {1, 1}}},
    {{{1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 1}, {-1, 0}, {-1, -1}, {-1, 1}}},
}};

}  // namespace

bool CollisionShift(GameState& s, GameIO& io, int& x, int& y, int type) {
    // Type n uses kOrders[n - 1]. The result is true even when no neighbour is free and the
    // position stays.
    if (type == 0) return true;
    if (type < 0 || type > 8) {
        io.Printf("ERROR (CollisionShift): Invalid type %d", type);
        return false;
    }
    const uint16_t moveType = CharacterMoveType(s);
    for (const auto& [ox, oy] : kOrders[static_cast<size_t>(type - 1)]) {
        // A neighbour off the map counts as blocked in IsSquareBlocked, so the search never wraps
        // or leaves the map.
        if (!IsSquareBlocked(s, x + ox, y + oy, moveType, false)) {
            x += ox;
            y += oy;
            return true;
        }
    }
    return true;
}

bool BorderCollisionShift(GameState& s, GameIO& io, int& x, int& y, int type, int border) {
    if (border < 0 || border > 5) {
        io.Printf("ERROR (BorderCollisionShift): Invalid border %d", border);
        return false;
    }
    if (type < 0 || type > 8) {
        io.Printf("ERROR (BorderCollisionShift): Invalid type %d", type);
        return false;
    }
    if (border >= 4 || type == 0) return true;
    // Types 1..4 turn among 1..4 and types 5..8 among 5..8, one step per border. Type 1 at border
    // 0 stays 1, type 1 at border 1 becomes 2, and type 7 at border 3 becomes (9 % 4) + 5 = 6.
    const int turned = type <= 4 ? (type + border - 1) % 4 + 1 : (type + border - 1) % 4 + 5;
    return CollisionShift(s, io, x, y, turned);
}

bool QMapCollisionMoveEffect(GameState& s, GameIO& io, int x, int y) {
    // Only the top object is looked at. A valid kind other than a vehicle has no effect.
    if (!s.map.objects) return true;
    const CGObjectMapElement* top = s.map.objects->GetTop(x, y, 0);
    if (!top) return true;
    if (top->kind < 1 || top->kind > kMaxMapObjectKind) {
        io.Printf("ERROR (QMapCollisionMoveEffect): Invalid object type %d", top->kind);
        return false;
    }
    if (top->kind != kKindVehicle || !s.map.vehicles) return true;
    const uint16_t id = top->object;
    const CGVehicle* vehicle = s.map.vehicles->Get(id);
    const CGVehicleDef* def = vehicle ? s.tables.defs.Vehicle(vehicle->defId) : nullptr;
    // The name comes from the vehicle's own name if it has one, then its definition's name, then
    // an empty string.
    const std::string name = vehicle && vehicle->vName ? *vehicle->vName : def ? def->name : std::string();
    io.Printf("%s has been destroyed!", name.c_str());
    // The vehicle is taken off the square's stack before it is taken from the map's vehicle list.
    s.map.objects->RemoveObject(x, y, kKindVehicle, id, true);
    s.map.vehicles->Take(id);
    io.RequestRedraw();
    return true;
}

}  // namespace vantor::movement
