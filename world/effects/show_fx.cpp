/*
 * Plays a power's or blow's sound, then flashes a square of the overhead view; ShowFXAtParty aims
 * it at the character's square. A pending redraw is flushed before the flash, and a negative
 * FXDELAY becomes 0 milliseconds.
 */
#include "world/effects/show_fx.h"

#include <algorithm>

#include "graphics/tile_map.h"
#include "world/turn/status.h"

namespace vantor::effects {

void ShowFX(GameState& s, GameIO& io, int kind, uint16_t value, int x, int y) {
    turn::PlayGameSound(s, io, value, 0);
    if (kind == 0 || !s.options.animate || s.view.displayKind == kViewFirstPerson) return;
    // The flash goes over the map as it stands now.
    io.FlushRedraw();
    io.ShowSquareFx(kind, x, y, static_cast<unsigned>(std::max(0, s.Config().fxDelay)));
}

void ShowFXAtParty(GameState& s, GameIO& io, int kind, uint16_t value) {
    ShowFX(s, io, kind, value, s.character.x, s.character.y);
}

}  // namespace vantor::effects
