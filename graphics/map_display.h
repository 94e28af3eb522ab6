// CMDisplay: a window of view width x view height tile cells onto a tile map,
// centred on a map position, enlarged by an integer scale and drawn at a pixel
// position of the main window. Beyond the map's edges it shows what the map's
// border entries say. The overhead display and the view map are instances.
//
// A picture is composed in steps the game calls in order: BuildView (tile IDs
// of the cells), SetViewCell for single tiles such as the party,
// ResolveFrames (tiles and pixels for the animation frame), optionally
// ApplyLineOfSight, then Display. Animate repeats the last three steps on
// the UI timer.
//
// Nothing drawn is owned except the blank frame and the full-screen buffer:
// cell pixels point into the frame sets. They are checked against their set
// before every draw, so a frame removed or replaced at run time shows blank
// instead of freed memory; tile pointers (GetCellTile) are valid until the
// next change of the tile set.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "graphics/byte_array.h"
#include "graphics/frame_set.h"
#include "graphics/tile_map.h"
#include "graphics/tile_set.h"
#include "platform/platform.h"

namespace vantor {

// The animation frame runs 0..kAnimFrames - 1 whatever the UI counter does.
constexpr int kAnimFrames = 24;
// Views larger than this are refused: the sizes come from configuration files.
constexpr int kMaxViewExtent = 4096;
constexpr int64_t kMaxViewCells = int64_t{1} << 20;
// Effect overlay tiles with this sight code leave the cell without a tile.
constexpr uint8_t kSightEffectNoTile = 4;

// Draws 4-byte pixels (bottom row first) at (x, y) in the window, enlarged
// scale times. Failures go to LastErrorText; positions beyond the int range
// lie outside any window and draw nothing.
bool DrawScaledPixels(const uint8_t* pixels, int width, int height, int64_t x, int64_t y, int scale);

class CMDisplay {
public:
    CMDisplay();
    ~CMDisplay();
    CMDisplay(const CMDisplay&) = delete;
    CMDisplay& operator=(const CMDisplay&) = delete;

    // ------------------------------------------------------------ set-up
    // Each coordinate >= 0 and a scale > 0 replace the current ones. A new
    // view size (both > 0 and different) empties the cells and moves the
    // centre cell; in full-screen-buffer mode the buffer follows. False, with
    // nothing changed, for a view larger than kMaxViewExtent / kMaxViewCells
    // or a buffer that cannot be made.
    bool Init(int x, int y, int viewWidth, int viewHeight, int scale);
    // A given tile set replaces the current one (none given and none set:
    // false). A new frame set gives the tile size; frames must have depth 4.
    bool SetSets(CTileSet* tiles, CBArraySet* frames);
    // Attaches the map (null detaches), drops any overlay (it belongs to the
    // previous map), clears blank mode and centres on the start position.
    // False for a map without tiles (nothing changes) or a start position
    // outside the map (the map is attached, the centre stays).
    bool SetMap(CTileMap* map);

    // ------------------------------------------------------------ centre
    bool SetCentre(int x, int y);  // false outside the map
    bool CentreAtFraction(double fx, double fy);
    // Adds and wraps round the map's width and height.
    bool MoveCentre(int dx, int dy);
    void GetCentre(int& x, int& y) const {
        x = centreX_;
        y = centreY_;
    }

    // ------------------------------------------------------------ modes
    void SetBlankMode(bool on) { blank_ = on; }
    // Fills the display's screen area with black (the map is hidden).
    bool BlankScreenArea();
    bool BlankMode() const { return blank_; }
    void SetAnimation(bool on) { animate_ = on; }
    bool AnimationOn() const { return animate_; }
    bool SetAnimFrequency(uint16_t n);  // 0 is refused
    uint16_t AnimFrequency() const { return animFrequency_; }
    void SetAnimFrame(int n);  // n mod 24
    void AdjustAnimFrame(int d) { SetAnimFrame(animFrame_ + d); }
    int AnimFrame() const { return animFrame_; }
    // On creates the full-screen buffer when missing (false when it cannot).
    bool SetFSBMode(bool on);
    bool FSBMode() const { return fsbMode_; }

