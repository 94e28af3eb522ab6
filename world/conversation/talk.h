// Talking to creatures and the other player commands that start scripts or
// answer through them: TALK, YELL, REST and OFFER.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::conversation {

// The creature's talk data runs: its conversation script (as a CONV script
// with the creature as the script creature), or its one-line reply, then its
// gift. False when the conversation script failed.
bool Converse(GameState& s, GameIO& io, CGCreature& creature);
// The name a creature answers by: its NPC name unless hidden, else its kind.
std::string TalkName(const GameState& s, const CGCreature& creature);

TurnResult TalkCommand(GameState& s, GameIO& io);
TurnResult YellCommand(GameState& s, GameIO& io);
TurnResult RestCommand(GameState& s, GameIO& io);
TurnResult OfferCommand(GameState& s, GameIO& io);

}  // namespace vantor::conversation
