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
#include "persist/version_file.h"
#include "world/game_context.h"
#include "world/pc_setup.h"

namespace vantor {
namespace {

// Movement capability of a character whose file gave none: land.
constexpr uint16_t kMoveLand = 5;

// The scenario's working save directory, such as "save\Default3" for scenario 3. Any path longer
// than the 64-byte buffer is cut short by snprintf.
std::string WorkingDir(uint16_t scenarioId) {
    char path[64];
    std::snprintf(path, sizeof path, "save\\Default%u", static_cast<unsigned>(scenarioId));
    return path;
}

// The item count that the loaders receive is the item list's capacity, or 0 when the scenario has
// no item list.
int ItemDefCount(const ObjectDefs& defs) { return defs.items ? static_cast<int>(defs.items->Capacity()) : 0; }

}  // namespace

// Succeeds when "save" already exists or can be created. Every new game, named save and load calls
// this first, so paths under "save" can be made afterwards.
bool CGameContext::VerifyCreateBaseDirs() {
    if (DirectoryExists("save") || CreateDir("save")) return true;
    ConsolePrintf("ERROR (VerifyCreateBaseDirs): Could not create save");
    return false;
}

// Steps in order: base directory, RecoverSaveDirs, removal of every BufferN directory, then a
// working directory deleted and created again empty. Nothing of an earlier game is left in it.
bool CGameContext::PrepNewGame() {
    if (!VerifyCreateBaseDirs()) return false;
    RecoverSaveDirs(scenarioId_);
    ClearGroupBuffers();
    const std::string dir = WorkingDir(scenarioId_);
    // If the old directory cannot be deleted, the method stops, so old files never mix with the
    // new game's files.
    if (PathExists(dir) && !ADeleteDir(dir)) {
        ConsolePrintf("ERROR (PrepNewGame): Could not delete %s", dir.c_str());
        return false;
    }
    if (!CreateDir(dir)) {
        ConsolePrintf("ERROR (PrepNewGame): Could not create %s", dir.c_str());
        return false;
    }
    // The version file is written only when the scenario defines a save version; CheckSaveVersion
    // compares against it later. If writing it fails, the preparation fails.
    if (const auto version = ReadScenarioSaveVersion(scenarioId_)) return SaveVersionFile(dir, *version);
    return true;
}

// Always returns true. When there is no scenario path (treated as kMissing) or the load does not
// return kLoaded, a default CGPC is used whose only set value is land movement.
bool CGameContext::LoadPCTemplate() {
    auto pc = std::make_unique<CGPC>();
    const auto path = ScenarioFilePath(scenarioId_, "pc.dat");
    const LoadStatus status = path ? LoadPC(*pc, *path, ItemDefCount(tables_.defs)) : LoadStatus::kMissing;
    if (status != LoadStatus::kLoaded) {
        ConsolePrintf("WARNING (LoadPCTemplate): Could not load PC template file; using internal defaults");
        pc->baseMoveCap = kMoveLand;
    }
    ReplacePC(std::move(pc));
    return true;
}

// The default character: the template with the creation points spread evenly
// and the combat values and saves that follow from its attributes.
static void ApplyDefaultCharacterBonus(CGPC& pc, const ScenarioConfig& cfg) {
    // The creation points split into six equal shares and the remainder is dropped. For example,
    // ccPoints 20 adds 3 to each attribute and leaves 2 unused.
    const int p = cfg.ccPoints / 6;
    for (uint16_t* attribute : {&pc.str, &pc.agi, &pc.sta, &pc.intel, &pc.wis, &pc.cha})
        *attribute = static_cast<uint16_t>(*attribute + p);
    // The derived values use the attributes after the bonus. With sta 10, baseAc gains 10; with
    // agi 12 and ccAbMult 0.5, baseAb gains 6, cut to an integer.
    pc.baseAc = static_cast<uint16_t>(pc.baseAc + pc.sta);
    pc.baseAb = static_cast<uint16_t>(pc.baseAb + static_cast<int>(pc.agi * cfg.ccAbMult));
    pc.baseDdb = static_cast<int16_t>(pc.baseDdb + static_cast<int>(pc.str * cfg.ccDdbMult));
    // Clamping comes before the copy, so the creature definition receives the clamped values.
    ClampCombatValues(pc);
    // Needs pc.creatureDef to be set; it is dereferenced without a check.
    CGCreatureDef& def = *pc.creatureDef;
    def.ac = pc.baseAc;
    def.ab = pc.baseAb;
    def.dmgDice = pc.baseDice;
    def.dmgSides = pc.baseSides;
    def.dmgBonus = static_cast<uint16_t>(pc.baseDdb);
    // Each save gains the scenario's modifier plus its attribute (reflex agi, fortitude sta, will
    // wis), added on top of the definition's value.
    def.saveRef = static_cast<uint16_t>(def.saveRef + cfg.ccSaveMod + pc.agi);
    def.saveFort = static_cast<uint16_t>(def.saveFort + cfg.ccSaveMod + pc.sta);
    def.saveWill = static_cast<uint16_t>(def.saveWill + cfg.ccSaveMod + pc.wis);
}

// Builds the default character, writes it into the working save and then resumes through
// LoadCurrentGame. A new game therefore takes the same load path as continuing a save. Each
// failing step ends the method with false.
bool CGameContext::NewGameDChar() {
    if (!PrepNewGame()) {
        ConsolePrintf("ERROR (NewGameDChar): PrepNewGame failed");
        return false;
    }
    if (!LoadPCTemplate()) {
        ConsolePrintf("ERROR (NewGameDChar): LoadPCTemplate failed");
        return false;
    }
    const ScenarioConfig& cfg = tables_.config;
    ApplyDefaultCharacterBonus(*pc_, cfg);
    // An inventory failure only warns and the new game goes on.
    if (!InitInventory(*pc_, tables_.defs)) ConsolePrintf("WARNING (NewGameDChar): Failed to initialize inventory");
    // Uses the boosted attributes. With ccWeightMult 2.5, sta 10 and str 12, the capacity is 2.5 ×
    // 22 × 1000 = 55000.
    pc_->weightCapacity = static_cast<uint32_t>(cfg.ccWeightMult * (pc_->sta + pc_->str) * 1000);
    pc_->weightCarried = static_cast<uint32_t>(InventoryWeight(*pc_, tables_.defs));
    // The character has to be on disk at this point, because LoadCurrentGame reads it back from
    // PCFilePath into a fresh CGPC.
    if (!SavePC(*pc_, PCFilePath(scenarioId_))) {
        ConsolePrintf("ERROR (NewGameDChar): SavePC failed");
        return false;
    }
    if (!LoadCurrentGame()) {
        ConsolePrintf("ERROR (NewGameDChar): LoadCurrentGame failed");
        return false;
    }
    return true;
}

// Order: game.dat values, then the character, party tile, map, default inventory order and saved
// position. A false return leaves play unstarted.
bool CGameContext::LoadCurrentGame() {
    if (!LoadGameDat(WorkingDir(scenarioId_))) return false;
    // "Create PC": the working save's character, or the defaults.
    auto pc = std::make_unique<CGPC>();
    const LoadStatus status = LoadPC(*pc, PCFilePath(scenarioId_), ItemDefCount(tables_.defs));
    // A file that exists but cannot be read (kFailed) ends the load. A missing file (kMissing)
    // falls back to a default character that moves on land.
    if (status == LoadStatus::kFailed) {
        ConsolePrintf("ERROR (Create PC): Could not read %s", PCFilePath(scenarioId_).c_str());
        return false;
    }
    if (status == LoadStatus::kMissing) {
        ConsolePrintf("WARNING (Create PC): Could not load PC");
        pc->baseMoveCap = kMoveLand;
    }
    // A classId of 0 means no class. Any other value must be found in the class table.
    if (pc->classId && !(tables_.classes && tables_.classes->Find(pc->classId))) {
        ConsolePrintf("ERROR (Create PC): Could not get class %d", pc->classId);
        return false;
    }
    if (!InitInventory(*pc, tables_.defs)) ConsolePrintf("WARNING (Create PC): Failed to initialize inventory");
    ReplacePC(std::move(pc));
    // The party tile is the creature definition's tile when that is nonzero, otherwise the
    // character's base tile.
    partyTile_ = pc_->creatureDef->tile ? pc_->creatureDef->tile : pc_->baseTile;

    // SaveCurrentGame stores the map in pc_->map. A value of 0 starts at the scenario's start map.
    if (!LoadMap(pc_->map ? pc_->map : tables_.config.startMap)) return false;
    if (!LoadGameDefaultsLastFile()) {
        ConsolePrintf("ERROR (LoadCurrentGame): Failed to load game defaults");
        return false;
    }
    const CGCreature* creature = pc_->creature.get();
    // The saved position is used only when both coordinates are non-negative and inside the loaded
    // map. Otherwise the party keeps the position it had after LoadMap.
    if (creature && creature->x >= 0 && creature->y >= 0 && map_.tiles->Contains(creature->x, creature->y))
        SetPartyPosition(creature->x, creature->y);
    return true;
}

// A missing path or file is not an error and returns true. Only the first "INVORDER:" entry is
// read.
bool CGameContext::LoadGameDefaultsLastFile() {
    const auto path = ScenarioFilePath(scenarioId_, "DefaultsLast.dat");
    CTextDataFile file;
    if (!path || !file.Open(*path)) return true;
    while (const auto key = file.NextKey()) {
        // The entry is skipped when invOrder_ already holds an order, for example one restored
        // from game.dat, so a saved order wins over the default.
        if (*key != "INVORDER:" || invOrder_) continue;
        invOrder_ = LoadCreateWListSWOpenFile(file.File(), ItemDefCount(tables_.defs));
        if (!invOrder_) {
            ConsolePrintf("ERROR (LoadGameDefaultsLastFile): Could not load inventory order");
            return false;
        }
    }
    return true;
}

}  // namespace vantor
