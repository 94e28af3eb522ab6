/*
 * Sets up the script context for an item, runs the item's script, and turns the script's final
 * state into an ItemScriptResult.
 */
#include "world/inventory/item_hooks.h"

#include "world/effects/powers.h"
#include "world/scripts/interpreter.h"

namespace vantor::inventory {

int RunItemScript(GameState& s, GameIO& io, const CGItem& item, uint16_t scriptId, int mode, int param) {
    // The item counts as being on the map only when the map's list holds this very object at its
    // id; otherwise it is treated as carried.
    const bool onMap = s.map.items && s.map.items->Get(item.id) == &item;
    s.scripts.target = {onMap ? ScriptObjectKind::kItem : ScriptObjectKind::kInventory, item.id,
                        s.scripts.mapGeneration};
    s.scripts.posX = onMap ? item.x : s.character.x;
    s.scripts.posY = onMap ? item.y : s.character.y;
    s.scripts.sflag = static_cast<uint8_t>(param);
    const bool ran = scripts::RunScriptById(s, io, scriptId, static_cast<uint8_t>(mode));
    // The flag is reset after the run, so later scripts do not see the parameter.
    s.scripts.sflag = 0;
    if (!ran) return kItemScriptFailed;
    switch (scripts::LastResult(s)) {
        case kStateAbort: return kItemScriptCancelled;
        case kStateInc: return kItemScriptOpen;
        default: return kItemScriptGoOn;
    }
}

TrapOutcome RunTrapEffect(GameState& s, GameIO& io, const CGEffect& effect) {
    TrapOutcome outcome;
    // The trap strikes the character who opened it; nobody set it off.
    outcome.failed = effects::DoEffect(s, io, &effect, nullptr, nullptr) == effects::kPowerError;
    return outcome;
}

}  // namespace vantor::inventory
