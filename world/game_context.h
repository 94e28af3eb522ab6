// The running game: the scenario's tables, the current map with its objects,
// the player character and all turn state. Every player command is a method
// of the context; a command that takes game time ends with EndTurn, which
// runs the rest of the world and shows the prompt again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "frame/game_ui_control.h"
#include "graphics/byte_array.h"
#include "persist/save_dat.h"
#include "persist/save_slots.h"
#include "persist/pc_record.h"
#include "scenario/encounter_table.h"
#include "scenario/map_game_data.h"
#include "scenario/map_objects.h"
#include "scenario/object_map.h"
#include "scenario/scenario_tables.h"

namespace vantor {

class CMDisplay;
class CTileMap;
class CTileSet;
class CSoundSet;
class TextDisplay;

// Results of the turn operations: 0 is a fatal error the caller reports.
enum TurnResult : int { kTurnFailed = 0, kTurnDone = 1, kTurnWaiting = 1, kTurnFinished = 2 };

// Bits of CGameContext::flags.
constexpr uint8_t kCtxUndoSkip = 0x01;
constexpr uint8_t kCtxRunPositionChecks = 0x04;
constexpr uint8_t kCtxCreaturesFirstTurn = 0x08;

// A sleeper wakes after this many turns whatever its saving throws.
constexpr int kMaxSleepTurns = 64;

// The turns after which EndTurn asks whether to go on looping by itself.
constexpr int kTurnLoopLimit = 8;

// The map in play: tiles, objects and their placement.
struct CurrentMap {
    uint16_t id = 0;
    std::unique_ptr<CTileMap> tiles;
    std::unique_ptr<CGObjectMap> objects;
    std::unique_ptr<CGMapGameData> data;
    std::unique_ptr<CGCreatureList> creatures;
    std::unique_ptr<CGLocationList> locations;
    std::unique_ptr<CGVehicleList> vehicles;
    std::unique_ptr<CGItemList> items;
    std::unique_ptr<CGEncTable> encounters;

    CurrentMap();
    ~CurrentMap();
    CurrentMap(CurrentMap&&) noexcept;
    CurrentMap& operator=(CurrentMap&&) noexcept;
};

// A map kept in memory while the party is away: the whole map with the
// display's tile overlay and the context flags it was left with.
struct MemoryBufferRecord {
    CurrentMap map;
    std::unique_ptr<CBArray> overlay;
    uint8_t flags = 0;
    uint8_t tilesChanged = 0;
};

// How a load of a named game ended: loaded; cancelled or failed before
// anything changed; or failed after the running game was given up (the
// previous working save is back on disk).
enum class LoadOutcome { kLoaded, kCancelled, kFailed, kFailedAfterReset };

class CGameContext {
public:
    CGameContext();
    ~CGameContext();
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    // ---- lifecycle
    // Records the links and loads the scenario; false on failure.
    bool InitGameContext(CGameUIControl* control, CMDisplay* overhead, uint16_t scenarioId);
    void AttachTextDisplays(TextDisplay* text, TextDisplay* secondText, TextDisplay* statusBar);
    void AttachSoundSet(CSoundSet* sounds) { sounds_ = sounds; }
    // The overhead tile set: placement reads the tiles' sight codes.
    void AttachTileSet(CTileSet* tiles) { placementTiles_ = tiles; }
    bool StartGame();

    // ---- new game and loading from the working save
    bool VerifyCreateBaseDirs();
    bool PrepNewGame();
    bool LoadPCTemplate();
    bool NewGameDChar();
    bool LoadCurrentGame();
    bool LoadMap(uint16_t mapId);
    bool LoadGameDefaultsLastFile();

