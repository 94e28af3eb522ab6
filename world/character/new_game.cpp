// A new game with the scenario's default character, and loading the game the
// working save holds.
#include <cstdio>

#include "console/console.h"
#include "datafile/dir_utils.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/text_data_file.h"
#include "graphics/tile_map.h"
#include "persist/pc_file.h"
#include "persist/save_slots.h"
#include "persist/version_file.h"
#include "world/character/new_game.h"
#include "world/character/pc_setup.h"
#include "world/inventory/inv_order.h"
#include "world/maps/map_buffers.h"
#include "world/maps/map_loading.h"
#include "world/maps/missing_tiles.h"
#include "world/saves/save_game.h"

namespace vantor::character {
namespace {

// Movement capability of a character whose file gave none: land.
constexpr uint16_t kMoveLand = 5;

// Scenario 3 gives "save\Default3"; the 64-byte buffer holds any 16-bit ID.
std::string WorkingDir(uint16_t scenarioId) {
    char path[64];
    std::snprintf(path, sizeof path, "save\\Default%u", static_cast<unsigned>(scenarioId));
    return path;
}

}  // namespace

// Succeeds when the save directory exists or can be created; otherwise it reports this and returns
// false.
bool VerifyCreateBaseDirs(GameIO& io) {
    if (DirectoryExists("save") || CreateDir("save")) return true;
    io.Printf("ERROR (VerifyCreateBaseDirs): Could not create save");
    return false;
}

// Clears the map group buffers, then starts a fresh working save in dir. If the scenario gives a
// save version that cannot be written there, DiscardLoadDir runs before this fails; with no
// version, no version file is written.
bool PrepNewGame(GameState& s, GameIO& io, std::string& dir) {
    if (!VerifyCreateBaseDirs(io)) return false;
    maps::ClearGroupBuffers(s, io);
    if (!BeginFreshWorkingSave(s.scenarioId, dir)) return false;
    if (const auto version = ReadScenarioSaveVersion(s.scenarioId); version && !SaveVersionFile(dir, *version)) {
        DiscardLoadDir(s.scenarioId);
        return false;
    }
    return true;
}

// A missing or unreadable pc.dat still succeeds, with internal defaults and land movement, so this
// always returns true; a loaded template with 0 HP only draws a warning.
bool LoadPCTemplate(GameState& s, GameIO& io) {
    auto pc = std::make_unique<CGPC>();
    const auto path = ScenarioFilePath(s.scenarioId, "pc.dat");
    const LoadStatus status = path ? LoadPC(*pc, *path, ItemDefCount(s.tables.defs)) : LoadStatus::kMissing;
    if (status != LoadStatus::kLoaded) {
        io.Printf("WARNING (LoadPCTemplate): Could not load PC template file; using internal defaults");
        pc->baseMoveCap = kMoveLand;
    }
    // A template cut short loses its hit points first; say so before play.
    if (status == LoadStatus::kLoaded && pc->creatureDef && pc->creatureDef->hp == 0)
        io.Printf("WARNING (LoadPCTemplate): %s gives the character no hit points (HP:)", path->c_str());
    s.character.pc = std::move(pc);
    return true;
}

// The default character: the template with the creation points spread evenly
// and the combat values and saves that follow from its attributes.
static void ApplyDefaultCharacterBonus(CGPC& pc, const ScenarioConfig& cfg) {
    // Each of the six attributes gets an equal share of the creation points, and the remainder is
    // dropped: 20 points give 3 each and leave 2 unused.
    const int p = cfg.ccPoints / 6;
    for (uint16_t* attribute : {&pc.str, &pc.agi, &pc.sta, &pc.intel, &pc.wis, &pc.cha})
        *attribute = static_cast<uint16_t>(*attribute + p);
    // These use the attributes after the share is added: armour class grows by stamina, attack
    // bonus by agility times its multiplier, and damage bonus by strength times its multiplier.
    pc.baseAc = static_cast<uint16_t>(pc.baseAc + pc.sta);
    pc.baseAb = static_cast<uint16_t>(pc.baseAb + static_cast<int>(pc.agi * cfg.ccAbMult));
    pc.baseDdb = static_cast<int16_t>(pc.baseDdb + static_cast<int>(pc.str * cfg.ccDdbMult));
    ClampCombatValues(pc);
    // The creature definition takes the clamped values. Each save adds the config modifier plus
    // agility, stamina or wisdom respectively.
    CGCreatureDef& def = *pc.creatureDef;
    def.ac = pc.baseAc;
    def.ab = pc.baseAb;
    def.dmgDice = pc.baseDice;
    def.dmgSides = pc.baseSides;
    def.dmgBonus = static_cast<uint16_t>(pc.baseDdb);
    def.saveRef = static_cast<uint16_t>(def.saveRef + cfg.ccSaveMod + pc.agi);
    def.saveFort = static_cast<uint16_t>(def.saveFort + cfg.ccSaveMod + pc.sta);
    def.saveWill = static_cast<uint16_t>(def.saveWill + cfg.ccSaveMod + pc.wis);
}

bool NewGameDChar(GameState& s, GameIO& io) {
    std::string dir;
    if (!PrepNewGame(s, io, dir)) {
        io.Printf("ERROR (NewGameDChar): PrepNewGame failed");
        return false;
    }
    // From here on, a failure calls DiscardLoadDir for the fresh save before returning false.
    if (!LoadPCTemplate(s, io)) {
        DiscardLoadDir(s.scenarioId);
        io.Printf("ERROR (NewGameDChar): LoadPCTemplate failed");
        return false;
    }
    const ScenarioConfig& cfg = s.tables.config;
    CGPC& pc = s.PC();
    ApplyDefaultCharacterBonus(pc, cfg);
    if (!InitInventory(io, pc, s.tables.defs)) io.Printf("WARNING (NewGameDChar): Failed to initialize inventory");
    // The multiplier times stamina plus strength, in thousandths: a multiplier of 1.5 with stamina
    // 12 and strength 14 gives 39000.
    pc.weightCapacity = static_cast<uint32_t>(cfg.ccWeightMult * (pc.sta + pc.str) * 1000);
    pc.weightCarried = static_cast<uint32_t>(InventoryWeight(pc, s.tables.defs));
    if (!SavePC(pc, PCFilePathIn(dir))) {
        DiscardLoadDir(s.scenarioId);
        io.Printf("ERROR (NewGameDChar): SavePC failed");
        return false;
    }
    // The old working save goes only once the new one is in its place and loads.
    if (!SwapInLoadDir(s.scenarioId, "NewGameDChar")) {
        DiscardLoadDir(s.scenarioId);
        return false;
    }
    // If the swapped-in save will not load, the previous working save is brought back; if that
    // also fails, both errors are printed.
    if (!LoadCurrentGame(s, io)) {
        if (!RestorePreviousWorkingSave(s.scenarioId))
            io.Printf("ERROR (NewGameDChar): Could not restore %s", WorkingSaveDir(s.scenarioId).c_str());
        io.Printf("ERROR (NewGameDChar): LoadCurrentGame failed");
        return false;
    }
    // Only after a successful load is the previous save dropped. The map load type is then set to
    // a game start, replacing the load-game type that LoadCurrentGame set.
    DropPreviousWorkingSave(s.scenarioId);
    s.scripts.mapLoadType = kMapLoadStartGame;
    return true;
}

// Reads the working save's game data, then the character, its map and the last-used defaults, in
// that order. Any step that returns false stops the load.
bool LoadCurrentGame(GameState& s, GameIO& io) {
    if (!saves::LoadGameDat(s, WorkingDir(s.scenarioId))) return false;
    // "Create PC": the working save's character, or the defaults.
    auto pc = std::make_unique<CGPC>();
    const LoadStatus status = LoadPC(*pc, PCFilePath(s.scenarioId), ItemDefCount(s.tables.defs));
    // A character file that exists but cannot be read stops the load; a missing one falls back to
    // defaults with land movement.
    if (status == LoadStatus::kFailed) {
        io.Printf("ERROR (Create PC): Could not read %s", PCFilePath(s.scenarioId).c_str());
        return false;
    }
    if (status == LoadStatus::kMissing) {
        io.Printf("WARNING (Create PC): Could not load PC");
        pc->baseMoveCap = kMoveLand;
    }
    // Class 0 needs no class table; any other class ID must be found in it.
    if (pc->classId && !(s.tables.classes && s.tables.classes->Find(pc->classId))) {
        io.Printf("ERROR (Create PC): Could not get class %d", pc->classId);
        return false;
    }
    if (!InitInventory(io, *pc, s.tables.defs)) io.Printf("WARNING (Create PC): Failed to initialize inventory");
    s.character.pc = std::move(pc);
    // The party shows the creature definition's tile, or the base tile when that tile is 0.
    s.character.partyTile = s.character.pc->creatureDef->tile ? s.character.pc->creatureDef->tile : s.character.pc->baseTile;

    // Map 0 in the character file means the scenario's start map.
    if (!maps::LoadMap(s, io, s.character.pc->map ? s.character.pc->map : s.tables.config.startMap)) return false;
    // Until play starts on it, the map is being entered from a save.
    s.scripts.mapLoadType = kMapLoadLoadGame;
    maps::ReportMissingTile(s, io, s.character.partyTile, PCFilePath(s.scenarioId));
    if (!LoadGameDefaultsLastFile(s, io)) {
        io.Printf("ERROR (LoadCurrentGame): Failed to load game defaults");
        return false;
    }
    inventory::CheckInvOrderList(s, io);
    const CGCreature* creature = s.character.pc->creature.get();
    // The saved position is used only when both coordinates are non-negative and lie inside the
    // loaded map; otherwise s.character.x and y keep what they held.
    if (creature && creature->x >= 0 && creature->y >= 0 && s.map.tiles->Contains(creature->x, creature->y)) {
        s.character.x = creature->x;
        s.character.y = creature->y;
    }
    return true;
}

// A missing defaults file is not an error. INVORDER: is read only while no inventory order is
// held, so later ones and all other keys are skipped. A list that fails to load fails the whole
// call.
bool LoadGameDefaultsLastFile(GameState& s, GameIO& io) {
    const auto path = ScenarioFilePath(s.scenarioId, "DefaultsLast.dat");
    CTextDataFile file;
    if (!path || !file.Open(*path)) return true;
    while (const auto key = file.NextKey()) {
        if (*key != "INVORDER:" || s.character.invOrder) continue;
        s.character.invOrder = LoadCreateWListSWOpenFile(file.File(), ItemDefCount(s.tables.defs));
        if (!s.character.invOrder) {
            io.Printf("ERROR (LoadGameDefaultsLastFile): Could not load inventory order");
            return false;
        }
    }
    return true;
}

}  // namespace vantor::character
