#include "world/commands/quit.h"

#include "world/saves/save_game.h"

namespace vantor::commands {

TurnResult QuitGame(GameState& s, GameIO& io, bool save) {
    io.Printf(save ? "QUIT AND SAVE" : "QUIT");
    // Only a save that was tried and failed ends the quit here.
    if (save && !saves::QuickSave(s, io)) return TurnResult::kFailed;
    io.PrintfNoNewline("Are you sure you want to quit? ");
    if (io.AskYesNo()) {
        io.EndPlay(PlayOutcome::kQuit);
    } else {
        turn::ShowCommandPrompt(io);
    }
    return TurnResult::kDone;
}

}  // namespace vantor::commands