    // ---- saving and loading
    // Writes the whole state into the working save; the working save changes
    // only when every file was written.
    bool SaveCurrentGame();
    bool SaveGameDat(const std::string& dir);
    // Resets every save.dat value, then reads "<dir>\save.dat"; a missing
    // file leaves the reset values, a damaged one fails.
    bool LoadGameDat(const std::string& dir);
    // True to go on: versions match, none is declared, or the player did not cancel.
    bool CheckSaveVersion(const std::string& dir);
    bool SaveQMapStackOrder(const std::string& dir);
    bool LoadQMapStackOrder(const std::string& dir, CurrentMap& map);
    // The save command. 0 only when a save was tried and failed.
    int QuickSave();
    // The named save with its restrictions, name prompt and overwrite question.
    bool SaveNamedGame();
    // The named save under a name already asked for ("x" or "x.cf").
    bool SaveNamedGameAs(const std::string& name);
    // Prepares, checks the version, swaps in and loads the save. On
    // kCancelled nothing changed; on kFailed the previous working save is back.
    LoadOutcome LoadNamedGame(const SaveSource& source);
    // The load command in play: prompt, load and start the loaded game.
    LoadOutcome LoadGameCommand();
    // Before the party moves to another map: save and/or buffer the map.
    bool LeaveMap(bool forceSave);
    bool ProcessMapStartString(std::string_view text, uint8_t entryDirection);
    ExitStack& Exits() { return exits_; }
    void SetCBuffering() { cBuffering_ = 1; }
    bool CBuffering() const { return cBuffering_ != 0; }
    uint16_t CurrentGroup() const { return currentGroup_; }
    size_t MemoryBufferCount() const { return memoryBuffers_.size(); }
    bool LoadedFromMemory() const { return loadedFromMemory_ != 0; }
    // The tile map was changed in play: every save of the map writes it.
    void MarkTilesChanged() { tilesChanged_ = 1; }
    // Forgets everything of the running game a load must not inherit.
    void ResetForLoad();
    // Removes every group buffer directory ("save\Buffer<n>").
    void ClearGroupBuffers();

    // ---- turn cycle
    int EndTurn();
    int DoWorldTurn();
    int RunNPCTurns(int first);
    int PromptCommand();
    void ShowCommandPrompt();
    // The pass command: the player lets a turn go by.
    int Pass();
    // Quick Help into the console; takes no time.
    int Help();
    // The reply to a key that names no command.
    int IllegalCommand();

    // ---- checks
    int CheckWin();
    int CheckKillResult(const CGCreature& killed);
    void CheckPCDeath();
    void CheckPCVehicle();

    // ---- display
    bool RedrawAll();
    void UpdateStatusBar();
    void BlankStatusSlot(int slot);
    void RequestRedraw() { redrawNeeded_ = 1; }
    void SetDisplayEnabled(bool on) { displayEnabled_ = on ? 1 : 0; }
    void HideMapDisplays();
    bool RedrawMapDisplays();
    bool ToggleAnimationFlag() { return (animate_ = !animate_) != 0; }
    // The overhead display animates while the game's flag is on.
    void ApplyAnimation();
    bool ToggleSound() { return (soundOn_ = !soundOn_) != 0; }
    void ToggleRedrawDebug() { redrawDebug_ = !redrawDebug_; }

    // ---- rates and timers
    void UpdateFoodRate();
    void UpdateLightRate();
    void UpdatePoisonRate();
    void FoodTick();
    void LightTick();
    void WindTick();
    // One creature's conditions; the active character's when it is the PC.
    void ConditionTick(CGCreature& creature, bool isPC);

    // ---- accessors for commands, tests and the UI
    bool Running() const { return running_ != 0; }
    void StopRunning() { running_ = 0; }
    uint16_t ScenarioId() const { return scenarioId_; }
    const ScenarioTables& Tables() const { return tables_; }
    ScenarioTables& Tables() { return tables_; }
    const ScenarioConfig& Config() const { return tables_.config; }
    CurrentMap& Map() { return map_; }
    const CurrentMap& Map() const { return map_; }
    CGPC* PC() const { return pc_.get(); }
    CGPC& ReplacePC(std::unique_ptr<CGPC> pc);
    int PartyX() const { return partyX_; }
    int PartyY() const { return partyY_; }
    void SetPartyPosition(int x, int y) { partyX_ = x, partyY_ = y; }
    uint8_t Facing() const { return facing_; }
    uint8_t& ExtraTurns() { return extraTurns_; }
    uint8_t& DelayTurns() { return delayTurns_; }
    uint8_t& FastDelayTurns() { return fastDelayTurns_; }
    uint8_t& Flags() { return flags_; }
    uint8_t& WindDirection() { return windDirection_; }
    uint8_t& CreaturesActive() { return creaturesActive_; }
    bool Won() const { return won_ != 0; }
    bool DarknessInEffect() const { return darkness_ != 0; }
    uint16_t FoodPeriod() const { return foodPeriod_; }
    uint16_t FoodCounter() const { return foodCounter_; }
    int16_t& LightPoints() { return lightPoints_; }
    int16_t& LightMax() { return lightMax_; }
    uint8_t LightPeriod() const { return lightPeriod_; }
    uint8_t LightPointsPerPeriod() const { return lightPointsPerPeriod_; }
    uint8_t CreaturePoisonPeriod() const { return creaturePoisonPeriod_; }
    uint8_t PoisonDamageFactor() const { return poisonDamageFactor_; }
    uint8_t PCPoisonPeriod() const { return pcPoisonPeriod_; }
    uint16_t PartyTile() const { return partyTile_; }
    std::string_view LastSaveName() const { return lastSaveName_; }
    void SetLastSaveName(std::string name) { lastSaveName_ = std::move(name); }
    // The text an animation or paint shows for the character's name.
    std::string PCName() const;