    // ------------------------------------------------------------ tile overlay
    // A map-sized array of 16-bit tile IDs (depth 2); a non-zero entry
    // replaces the map's tile at that place.
    bool CreateOverlay();  // owned, zeroed; needs a map
    // Borrows the array (null detaches); it must have the map's size.
    bool AttachOverlay(CBArray* overlay);
    void DetachOverlay();
    CBArray* GetOverlay() { return overlay_; }
    bool SetOverlayCell(int x, int y, uint16_t tile);
    // The source entry becomes 0.
    bool MoveOverlayCell(int fromX, int fromY, int toX, int toY);

    // ------------------------------------------------------------ cells
    // Tile ID of a cell relative to the centre cell / at a map position; the
    // next ResolveFrames picks its frame. False outside the view.
    bool SetViewCell(int dx, int dy, uint16_t tile);
    bool SetViewCellAtMap(int mapX, int mapY, uint16_t tile);
    // The cell showing a map position, also through wrapping borders.
    bool MapToView(int mapX, int mapY, int& column, int& row) const;
    // The map position of a cell; true when it lies inside the map.
    bool ViewToMap(int column, int row, int& mapX, int& mapY) const;
    uint16_t GetCellTileID(int column, int row) const;
    // The pixels the cell shows (the blank frame for an empty cell); null
    // outside the view.
    const uint8_t* GetCellFrame(int column, int row);
    CTile* GetCellTile(int column, int row) const;
    // Draws one frame of the tile size directly at the cell's screen place.
    bool DrawFrameAtCell(const uint8_t* pixels, int column, int row);
    // Marks over a drawn cell, gone with the cell's next draw: a square
    // outline, or the colour blended half into the cell's picture.
    bool OutlineCell(int column, int row, plat::Rgb colour);
    bool TintCell(int column, int row, plat::Rgb colour);
    // A power's flash over a cell, gone with the cell's next draw: 2 a white
    // burst with the tile's coloured pixels cut out in black; 3..7 the
    // coloured pixels turned white, red, green, blue or black; 8 a white
    // frame. False for other kinds.
    bool FlashCell(int column, int row, int kind);
    // Every cell of the view at once (the coloured pixels turned white).
    bool FlashView();

    // ------------------------------------------------------------ effects
    // Tiles (borrowed, one per cell, row by row; null entries leave the cell)
    // over the rectangle of cells, with frames from the given set (null: the
    // display's own; it must have the display's tile size, and live until the
    // overlay is cleared or replaced). An empty list clears the overlay. False
    // when the rectangle is not inside the view.
    bool SetEffectOverlay(std::span<CTile* const> tiles, int firstColumn, int firstRow, int lastColumn,
                          int lastRow, CBArraySet* frames = nullptr);
    void ClearEffectOverlay();
    bool HasEffectOverlay() const { return !effect_.tiles.empty(); }
    void ApplyEffectOverlay();

    // ------------------------------------------------------------ drawing
    void BuildView();
    void ResolveFrames();
    // Standard mode: one blit per cell.
    bool Draw();
    // Full-screen-buffer mode: every cell into the buffer, then one blit.
    bool RenderFSBuffer();
    bool BlitFSBuffer();
    bool Display() { return fsbMode_ ? BlitFSBuffer() : Draw(); }
    // ResolveFrames, then render and display.
    bool RedrawContent();
    bool ClearToBlack();
    // On every UI timer tick with the animation counter: advances the frame
    // and redraws when animation is on and the counter is a multiple of the
    // frequency.
    void Animate(int counter);

    // ------------------------------------------------------------ sight
    // Empties what lies behind sight-blocking tiles, seen from the centre
    // cell or from a given cell (false outside the view).
    void ApplyLineOfSight();
    bool ApplyLineOfSightFrom(int column, int row);

    // ------------------------------------------------------------ queries
    int ViewWidth() const { return viewWidth_; }
    int ViewHeight() const { return viewHeight_; }
    int CentreColumn() const { return viewWidth_ / 2; }
    int CentreRow() const { return viewHeight_ / 2; }
    int ScreenX() const { return screenX_; }
    int ScreenY() const { return screenY_; }
    int Scale() const { return scale_; }
    int TileWidth() const { return tileWidth_; }
    int TileHeight() const { return tileHeight_; }
    CTileMap* GetMap() const { return map_; }
    CTileSet* GetTileSet() const { return tileSet_; }
    CBArraySet* GetFrameSet() const { return frameSet_; }
    const CBArray* GetFSBuffer() const { return fsBuffer_.HasData() ? &fsBuffer_ : nullptr; }

private:
    // Where a cell's pixels come from: a frame set slot (checked before
    // use) or, with no set, the blank frame.
    struct CellFrame {
        const uint8_t* pixels = nullptr;
        CBArraySet* set = nullptr;
        int slot = -1;
        uint16_t id = 0;
        uint64_t generation = 0;  // the set's, when the frame was looked up
    };
    struct Resolved {
        CTile* tile = nullptr;
        CellFrame frame;
    };
    struct EffectOverlay {
        std::vector<CTile*> tiles;
        int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
        CBArraySet* frames = nullptr;
    };

