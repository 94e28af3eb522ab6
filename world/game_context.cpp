/*
 * Implements CGameContext as a thin owner. Each operation hands the owned state and the stored I/O
 * boundary to the system function for that purpose, and returns its result unchanged.
 * InitGameContext must run before any other operation, since the forwarding calls dereference io_,
 * which starts out null.
 */
#include "world/game_context.h"

#include "console/console.h"
#include "world/character/new_game.h"
#include "world/commands/help.h"
#include "world/maps/map_buffers.h"
#include "world/maps/map_loading.h"
#include "world/saves/save_game.h"
#include "world/turn/checks.h"
#include "world/turn/status.h"
#include "world/turn/timers.h"

namespace vantor {

CGameContext::CGameContext() = default;

// Runs before the members are destroyed, so the views are told while the map still exists.
CGameContext::~CGameContext() {
    // The views may still point into the map.
    if (io_) io_->MapReplaced();
}

bool CGameContext::InitGameContext(GameIO* io, uint16_t scenarioId) {
    io_ = io;
    state_.scenarioId = scenarioId;
    if (!LoadScenarioTables(scenarioId, state_.tables)) {
        io_->Printf("ERROR: Could not load scenario %d", scenarioId);
        return false;
    }
    // The player's animation option starts from the scenario's setting; ShowFX reads the option,
    // not the config.
    state_.options.animate = state_.Config().animate;
    SetTextPauseMode(state_.Config().textPause);
    // Reached only after the tables loaded; on failure the rates are left as they were.
    turn::UpdateRates(state_);
    return true;
}

bool CGameContext::StartGame() { return turn::StartPlay(state_, *io_); }
bool CGameContext::NewGameDChar() { return character::NewGameDChar(state_, *io_); }
bool CGameContext::LoadCurrentGame() { return character::LoadCurrentGame(state_, *io_); }
bool CGameContext::LoadMap(uint16_t mapId) { return maps::LoadMap(state_, *io_, mapId); }

bool CGameContext::SaveCurrentGame() { return saves::SaveCurrentGame(state_, *io_); }
bool CGameContext::CheckSaveVersion(const std::string& dir) { return saves::CheckSaveVersion(state_, *io_, dir); }
// QuickSave's int result is passed through as it comes.
int CGameContext::QuickSave() { return saves::QuickSave(state_, *io_); }
bool CGameContext::SaveNamedGame() { return saves::SaveNamedGame(state_, *io_); }
bool CGameContext::SaveNamedGameAs(const std::string& name) { return saves::SaveNamedGameAs(state_, *io_, name); }
LoadOutcome CGameContext::LoadNamedGame(const SaveSource& source) {
    return saves::LoadNamedGame(state_, *io_, source);
}
LoadOutcome CGameContext::LoadGameCommand() { return saves::LoadGameCommand(state_, *io_); }
void CGameContext::ResetForLoad() { saves::ResetForLoad(state_, *io_); }
bool CGameContext::LeaveMap(bool forceSave) { return maps::LeaveMap(state_, *io_, forceSave); }
bool CGameContext::ProcessMapStartString(std::string_view text, uint8_t entryDirection) {
    return maps::ProcessMapStartString(state_, *io_, text, entryDirection);
}

// Each turn call returns the turn system's TurnResult for the caller's loop to act on.
TurnResult CGameContext::EndTurn() { return turn::EndTurn(state_, *io_); }
TurnResult CGameContext::DoWorldTurn() { return turn::DoWorldTurn(state_, *io_); }
TurnResult CGameContext::PromptCommand() { return turn::PromptCommand(state_, *io_); }
void CGameContext::ShowCommandPrompt() { turn::ShowCommandPrompt(*io_); }
TurnResult CGameContext::Pass() { return turn::Pass(state_, *io_); }
// Help gets only the boundary: it neither reads nor changes the state.
TurnResult CGameContext::Help() { return commands::Help(*io_); }
TurnResult CGameContext::IllegalCommand() { return commands::IllegalCommand(state_, *io_); }

bool CGameContext::CheckWin() { return turn::CheckWin(state_, *io_); }
void CGameContext::FoodTick() { turn::FoodTick(state_, *io_); }
void CGameContext::LightTick() { turn::LightTick(state_, *io_); }
// isPC is passed through to tell the player's creature from the others.
void CGameContext::ConditionTick(CGCreature& creature, bool isPC) {
    turn::ConditionTick(state_, *io_, creature, isPC);
}
// The rate updates take the state alone, with no I/O boundary.
void CGameContext::UpdateFoodRate() { turn::UpdateFoodRate(state_); }
void CGameContext::UpdateLightRate() { turn::UpdateLightRate(state_); }
void CGameContext::UpdateStatusBar() { turn::UpdateStatusBar(state_, *io_); }

}  // namespace vantor
