// CMDisplay set-up, centre, overlays and cell access. Drawing is in
// map_display_draw.cpp, line of sight in line_of_sight.cpp.
#include "graphics/map_display.h"

#include "graphics/object_layer.h"

#include <cmath>
#include <limits>
#include <new>

#include "core/last_error.h"

namespace vantor {

namespace {

// Modulo that is never negative, so wrapping works however far a position
// lies beyond the map (a view may be larger than the map it shows).
int Wrap(int value, int size) {
    // The remainder is moved into 0..size - 1, so size must be above 0. Example: Wrap(-7, 5) gives
    // -7 % 5 = -2, then 3.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// The border a position outside a w x h map lies beyond.
int BorderBeyond(int x, int y, int w, int h) {
    // Rows decide north or south first and the column then picks the corner. A position inside the
    // map would fall through to kBorderE, so only positions outside are passed in.
    if (y < 0) return x < 0 ? kBorderNW : x >= w ? kBorderNE : kBorderN;
    if (y >= h) return x < 0 ? kBorderSW : x >= w ? kBorderSE : kBorderS;
    return x < 0 ? kBorderW : kBorderE;
}

}  // namespace

// The negative coordinates and the zero scale keep the defaults. A 1 x 1 view differs from the
// initial 0 x 0, so one cell is allocated; fsbMode_ is still off, so no buffer is made.
CMDisplay::CMDisplay() { Init(-1, -1, 1, 1, 0); }

CMDisplay::~CMDisplay() = default;

bool CMDisplay::Init(int x, int y, int viewWidth, int viewHeight, int scale) {
    // A size that is not positive or is unchanged skips the rebuild: only the position and scale
    // are applied.
    const bool resize = viewWidth > 0 && viewHeight > 0 && (viewWidth != viewWidth_ || viewHeight != viewHeight_);
    if (resize) {
        // The limits are checked before anything is allocated. The product is taken in 64 bits;
        // 4096 x 4096 cells exceeds kMaxViewCells (1 << 20), so a square view is at most 1024 x
        // 1024.
        if (viewWidth > kMaxViewExtent || viewHeight > kMaxViewExtent ||
            int64_t{viewWidth} * viewHeight > kMaxViewCells)
            return false;
        const size_t cells = size_t(viewWidth) * size_t(viewHeight);
        std::vector<uint16_t> ids;
        std::vector<CellFrame> frames;
        std::vector<CTile*> tiles;
        CBArray buffer;
        // Everything is built in locals first, so a failed allocation leaves the current cells and
        // buffer untouched.
        try {
            ids.assign(cells, 0);
            frames.assign(cells, CellFrame{});
            tiles.assign(cells, nullptr);
        } catch (const std::bad_alloc&) {
            return false;
        }
        // The full-screen buffer has the view's size: keep it in step.
        if (fsbMode_ && tileWidth_ > 0 && !MakeFSBuffer(viewWidth, viewHeight, buffer)) return false;
        viewIds_ = std::move(ids);
        viewFrames_ = std::move(frames);
        viewTiles_ = std::move(tiles);
        viewWidth_ = viewWidth;
        viewHeight_ = viewHeight;
        if (fsbMode_ && tileWidth_ > 0) fsBuffer_ = std::move(buffer);
        // The on-screen record was laid out for the old cell grid and is no longer meaningful.
        drawn_.clear();
        // The effect rectangle may no longer lie in the view.
        ClearEffectOverlay();
    }
    if (x >= 0) screenX_ = x;
    if (y >= 0) screenY_ = y;
    if (scale > 0) scale_ = scale;
    return true;
}

bool CMDisplay::MakeFSBuffer(int viewWidth, int viewHeight, CBArray& buffer) const {
    // Computed in 64 bits so that a large view times a large tile cannot overflow; a result beyond
    // the int range is refused.
    const int64_t width = int64_t{viewWidth} * tileWidth_;
    const int64_t height = int64_t{viewHeight} * tileHeight_;
    if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max()) return false;
    return buffer.Create(int(width), int(height), tileDepth_);
}

bool CMDisplay::SetSets(CTileSet* tiles, CBArraySet* frames) {
    // The check comes before any change, so a refused call alters nothing.
    if (!tiles && !tileSet_) return false;
    // Passing the current set again skips this block, and the cells keep their frames.
    if (frames && frames != frameSet_) {
        int w = 0, h = 0, d = 0;
        frames->GetFrameSize(w, h, d);
        if (w <= 0 || h <= 0 || d != 4) {
            // The drawing primitive reads 4-byte pixels; anything else would
            // be read past its end.
            SetLastErrorText("ERROR (CMDisplay::SetSets): Frame depth %d is not 4", d);
            return false;
        }
        // Only a different frame size changes the tile size. The blank frame of w x h x d zero
        // bytes is allocated before any field changes.
        if (w != tileWidth_ || h != tileHeight_ || d != tileDepth_) {
            std::vector<uint8_t> blank;
            CBArray buffer;
            try {
                blank.assign(size_t(w) * size_t(h) * size_t(d), 0);
            } catch (const std::bad_alloc&) {
                return false;
            }
            // MakeFSBuffer reads the tile fields, so they are set first and restored if the buffer
            // fails, leaving the display as it was.
            const int oldW = tileWidth_, oldH = tileHeight_, oldD = tileDepth_;
            tileWidth_ = w;
            tileHeight_ = h;
            tileDepth_ = d;
            if (fsbMode_ && !MakeFSBuffer(viewWidth_, viewHeight_, buffer)) {
                tileWidth_ = oldW;
                tileHeight_ = oldH;
                tileDepth_ = oldD;
                return false;
            }
            blankFrame_ = std::move(blank);
            if (fsbMode_) fsBuffer_ = std::move(buffer);
            drawn_.clear();
        }
        // Cells must not point into a set the owner may free next.
        for (CellFrame& frame : viewFrames_) frame = CellFrame{};
        frameSet_ = frames;
    }
    // The tile set is replaced only after the frame set succeeded; any failure above keeps the old
    // tile set too.
    if (tiles) tileSet_ = tiles;
    return true;
}

bool CMDisplay::SetMap(CTileMap* map) {
    // Refused before anything is detached; a null map always passes.
    if (map && !map->GetMapArray()) return false;
    map_ = map;
    // The overlay is dropped even when the same map is attached again.
    DetachOverlay();
    blank_ = false;
    if (!map_) return true;
    // A start position outside the map returns false, but the map stays attached.
    return SetCentre(map_->startX, map_->startY);
}

// ------------------------------------------------------------------ centre

bool CMDisplay::SetCentre(int x, int y) {
    if (!map_ || !map_->Contains(x, y)) return false;
    centreX_ = x;
    centreY_ = y;
    return true;
}

bool CMDisplay::CentreAtFraction(double fx, double fy) {
    if (!map_) return false;
    // Example: width 40 and fx 0.5 give column 20, while fx 1.0 gives 40 and is refused. The
    // negated test also rejects NaN, as every comparison with NaN is false.
    const double x = std::floor(map_->Width() * fx), y = std::floor(map_->Height() * fy);
    if (!(x >= 0 && x < map_->Width() && y >= 0 && y < map_->Height())) return false;
    return SetCentre(int(x), int(y));
}

bool CMDisplay::MoveCentre(int dx, int dy) {
    if (!map_ || !map_->GetMapArray()) return false;
    const int w = map_->Width(), h = map_->Height();
    // The step is reduced modulo the size in 64 bits before adding, so the sum cannot overflow.
    // Example: w 40, centre 35, dx 10 gives 45, then 5; dx -50 becomes -10, giving 25.
    centreX_ = Wrap(int(Wrap(centreX_, w) + int64_t{dx} % w), w);
    centreY_ = Wrap(int(Wrap(centreY_, h) + int64_t{dy} % h), h);
    return true;
}

// ------------------------------------------------------------------ modes

bool CMDisplay::SetAnimFrequency(uint16_t n) {
    // Animate redraws on counters that are multiples of the frequency, and 0 has none.
    if (n == 0) return false;
    animFrequency_ = n;
    return true;
}

// Examples: -1 becomes 23 and 25 becomes 1.
void CMDisplay::SetAnimFrame(int n) { animFrame_ = Wrap(n, kAnimFrames); }

bool CMDisplay::SetFSBMode(bool on) {
    // With no tile size yet, the mode turns on without a buffer; SetSets makes one once a frame
    // set gives the size.
    if (on && !fsBuffer_.HasData() && tileWidth_ > 0) {
        CBArray buffer;
        if (!MakeFSBuffer(viewWidth_, viewHeight_, buffer)) return false;
        fsBuffer_ = std::move(buffer);
    }
    if (on != fsbMode_) drawn_.clear();  // what drawn_ describes changes
    fsbMode_ = on;
    return true;
}

// ------------------------------------------------------------------ tile overlay

bool CMDisplay::CreateOverlay() {
    if (!map_ || !map_->GetMapArray()) return false;
    // The new layer is made before the old one is dropped, so a failure keeps the current overlay.
    auto overlay = CreateObjectLayer(map_->Width(), map_->Height());
    if (!overlay) return false;
    DetachOverlay();
    ownedOverlay_ = std::move(overlay);
    overlay_ = ownedOverlay_.get();
    return true;
}

bool CMDisplay::AttachOverlay(CBArray* overlay) {
    if (!overlay) {
        DetachOverlay();
        return true;
    }
    if (!map_ || !overlay->HasData() || overlay->Depth() != kMapDepth || overlay->Width() != map_->Width() ||
        overlay->Height() != map_->Height())
        return false;
    // Borrowing another array frees an owned one; re-attaching the owned array keeps it alive.
    if (overlay != ownedOverlay_.get()) ownedOverlay_.reset();
    overlay_ = overlay;
    return true;
}

void CMDisplay::DetachOverlay() {
    overlay_ = nullptr;
    ownedOverlay_.reset();
}

// Re-checked on every edit because a borrowed array, or the map, may have changed since it was
// attached.
bool CMDisplay::OverlayFits() const {
    return overlay_ && map_ && overlay_->HasData() && overlay_->Depth() == kMapDepth &&
           overlay_->Width() == map_->Width() && overlay_->Height() == map_->Height();
}

bool CMDisplay::SetOverlayCell(int x, int y, uint16_t tile) {
    if (!OverlayFits() || !map_->Contains(x, y)) return false;
    return SetLayerTile(*overlay_, x, y, tile);
}

bool CMDisplay::MoveOverlayCell(int fromX, int fromY, int toX, int toY) {
    if (!OverlayFits() || !map_->Contains(fromX, fromY) || !map_->Contains(toX, toY)) return false;
    // The source is read, then zeroed, then written at the target. A move onto the same cell
    // therefore keeps its value. Only the final write decides the result.
    uint8_t bytes[2];
    overlay_->GetElement(fromX, fromY, bytes);
    const uint8_t zero[2] = {0, 0};
    overlay_->SetElement(fromX, fromY, zero);
    return overlay_->SetElement(toX, toY, bytes);
}

// ------------------------------------------------------------------ map positions

uint16_t CMDisplay::InsideTile(int x, int y) const {
    // Entries are little-endian: bytes 0x34, 0x12 give 0x1234. A zero entry, or no element, falls
    // through to the map.
    if (overlay_) {
        const uint8_t* e = overlay_->ElementAt(x, y);
        if (e && (e[0] | e[1])) return uint16_t(e[0] | e[1] << 8);
    }
    return map_->GetTile(x, y);
}

uint16_t CMDisplay::TileAt(int x, int y) const {
    const int w = map_->Width(), h = map_->Height();
    if (x >= 0 && y >= 0 && x < w && y < h) return InsideTile(x, y);
    const int direction = BorderBeyond(x, y, w, h);
    const MapBorder* border = map_->GetBorder(direction);
    // No border entry for that direction shows tile 0.
    if (!border) return 0;
    switch (border->fillKind) {
    case kFillTile:
        return border->fillTile;
    case kFillWrap:
        // Example: x -1 on a 40-wide map reads column 39.
        return InsideTile(Wrap(x, w), Wrap(y, h));
    case kFillEcho:
        // Echo repeats the nearest edge row or column: (5, -3) reads (5, 0).
        switch (direction) {
        case kBorderN: return InsideTile(x, 0);
        case kBorderE: return InsideTile(w - 1, y);
        case kBorderS: return InsideTile(x, h - 1);
        case kBorderW: return InsideTile(0, y);
        default: return 0;  // corners echo nothing
        }
    default:
        return 0;
    }
}

bool CMDisplay::BorderWraps(int direction) const {
    const MapBorder* border = map_->GetBorder(direction);
    return border && border->fillKind == kFillWrap;
}

bool CMDisplay::MapToView(int mapX, int mapY, int& column, int& row) const {
    if (!map_ || !map_->Contains(mapX, mapY)) return false;
    const int w = map_->Width(), h = map_->Height();
    // Example: w 40, view 11 (centre column 5), centreX 38 and mapX 2 give c -31; c += (31 + 39) /
    // 40 * 40 makes 9, and x becomes 42, beyond the east edge. From the other side, centreX 2 and
    // mapX 38 give c 41; 41 - 30 / 40 * 40 - 40 makes 1, and x becomes -2.
    int c = mapX - centreX_ + CentreColumn();
    int r = mapY - centreY_ + CentreRow();
    // Outside the view, the nearest copy a wrapping border shows may be in it:
    // bring the cell into the view in steps of the map's size.
    if (c < 0) c += (-c + w - 1) / w * w;
    if (c >= viewWidth_) c -= (c - viewWidth_) / w * w + w;
    if (r < 0) r += (-r + h - 1) / h * h;
    if (r >= viewHeight_) r -= (r - viewHeight_) / h * h + h;
    if (!InView(c, r)) return false;
    // That cell shows the position only if every edge it lies beyond wraps.
    const int x = centreX_ - CentreColumn() + c, y = centreY_ - CentreRow() + r;
    if (x != mapX || y != mapY) {
        // A corner copy needs the corner's own border entry to wrap.
        if (!BorderWraps(BorderBeyond(x, y, w, h))) return false;
    }
    column = c;
    row = r;
    return true;
}

bool CMDisplay::ViewToMap(int column, int row, int& mapX, int& mapY) const {
    if (!InView(column, row)) return false;
    // The outputs are written even when the position lies off the map and false is returned.
    mapX = centreX_ - CentreColumn() + column;
    mapY = centreY_ - CentreRow() + row;
    return map_ && map_->Contains(mapX, mapY);
}

// ------------------------------------------------------------------ cells

void CMDisplay::EmptyCell(size_t index) {
    // The ID, tile and frame are all cleared, so the next ResolveFrames cannot revive the cell.
    viewIds_[index] = 0;
    viewTiles_[index] = nullptr;
    viewFrames_[index] = CellFrame{};
}

bool CMDisplay::SetViewCell(int dx, int dy, uint16_t tile) {
    // 64-bit sums so offsets near the int limits cannot overflow before the range check.
    const int64_t c = int64_t{CentreColumn()} + dx, r = int64_t{CentreRow()} + dy;
    if (c < 0 || r < 0 || c >= viewWidth_ || r >= viewHeight_) return false;
    viewIds_[CellIndex(int(c), int(r))] = tile;
    return true;
}

bool CMDisplay::SetViewCellAtMap(int mapX, int mapY, uint16_t tile) {
    int c = 0, r = 0;
    if (!MapToView(mapX, mapY, c, r)) return false;
    viewIds_[CellIndex(c, r)] = tile;
    return true;
}

uint16_t CMDisplay::GetCellTileID(int column, int row) const {
    return InView(column, row) ? viewIds_[CellIndex(column, row)] : 0;
}

const uint8_t* CMDisplay::GetCellFrame(int column, int row) {
    return InView(column, row) ? CellPixels(CellIndex(column, row)) : nullptr;
}

CTile* CMDisplay::GetCellTile(int column, int row) const {
    return InView(column, row) ? viewTiles_[CellIndex(column, row)] : nullptr;
}

// ------------------------------------------------------------------ effects

bool CMDisplay::SetEffectOverlay(std::span<CTile* const> tiles, int firstColumn, int firstRow, int lastColumn,
                                 int lastRow, CBArraySet* frames) {
    if (tiles.empty()) {
        ClearEffectOverlay();
        return true;
    }
    // Validated before the old overlay is cleared, so a refused call keeps it. Only the pointers
    // are copied; the tiles stay borrowed.
    if (!InView(firstColumn, firstRow) || !InView(lastColumn, lastRow) || lastColumn < firstColumn ||
        lastRow < firstRow)
        return false;
    ClearEffectOverlay();
    effect_.tiles.assign(tiles.begin(), tiles.end());
    effect_.firstColumn = firstColumn;
    effect_.firstRow = firstRow;
    effect_.lastColumn = lastColumn;
    effect_.lastRow = lastRow;
    effect_.frames = frames;
    return true;
}

void CMDisplay::ClearEffectOverlay() {
    // Cells showing the effect's frames let go of its set, which may be freed next.
    if (effect_.frames && effect_.frames != frameSet_)
        for (CellFrame& frame : viewFrames_)
            if (frame.set == effect_.frames) frame = CellFrame{};
    effect_ = EffectOverlay{};
}

}  // namespace vantor
