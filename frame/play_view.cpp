// The map in play on the overhead display, and the end of play.
#include "console/console.h"
#include "core/message_loop.h"
#include "frame/game_ui.h"
#include "frame/play_io.h"
#include "graphics/map_display.h"
#include "graphics/tile_map.h"
#include "world/game_context.h"

namespace vantor {

bool CGameUI::RedrawAll() {
    if (!game_) return true;
    GameState& s = game_->State();
    if (s.options.redrawDebug) ConsolePrintf("RedrawAll");
    if (!ohDisplay_ || !s.map.tiles) return true;
    CMDisplay& display = *ohDisplay_;
    // The world keeps the screen lock in squares of this view.
    s.view.viewWidth = display.ViewWidth();
    s.view.viewHeight = display.ViewHeight();
    if (display.GetMap() != s.map.tiles.get()) {
        // A start position outside the map leaves the map attached; the
        // centre is set below.
        display.SetMap(s.map.tiles.get());
        display.AttachOverlay(s.map.objectLayer.get());
    }
    // Locked, the view stays put and the party is drawn where it stands in it.
    int centreX = s.character.x, centreY = s.character.y;
    if (s.view.screenLocked) {
        centreX = s.view.lockX + display.CentreColumn();
        centreY = s.view.lockY + display.CentreRow();
    }
    bool ok = display.SetCentre(centreX, centreY);
    display.SetBlankMode(s.turn.darkness != 0 || !s.view.mapShown);
    display.BuildView();
    ok = display.SetViewCell(s.character.x - centreX, s.character.y - centreY, s.character.partyTile) && ok;
    display.ResolveFrames();
    if (s.Config().visibility) display.ApplyLineOfSight();
    ok = display.Display() && ok;
    if (!ok) {
        ConsolePrintf("ERROR: Could not redraw");
        return false;
    }
    return true;
}

void CGameUI::ApplyAnimation() {
    if (ohDisplay_ && game_) ohDisplay_->SetAnimation(game_->State().options.animate != 0);
}

void CGameUI::SyncPlayMode() {
    if (game_ && game_->Running())
        control_->mode = game_->State().view.displayKind == kViewFirstPerson ? kModeFirstPerson : kModeOverhead;
}

void CGameUI::PlayEnded(PlayOutcome outcome) {
    switch (outcome) {
        case PlayOutcome::kQuit:
            RequestQuit();
            return;
        case PlayOutcome::kWon:
        case PlayOutcome::kDead:
            control_->gameOver = 1;
            break;
        default:
            control_->gameOver = 0;
            break;
    }
    control_->leavePlay = 1;
}

}  // namespace vantor
