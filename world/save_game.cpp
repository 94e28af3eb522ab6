// Saving the running game into the working save, named saves, and loading
// a named save in place of the running game.
#include <cstdio>

#include "console/console.h"
#include "console/console_input.h"
#include "datafile/dir_utils.h"
#include "datafile/text_file_io.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "persist/pc_file.h"
#include "persist/version_file.h"
#include "scenario/object_lists.h"
#include "world/game_context.h"

namespace vantor {
namespace {

// The item count that the loaders receive is the item list's capacity, or 0 when the scenario has
// no item list.
int ItemDefCount(const ObjectDefs& defs) { return defs.items ? static_cast<int>(defs.items->Capacity()) : 0; }

// Saves of subsystems that are not part of this build yet. Each is called at
// its place in the save order, so filling one in is all those subsystems need.
bool SaveTriggerStates(const std::string& /*dir*/) { return true; }    // trigger lists
bool SaveEncounterGroups(const std::string& /*dir*/) { return true; }  // remembered encounter groups
bool SavePartyFiles(const std::string& /*dir*/) { return true; }       // party and its members

}  // namespace

// Copies the context's persistent values into a SaveDatState and writes it. LoadGameDat reads the
// same fields back, so a field added here needs its matching line there.
bool CGameContext::SaveGameDat(const std::string& dir) {
    SaveDatState s;
    // Copied entry by entry over all kDepth entries of the exit stack.
    for (int i = 0; i < ExitStack::kDepth; ++i) s.exits.Entry(i) = exits_.Entry(i);
    s.light = lightPoints_;
    s.lightMax = lightMax_;
    s.lightTimer = lightCounter_;
    s.foodRate = static_cast<int16_t>(foodPeriod_);
    s.foodTimer = static_cast<int16_t>(foodCounter_);
    s.xTurns = extraTurns_;
    s.won = won_;
    s.borderDir = borderDir_;
    s.tes = static_cast<uint8_t>(pc_->terrainEffect);
    s.tesPoints = static_cast<uint16_t>(pc_->terrainEffectPoints);
    s.tesExtra = tesExtra_;
    // The inventory order is stored only when one is held and invOrderSet_ marks it. The record
    // gets its own copy, so the context's list stays in place.
    if (invOrder_ && invOrderSet_) s.invOrder = std::make_unique<CWordList>(*invOrder_);
    return SaveGameDatFile(dir, scenarioId_, s);
}

// Only kFailed is refused. A missing file goes on with the default record, which resets every
// field below.
bool CGameContext::LoadGameDat(const std::string& dir) {
    SaveDatState s;
    const LoadStatus status = LoadGameDatFile(dir, ItemDefCount(tables_.defs), s);
    if (status == LoadStatus::kFailed) return false;
    // A fresh record holds the values of no save: applied whole, so nothing
    // of a game played before survives a load.
    exits_ = s.exits;
    lightPoints_ = s.light;
    lightMax_ = s.lightMax;
    lightCounter_ = s.lightTimer;
    foodPeriod_ = static_cast<uint16_t>(s.foodRate);
    foodCounter_ = static_cast<uint16_t>(s.foodTimer);
    extraTurns_ = s.xTurns;
    won_ = s.won;
    borderDir_ = s.borderDir;
    pc_->terrainEffect = s.tes;
    pc_->terrainEffectPoints = static_cast<int16_t>(s.tesPoints);
    tesExtra_ = s.tesExtra;
    invOrder_ = std::move(s.invOrder);
    // An order that LoadGameDefaultsLastFile loads later leaves this flag at 0. SaveGameDat
    // therefore never writes that default order into a save.
    invOrderSet_ = invOrder_ ? 1 : 0;
    return true;
}

// Returns true to go on with the load and false to cancel. There is no check when the scenario
// defines no save version or dir is empty. Matching versions pass silently. A mismatch or a
// missing version file (shown as "[undefined]") asks the player, and answering yes cancels.
bool CGameContext::CheckSaveVersion(const std::string& dir) {
    const std::optional<std::string> current = ReadScenarioSaveVersion(scenarioId_);
    if (!current || dir.empty()) return true;
    const std::optional<std::string> saved = ReadVersionFile(dir);
    if (saved && *saved == *current) return true;
    ConsolePrintf(
        "WARNING: This save is version %s but the current save version is %s.  This save may or may not function "
        "correctly in this version.  However, there is an option available to attempt to convert old saves to the "
        "current version (an advanced option in the main menu).",
        saved ? saved->c_str() : "[undefined]", current->c_str());
    ConsolePrintfNoNewline("Do you wish to cancel? ");
    return !AskYesNo();
}

// With game data, the map's game data header comes first, as in the working save. Without it, only
// kSaveFileHeader is written, as in group buffer files. Then come the creature, vehicle and item
// lists. Nothing reaches the path until Commit.
bool CGameContext::WriteMapFile(const std::string& path, bool withGameData) const {
    TextFileWriter file;
    if (withGameData) {
        WriteMapGameDat(file, *map_.data);
    } else {
        file.Write(kSaveFileHeader);
    }
    WriteObjectList(file, map_.creatures.get(), &tables_.defs);
    WriteObjectList(file, map_.vehicles.get(), &tables_.defs);
    WriteObjectList(file, map_.items.get(), &tables_.defs);
    return file.Commit(path);
}

// Every file goes into the stage directory from BeginWorkingSaveStage. Each failure after that
// point calls AbandonWorkingSaveStage through fail, and CommitWorkingSaveStage is the single step
// that moves the stage into the working save.
bool CGameContext::SaveCurrentGame() {
    ConsoleDebugPrintf("Saving map %d", map_.id);
    // With no map loaded, returns false without touching the disk.
    if (!map_.tiles || !map_.data) return false;
    std::string stage;
    if (!BeginWorkingSaveStage(scenarioId_, stage)) {
        ConsolePrintf("ERROR (SaveCurrentGame): Could not prepare %s", WorkingSaveDir(scenarioId_).c_str());
        AbandonWorkingSaveStage(scenarioId_);
        return false;
    }
    const auto fail = [this] {
        AbandonWorkingSaveStage(scenarioId_);
        return false;
    };
    if (const auto version = ReadScenarioSaveVersion(scenarioId_); version && !SaveVersionFile(stage, *version)) {
        ConsolePrintf("ERROR (SaveVersionFile): Could not open %s\\version.dat", stage.c_str());
        return fail();
    }
    // Written before SavePC so a load resumes here: LoadCurrentGame reads pc_->map and the
    // creature's x and y. The position is kept only when the character has a creature.
    pc_->map = map_.id;
    if (pc_->creature) {
        pc_->creature->x = static_cast<int16_t>(partyX_);
        pc_->creature->y = static_cast<int16_t>(partyY_);
    }
    if (!SaveGameDat(stage)) return fail();
    // In party mode the party files take the place of the single character file.
    if (tables_.config.partyMode) {
        if (!SavePartyFiles(stage)) return fail();
    } else if (!SavePC(*pc_, PCFilePathIn(stage))) {
        return fail();
    }
    // The tile array is written only after tiles changed, as "<id>.map"; map 7 gives "\7.map".
    if (tilesChanged_) {
        const CBArray* tiles = map_.tiles->GetMapArray();
        if (!tiles || !tiles->Save(stage + "\\" + std::to_string(map_.id) + ".map")) {
            ConsolePrintf("ERROR (SaveMap): Could not save map %d", map_.id);
            return fail();
        }
    }
    // The encounter count and creature turn counter live with the creature
    // turns; the wind is the context's own.
    map_.data->wind = windDirection_;
    // Map 12 gives "\map12.dat". It is written with the game data header, unlike a group buffer
    // file.
    char name[32];
    std::snprintf(name, sizeof name, "\\map%u.dat", static_cast<unsigned>(map_.id));
    if (!WriteMapFile(stage + name, true)) {
        ConsolePrintf("ERROR (SaveCurrentGame): Could not write %s%s", stage.c_str(), name);
        return fail();
    }
    // Runs in order: triggers, stack order, encounter groups. The first failure stops the rest and
    // abandons the stage.
    if (!SaveTriggerStates(stage) || !SaveQMapStackOrder(stage) || !SaveEncounterGroups(stage)) return fail();
    if (!CommitWorkingSaveStage(scenarioId_)) {
        ConsolePrintf("ERROR (SaveCurrentGame): Could not update %s", WorkingSaveDir(scenarioId_).c_str());
        return false;
    }
    return true;
}

// Party split and the nearby danger that forbid a save are decided by the
// party and creature rules; without them nothing stands in the way.
bool CGameContext::DangerNearbyForSave() const { return false; }

// Returns 0 only when SaveCurrentGame fails. A missing map, a refusal or a declined prompt all
// return 1.
int CGameContext::QuickSave() {
    if (!map_.data || !map_.tiles) return 1;
    if (!map_.data->save) {
        // A map that forbids saving gets a message by view type: 1 says outdoors only, 2 or more
        // says not here, and 0 prints nothing.
        if (map_.tiles->viewType == 1) ConsolePrintf("SAVE: ONLY OUTDOORS!");
        else if (map_.tiles->viewType >= 2) ConsolePrintf("SAVE: NOT HERE!");
        return 1;
    }
    // The danger check applies only to the kAttackClosest AI setting.
    if (tables_.config.aiAttackType == kAttackClosest && DangerNearbyForSave()) {
        ConsolePrintf("SAVE: NOT WHEN DANGER NEARBY!");
        return 1;
    }
    ConsolePrintfNoNewline("Do you wish to save the game? ");
    if (!AskYesNo()) return 1;
    return SaveCurrentGame() ? 1 : 0;
}

// Checks, in order, that the map allows saving, that no danger is near and that the name is valid,
// then the overwrite prompt. The last save name is offered as the default, and each refusal
// returns false.
bool CGameContext::SaveNamedGame() {
    if (!map_.data || !map_.data->save) {
        ConsolePrintf("NOT HERE!");
        return false;
    }
    if (tables_.config.aiAttackType == kAttackClosest && DangerNearbyForSave()) {
        ConsolePrintf("NOT WHEN DANGER NEARBY!");
        return false;
    }
    ConsolePrintfNoNewline("Please enter save name: ");
    std::string name;
    if (!ConsoleInputText(name, lastSaveName_.empty() ? nullptr : lastSaveName_.c_str())) {
        ConsolePrintf("Cancelled");
        return false;
    }
    if (const auto problem = SaveNameProblem(name)) {
        ConsolePrintf("%s, cancelled", problem->c_str());
        return false;
    }
    // When cfSave is set, a name without the combined extension gains ".cf", so "castle" becomes
    // "castle.cf". The overwrite check uses this final name.
    if (tables_.config.cfSave && !HasCombinedExtension(name)) name += ".cf";
    if (PathExists("save\\" + name)) {
        ConsolePrintfNoNewline("Save exists, overwrite? ");
        if (!AskYesNo()) return false;
    }
    return SaveNamedGameAs(name);
}

// Saves the working save first and then passes it to StoreNamedSave under "save\" plus the name.
// lastSaveName_ changes only on success and becomes the next default name.
bool CGameContext::SaveNamedGameAs(const std::string& name) {
    // Checked again here: this is the last stop before the disk.
    if (const auto problem = SaveNameProblem(name)) {
        ConsolePrintf("%s, cancelled", problem->c_str());
        return false;
    }
    if (!VerifyCreateBaseDirs()) return false;
    if (!SaveCurrentGame()) {
        ConsolePrintf("ERROR (SaveNamedGame): Could not save game");
        return false;
    }
    if (!StoreNamedSave(scenarioId_, "save\\" + name)) return false;
    lastSaveName_ = name;
    return true;
}

// Sets the game's runtime state to start values, so nothing of the running game carries into the
// loaded one. LoadGameDat then sets the fields that the save holds.
void CGameContext::ResetForLoad() {
    partyX_ = partyY_ = 0;
    facing_ = 0;
    extraTurns_ = delayTurns_ = fastDelayTurns_ = 0;
    npcResumeIndex_ = 0;
    creaturesSkip_ = 1;
    freeMove_ = 0;
    running_ = 0;
    lightPoints_ = lightMax_ = 0;
    lightCounter_ = 0;
    lightPeriod_ = 0;  // the loaded timers are not rescaled from this game's periods
    foodCounter_ = 0;
    invOrder_.reset();
    invOrderSet_ = 0;
    exits_.Clear();
    won_ = borderDir_ = cBuffering_ = 0;
    tilesChanged_ = loadedFromMemory_ = 0;
    // Maps buffered in memory by the old game are dropped, so LoadMapFromMemory cannot bring them
    // back into the new one.
    memoryBuffers_.clear();
    ClearGroupBuffers();
    // Exit and game-over flags from the previous game are cleared.
    if (control_) control_->leavePlay = control_->gameOver = 0;
}

// Failures before the swap return kFailed or kCancelled with the running game untouched. After
// ResetForLoad, a failure returns kFailedAfterReset and restores the previous working save.
// Success drops the previous save and remembers the name.
LoadOutcome CGameContext::LoadNamedGame(const SaveSource& source) {
    std::string loadDir;
    if (!VerifyCreateBaseDirs() || !PrepareLoadDir(scenarioId_, source, ItemDefCount(tables_.defs), loadDir))
        return LoadOutcome::kFailed;
    if (!CheckSaveVersion(loadDir)) {
        DiscardLoadDir(scenarioId_);
        return LoadOutcome::kCancelled;
    }
    if (!SwapInLoadDir(scenarioId_)) {
        DiscardLoadDir(scenarioId_);
        return LoadOutcome::kFailed;
    }
    ResetForLoad();
    if (!LoadCurrentGame()) {
        if (!RestorePreviousWorkingSave(scenarioId_))
            ConsolePrintf("ERROR (LoadNamedGame): Could not restore %s", WorkingSaveDir(scenarioId_).c_str());
        return LoadOutcome::kFailedAfterReset;
    }
    DropPreviousWorkingSave(scenarioId_);
    lastSaveName_ = source.name;
    return LoadOutcome::kLoaded;
}

// kFailedAfterReset reloads the restored working save. If that reload fails, play is left by
// setting leavePlay and clearing running_.
LoadOutcome CGameContext::LoadGameCommand() {
    const std::optional<SaveSource> source = PromptSetupLoad(lastSaveName_);
    if (!source) return LoadOutcome::kCancelled;
    const LoadOutcome outcome = LoadNamedGame(*source);
    if (outcome == LoadOutcome::kCancelled) return outcome;
    if (outcome != LoadOutcome::kLoaded) ConsolePrintf("ERROR: Failed to load saved game");
    // Before the swap nothing changed and play goes on as it was.
    if (outcome == LoadOutcome::kFailed) return outcome;
    if (outcome == LoadOutcome::kFailedAfterReset) {
        // The game in memory was given up; carry on from the working save,
        // which is the previous one again.
        ResetForLoad();
        if (!LoadCurrentGame()) {
            if (control_) control_->leavePlay = 1;
            running_ = 0;
            return outcome;
        }
    }
    // Runs after a successful load and after a recovered reload. The returned outcome still tells
    // which one happened, so a recovered reload reports kFailedAfterReset.
    if (!StartGame()) {
        if (control_) control_->leavePlay = 1;
        running_ = 0;
    }
    return outcome;
}

}  // namespace vantor
