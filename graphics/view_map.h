// CViewMap: the view map, the whole neighbourhood of the party at a glance.
// A CMDisplay of 64 x 64 cells drawn with the scenario's view-map sets
// ("VMTILESET.dat", frames "VM<id>.til"), or with the optional alternate sets
// ("VMA"). It shows the current map with its tile overlay, both borrowed
// from the game while the view map is open.
//
// Use: LoadSets, place it (GetPixelSize gives its size for
// GetDisplayPosition), Init; then Show on entering the view map, MoveWindow
// and CentreOnParty on keys, Display().Animate on timer ticks, Hide on
// leaving.
#pragma once

#include <cstdint>

#include "graphics/frame_set.h"
#include "graphics/map_display.h"
#include "graphics/tile_set.h"
#include "graphics/tile_set_loader.h"

namespace vantor {

constexpr int kViewMapCells = 64;

class CViewMap {
public:
    CViewMap() = default;
    ~CViewMap();
    CViewMap(const CViewMap&) = delete;
    CViewMap& operator=(const CViewMap&) = delete;

    // The view-map sets of "DATA<scenarioId>"; the alternate sets when the
    // scenario has them. False without view-map sets.
    bool LoadSets(uint16_t scenarioId);
    bool HasAlternate() const { return bool(alternate_); }
    // Draws with the alternate sets (or the standard ones again). The tile
    // size may change: place and Init the display again afterwards.
    bool UseAlternate(bool on);
    bool UsingAlternate() const { return usingAlternate_; }

    // Pixel size of the whole display at a scale (saturated to the int range).
    bool GetPixelSize(int scale, int& width, int& height) const;
    bool Init(int x, int y, int scale, uint16_t animFrequency);

    // Shows the map (and its overlay, may be null) centred on the party at
    // (partyX, partyY) with partyTile there (0: none), and draws it.
    bool Show(CTileMap* map, CBArray* overlay, int partyX, int partyY, uint16_t partyTile);
    // Moves the window by whole cells (wrapping round the map) and redraws.
    bool MoveWindow(int dx, int dy);
    bool CentreOnParty();
    // Composes the picture from the map and draws it.
    bool Redraw();
    // Lets go of the map and its overlay.
    void Hide();
    bool Showing() const { return display_.GetMap() != nullptr; }

    CMDisplay& Display() { return display_; }
    const TileSets& Sets() const { return usingAlternate_ ? alternate_ : standard_; }

private:
    TileSets standard_;
    TileSets alternate_;
    bool usingAlternate_ = false;
    CMDisplay display_;
    int partyX_ = 0, partyY_ = 0;
    uint16_t partyTile_ = 0;
};

}  // namespace vantor
