// Flying an aircraft: it keeps going in its direction, a square every 250 ms,
// until the player steers, lands or stops.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::vehicles {

constexpr uint8_t kVehicleAircraft = 3;
constexpr uint8_t kVehicleSpaceCraft = 4;
constexpr unsigned kFlightStepMs = 250;

TurnResult FlyAircraft(GameState& s, GameIO& io);

}  // namespace vantor::vehicles
