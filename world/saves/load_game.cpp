/*
 * Loads a named save in place of the running game. PromptSetupLoad asks for a save name and
 * resolves it. LoadNamedGame prepares a load directory, checks its version, swaps it in as the
 * working save, clears memory with ResetForLoad and reads the working save back. LoadGameCommand
 * chains these and restarts play. The order matters: until SwapInLoadDir succeeds neither memory
 * nor the working save has changed, so earlier failures only discard the prepared directory; a
 * failure after the reset puts the previous working save back and reloads from it.
 */
#include "world/saves/load_game.h"

#include "world/character/new_game.h"
#include "world/character/pc_setup.h"
#include "world/maps/map_buffers.h"
#include "world/saves/save_game.h"
#include "world/turn/turn_cycle.h"

namespace vantor::saves {

// Returns none after printing the reason: the player cancelled the line, SaveNameProblem refused
// the name, or FindNamedSave found no save under it.
std::optional<SaveSource> PromptSetupLoad(GameIO& io, const std::string& lastName) {
    io.PrintfNoNewline("Please enter save name: ");
    const std::optional<std::string> name = io.AskLine(lastName);
    if (!name) {
        io.Printf("Cancelled");
        return std::nullopt;
    }
    if (const auto problem = SaveNameProblem(*name)) {
        io.Printf("%s, cancelled", problem->c_str());
        return std::nullopt;
    }
    std::optional<SaveSource> source = FindNamedSave(*name);
    if (!source) io.Printf("Invalid save, cancelled");
    return source;
}

// Map, character, turn, timers and map buffers go back to default-constructed values, while
// s.options and s.tables are left alone, so the last save name and loaded definitions carry over.
// It runs before each LoadCurrentGame so nothing of the previous game reaches the loaded one.
void ResetForLoad(GameState& s, GameIO& io) {
    s.map = CurrentMap();
    io.MapReplaced();
    s.character = CharacterState();
    s.turn = TurnState();
    s.timers = Timers();
    s.buffers = MapBuffers();
    maps::ClearGroupBuffers(s, io);
}

LoadOutcome LoadNamedGame(GameState& s, GameIO& io, const SaveSource& source) {
    std::string loadDir;
    if (!character::VerifyCreateBaseDirs(io) ||
        !PrepareLoadDir(s.scenarioId, source, ItemDefCount(s.tables.defs), loadDir))
        return LoadOutcome::kFailed;
    // A cancelled version check has touched neither memory nor the working save, so only the
    // prepared directory is dropped.
    if (!CheckSaveVersion(s, io, loadDir)) {
        DiscardLoadDir(s.scenarioId);
        return LoadOutcome::kCancelled;
    }
    if (!SwapInLoadDir(s.scenarioId)) {
        DiscardLoadDir(s.scenarioId);
        return LoadOutcome::kFailed;
    }
    ResetForLoad(s, io);
    // Memory is already reset here; on failure the previous working save is put back so the caller
    // can reload it.
    if (!character::LoadCurrentGame(s, io)) {
        if (!RestorePreviousWorkingSave(s.scenarioId))
            io.Printf("ERROR (LoadNamedGame): Could not restore %s", WorkingSaveDir(s.scenarioId).c_str());
        return LoadOutcome::kFailedAfterReset;
    }
    // The previous working save is kept as the fallback until this point and dropped only after a
    // successful load.
    DropPreviousWorkingSave(s.scenarioId);
    s.options.lastSaveName = source.name;
    return LoadOutcome::kLoaded;
}

LoadOutcome LoadGameCommand(GameState& s, GameIO& io) {
    const std::optional<SaveSource> source = PromptSetupLoad(io, s.options.lastSaveName);
    if (!source) return LoadOutcome::kCancelled;
    const LoadOutcome outcome = LoadNamedGame(s, io, *source);
    if (outcome == LoadOutcome::kCancelled) return outcome;
    if (outcome != LoadOutcome::kLoaded) io.Printf("ERROR: Failed to load saved game");
    // Before the swap nothing changed and play goes on as it was.
    if (outcome == LoadOutcome::kFailed) return outcome;
    if (outcome == LoadOutcome::kFailedAfterReset) {
        // The game in memory was given up; carry on from the working save,
        // which is the previous one again.
        ResetForLoad(s, io);
        // If even the restored save cannot be read, play ends as stopped.
        if (!character::LoadCurrentGame(s, io)) {
            turn::EndPlay(s, io, PlayOutcome::kStopped, false);
            return outcome;
        }
    }
    // Both a successful load and a recovered kFailedAfterReset start play here; the returned
    // outcome still reports the failure.
    if (!turn::StartPlay(s, io)) turn::EndPlay(s, io, PlayOutcome::kStopped, false);
    return outcome;
}

}  // namespace vantor::saves
