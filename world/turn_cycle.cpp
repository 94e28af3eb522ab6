// The end of a player turn and the world's turn that follows it.
#include "console/console.h"
#include "console/console_input.h"
#include "world/game_context.h"

namespace vantor {

// Asks whether to stop after kTurnLoopLimit turns went by without the
// player; true when play was left.
int CGameContext::LoopGuard(int& counter) {
    // The caller adds one to counter after each world turn that passes without a prompt, so with a
    // limit of 8 the question first comes on the ninth such turn.
    if (counter < kTurnLoopLimit) return 0;
    ConsolePrintfNoNewline("Turn looping has reached %d; quit? ", kTurnLoopLimit);
    if (AskYesNo()) {
        if (control_) {
            // control_ may be null; when it is set, it is told to leave play with gameOver
            // cleared.
            control_->leavePlay = 1;
            control_->gameOver = 0;
        }
        // Clearing running_ is what makes EndTurn, RunNPCTurns and Pass stop.
        running_ = 0;
        return 1;
    }
    // A "no" resets the count, so the question comes back only after eight more unattended turns.
    counter = 0;
    return 0;
}

int CGameContext::EndTurn() {
    int counter = 0;
    // Each pass is one world turn. The loop keeps going only while the player cannot act, that is,
    // during delayed turns or while the character sleeps.
    for (;;) {
        if (DoWorldTurn() == kTurnFailed) return kTurnFailed;
        if (!running_) return kTurnDone;
        // delayTurns_ counts turns that pass without input. Those that are also counted in
        // fastDelayTurns_ pause 100 ms instead of 250.
        if (delayTurns_) {
            --delayTurns_;
            if (fastDelayTurns_) {
                --fastDelayTurns_;
                PauseTurn(100);
            } else {
                PauseTurn(250);
            }
        } else if (pc_->creature && pc_->creature->asleep && (pc_->pcFlags & kPCAsleep)) {
            PauseTurn(250);
        } else {
            if (running_ && PromptCommand() == kTurnFailed) return kTurnFailed;
            // extraTurns_ goes down once per prompt, and while it is nonzero DoWorldTurn skips the
            // food, light, wind and creature ticks.
            if (extraTurns_) --extraTurns_;
            return kTurnDone;
        }
        if (LoopGuard(counter)) return kTurnDone;
        ++counter;
        // LoopGuard or the world turn may have ended play during this pass.
        if (!running_) return kTurnDone;
    }
}

int CGameContext::DoWorldTurn() {
    if (CheckWin()) return kTurnDone;
    if (pc_->creature) {
        // The party position is copied onto the character's creature before any tick, so
        // creature-side checks see the current square.
        pc_->creature->x = static_cast<int16_t>(partyX_);
        pc_->creature->y = static_cast<int16_t>(partyY_);
    }
    if (!extraTurns_) FoodTick();
    if (!extraTurns_) LightTick();
    if (!extraTurns_ && windDirection_) WindTick();
    // The creature walk runs when it is not skipped for this turn, unless kCtxCreaturesFirstTurn
    // forces it anyway. It always starts at list index 1.
    if ((!creaturesSkip_ || (flags_ & kCtxCreaturesFirstTurn)) && creaturesActive_ && !extraTurns_) {
        const int result = RunNPCTurns(1);
        if (result == kTurnFailed) return kTurnFailed;
        // A waiting walk returns at once and skips the character's conditions, the death check and
        // the redraw; PromptCommand picks the walk up later.
        if (result == kTurnWaiting) {
            if (running_) UpdateStatusBar();
            return kTurnDone;
        }
    }
    if (pc_->creature) ConditionTick(*pc_->creature, true);
    CheckPCVehicle();
    CheckPCDeath();
    if (!running_) return kTurnDone;
    // Random encounters come with the creatures of the map; nothing to roll yet.
    if (redrawNeeded_ && !RedrawAll()) return kTurnFailed;
    UpdateStatusBar();
    // These per-turn flags are reset only when a world turn runs to its end.
    lastMoveAction_ = 0;
    creaturesSkip_ = 0;
    return kTurnDone;
}

// Creatures take no action of their own yet: the walk gives each living one
// its conditions and the kill check in list order.
int CGameContext::RunNPCTurns(int first) {
    if (map_.creatures) {
        const int count = static_cast<int>(map_.creatures->Capacity());
        // Creature indices are 1-based and go up to Capacity inclusive; a first value below 1 is
        // raised to 1.
        for (int index = first < 1 ? 1 : first; index <= count; ++index) {
            CGCreature* creature = map_.creatures->Get(static_cast<uint16_t>(index));
            if (!creature || creature->stateOff == 1) continue;
            // The index of the creature being handled is recorded so that PromptCommand can
            // continue from the next one. It is cleared once the walk ends, even after a break.
            npcResumeIndex_ = static_cast<uint16_t>(index);
            ConditionTick(*creature, false);
            // hp is read as a signed 16-bit value; zero or less on a creature that is not switched
            // off goes to the kill check.
            if (static_cast<int16_t>(creature->hp) <= 0 && creature->stateOff != 1) {
                const int result = CheckKillResult(*creature);
                if (result == kTurnFailed) return kTurnFailed;
            }
            if (!running_) break;
        }
    }
    npcResumeIndex_ = 0;
    return kTurnFinished;
}

int CGameContext::PromptCommand() {
    // A nonzero resume index means an earlier walk stopped; it continues at the creature after the
    // one recorded.
    if (npcResumeIndex_) {
        const int result = RunNPCTurns(npcResumeIndex_ + 1);
        if (result == kTurnFailed) return kTurnFailed;
        if (result == kTurnWaiting) {
            ShowCommandPrompt();
            return kTurnWaiting;
        }
        if (redrawNeeded_ && !RedrawAll()) return kTurnFailed;
    }
    if (flags_ & kCtxRunPositionChecks) {
        // Position triggers come with the trigger lists; the request is used up.
        flags_ &= static_cast<uint8_t>(~kCtxRunPositionChecks);
        // The request is cleared both on the context and in the map's flags.
        if (map_.data) map_.data->mapFlags &= static_cast<uint8_t>(~kMapDoTriggers);
    }
    ShowCommandPrompt();
    return kTurnDone;
}

void CGameContext::ShowCommandPrompt() { ConsolePrintfNoNewline("CMD: "); }

int CGameContext::Pass() {
    if (!running_) return kTurnDone;
    ConsolePrintf("PASS");
    lastMoveAction_ = 0;
    if (freeMove_) {
        static const char* const kFacing[] = {"North", "East", "South", "West"};
        // Masking facing_ with 3 keeps the index inside the four names.
        ConsoleDebugPrintf("Position: %d %d, Facing: %s", partyX_, partyY_, kFacing[facing_ & 3]);
    }
    // Passing costs a full EndTurn, including any delayed turns that are pending.
    return EndTurn();
}

}  // namespace vantor
