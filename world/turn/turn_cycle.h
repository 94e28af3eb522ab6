// The turn cycle: starting play, the end of a player turn, the world's turn
// that follows it, the command prompt and the end of play.
#pragma once

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor {

// The outcome of a turn operation; each outcome has its own value.
enum class TurnResult : uint8_t {
    kFailed,    // a fatal error the caller reports
    kDone,
    kWaiting,   // the creature walk stopped for input; it resumes at the prompt
    kFinished,  // the creature walk reached its end
};

namespace turn {

// The turns after which EndTurn asks whether to go on looping by itself.
constexpr int kTurnLoopLimit = 8;

// Shows the map in play (loading the character's map if none is), runs the
// map's start script and waits for the first command.
bool StartPlay(GameState& s, GameIO& io);
TurnResult EndTurn(GameState& s, GameIO& io);
TurnResult DoWorldTurn(GameState& s, GameIO& io);
TurnResult RunNPCTurns(GameState& s, GameIO& io, int first);
TurnResult PromptCommand(GameState& s, GameIO& io);
void ShowCommandPrompt(GameIO& io);
// The end of a command that took no time (cancelled, refused, or free): the
// prompt again.
TurnResult NoTurn(GameIO& io);
// A command refused: its line, then the prompt, without a turn.
TurnResult Refuse(GameIO& io, const char* text);
// The pass command: the player lets a turn go by.
TurnResult Pass(GameState& s, GameIO& io);
// Play ends: the world stops, and with `show` the blanked map is drawn and a
// key awaited before the UI takes over.
void EndPlay(GameState& s, GameIO& io, PlayOutcome outcome, bool show);

}  // namespace turn
}  // namespace vantor
