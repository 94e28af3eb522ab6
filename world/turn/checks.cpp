/*
 * Decides when play ends. Winning is marked in s.turn.won, either by CheckWin's flag test or by
 * CheckKillResult's kill test. Only CheckWin announces the win, runs the win script and ends play.
 * CheckPCVehicle can zero the character's hit points so that a later CheckPCDeath ends play.
 * CheckPCDeath and CheckWin both hand over to EndPlay, which stops the turn cycle.
 */
#include "world/turn/checks.h"

#include "world/character/pc_setup.h"
#include "world/scripts/interpreter.h"
#include "world/turn/status.h"

namespace vantor::turn {

bool CheckWin(GameState& s, GameIO& io) {
    const ScenarioConfig& cfg = s.Config();
    // The flag condition is tested here each time; the kill condition is marked in CheckKillResult
    // and only takes effect when this check next runs.
    if (!s.turn.won && cfg.winType == kWinFlag && s.PC().flags) {
        const auto flag = s.PC().flags->GetAt(cfg.winValue);
        if (flag && *flag) s.turn.won = 1;
    }
    if (!s.turn.won) return false;
    io.Printf("You have won!");
    scripts::RunScriptFile(s, io, "script-win.dat", true);
    EndPlay(s, io, PlayOutcome::kWon, true);
    return true;
}

TurnResult CheckKillResult(GameState& s, GameIO& io, const CGCreature& killed) {
    const ScenarioConfig& cfg = s.Config();
    if (cfg.winType == kWinKill && killed.defId == cfg.winValue) s.turn.won = 1;
    const CGCreatureDef* def = s.tables.defs.Creature(killed.defId);
    if (def && def->killScript) {
        // While the kill script runs, killTarget and the script creature name the dead creature;
        // killTarget is cleared again even when the script fails.
        s.turn.killTarget = killed.id;
        s.scripts.creature = {ScriptObjectKind::kCreature, killed.id, s.scripts.mapGeneration};
        if (!scripts::RunScriptById(s, io, def->killScript, kScriptTypeNone))
            io.Printf("ERROR (CheckKillResult): Failed to run kill result script %d", def->killScript);
        s.turn.killTarget = 0;
    }
    return TurnResult::kFinished;
}

void CheckPCDeath(GameState& s, GameIO& io) {
    CGCreature* creature = s.PC().creature.get();
    // Hit points are read as signed 16 bits, so a value pushed below zero still counts as dead: a
    // stored 65535 reads as -1.
    if (!creature || static_cast<int16_t>(creature->hp) > 0) return;
    if (s.PC().vehicle) {
        if (const CGVehicleDef* def = s.tables.defs.Vehicle(s.PC().vehicle->defId); def && def->moveSound)
            PlayGameSound(s, io, def->moveSound, 4);
    }
    io.Printf("%s is dead!", PCName(s.PC()).c_str());
    BlankStatusSlots(io, 0, 3);
    EndPlay(s, io, PlayOutcome::kDead, true);
}

// Without an escape craft a destroyed vehicle leaves the character without
// one and costs it a turn.
void CheckPCVehicle(GameState& s, GameIO& io) {
    CGVehicle* vehicle = s.PC().vehicle.get();
    if (!vehicle) return;
    const CGVehicleDef* def = s.tables.defs.Vehicle(vehicle->defId);
    // A vehicle type with maxHp 0 has no hit points to lose and is never destroyed here.
    if (!def || def->maxHp == 0 || static_cast<int16_t>(vehicle->hp) > 0) return;
    io.Printf("Your %s has been destroyed!", def->name.c_str());
    BlankStatusSlots(io, 0, 0);
    io.Printf("Checking for escape craft...");
    s.PC().vehicle.reset();
    // In DoWorldTurn, CheckPCDeath runs right after this and finds hp 0, so losing the vehicle
    // ends play as a death.
    if (s.PC().creature) s.PC().creature->hp = 0;
    s.turn.running = 0;
    ++s.turn.delayTurns;
}

}  // namespace vantor::turn
