// The save directories under "save": the working save of a scenario
// ("save\Default<n>"), named saves as directories ("save\<name>") or combined
// files ("save\<name>.cf"), and the moves between them.
//
// Nothing here ever destroys the only good copy of a save. Every change is
// prepared completely under a name of its own and put in place by renames:
//   - a working save is written into "save\.save-Default<n>", which becomes
//     "save\.commit-Default<n>" once complete; its files are then moved into
//     the working save. A commit directory found later is finished first.
//   - a named directory save is copied into "save\.new-<name>" and swapped in;
//     the old copy waits as "save\.old-<name>" until the swap is done.
//   - a load unpacks or copies into "save\.load-Default<n>", checks it, and
//     only then moves the working save aside to "save\.old-Default<n>".
// Save names cannot begin with ".", so these never meet a player's save.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantor {

constexpr size_t kMaxSaveNameLength = 64;

// "save\Default<n>".
std::string WorkingSaveDir(uint16_t scenarioId);
// "save\.<kind>-<name>", the helper directories of the moves above.
std::string SaveHelperDir(std::string_view kind, std::string_view name);

// Why a save name is refused, or none when it is fine: empty, longer than
// 64 characters (not counting a ".cf" extension), with "/", "\", ":", "..", a control character, a leading
// ".", or one of the names the save directory keeps for itself (Default<n>,
// Buffer<n>, game.dat, with or without ".cf").
std::optional<std::string> SaveNameProblem(std::string_view name);

// True when the name ends in ".cf" (any case).
bool HasCombinedExtension(std::string_view name);

// A named save found under "save".
struct SaveSource {
    std::string name;  // as the player gave it
    std::string path;  // "save\<name>" or "save\<name>.cf"
    bool combined = false;
};

// The save a name refers to: the directory or combined file of that name,
// else the name with ".cf" appended; none when neither exists.
std::optional<SaveSource> FindNamedSave(std::string_view name);

// Finishes or undoes what an interrupted operation left for the scenario:
// a commit directory is finished, a half-written one removed, a working save
// that was moved aside for a load that never completed is put back.
// False when something could not be finished (a commit still pending).
bool RecoverSaveDirs(uint16_t scenarioId);

// ---- saving
// The directory SaveCurrentGame writes into (created fresh).
bool BeginWorkingSaveStage(uint16_t scenarioId, std::string& stageDir);
// Makes the stage the new state of the working save. An empty file in the
// stage stands for a file the working save must no longer have.
bool CommitWorkingSaveStage(uint16_t scenarioId);
// Drops an unfinished stage.
void AbandonWorkingSaveStage(uint16_t scenarioId);
// Stores the working save as the named save (a directory, or a combined file
// when the path ends in ".cf"), replacing an old one only once the new one is
// complete. Prints its own error line.
bool StoreNamedSave(uint16_t scenarioId, const std::string& savePath);

// ---- loading
// Copies or unpacks the save into a fresh load directory and checks that it
// holds a game: save.dat and pc.dat (or party.dat) parse, and no file is
// damaged. Prints what is wrong; the load directory is removed on failure.
bool PrepareLoadDir(uint16_t scenarioId, const SaveSource& source, int itemDefCount, std::string& loadDir);
// Removes a prepared load directory that is not going to be used.
void DiscardLoadDir(uint16_t scenarioId);
// Moves the working save aside and the prepared directory into its place.
// On failure everything is as before; the error line names the operation.
bool SwapInLoadDir(uint16_t scenarioId, const char* operation = "LoadNamedGame");
// After a failed load of the swapped-in save: the previous working save comes back.
bool RestorePreviousWorkingSave(uint16_t scenarioId);
// After a successful load: the previous working save is removed.
void DropPreviousWorkingSave(uint16_t scenarioId);

// ---- a new game
// A fresh, empty load directory for a game that comes from no save: it is
// filled, then swapped in like a prepared load, so the old working save goes
// only once the new one is complete.
bool BeginFreshWorkingSave(uint16_t scenarioId, std::string& dir);

}  // namespace vantor
