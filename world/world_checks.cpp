// The checks that can end play: winning, the character's death, the loss of
// the vehicle it travels in.
#include "console/console.h"
#include "graphics/map_display.h"
#include "world/game_context.h"

namespace vantor {

// Win by flag: the flag at index winValue must be set. won_ may also already be set by
// CheckKillResult, and either way the ending below runs.
int CGameContext::CheckWin() {
    const ScenarioConfig& cfg = tables_.config;
    if (!won_ && cfg.winType == kWinFlag && pc_->flags) {
        const auto flag = pc_->flags->GetAt(cfg.winValue);
        if (flag && *flag) won_ = 1;
    }
    if (!won_) return 0;
    ConsolePrintf("You have won!");
    RunScriptFile("script-win.dat");
    // The win text, script and redraw come before the control flags are set, so the player sees
    // the ending before play is left.
    playDisplayStarted_ = 0;
    RedrawAll();
    PressAnyKey();
    if (control_) {
        control_->leavePlay = 1;
        control_->gameOver = 1;
    }
    running_ = 0;
    return 1;
}

int CGameContext::CheckKillResult(const CGCreature& killed) {
    const ScenarioConfig& cfg = tables_.config;
    if (cfg.winType == kWinKill && killed.defId == cfg.winValue) won_ = 1;
    const CGCreatureDef* def = tables_.defs.Creature(killed.defId);
    if (def && def->killScript) {
        // The killed creature is reachable through killTarget_ only while its script runs, and is
        // cleared afterwards so the pointer never outlives the call.
        killTarget_ = &killed;
        if (!RunScriptById(def->killScript, 0))
            ConsolePrintf("ERROR (CheckKillResult): Failed to run kill result script %d", def->killScript);
        killTarget_ = nullptr;
    }
    return kTurnFinished;
}

void CGameContext::CheckPCDeath() {
    CGCreature* creature = pc_->creature.get();
    // hp is read as signed, so a value that wrapped below zero after damage counts as dead.
    if (!creature || static_cast<int16_t>(creature->hp) > 0) return;
    if (pc_->vehicle) {
        if (const CGVehicleDef* def = tables_.defs.Vehicle(pc_->vehicle->defId); def && def->moveSound)
            PlaySound(def->moveSound, 4);
    }
    ConsolePrintf("%s is dead!", PCName().c_str());
    for (int slot = 0; slot <= 3; ++slot) BlankStatusSlot(slot);
    playDisplayStarted_ = 0;
    RedrawAll();
    PressAnyKey();
    if (control_) {
        control_->leavePlay = 1;
        control_->gameOver = 1;
    }
    running_ = 0;
}

// Boarding an escape craft comes with vehicles; until then a destroyed
// vehicle leaves the character without one and costs it a turn.
void CGameContext::CheckPCVehicle() {
    CGVehicle* vehicle = pc_->vehicle.get();
    if (!vehicle) return;
    const CGVehicleDef* def = tables_.defs.Vehicle(vehicle->defId);
    // A vehicle with maxHp 0 is never destroyed by this check.
    if (!def || def->maxHp == 0 || static_cast<int16_t>(vehicle->hp) > 0) return;
    ConsolePrintf("Your %s has been destroyed!", def->name.c_str());
    BlankStatusSlot(0);
    ConsolePrintf("Checking for escape craft...");
    pc_->vehicle.reset();
    // Setting hp to 0 makes the character pass CheckPCDeath's death test.
    if (pc_->creature) pc_->creature->hp = 0;
    running_ = 0;
    ++delayTurns_;
}

}  // namespace vantor
