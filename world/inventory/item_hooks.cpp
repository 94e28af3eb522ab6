#include "world/inventory/item_hooks.h"

namespace vantor::inventory {

int RunItemScript(GameState& /*s*/, GameIO& io, uint16_t scriptId, int mode, int param) {
    io.Printf("Item script %d (mode %d, level %d) is not run: scripts do not run yet", scriptId, mode, param);
    return kItemScriptCancelled;
}

TrapOutcome RunTrapEffect(GameState& /*s*/, GameIO& io, const CGEffect& effect) {
    io.Printf("Trap effect %d is not applied: effects do not act yet", effect.id);
    return {};
}

}  // namespace vantor::inventory
