// Flying a space craft among the bodies of space.dat.
//
// The craft sits at whole coordinates (x, y, z) and cruises one unit every
// 250 ms along its heading: a compass direction in the x-y plane (starting
// towards -y) plus a climb (+z), a dive (-z) or level flight. Up climbs, down
// dives, space levels out, right and left turn the compass heading a quarter.
//
// Distances are the largest of the three coordinate differences. A body at
// distance 0 is hit; within kOrbitDistance the nearest named body (the first
// in file order on a tie) is orbited. Bodies without a name mark points of
// space only: they are neither orbited nor hit.
//
// The tank holds kTankFuel at each launch. A cruise step burns one unit while
// there is any; an empty craft still coasts. A hyperwarp costs the distance
// jumped divided by kWarpUnitsPerFuel, rounded up, at least one.
//
// The craft starts above the body whose surface is the map it launches from
// (bodyValue1 equal to the map), one unit up the z axis, and otherwise at the
// origin. Landing on the orbited body goes to map bodyValue1, on the square
// of location bodyValue2 of that map, or at the map's start position when
// bodyValue2 is 0; a body whose bodyValue1 is 0 brings the craft down where it
// launched.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::vehicles {

constexpr int kTankFuel = 100;
constexpr int kOrbitDistance = 2;
constexpr int kWarpUnitsPerFuel = 10;

// The LAUNCH of a space craft, from "PREPARE FOR LAUNCH!" until it lands,
// explodes or the flight is stopped.
TurnResult FlySpaceCraft(GameState& s, GameIO& io);

}  // namespace vantor::vehicles
