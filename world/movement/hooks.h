// The places where movement hands over to other systems: the scripts a map
// change or a location runs, and the rules of a split party (the party is
// one character, so it always leaves whole).
#pragma once

#include <cstdint>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

void RunExitScript(GameState& s, GameIO& io);
void RunStartScript(GameState& s, GameIO& io);
// 0 when the location's script lets the use go on, 1..3 when it ended it, -1
// when it failed.
int RunLocationScript(GameState& s, GameIO& io, uint16_t script);
bool RunLookScript(GameState& s, GameIO& io, uint16_t script);
// The triggers of the party's square and of the zones it stands in.
void RunSquareTriggers(GameState& s, GameIO& io);

enum class PartyExit : uint8_t {
    kWholeParty,  // the party leaves together
    kRefused,     // the rules keep this member here (the prompt follows)
    kMemberLeft,  // only this member left the map (the turn ends)
};
// A map change asked by a member's step or a location; exitKind is the
// border + 1, or 5 for a location.
PartyExit CheckSplitPartyExit(GameState& s, GameIO& io, uint8_t exitKind);

}  // namespace vantor::movement