    size_t CellIndex(int column, int row) const { return size_t(row) * size_t(viewWidth_) + size_t(column); }
    bool InView(int column, int row) const {
        return column >= 0 && row >= 0 && column < viewWidth_ && row < viewHeight_;
    }
    void EmptyCell(size_t index);
    // The tile ID shown at a map position, inside or beyond the edges.
    uint16_t TileAt(int x, int y) const;
    uint16_t InsideTile(int x, int y) const;
    bool OverlayFits() const;
    bool BorderWraps(int direction) const;
    CellFrame FrameOf(CBArraySet* set, uint16_t frameId) const;
    // The entry stays valid until the next Resolve.
    const Resolved& Resolve(uint16_t tileId);
    // The cell's pixels if its frame is still in its set; else the blank frame.
    const uint8_t* CellPixels(size_t index) const;
    bool SetFits(CBArraySet* set) const;
    bool MakeFSBuffer(int viewWidth, int viewHeight, CBArray& buffer) const;
    int64_t CellScreenX(int column) const;
    int64_t CellScreenY(int row) const;
    // Draws cells [first, last] of a view row in one call; false on failure.
    bool DrawCells(int row, int first, int last);
    // Cells someone else drew over since our last draw (or all of them, after
    // a change of place, size or scale) are no longer known to be on screen.
    void CheckForeignDraws();
    // Draws only the cells whose pixels differ from what they show.
    bool DrawChanged();
    // One line-of-sight scan from (c0, r0) stepping (dc, dr) to (c1, r1).
    void SightScan(int c0, int r0, int c1, int r1, int dc, int dr);

    CTileSet* tileSet_ = nullptr;
    CBArraySet* frameSet_ = nullptr;
    int tileWidth_ = 0, tileHeight_ = 0, tileDepth_ = 0;
    int animFrame_ = 0;
    CTileMap* map_ = nullptr;
    int screenX_ = 0, screenY_ = 0;
    int scale_ = 1;
    bool blank_ = false;
    int viewWidth_ = 0, viewHeight_ = 0;
    std::vector<uint16_t> viewIds_;
    std::vector<CellFrame> viewFrames_;
    std::vector<CTile*> viewTiles_;
    int centreX_ = 0, centreY_ = 0;
    std::vector<uint8_t> blankFrame_;
    std::unique_ptr<CBArray> ownedOverlay_;
    CBArray* overlay_ = nullptr;
    bool fsbMode_ = false;
    CBArray fsBuffer_;
    bool animate_ = true;
    uint16_t animFrequency_ = 1;
    EffectOverlay effect_;
    // Per ResolveFrames: tile ID -> what it resolved to, as a view repeats
    // few tiles many times. An entry counts only when its stamp is the
    // current call's, so starting a call is one increment.
    std::vector<Resolved> resolved_;
    std::vector<uint32_t> resolvedStamp_;
    uint32_t resolveStamp_ = 0;
    // Kept between calls: tile ID -> tile while the tile set is unchanged, and
    // frame ID -> slot while the frame set is unchanged.
    std::unordered_map<uint16_t, CTile*> tileCache_;
    std::unordered_map<uint16_t, CellFrame> frameCache_;
    const CTileSet* tileCacheSet_ = nullptr;
    uint64_t tileCacheGeneration_ = 0;
    const CBArraySet* frameCacheSet_ = nullptr;
    uint64_t frameCacheGeneration_ = 0;
    // What each cell shows on screen (null: not known), as of the platform's
    // draw number drawnSequence_, for the place and size in drawnGeometry_.
    // In full-screen-buffer mode: what the buffer holds, and whether the
    // buffer as it is now has been put on screen.
    std::vector<const uint8_t*> drawn_;
    uint64_t drawnSequence_ = 0;
    std::array<int64_t, 7> drawnGeometry_{};
    bool fsbOnScreen_ = false;
    std::vector<const uint8_t*> rowCells_;
    std::vector<plat::Rect> foreign_;
};

}  // namespace vantor
