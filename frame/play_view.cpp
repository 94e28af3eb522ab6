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
    DrawMapMarks(true);
    if (!ok) {
        ConsolePrintf("ERROR: Could not redraw");
        return false;
    }
    return true;
}

namespace {

plat::Rgb TintColour(uint8_t colour) {
    switch (colour) {
        case kTintRed: return {224, 32, 32};
        case kTintYellow: return {240, 224, 32};
        case kTintGreen: return {32, 200, 64};
        case kTintBlue: return {48, 96, 240};
        default: return {255, 255, 255};
    }
}

}  // namespace

void CGameUI::DrawMapMarks(bool withTints) {
    if (!game_ || !ohDisplay_) return;
    GameState& s = game_->State();
    CMDisplay& display = *ohDisplay_;
    const bool visible = !display.BlankMode() && s.map.tiles && display.GetMap() == s.map.tiles.get();
    int column = 0, row = 0;
    if (withTints) {
        if (visible) {
            for (const SquareTint& tint : s.view.tints)
                if (display.MapToView(tint.x, tint.y, column, row))
                    display.TintCell(column, row, TintColour(tint.colour));
        }
        s.view.tints.clear();
    }
    const TargetCursor& cursor = s.view.cursor;
    if (!visible || !cursor.shown) return;
    // The cursor stays inside the view the character is seen in; it is placed
    // from the centre, so a wrapping edge between them does not matter.
    int centreX = 0, centreY = 0;
    display.GetCentre(centreX, centreY);
    column = display.CentreColumn() + (cursor.x - centreX);
    row = display.CentreRow() + (cursor.y - centreY);
    display.OutlineCell(column, row, cursor.valid ? plat::Rgb{64, 224, 64} : plat::Rgb{224, 48, 48});
}

bool CGameUI::DrawSquareFx(int kind, int x, int y) {
    if (!game_ || !ohDisplay_ || !mapDisplaysVisible_) return false;
    GameState& s = game_->State();
    CMDisplay& display = *ohDisplay_;
    if (display.BlankMode() || !s.map.tiles || display.GetMap() != s.map.tiles.get()) return false;
    if (kind < 2 || kind > 8) return display.FlashView();
    int column = 0, row = 0;
    return display.MapToView(x, y, column, row) && display.FlashCell(column, row, kind);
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
