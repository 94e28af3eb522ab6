// Vehicles as far as they change how the party travels: boarding, leaving,
// setting one down on the map.
#pragma once

#include <memory>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::vehicles {

// The character boards the vehicle (leaving the one it is in on its square):
// the vehicle's movement type, tile, armour, rates and sounds apply.
bool EnterVehicle(GameState& s, GameIO& io, std::unique_ptr<CGVehicle> vehicle);
// Back on foot; the vehicle is given back (none when there was none).
std::unique_ptr<CGVehicle> LeaveVehicle(GameState& s, GameIO& io);
// Into the map's vehicle list (its own identifier if free, else the first
// free one) and on top of the square.
bool PlaceVehicle(GameState& s, std::unique_ptr<CGVehicle> vehicle, int x, int y);
// Takes the vehicle with that identifier off the map and its list.
std::unique_ptr<CGVehicle> TakeMapVehicle(GameState& s, uint16_t id);
// On foot on a square the character could not stand on, the vehicle there is
// boarded without BOARD's checks: 2 boarded, 1 nothing to do, 0 failure.
int ForceBoard(GameState& s, GameIO& io);
const CGVehicleDef* CurrentVehicleDef(const GameState& s);
std::string VehicleName(const GameState& s, const CGVehicle& vehicle);

}  // namespace vantor::vehicles
