// What stores, offers and gifts hand over: a result kind with an identifier
// and an amount, given to the active character.
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::economy {

enum ResultKind : uint16_t {
    kResultNothing = 0,
    kResultItem = 1,
    kResultXhp = 2,
    kResultVehicle = 3,
    kResultFlag = 4,
    kResultAttrib = 5,
};

// False when the result could not be given (the caller keeps what it took).
bool ApplyResult(GameState& s, GameIO& io, uint16_t kind, uint16_t id, int32_t amount);

// The party flag n is set (none for 0 or outside the list).
bool PartyFlagSet(const GameState& s, uint16_t n);
bool SetPartyFlag(GameState& s, uint16_t n, uint8_t value);

}  // namespace vantor::economy
