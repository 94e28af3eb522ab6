// Triggers in play: the trigger list of the map in play with the progress the
// working save keeps, and the check that runs a trigger's script when the
// party stands on its square or inside its zone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "scenario/trigger_list.h"
#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::triggers {

// Results of CheckPosTriggers.
constexpr int kTriggerFailed = 0;
constexpr int kTriggerHandled = 1;  // it ran, or was skipped
constexpr int kTriggerMissing = 2;  // no such trigger (or no list)

// How often a trigger's script may ask for the square to be checked again
// before the checks stop asking.
constexpr int kMaxTriggerRechecks = 8;

// Trigger list <listNumber> placed on the object map, with the progress kept
// in the working save; none (with the loader's errors) when it cannot be read.
std::unique_ptr<CGTriggerList> LoadMapTriggers(GameState& s, GameIO& io, uint16_t listNumber, CGObjectMap& objects);
// The map in play takes the list its game data names in place of the one it
// had (whose identifiers leave the map with it). False when a named list
// could not be loaded.
bool SetupMapTriggers(GameState& s, GameIO& io);
// The map's trigger progress into "<dir>\trigsave<n>.dat"; true when the map
// has no list.
bool SaveMapTriggers(const GameState& s, const std::string& dir);

// Runs trigger `id` for the active character unless one of its rules holds
// it back. kTriggerFailed for a trigger without a script or a failed redraw.
int CheckPosTriggers(GameState& s, GameIO& io, uint16_t id, int recheckDepth = 0);
// The trigger of the active character's square, then every zone it stands in.
void CheckTriggersAt(GameState& s, GameIO& io, int recheckDepth = 0);

}  // namespace vantor::triggers
