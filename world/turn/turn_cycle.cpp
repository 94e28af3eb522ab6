// The end of a player turn and the world's turn that follows it.
#include "world/turn/turn_cycle.h"

#include "console/console.h"
#include "persist/pc_file.h"
#include "world/character/pc_setup.h"
#include "world/combat/combat.h"
#include "world/creatures/creature_turn.h"
#include "world/creatures/encounters.h"
#include "world/effects/powers.h"
#include "world/maps/map_loading.h"
#include "world/movement/hooks.h"
#include "world/movement/use_location.h"
#include "world/scripts/interpreter.h"
#include "world/turn/checks.h"
#include "world/turn/status.h"
#include "world/turn/timers.h"

namespace vantor::turn {
namespace {

// Asks whether to stop after kTurnLoopLimit turns went by without the
// player; true when play was left.
bool LoopGuard(GameState& s, GameIO& io, int& counter) {
    // EndTurn counts turns that pass without a prompt. Answering no resets the count, so the
    // question comes back after another kTurnLoopLimit turns.
    if (counter < kTurnLoopLimit) return false;
    io.PrintfNoNewline("Turn looping has reached %d; quit? ", kTurnLoopLimit);
    if (io.AskYesNo()) {
        EndPlay(s, io, PlayOutcome::kStopped, false);
        return true;
    }
    counter = 0;
    return false;
}

// The character's creature is kept on the party's square; this runs again after anything that may
// have moved the party.
void PlaceCharacterCreature(GameState& s) {
    if (CGCreature* creature = s.PC().creature.get()) {
        creature->x = static_cast<int16_t>(s.character.x);
        creature->y = static_cast<int16_t>(s.character.y);
    }
}

}  // namespace

bool StartPlay(GameState& s, GameIO& io) {
    s.view.mapShown = 1;
    // A map already in memory is kept. Otherwise the character's saved map loads, or the
    // scenario's start map when it has none.
    if (!s.map.tiles && !maps::LoadMap(s, io, s.PC().map ? s.PC().map : s.Config().startMap)) return false;
    if (GiveDefaultHitPoints(s.PC())) {
        io.Printf("WARNING (StartPlay): %s gives the character no hit points (HP:); it starts with %d",
                  PCFilePath(s.scenarioId).c_str(), kDefaultHitPoints);
    }
    PlaceCharacterCreature(s);
    UpdateStatusBar(s, io);
    // The order is start script, turn script, then the triggers of the starting square. The
    // generation recorded afterwards lets DoWorldTurn re-fire square triggers only on this same
    // map.
    movement::RunStartScript(s, io);
    scripts::CheckRunTurnScript(s, io);
    io.RequestRedraw();
    s.turn.freeMove = 0;
    s.turn.running = 1;
    movement::RunSquareTriggers(s, io);
    s.turn.triggerGeneration = s.scripts.mapGeneration;
    // The arrival of a loaded game is over: its triggers fire from now on.
    if (s.scripts.mapLoadType == kMapLoadLoadGame) s.scripts.mapLoadType = kMapLoadNone;
    // A script or trigger may already have ended play; in that case no prompt is shown.
    if (!s.turn.running) return true;
    s.turn.creaturesSkip = 0;
    if (s.turn.darkness) io.Printf("IT'S DARK!");
    PromptCommand(s, io);
    return true;
}

void EndPlay(GameState& s, GameIO& io, PlayOutcome outcome, bool show) {
    // A shown ending hides the map and waits for a key before GameIO is told the outcome.
    if (show) {
        s.view.mapShown = 0;
        io.RequestRedraw();
        io.WaitForKey();
    }
    s.turn.running = 0;
    io.EndPlay(outcome);
}

TurnResult EndTurn(GameState& s, GameIO& io) {
    int counter = 0;
    for (;;) {
        if (DoWorldTurn(s, io) == TurnResult::kFailed) return TurnResult::kFailed;
        if (!s.turn.running) return TurnResult::kDone;
        // Delay turns pass without the player: fast ones pause 100 ms, others 250 ms.
        if (s.turn.delayTurns) {
            --s.turn.delayTurns;
            if (s.turn.fastDelayTurns) {
                --s.turn.fastDelayTurns;
                io.Pause(100);
            } else {
                io.Pause(250);
            }
        } else if (s.PC().creature && s.PC().creature->asleep && (s.PC().pcFlags & kPCAsleep)) {
            io.Pause(250);
        } else {
            // This is the only path that returns to the player; one extra turn is used up per
            // prompted turn.
            scripts::CheckRunTurnScript(s, io);
            if (s.turn.running && PromptCommand(s, io) == TurnResult::kFailed) return TurnResult::kFailed;
            if (s.turn.extraTurns) --s.turn.extraTurns;
            return TurnResult::kDone;
        }
        // Each automatic turn is counted for LoopGuard and runs the turn script, which may end
        // play.
        if (LoopGuard(s, io, counter)) return TurnResult::kDone;
        ++counter;
        scripts::CheckRunTurnScript(s, io);
        if (!s.turn.running) return TurnResult::kDone;
    }
}

TurnResult DoWorldTurn(GameState& s, GameIO& io) {
    // A win ends the turn before anything else happens in it.
    if (CheckWin(s, io)) return TurnResult::kDone;
    PlaceCharacterCreature(s);
    // A step checks the new square's position triggers. Otherwise the square's triggers run again
    // only when no map change happened since the last turn.
    if (s.turn.flags & kCtxStepped) {
        s.turn.flags &= static_cast<uint8_t>(~kCtxStepped);
        movement::CheckPositionTriggers(s, io);
        PlaceCharacterCreature(s);
    } else if (s.turn.triggerGeneration == s.scripts.mapGeneration) {
        // Triggers fire on every turn spent on their square, not only on the
        // step onto it; arriving on another map is no turn spent there yet.
        movement::RunSquareTriggers(s, io);
        PlaceCharacterCreature(s);
    }
    s.turn.triggerGeneration = s.scripts.mapGeneration;
    // Extra turns do not advance food, light, wind, creatures or encounters.
    if (!s.turn.extraTurns) FoodTick(s, io);
    if (!s.turn.extraTurns) LightTick(s, io);
    if (!s.turn.extraTurns && s.timers.windDirection) WindTick(s);
    // Creatures act unless skipped, except on their first turn, and only while active.
    if ((!s.turn.creaturesSkip || (s.turn.flags & kCtxCreaturesFirstTurn)) && s.turn.creaturesActive &&
        !s.turn.extraTurns) {
        const TurnResult result = RunNPCTurns(s, io, 1);
        if (result == TurnResult::kFailed) return TurnResult::kFailed;
        // A waiting creature turn stops the world turn here; npcResumeIndex tells PromptCommand
        // where to continue.
        if (result == TurnResult::kWaiting) {
            if (s.turn.running) UpdateStatusBar(s, io);
            return TurnResult::kDone;
        }
    }
    // The order matters: a destroyed vehicle zeroes hp, and the death check right after it ends
    // play.
    if (s.PC().creature) ConditionTick(s, io, *s.PC().creature, true);
    CheckPCVehicle(s, io);
    CheckPCDeath(s, io);
    if (!s.turn.running) return TurnResult::kDone;
    if (!s.turn.extraTurns) creatures::RandomEncounterCheck(s, io);
    UpdateStatusBar(s, io);
    // Per-turn marks are reset only on a turn that ran to its end.
    s.turn.lastMoveAction = 0;
    s.turn.creaturesSkip = 0;
    return TurnResult::kDone;
}

// Each creature on the map takes its turn in list order; one that fled off
// the map leaves it, the others get their conditions and the kill check.
TurnResult RunNPCTurns(GameState& s, GameIO& io, int first) {
    if (s.map.creatures) {
        // Slots are 1-based and run up to Capacity inclusive; a first below 1 starts at 1.
        for (int index = first < 1 ? 1 : first; index <= static_cast<int>(s.map.creatures->Capacity()); ++index) {
            CGCreature* creature = s.map.creatures->Get(static_cast<uint16_t>(index));
            if (!creature || creature->stateOff == 1) continue;
            // The index is recorded before the creature acts, so a waiting result resumes with the
            // next creature.
            s.turn.npcResumeIndex = static_cast<uint16_t>(index);
            TurnResult result = creatures::NPCTakeTurn(s, io, *creature);
            // The turn may have removed it (a kill by a move effect's script).
            creature = s.map.creatures->Get(static_cast<uint16_t>(index));
            if (result == TurnResult::kFinished && creature && creature->stateOff != 1) {
                // A retreated creature is handled by RetreatHandling and skips the condition and
                // kill checks.
                if (creature->state == kStateRetreated) {
                    result = creatures::RetreatHandling(s, io, *creature);
                } else {
                    ConditionTick(s, io, *creature, false);
                    if (static_cast<int16_t>(creature->hp) <= 0) result = combat::CheckKill(s, io, *creature, nullptr);
                }
            }
            // Any result other than kFinished stops the loop and leaves npcResumeIndex at this
            // creature.
            if (result != TurnResult::kFinished) return result;
            if (!s.turn.running) break;
        }
    }
    // The index is cleared only once every creature has acted or play has stopped.
    s.turn.npcResumeIndex = 0;
    return TurnResult::kFinished;
}

TurnResult PromptCommand(GameState& s, GameIO& io) {
    // Resumes the creature turns cut short by a waiting result, starting with the creature after
    // the one that waited.
    if (s.turn.npcResumeIndex) {
        const TurnResult result = RunNPCTurns(s, io, s.turn.npcResumeIndex + 1);
        if (result == TurnResult::kFailed) return TurnResult::kFailed;
        if (result == TurnResult::kWaiting) {
            ShowCommandPrompt(io);
            return TurnResult::kWaiting;
        }
    }
    if (s.turn.flags & kCtxRunPositionChecks) {
        // The request is used up whether or not a trigger stands here.
        s.turn.flags &= static_cast<uint8_t>(~kCtxRunPositionChecks);
        movement::CheckPositionTriggers(s, io);
        // The map's own request to run triggers is cleared along with the turn flag.
        if (s.map.data) s.map.data->mapFlags &= static_cast<uint8_t>(~kMapDoTriggers);
    }
    ShowCommandPrompt(io);
    return TurnResult::kDone;
}

void ShowCommandPrompt(GameIO& io) { io.PrintfNoNewline("CMD: "); }

TurnResult Pass(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("PASS");
    s.turn.lastMoveAction = 0;
    if (s.turn.freeMove) {
        static const char* const kFacing[] = {"North", "East", "South", "West"};
        // Only the two low bits of facing index the four names.
        ConsoleDebugPrintf("Position: %d %d, Facing: %s", s.character.x, s.character.y,
                           kFacing[s.character.facing & 3]);
    }
    // Passing spends a full turn through EndTurn.
    return EndTurn(s, io);
}

// Shows the prompt again without spending a turn.
TurnResult NoTurn(GameIO& io) {
    ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult Refuse(GameIO& io, const char* text) {
    io.Printf("%s", text);
    return NoTurn(io);
}

}  // namespace vantor::turn
