// The script commands on the map's triggers: testing and setting their done
// flag, placing and removing their identifiers, and firing them.
#include "script/command_table.h"
#include "world/movement/use_location.h"
#include "world/scripts/script_call.h"
#include "world/triggers/triggers.h"

namespace vantor::scripts {
namespace {

// Every command needs the map's list; false (with the error) when it has none.
bool HaveList(ScriptCall& c) { return c.s.map.triggers || c.Fail("Trigger list undefined"); }

// The script number is cut to 16 bits, so a value of 65537 names trigger 1.
uint16_t TriggerId(ScriptCall& c, int i) { return static_cast<uint16_t>(c.Num(i)); }

// Falls through only when the trigger exists and its done flag is clear; a missing or done trigger
// jumps to the tag numbered by argument 1, and a tag that cannot be jumped to becomes an error.
bool CheckTriggerDone(ScriptCall& c) {
    if (c.Argc() < 2) return c.Underrun();
    if (!HaveList(c)) return false;
    const CGTrigger* t = c.s.map.triggers->Get(TriggerId(c, 0));
    if (t && !(t->flags & kTrigDone)) return true;
    return c.JumpNumber(1) || c.InvalidTagNumber(static_cast<uint16_t>(c.Num(1)));
}

bool SetTrigger(ScriptCall& c) {
    if (c.Argc() < 3) return c.Underrun();
    if (!HaveList(c)) return false;
    // DONE is the only type accepted; any other word fails and echoes its text.
    if (c.Word(1) != kWord_DONE)
        return c.Fail("Unknown type: %.*s", static_cast<int>(c.Text(1).size()), c.Text(1).data());
    CGTrigger* t = c.s.map.triggers->Get(TriggerId(c, 0));
    if (!t) return c.Fail("Invalid trigger");
    // Any nonzero third argument sets the done flag and zero clears it; the other flag bits keep
    // their values.
    if (c.Num(2))
        t->flags |= kTrigDone;
    else
        t->flags &= static_cast<uint8_t>(~kTrigDone);
    return true;
}

bool RemoveTrigger(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    // PC takes the character's square in place of coordinates, so one argument is enough there;
    // any other first argument needs both x and y.
    const bool party = c.Word(0) == kWord_PC;
    if (!party && c.Argc() < 2) return c.Underrun();
    if (!HaveList(c)) return false;
    const int x = party ? c.s.character.x : c.Num(0);
    const int y = party ? c.s.character.y : c.Num(1);
    // A square off the map carries no trigger to remove.
    if (!c.s.map.objects || !c.s.map.objects->SetTriggerRect(0, x, y, -1, -1)) return c.Incomplete();
    return true;
}

bool PlaceTriggers(ScriptCall& c) {
    // Three arguments mark one square; a second corner needs both coordinates, so exactly four is
    // refused, and five or more give the rectangle from x,y to x2,y2.
    if (c.Argc() < 3 || c.Argc() == 4) return c.Underrun();
    if (!HaveList(c)) return false;
    const uint16_t id = TriggerId(c, 0);
    const int x = c.Num(1), y = c.Num(2);
    // -1 stands for no second corner, the same value RemoveTrigger passes for its single square.
    const int x2 = c.Argc() >= 5 ? c.Num(3) : -1, y2 = c.Argc() >= 5 ? c.Num(4) : -1;
    if (!c.s.map.objects || !c.s.map.objects->SetTriggerRect(id, x, y, x2, y2))
        return c.Fail("Setting ID %d onto qualities map failed (%d %d %d %d)", id, x, y, x2, y2);
    return true;
}

bool Trigger(ScriptCall& c) {
    if (c.Argc() < 1) return c.Underrun();
    if (!HaveList(c)) return false;
    const uint16_t id = TriggerId(c, 0);
    // Only a missing trigger and a failed run are errors; every other result of the check counts
    // as success.
    switch (triggers::CheckPosTriggers(c.s, c.io, id)) {
        case triggers::kTriggerMissing: return c.Fail("Invalid trigger %d", id);
        case triggers::kTriggerFailed: return c.Fail("Trigger %d failed to run normally", id);
        default: return true;
    }
}

bool CheckTriggers(ScriptCall& c) {
    // A reload load type is moved to its checked state before the position triggers run; other
    // load types are left as they are.
    if (c.s.scripts.mapLoadType == kMapLoadReload) c.s.scripts.mapLoadType = kMapLoadReloadChecked;
    movement::CheckPositionTriggers(c.s, c.io);
    return true;
}

}  // namespace

void RegisterTriggerCommands(ScriptCommandEntry* t) {
    SetHandler(t, "CheckTriggerDone", CheckTriggerDone);
    SetHandler(t, "SetTrigger", SetTrigger);
    SetHandler(t, "RemoveTrigger", RemoveTrigger);
    SetHandler(t, "PlaceTriggers", PlaceTriggers);
    SetHandler(t, "Trigger", Trigger);
    SetHandler(t, "CheckTriggers", CheckTriggers);
}

}  // namespace vantor::scripts
