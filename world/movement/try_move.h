// One step of the party over the map in play.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

enum class MoveResult : uint8_t {
    kError,    // reported; the caller fails the command
    kHandled,  // no step, but the prompt or the turn was seen to (view shift, border)
    kMoved,
    kBlocked,
};

// 0 north (any step up), 1 east, 2 south, 3 west; 255 for no step.
uint8_t DirectionCode(int dx, int dy);
// The delay counters are bytes: slow ground adds up to them, never past 255.
void AddSlowdown(GameState& s, int turns);
// The movement cost of the square for the character (0 without costs).
int SlowdownAt(const GameState& s, int x, int y);
// The same for a mover of the movement type.
int SlowdownFor(const GameState& s, int x, int y, uint16_t moveType);
// A wind-bound mover (wind kind 1..3): kinds 1 and 3 lie still in a calm,
// kind 2 also cannot go into the wind; going with it (kinds 1 and 3) is slow.
bool WindRefuses(const GameState& s, uint8_t windKind, uint8_t direction, int& slowdown);
// Target = party + (dx, dy): wind, the map edge, blocking, the screen lock,
// then the step and its slowdown. A refused step changes nothing.
MoveResult TryMove(GameState& s, GameIO& io, int dx, int dy);

}  // namespace vantor::movement
