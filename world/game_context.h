// The running game: owner of the game state, with the operations the UI,
// the scripts and the tests call. The work is done by the systems under
// world/ (turn/, maps/, saves/, character/, commands/, inventory/,
// scripts/), which take the state and the I/O boundary.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persist/save_slots.h"
#include "world/game_io.h"
#include "world/game_state.h"
#include "world/saves/load_game.h"
#include "world/turn/turn_cycle.h"

namespace vantor {

class CGameContext {
public:
    CGameContext();
    ~CGameContext();
    CGameContext(const CGameContext&) = delete;
    CGameContext& operator=(const CGameContext&) = delete;

    // ---- lifecycle
    // Records the boundary and loads the scenario; false on failure.
    bool InitGameContext(GameIO* io, uint16_t scenarioId);
    // The overhead tile set: placement reads the tiles' sight codes.
    void AttachTileSet(CTileSet* tiles) { state_.placementTiles = tiles; }
    bool StartGame();

    // ---- new game and loading from the working save
    bool NewGameDChar();
    bool LoadCurrentGame();
    bool LoadMap(uint16_t mapId);

    // ---- saving and loading
    bool SaveCurrentGame();
    bool CheckSaveVersion(const std::string& dir);
    int QuickSave();
    bool SaveNamedGame();
    bool SaveNamedGameAs(const std::string& name);
    LoadOutcome LoadNamedGame(const SaveSource& source);
    LoadOutcome LoadGameCommand();
    void ResetForLoad();
    bool LeaveMap(bool forceSave);
    bool ProcessMapStartString(std::string_view text, uint8_t entryDirection);

    // ---- turn cycle
    TurnResult EndTurn();
    TurnResult DoWorldTurn();
    TurnResult PromptCommand();
    void ShowCommandPrompt();
    TurnResult Pass();
    TurnResult Help();
    TurnResult IllegalCommand();

    // ---- checks, timers and the status bar
    bool CheckWin();
    void FoodTick();
    void LightTick();
    void ConditionTick(CGCreature& creature, bool isPC);
    void UpdateFoodRate();
    void UpdateLightRate();
    void UpdateStatusBar();

    // ---- the state
    GameState& State() { return state_; }
    const GameState& State() const { return state_; }
    bool Running() const { return state_.turn.running != 0; }
    uint16_t ScenarioId() const { return state_.scenarioId; }

private:
    GameState state_;
    GameIO* io_ = nullptr;
};

}  // namespace vantor
