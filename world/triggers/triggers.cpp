#include "world/triggers/triggers.h"

#include "persist/save_slots.h"
#include "persist/trigger_save.h"
#include "scenario/object_map.h"
#include "world/scripts/interpreter.h"

namespace vantor::triggers {
namespace {

void Debug(GameState& s, GameIO& io, std::string_view text) {
    if (s.scripts.debug)
        io.Print(text, true);
    else
        io.DebugLine(text);
}

// Asleep, paralysed or losing turns to a delay.
bool Incapacitated(const GameState& s) {
    if (s.turn.delayTurns) return true;
    const CGCreature* c = s.PC().creature.get();
    if (!c) return false;
    return (c->asleep && (s.PC().pcFlags & kPCAsleep)) || c->legsParalyzed || c->armsParalyzed;
}

bool HeldBack(const GameState& s, const CGTrigger& t) {
    if (t.flags & kTrigRunning) return true;
    if ((t.flags2 & kTrig2NoDark) && s.turn.darkness) return true;
    if (s.scripts.mapLoadType == kMapLoadLoadGame && !(t.flags & kTrigImmediate)) return true;
    if ((t.flags & kTrigOnce) && (t.flags & kTrigDone)) return true;
    if ((t.flags & kTrigMoveOnly) && s.turn.lastMoveAction == 0) return true;
    return (t.flags & kTrigNoIncap) && Incapacitated(s);
}

// The list with that serial: the map in play's, or one kept in a memory
// buffer while the party is away.
CGTriggerList* FindList(GameState& s, uint64_t serial) {
    if (s.map.triggers && s.map.triggers->Serial() == serial) return s.map.triggers.get();
    for (MemoryBufferRecord& record : s.buffers.memory)
        if (record.map.triggers && record.map.triggers->Serial() == serial) return record.map.triggers.get();
    return nullptr;
}

// One run of a trigger's script. The script leaves the trigger for the run
// (running is set); however the run ends, the trigger gets its script back
// and loses the running mark, wherever its list went meanwhile. Only when
// the list itself is gone does the script go with it.
class TriggerRun {
public:
    TriggerRun(GameState& s, GameIO& io, CGTriggerList& list, CGTrigger& trigger, uint16_t id)
        : s_(s), io_(io), serial_(list.Serial()), generation_(s.scripts.mapGeneration), id_(id),
          script_(std::move(trigger.script)) {
        trigger.flags |= kTrigRunning;
    }
    ~TriggerRun() { Finish(); }
    TriggerRun(const TriggerRun&) = delete;
    TriggerRun& operator=(const TriggerRun&) = delete;

    ScriptList* Script() { return script_.get(); }

