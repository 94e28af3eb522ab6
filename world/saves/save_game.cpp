/*
 * Writes the running game to disk and reads part of it back. SaveCurrentGame fills a staging
 * directory with the version file, save.dat (SaveGameDat), the PC file, changed tiles, the map
 * file (WriteMapFile), triggers and stack order, and commits it as the working save only after
 * every write succeeded; an earlier failure abandons the stage. QuickSave and SaveNamedGame are
 * the player commands: they check that the map allows saving and no danger is near, ask the
 * player, then save. SaveNamedGameAs then stores the working save under a name. LoadGameDat is the
 * reverse of SaveGameDat.
 */
#include "world/saves/save_game.h"

#include <cstdio>

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/dir_utils.h"
#include "datafile/text_file_io.h"
#include "graphics/tile_map.h"
#include "persist/pc_file.h"
#include "persist/save_slots.h"
#include "persist/version_file.h"
#include "scenario/object_lists.h"
#include "world/character/new_game.h"
#include "world/character/pc_setup.h"
#include "world/creatures/creature_rules.h"
#include "world/creatures/creature_turn.h"
#include "world/maps/stack_order.h"
#include "world/triggers/triggers.h"

namespace vantor::saves {

// Copies each save.dat field from live state, narrowing the food timers and terrain effect to the
// record's field widths. The inventory order is copied only when one exists and invOrderSet is
// nonzero; otherwise the record leaves it empty.
bool SaveGameDat(const GameState& s, const std::string& dir) {
    SaveDatState dat;
    // All kDepth entries of the exit stack are copied one by one.
    for (int i = 0; i < ExitStack::kDepth; ++i) dat.exits.Entry(i) = s.buffers.exits.Entry(i);
    dat.light = s.timers.lightPoints;
    dat.lightMax = s.timers.lightMax;
    dat.lightTimer = s.timers.lightCounter;
    dat.foodRate = static_cast<int16_t>(s.timers.foodPeriod);
    dat.foodTimer = static_cast<int16_t>(s.timers.foodCounter);
    dat.xTurns = s.turn.extraTurns;
    dat.won = s.turn.won;
    dat.borderDir = s.turn.borderDir;
    dat.tes = static_cast<uint8_t>(s.character.pc->terrainEffect);
    dat.tesPoints = static_cast<uint16_t>(s.character.pc->terrainEffectPoints);
    dat.tesExtra = s.character.tesExtra;
    if (s.character.invOrder && s.character.invOrderSet) dat.invOrder = std::make_unique<CWordList>(*s.character.invOrder);
    return SaveGameDatFile(dir, s.scenarioId, dat);
}

bool LoadGameDat(GameState& s, const std::string& dir) {
    SaveDatState dat;
    const LoadStatus status = LoadGameDatFile(dir, ItemDefCount(s.tables.defs), dat);
    // Only kFailed aborts; any other status still applies the record whole.
    if (status == LoadStatus::kFailed) return false;
    // A fresh record holds the values of no save: applied whole, so nothing
    // of a game played before survives a load.
    s.buffers.exits = dat.exits;
    s.timers.lightPoints = dat.light;
    s.timers.lightMax = dat.lightMax;
    s.timers.lightCounter = dat.lightTimer;
    s.timers.foodPeriod = static_cast<uint16_t>(dat.foodRate);
    s.timers.foodCounter = static_cast<uint16_t>(dat.foodTimer);
    s.turn.extraTurns = dat.xTurns;
    s.turn.won = dat.won;
    s.turn.borderDir = dat.borderDir;
    s.character.pc->terrainEffect = dat.tes;
    s.character.pc->terrainEffectPoints = static_cast<int16_t>(dat.tesPoints);
    s.character.tesExtra = dat.tesExtra;
    // Ownership of the inventory order moves from the record into the character, and invOrderSet
    // mirrors whether one was loaded.
    s.character.invOrder = std::move(dat.invOrder);
    s.character.invOrderSet = s.character.invOrder ? 1 : 0;
    return true;
}

// Goes on without asking when the scenario declares no save version or no directory was given.
// Otherwise a mismatch or a missing version file (shown as "[undefined]") warns, and the result is
// the negation of the cancel answer, so answering yes returns false.
bool CheckSaveVersion(const GameState& s, GameIO& io, const std::string& dir) {
    const std::optional<std::string> current = ReadScenarioSaveVersion(s.scenarioId);
    if (!current || dir.empty()) return true;
    const std::optional<std::string> saved = ReadVersionFile(dir);
    if (saved && *saved == *current) return true;
    io.Printf(
        "WARNING: This save is version %s but the current save version is %s.  This save may or may not function "
        "correctly in this version.  However, there is an option available to attempt to convert old saves to the "
        "current version (an advanced option in the main menu).",
        saved ? saved->c_str() : "[undefined]", current->c_str());
    io.PrintfNoNewline("Do you wish to cancel? ");
    return !io.AskYesNo();
}

// With withGameData the map's game data comes first; otherwise only kSaveFileHeader precedes the
// lists. The lists always follow in creature, vehicle, item order, and the result is that of
// Commit.
bool WriteMapFile(const GameState& s, const std::string& path, bool withGameData) {
    TextFileWriter file;
    if (withGameData) {
        WriteMapGameDat(file, *s.map.data);
    } else {
        file.Write(kSaveFileHeader);
    }
    WriteObjectList(file, s.map.creatures.get(), &s.tables.defs);
    WriteObjectList(file, s.map.vehicles.get(), &s.tables.defs);
    WriteObjectList(file, s.map.items.get(), &s.tables.defs);
    return file.Commit(path);
}

bool SaveCurrentGame(GameState& s, GameIO& io) {
    ConsoleDebugPrintf("Saving map %d", s.map.id);
    // Without tiles or map data nothing is saved and no stage is begun.
    if (!s.map.tiles || !s.map.data) return false;
    std::string stage;
    if (!BeginWorkingSaveStage(s.scenarioId, stage)) {
        io.Printf("ERROR (SaveCurrentGame): Could not prepare %s", WorkingSaveDir(s.scenarioId).c_str());
        // The stage is abandoned even when preparing it failed.
        AbandonWorkingSaveStage(s.scenarioId);
        return false;
    }
    // Each later failure returns through fail, which abandons the stage and leaves the working
    // save as it was.
    const auto fail = [&s] {
        AbandonWorkingSaveStage(s.scenarioId);
        return false;
    };
    // The version file is written only when the scenario declares a save version.
    if (const auto version = ReadScenarioSaveVersion(s.scenarioId); version && !SaveVersionFile(stage, *version)) {
        io.Printf("ERROR (SaveVersionFile): Could not open %s\\version.dat", stage.c_str());
        return fail();
    }
    // The PC record takes the current map id and live position before it is written, so a load
    // puts the character back where it stood.
    s.character.pc->map = s.map.id;
    if (s.character.pc->creature) {
        s.character.pc->creature->x = static_cast<int16_t>(s.character.x);
        s.character.pc->creature->y = static_cast<int16_t>(s.character.y);
    }
    if (!SaveGameDat(s, stage)) return fail();
    if (!SavePC(*s.character.pc, PCFilePathIn(stage))) return fail();
    // The tile array is written as "<id>.map" only when tilesChanged is set.
    if (s.map.tilesChanged) {
        const CBArray* tiles = s.map.tiles->GetMapArray();
        if (!tiles || !tiles->Save(stage + "\\" + std::to_string(s.map.id) + ".map")) {
            io.Printf("ERROR (SaveMap): Could not save map %d", s.map.id);
            return fail();
        }
    }
    // The map keeps the wind it was left with.
    s.map.data->wind = s.timers.windDirection;
    // encCount is refreshed only when an encounter list exists; otherwise the stored count stays.
    if (s.map.encounters) s.map.data->encCount = s.map.encounters->ActiveCount();
    char name[32];
    // The 32-byte buffer holds "\map<id>.dat" for any unsigned id; map 7 gives "\map7.dat".
    std::snprintf(name, sizeof name, "\\map%u.dat", static_cast<unsigned>(s.map.id));
    if (!WriteMapFile(s, stage + name, true)) {
        io.Printf("ERROR (SaveCurrentGame): Could not write %s%s (%s)", stage.c_str(), name, SystemErrorText().c_str());
        return fail();
    }
    if (!triggers::SaveMapTriggers(s, stage)) return fail();
    if (!maps::SaveQMapStackOrder(s, io, stage)) return fail();
    // Commit is the step that replaces the working save; its failure names the working save
    // directory.
    if (!CommitWorkingSaveStage(s.scenarioId)) {
        io.Printf("ERROR (SaveCurrentGame): Could not update %s", WorkingSaveDir(s.scenarioId).c_str());
        return false;
    }
    return true;
}

// Under the closest-enemy rule a fight is on while an enemy is near: no
// saving in the middle of it.
static bool DangerStopsSaving(GameState& s) { return creatures::RulesInForce(s).closest && creatures::IsDangerNearby(s, 0); }

// Returns 1 for every refusal, every cancel and a successful save, and 0 only when SaveCurrentGame
// failed. On a map whose save flag is clear, viewType 1 prints the outdoors hint, viewType 2 or
// more prints "not here", and viewType 0 prints nothing.
int QuickSave(GameState& s, GameIO& io) {
    if (!s.map.data || !s.map.tiles) return 1;
    if (!s.map.data->save) {
        if (s.map.tiles->viewType == 1) io.Printf("SAVE: ONLY OUTDOORS!");
        else if (s.map.tiles->viewType >= 2) io.Printf("SAVE: NOT HERE!");
        return 1;
    }
    if (DangerStopsSaving(s)) {
        io.Printf("SAVE: NOT WHEN DANGER NEARBY!");
        return 1;
    }
    io.PrintfNoNewline("Do you wish to save the game? ");
    if (!io.AskYesNo()) return 1;
    return SaveCurrentGame(s, io) ? 1 : 0;
}

bool SaveNamedGame(GameState& s, GameIO& io) {
    // Unlike QuickSave, a map without data is refused with a message.
    if (!s.map.data || !s.map.data->save) {
        io.Printf("NOT HERE!");
        return false;
    }
    if (DangerStopsSaving(s)) {
        io.Printf("NOT WHEN DANGER NEARBY!");
        return false;
    }
    io.PrintfNoNewline("Please enter save name: ");
    std::optional<std::string> answer = io.AskLine(s.options.lastSaveName);
    if (!answer) {
        io.Printf("Cancelled");
        return false;
    }
    std::string name = std::move(*answer);
    if (const auto problem = SaveNameProblem(name)) {
        io.Printf("%s, cancelled", problem->c_str());
        return false;
    }
    // With cfSave set, a name without a combined extension gets ".cf", so "x" becomes "x.cf"
    // before the existence check and the save.
    if (s.tables.config.cfSave && !HasCombinedExtension(name)) name += ".cf";
    if (PathExists("save\\" + name)) {
        io.PrintfNoNewline("Save exists, overwrite? ");
        if (!io.AskYesNo()) return false;
    }
    return SaveNamedGameAs(s, io, name);
}

// The base directories must exist and the working save must be written fresh before it is stored
// under "save\name"; lastSaveName changes only when all of these succeed.
bool SaveNamedGameAs(GameState& s, GameIO& io, const std::string& name) {
    // Checked again here: this is the last stop before the disk.
    if (const auto problem = SaveNameProblem(name)) {
        io.Printf("%s, cancelled", problem->c_str());
        return false;
    }
    if (!character::VerifyCreateBaseDirs(io)) return false;
    if (!SaveCurrentGame(s, io)) {
        io.Printf("ERROR (SaveNamedGame): Could not save game");
        return false;
    }
    if (!StoreNamedSave(s.scenarioId, "save\\" + name)) return false;
    s.options.lastSaveName = name;
    return true;
}

}  // namespace vantor::saves