    // Counters of the character's carried goods, as the status bar shows them.
    int32_t CountItemsOfType(uint16_t itemType) const;
    // The first food item with a quantity, or none.
    CGItem* FirstFoodItem() const;

private:
    int LoopGuard(int& counter);
    void StatusSlot(int slot, const char* label, int32_t value, std::optional<int32_t> maximum);
    void StatusText(int slot, const char* text);
    void SwitchToDarkness();
    bool PlaceParty();
    bool ApplyLists();
    void PauseTurn(int milliseconds);
    bool RunScriptFile(const char* name);
    bool RunScriptById(uint16_t id, int mode);
    void PlaySound(uint16_t id, int mode);

    // Links.
    uint16_t scenarioId_ = 0;
    CGameUIControl* control_ = nullptr;
    TextDisplay* text_ = nullptr;
    TextDisplay* secondText_ = nullptr;
    TextDisplay* statusBar_ = nullptr;
    CMDisplay* overhead_ = nullptr;
    CSoundSet* sounds_ = nullptr;
    CTileSet* placementTiles_ = nullptr;
    uint8_t displayKind_ = 0;
    uint8_t displayEnabled_ = 1;
    uint8_t playDisplayStarted_ = 0;
    uint8_t redrawNeeded_ = 0;
    uint8_t darkness_ = 0;
    uint16_t partyTile_ = 0;
    uint8_t soundOn_ = 1;
    uint16_t moveSound_ = 2;
    uint8_t animate_ = 1;
    uint8_t redrawDebug_ = 0;

    ScenarioTables tables_;
    CurrentMap map_;
    std::unique_ptr<CGPC> pc_;

    // Position and turn state.
    int partyX_ = 0;
    int partyY_ = 0;
    uint8_t facing_ = 0;
    uint8_t lastMoveAction_ = 0;
    uint8_t flags_ = 0;
    uint8_t running_ = 0;
    uint8_t extraTurns_ = 0;
    uint8_t delayTurns_ = 0;
    uint8_t fastDelayTurns_ = 0;
    uint16_t npcResumeIndex_ = 0;
    uint8_t creaturesSkip_ = 1;
    uint8_t creaturesActive_ = 1;
    uint8_t freeMove_ = 0;
    uint8_t won_ = 0;
    uint8_t borderDir_ = 0;
    uint8_t cBuffering_ = 0;
    const CGCreature* killTarget_ = nullptr;

    // Timers.
    uint16_t foodCounter_ = 0;
    uint16_t foodPeriod_ = 0;
    int16_t lightPoints_ = 0;
    int16_t lightMax_ = 0;
    uint8_t lightCounter_ = 0;
    uint8_t lightPeriod_ = 0;
    uint8_t lightPointsPerPeriod_ = 1;
    uint8_t windDirection_ = 0;
    uint8_t windCounter_ = 0;
    uint8_t creaturePoisonPeriod_ = 0;
    uint8_t poisonDamageFactor_ = 1;
    uint8_t pcPoisonPeriod_ = 0;

    std::unique_ptr<CWordList> invOrder_;
    std::string lastSaveName_;

    // ---- saving and loading (members)
    bool LoadMapFromMemory(uint16_t mapId);
    void GroupBufferCheck(const CGMapGameData& data);
    bool WriteMapFile(const std::string& path, bool withGameData) const;
    bool DangerNearbyForSave() const;
    ExitStack exits_;
    std::array<uint8_t, 3> tesExtra_{};
    uint8_t tilesChanged_ = 0;
    uint8_t invOrderSet_ = 0;  // the order came from the player, not the defaults
    uint8_t loadedFromMemory_ = 0;
    uint16_t currentGroup_ = 0;
    uint8_t groupDirCreated_ = 0;
    std::vector<MemoryBufferRecord> memoryBuffers_;
};

// A saving throw against a power: 1..100 plus the definition's save of the
// power's kind (or defaultType when the power names none: 1 fortitude,
// 2 reflex, 3 will). The largest int on a roll of 100, 1 on a roll of 1, 0 for
// an invalid kind.
int GetPowerSave(const CGPowerDef& power, int defaultType, const CGCreatureDef& def);

// The status bar's number form: "%.4d", or the thousands with "K" above 99999.
std::string StatusNumber(int32_t value);

}  // namespace vantor
