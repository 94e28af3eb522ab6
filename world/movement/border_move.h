// Crossing an edge of the map in play: blocked, wrapping round, or leaving
// for another map (EXIT, LINK, LINKWRAP).
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

enum class BorderResult : uint8_t {
    kError,
    kHandled,   // the prompt is shown or the turn has ended
    kContinue,  // go on with the adjusted target on the same map
    kLeftMap,   // this member left the map alone
};

// (x, y) is the target beyond the border (0 north .. 3 west); with ask the
// player is asked before a map change and a blocked arrival square is
// shifted by the border's collision shift.
BorderResult BorderMove(GameState& s, GameIO& io, int& x, int& y, int border, bool ask);
// Leaves the map in play for another: the exit script, the buffers, then
// changeStack (the exit stack), then the new map. False when it cannot load.
template <class F>
bool ChangeMap(GameState& s, GameIO& io, uint16_t mapId, F changeStack);

bool LeaveForMap(GameState& s, GameIO& io);
bool ArriveOnMap(GameState& s, GameIO& io, uint16_t mapId);

template <class F>
bool ChangeMap(GameState& s, GameIO& io, uint16_t mapId, F changeStack) {
    if (!LeaveForMap(s, io)) return false;
    changeStack();
    return ArriveOnMap(s, io, mapId);
}

}  // namespace vantor::movement
