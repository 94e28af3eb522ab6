/*
 * Shows a square grid of kViewMapCells cells over a map and overlay borrowed from the caller,
 * drawn with sets this class owns. The display keeps only raw pointers to those sets, so they are
 * replaced only after the display has accepted the new ones. Show attaches the map, centres on the
 * party and draws. Each later move goes through Redraw. The view counts as showing while the
 * display holds a map, and Hide clears it.
 */
#include "graphics/view_map.h"

#include <algorithm>
#include <limits>

namespace vantor {

CViewMap::~CViewMap() {
    // The overlay and the map belong to the game.
    Hide();
}

bool CViewMap::LoadSets(uint16_t scenarioId) {
    TileSets standard = LoadCreateTileSets(scenarioId, kViewMapSetPrefix);
    // The display lets go of the old sets before they are freed.
    if (!standard || !display_.SetSets(standard.tiles.get(), standard.frames.get())) return false;
    Hide();
    usingAlternate_ = false;
    standard_ = std::move(standard);
    // If the alternate sets fail to load they stay empty, and LoadSets still succeeds.
    alternate_ = LoadCreateTileSets(scenarioId, kViewMapAltSetPrefix);
    return true;
}

bool CViewMap::UseAlternate(bool on) {
    const TileSets& sets = on ? alternate_ : standard_;
    if (!sets || !display_.SetSets(sets.tiles.get(), sets.frames.get())) return false;
    usingAlternate_ = on;
    return true;
}

bool CViewMap::GetPixelSize(int scale, int& width, int& height) const {
    const TileSets& sets = Sets();
    if (!sets || scale <= 0) return false;
    int w = 0, h = 0, d = 0;
    sets.frames->GetFrameSize(w, h, d);
    constexpr int64_t kMax = std::numeric_limits<int>::max();
    // The product is computed in 64 bits: 64 cells with 32-pixel frames at scale 2 give 4096.
    width = int(std::min<int64_t>(int64_t{kViewMapCells} * w * scale, kMax));
    height = int(std::min<int64_t>(int64_t{kViewMapCells} * h * scale, kMax));
    return true;
}

bool CViewMap::Init(int x, int y, int scale, uint16_t animFrequency) {
    if (!display_.Init(x, y, kViewMapCells, kViewMapCells, scale)) return false;
    // An animFrequency of 0 keeps the display's own setting.
    if (animFrequency > 0) display_.SetAnimFrequency(animFrequency);
    return true;
}

bool CViewMap::Show(CTileMap* map, CBArray* overlay, int partyX, int partyY, uint16_t partyTile) {
    if (!map || !Sets()) return false;
    display_.SetMap(map);
    if (overlay && !display_.AttachOverlay(overlay)) {
        // Hide undoes the SetMap above, so a failed Show leaves nothing attached.
        Hide();
        return false;
    }
    partyX_ = partyX;
    partyY_ = partyY;
    partyTile_ = partyTile;
    if (!display_.SetCentre(partyX, partyY)) {
        Hide();
        return false;
    }
    return Redraw();
}

bool CViewMap::MoveWindow(int dx, int dy) { return display_.MoveCentre(dx, dy) && Redraw(); }

bool CViewMap::CentreOnParty() { return display_.SetCentre(partyX_, partyY_) && Redraw(); }

bool CViewMap::Redraw() {
    if (!display_.GetMap()) return false;
    display_.BuildView();
    // The party tile is written after BuildView so it overrides that cell, and before
    // ResolveFrames so it gets a frame too.
    if (partyTile_) display_.SetViewCellAtMap(partyX_, partyY_, partyTile_);
    display_.ResolveFrames();
    // In FSB mode the picture is rendered into the buffer before it is displayed.
    if (display_.FSBMode()) return display_.RenderFSBuffer() && display_.Display();
    return display_.Display();
}

void CViewMap::Hide() {
    display_.DetachOverlay();
    display_.SetMap(nullptr);
}

}  // namespace vantor
