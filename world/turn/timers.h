// Food, light, wind and poison: the per-turn counters of the world and the
// conditions they leave on creatures.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::turn {

// A sleeper wakes after this many turns whatever its saving throws.
constexpr int kMaxSleepTurns = 64;

// The periods follow the map, the scenario's rates and the vehicle; a
// counter keeps its progress through a changed period.
void UpdateFoodRate(GameState& s);
void UpdateLightRate(GameState& s);
void UpdatePoisonRate(GameState& s);
// All three, after anything that changes the periods (map, vehicle, rules).
void UpdateRates(GameState& s);
// Darkness follows the map in play: a dark map without light is dark.
void UpdateDarkness(GameState& s);
void FoodTick(GameState& s, GameIO& io);
void LightTick(GameState& s, GameIO& io);
void WindTick(GameState& s);
// One creature's conditions; the active character's when it is the PC.
void ConditionTick(GameState& s, GameIO& io, CGCreature& creature, bool isPC);

}  // namespace vantor::turn
