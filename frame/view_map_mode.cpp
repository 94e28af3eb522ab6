// The view-map mode (4): the map in play at a glance on the view-map display,
// centred on the map display. Space centres it on the party, the arrows move
// it by a cell, any other key returns to play.
#include "console/console.h"
#include "console/console_input.h"
#include "console/text_display.h"
#include "core/message_loop.h"
#include "frame/game_ui.h"
#include "frame/play_io.h"
#include "graphics/map_display.h"
#include "graphics/view_map.h"
#include "platform/platform.h"
#include "world/game_context.h"

namespace vantor {

bool CGameUI::PrepareViewMap() {
    auto viewMap = std::make_unique<CViewMap>();
    // A scenario without view-map pictures simply has no view map.
    if (!viewMap->LoadSets(cfg_.scenarioId)) return false;
    int width = 0, height = 0, x = 0, y = 0;
    if (!viewMap->GetPixelSize(cfg_.vmScale, width, height) ||
        !GetDisplayPosition(cfg_, placement_, width, height, x, y) ||
        !viewMap->Init(x, y, cfg_.vmScale, static_cast<uint16_t>(cfg_.vmAnimFreq)) ||
        (cfg_.fsbDraw && !viewMap->Display().SetFSBMode(true)))
        return false;
    viewMap_ = std::move(viewMap);
    return true;
}

bool CGameUI::ViewMapAvailable() {
    if (!game_ || !mapDisplaysVisible_) return false;
    if (!viewMapTried_) {
        viewMapTried_ = true;
        PrepareViewMap();
    }
    return viewMap_ != nullptr;
}

void CGameUI::RedrawViewMap() {
    if (!viewMap_ || !viewMap_->Showing() || !mapDisplaysVisible_) return;
    if (ohDisplay_) ohDisplay_->BlankScreenArea();
    viewMap_->Redraw();
}

bool CGameUI::RunViewMap() {
    if (!ViewMapAvailable() || !game_->State().map.tiles) return true;
    GameState& s = game_->State();
    const uint16_t partyTile = s.Config().vmCharTile ? s.Config().vmCharTile : s.character.partyTile;
    viewMap_->Display().SetAnimation(s.Config().vmAnimate != 0);
    // The map in play goes dark around the view map, which may be smaller.
    if (ohDisplay_) ohDisplay_->BlankScreenArea();
    if (!viewMap_->Show(s.map.tiles.get(), s.map.objectLayer.get(), s.character.x, s.character.y, partyTile)) {
        ConsolePrintf("ERROR: Could not show the view map");
        viewMap_->Hide();
        RedrawAll();
        return true;
    }
    const uint8_t playMode = control_->mode;
    control_->mode = kModeViewMap;
    int key = 0;
    for (;;) {
        key = ConsoleGetKey();
        int dx = 0, dy = 0;
        if (key == static_cast<int>(plat::vk::Space)) {
            if (mapDisplaysVisible_) viewMap_->CentreOnParty();
            continue;
        }
        if (key == static_cast<int>(plat::vk::Left)) dx = -1;
        else if (key == static_cast<int>(plat::vk::Right)) dx = 1;
        else if (key == static_cast<int>(plat::vk::Up)) dy = -1;
        else if (key == static_cast<int>(plat::vk::Down)) dy = 1;
        else break;  // any other key, and a quit
        if (mapDisplaysVisible_) viewMap_->MoveWindow(dx, dy);
    }
    viewMap_->Hide();
    control_->mode = playMode;
    if (key == 0 && IsQuitRequested()) return false;
    // Whatever the view map covered is drawn again: the map in play, and the
    // text where it was painted over.
    if (mapDisplaysVisible_) {
        RedrawAll();
        td_->Redraw();
        if (sb_) sb_->Redraw();
    }
    return true;
}

}  // namespace vantor
