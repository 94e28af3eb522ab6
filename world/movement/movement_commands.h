// The player commands of movement, each as the command table calls it: it
// prints its echo, does the work and ends the turn or shows the prompt.
// kFailed only for a fatal error; refusals and cancels are kDone.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::movement {

// Overhead arrows: one step, named ("NORTH", "EAST", ...).
TurnResult MoveCommand(GameState& s, GameIO& io, int dx, int dy, const char* name);
// First person: left (-1) or right (+1) a quarter turn.
TurnResult TurnCommand(GameState& s, GameIO& io, int delta);
// First person: forward (1, "ADVANCE") or back (-1, "RETREAT") by the facing.
TurnResult AdvanceCommand(GameState& s, GameIO& io, int a);
// K (mode 0) and D (mode 1).
TurnResult KlimbDescendCommand(GameState& s, GameIO& io, int mode);
TurnResult EnterCommand(GameState& s, GameIO& io);
// First person: the way the party faces; overhead: a direction asked for.
std::optional<uint8_t> DirectionAhead(GameState& s, GameIO& io);
// Control-L: ask a direction, describe that square; no turn.
TurnResult LookCommand(GameState& s, GameIO& io);
TurnResult JumpCommand(GameState& s, GameIO& io);
TurnResult StealCommand(GameState& s, GameIO& io);
// Tab with CHEAT on.
TurnResult ToggleFreeMove(GameState& s, GameIO& io);

}  // namespace vantor::movement