    // Puts the trigger back together; gives it when it is still the map in
    // play's (the same visit of the map), else none.
    CGTrigger* Finish() {
        if (finished_) return current_;
        finished_ = true;
        CGTriggerList* list = FindList(s_, serial_);
        CGTrigger* trigger = list ? list->Get(id_) : nullptr;
        if (trigger) {
            trigger->flags &= static_cast<uint8_t>(~kTrigRunning);
            if (!trigger->script) trigger->script = std::move(script_);
        }
        if (script_) {
            Debug(s_, io_, "DBG (CheckPosTriggers): Script deleted after load");
            script_.reset();
        }
        const bool sameVisit = s_.scripts.mapGeneration == generation_ && list == s_.map.triggers.get();
        current_ = sameVisit ? trigger : nullptr;
        return current_;
    }

private:
    GameState& s_;
    GameIO& io_;
    uint64_t serial_;
    uint32_t generation_;
    uint16_t id_;
    std::unique_ptr<ScriptList> script_;
    bool finished_ = false;
    CGTrigger* current_ = nullptr;
};

}  // namespace

std::unique_ptr<CGTriggerList> LoadMapTriggers(GameState& s, GameIO& /*io*/, uint16_t listNumber,
                                               CGObjectMap& objects) {
    std::unique_ptr<CGTriggerList> list = LoadTriggerList(s.scenarioId, listNumber, &objects);
    // Saved progress that does not fit is refused whole: the list keeps the
    // state its file gave it.
    if (list) LoadSavedTriggerList(WorkingSaveDir(s.scenarioId), *list, objects);
    return list;
}

bool SetupMapTriggers(GameState& s, GameIO& io) {
    s.map.triggers.reset();
    // The old list's identifiers would name triggers of the new one.
    if (s.map.objects) s.map.objects->ClearTriggers();
    if (!s.map.data || !s.map.data->triggerList || !s.map.objects) return true;
    s.map.triggers = LoadMapTriggers(s, io, s.map.data->triggerList, *s.map.objects);
    return s.map.triggers != nullptr;
}

bool SaveMapTriggers(const GameState& s, const std::string& dir) {
    if (!s.map.triggers || !s.map.objects) return true;
    return SaveTriggerList(dir, *s.map.triggers, *s.map.objects);
}

int CheckPosTriggers(GameState& s, GameIO& io, uint16_t id, int recheckDepth) {
    CGTriggerList* list = s.map.triggers.get();
    CGTrigger* trigger = list ? list->Get(id) : nullptr;
    if (!trigger) return kTriggerMissing;
    if (HeldBack(s, *trigger)) return kTriggerHandled;
    s.scripts.recheckTriggers = 0;
    if (!trigger->script) {
        io.Printf("ERROR (CheckPosTriggers): Script does not exist (incorrectly deleted after a load?)");
        return kTriggerFailed;
    }
    // Drawn before the script leaves the trigger: a failed redraw leaves the
    // trigger as it was, ready for the next check.
    if (trigger->redraw && !io.FlushRedraw()) return kTriggerFailed;
    const bool quiet = trigger->redraw == 0;
    if (quiet) io.SetAutoPause(false);
    // REMOVE takes the identifier off the square that fired, not off
    // wherever the script left the party.
    const int x = s.character.x, y = s.character.y;
    // A trigger fired by a script's Trigger command hands back the caller's
    // type and flag.
    const uint8_t outerType = s.scripts.type, outerFlag = s.scripts.sflag;

    uint8_t state = kStateNorm;
    CGTrigger* after = nullptr;
    {
        TriggerRun run(s, io, *list, *trigger, id);
        s.scripts.autoRedraw = trigger->redraw;
        s.scripts.sflag = trigger->sflag;
        s.scripts.type = kScriptTypeTrigger;
        // The state this run ended with (a nested run does not leave it in
        // the base engine); a failed run counts as an error.
        state = scripts::RunScript(s, io, run.Script()) ? s.scripts.lastResult : uint8_t{kStateError};
        s.scripts.sflag = outerFlag;
        s.scripts.type = outerType;
        if (quiet) io.SetAutoPause(true);
        after = run.Finish();
    }
    if (!after) return kTriggerHandled;

    if (state == kStateInc)
        Debug(s, io, "DBG (CheckPosTriggers): Script done flag not set due to state INCOMPLETE");
    else
        after->flags |= kTrigDone;
    if (after->flags & kTrigRemove) {
        if (state == kStateInc)
            Debug(s, io, "DBG (CheckPosTriggers): Script remove not done due to state INCOMPLETE");
        else if (s.map.objects && s.map.objects->GetTrigger(x, y) == id)
            s.map.objects->SetTriggerRect(0, x, y, -1, -1);
    }
    if (s.scripts.recheckTriggers) {
        s.scripts.recheckTriggers = 0;
        // A script that keeps asking (a square that sends the party back
        // onto itself) stops being asked for at the limit.
        if (recheckDepth < kMaxTriggerRechecks)
            CheckTriggersAt(s, io, recheckDepth + 1);
        else
            Debug(s, io, "DBG (CheckPosTriggers): Re-check limit reached");
    }
    return kTriggerHandled;
}

void CheckTriggersAt(GameState& s, GameIO& io, int recheckDepth) {
    if (!s.map.triggers || !s.map.objects) return;
    const uint32_t generation = s.scripts.mapGeneration;
    const uint64_t serial = s.map.triggers->Serial();
    // Each check may run a script that changes the map or its list: what
    // follows belongs to the map the check began on.
    const auto sameList = [&] {
        return s.scripts.mapGeneration == generation && s.map.triggers && s.map.triggers->Serial() == serial &&
               s.map.objects;
    };
    if (const uint16_t id = s.map.objects->GetTrigger(s.character.x, s.character.y))
        CheckPosTriggers(s, io, id, recheckDepth);
    for (size_t i = 0; sameList() && i < s.map.triggers->Zones().size(); ++i) {
        const CGTriggerZone zone = s.map.triggers->Zones()[i];
        if (zone.Contains(s.character.x, s.character.y)) CheckPosTriggers(s, io, zone.trigger, recheckDepth);
    }
}

}  // namespace vantor::triggers
