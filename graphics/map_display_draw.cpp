// CMDisplay: composing the view (tile IDs, then frames) and drawing it, one
// blit per cell or through the full-screen buffer, and the animation step.
#include <algorithm>
#include <cstring>
#include <limits>

#include "core/last_error.h"
#include "graphics/map_display.h"
#include "platform/platform.h"

namespace vantor {

// Returns false, with last-error text set, only when there is no main window or the platform blit
// fails. A position outside the int range returns true without drawing, so callers still record
// such a cell as drawn.
bool DrawScaledPixels(const uint8_t* pixels, int width, int height, int64_t x, int64_t y, int scale) {
    if (!plat::HasMainWindow()) {
        SetLastErrorText("ERROR (DisplayScaledBitmap): Failed to get DC from given Window handle");
        return false;
    }
    constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // A bitmap that starts beyond the int range cannot reach any window.
    if (x < kMin || x > kMax || y < kMin || y > kMax) return true;
    // The int casts cannot truncate here, because the range test above has passed.
    if (!plat::DisplayScaledBitmap(int(x), int(y), pixels, width, height, scale)) {
        SetLastErrorText("ERROR (DisplayScaledBitmap): Failed to draw bitmap");
        return false;
    }
    return true;
}

// ------------------------------------------------------------------ composing

void CMDisplay::BuildView() {
    // A borrowed overlay that no longer matches the map would show the wrong places.
    if (overlay_ && !OverlayFits()) DetachOverlay();
    // With nothing to show, every cell gets ID 0. ResolveFrames turns that into no tile and an
    // empty frame, so each cell draws the blank frame.
    if (blank_ || !map_ || !map_->GetMapArray()) {
        std::fill(viewIds_.begin(), viewIds_.end(), uint16_t{0});
        return;
    }
    // These are the map coordinates of view cell (0,0). For example, centre 10 with a centre
    // column of 4 gives left = 6.
    const int left = centreX_ - CentreColumn(), top = centreY_ - CentreRow();
    const CBArray& tiles = *map_->GetMapArray();
    const int w = map_->Width(), h = map_->Height();
    // The stretch of each row that lies inside the map is read straight from
    // the map (and overlay) rows; only cells beyond the edges ask the borders.
    const int inFirst = std::clamp(-left, 0, viewWidth_), inEnd = std::clamp(w - left, inFirst, viewWidth_);
    size_t i = 0;
    for (int r = 0; r < viewHeight_; ++r) {
        const int y = top + r;
        if (y < 0 || y >= h || inFirst == inEnd) {
            for (int c = 0; c < viewWidth_; ++c) viewIds_[i++] = TileAt(left + c, y);
            continue;
        }
        for (int c = 0; c < inFirst; ++c) viewIds_[i++] = TileAt(left + c, y);
        // Each map or overlay cell is two bytes, low byte first, and a row's cells are read as
        // consecutive elements, so both pointers step 2 bytes per column.
        const uint8_t* m = tiles.ElementAt(left + inFirst, y);
        const uint8_t* o = overlay_ ? overlay_->ElementAt(left + inFirst, y) : nullptr;
        for (int c = inFirst; c < inEnd; ++c, m += 2) {
            uint16_t id = uint16_t(m[0] | m[1] << 8);
            if (o) {
                // A non-zero overlay ID replaces the map's tile; a zero overlay entry lets the map
                // tile show through.
                if (o[0] | o[1]) id = uint16_t(o[0] | o[1] << 8);
                o += 2;
            }
            viewIds_[i++] = id;
        }
        for (int c = inEnd; c < viewWidth_; ++c) viewIds_[i++] = TileAt(left + c, y);
    }
}

// Besides the pixels, the frame keeps the set, slot, ID and the set's generation, so CellPixels
// can later tell whether the frame is still there. An ID with no pixels gives an empty CellFrame.
CMDisplay::CellFrame CMDisplay::FrameOf(CBArraySet* set, uint16_t frameId) const {
    const int slot = set->FindIndex(frameId);
    uint8_t* pixels = set->GetAt(slot);
    if (!pixels) return {};
    return {pixels, set, slot, frameId, set->Generation()};
}

// Returns the entry already made in this ResolveFrames pass when its stamp matches. The returned
// reference points into resolved_, so it stays valid only until a call with a larger ID grows that
// table.
const CMDisplay::Resolved& CMDisplay::Resolve(uint16_t tileId) {
    if (tileId < resolvedStamp_.size() && resolvedStamp_[tileId] == resolveStamp_) return resolved_[tileId];
    // Looking a tile or frame up searches its set; the answers stay good until
    // the set changes, so they are kept across redraws. The tile's frame list
    // is read every time: scripts may edit a tile in place.
    if (tileCacheSet_ != tileSet_ || tileCacheGeneration_ != tileSet_->Generation()) {
        tileCache_.clear();
        tileCacheSet_ = tileSet_;
        tileCacheGeneration_ = tileSet_->Generation();
    }
    Resolved result;
    auto tile = tileCache_.find(tileId);
    // The tile set's answer is cached even when it finds no tile, so a missing ID is not searched
    // for again until the set or its generation changes.
    result.tile = tile != tileCache_.end() ? tile->second : tileCache_.emplace(tileId, tileSet_->GetTile(tileId)).first->second;
    if (result.tile && frameSet_) {
        // A tile with no frame for the current counter leaves result.frame empty, so its cell
        // draws the blank frame.
        if (auto frameId = result.tile->GetFrameForCounter(uint32_t(animFrame_))) {
            if (frameCacheSet_ != frameSet_ || frameCacheGeneration_ != frameSet_->Generation()) {
                frameCache_.clear();
                frameCacheSet_ = frameSet_;
                frameCacheGeneration_ = frameSet_->Generation();
            }
            auto frame = frameCache_.find(*frameId);
            result.frame = frame != frameCache_.end() ? frame->second
                                                      : frameCache_.emplace(*frameId, FrameOf(frameSet_, *frameId)).first->second;
        }
    }
    if (tileId >= resolvedStamp_.size()) {
        // New stamps start at 0. ResolveFrames never uses 0 as a stamp, so new entries count as
        // unresolved.
        resolvedStamp_.resize(size_t(tileId) + 1, 0);
        resolved_.resize(size_t(tileId) + 1);
    }
    resolvedStamp_[tileId] = resolveStamp_;
    resolved_[tileId] = result;
    return resolved_[tileId];
}

// Fills viewTiles_ and viewFrames_ from the viewIds_ that BuildView produced. Any effect overlay
// has to be applied after this call, because this call overwrites every cell.
void CMDisplay::ResolveFrames() {
    // Per call: between calls scripts may edit tiles and change the frame counter.
    if (++resolveStamp_ == 0) {  // wrapped: no old stamp may match again
        std::fill(resolvedStamp_.begin(), resolvedStamp_.end(), 0);
        resolveStamp_ = 1;
    }
    // Copied from the table, not through a temporary: a freshly stored
    // struct read back whole stalls the store forwarding on every cell.
    uint16_t lastId = 0;
    const Resolved* last = nullptr;
    for (size_t i = 0; i < viewIds_.size(); ++i) {
        const uint16_t id = viewIds_[i];
        if (id == 0 || !tileSet_) {
            viewTiles_[i] = nullptr;
            viewFrames_[i] = CellFrame{};
            continue;
        }
        // Runs of the same ID, such as a row of one ground tile, reuse the last entry. lastId
        // starts at 0, and zero cells are handled above, so the first non-zero ID is always
        // resolved.
        if (id != lastId) {
            last = &Resolve(id);
            lastId = id;
        }
        viewTiles_[i] = last->tile;
        viewFrames_[i] = last->frame;
    }
}

// A frame is only used when its set's frame size and depth match the display's tiles; otherwise
// the copies and blits of tileWidth_ by tileHeight_ pixels would read the wrong amount.
bool CMDisplay::SetFits(CBArraySet* set) const {
    int w = 0, h = 0, d = 0;
    set->GetFrameSize(w, h, d);
    return w == tileWidth_ && h == tileHeight_ && d == tileDepth_;
}

// Gives the pixels to draw for a cell: its resolved frame if it still holds, otherwise
// blankFrame_, or null when there is no blank frame.
const uint8_t* CMDisplay::CellPixels(size_t index) const {
    const CellFrame& f = viewFrames_[index];
    const uint8_t* blank = blankFrame_.empty() ? nullptr : blankFrame_.data();
    if (!f.set) return blank;
    // Nothing stored or removed in the set since the look-up: still good.
    if (f.set->Generation() == f.generation) return f.pixels;
    // The frame may have been removed or replaced since it was resolved.
    if (!SetFits(f.set) || f.set->GetAt(f.slot) != f.pixels || f.set->GetIDAt(f.slot) != f.id) return blank;
    return f.pixels;
}

// Lays effect_.tiles row by row over the rectangle from the first to the last cell, replacing
// those cells' frames. Nothing is applied unless both corners are in view. It stops early when the
// tiles run out, and skips null tiles and tiles without pixels for this counter.
void CMDisplay::ApplyEffectOverlay() {
    if (effect_.tiles.empty()) return;
    CBArraySet* set = effect_.frames ? effect_.frames : frameSet_;
    if (!set || tileWidth_ <= 0 || !SetFits(set)) return;
    if (!InView(effect_.firstColumn, effect_.firstRow) || !InView(effect_.lastColumn, effect_.lastRow)) return;
    size_t k = 0;
    for (int r = effect_.firstRow; r <= effect_.lastRow; ++r)
        for (int c = effect_.firstColumn; c <= effect_.lastColumn; ++c) {
            if (k >= effect_.tiles.size()) return;
            CTile* tile = effect_.tiles[k++];
            if (!tile) continue;
            auto frameId = tile->GetFrameForCounter(uint32_t(animFrame_));
            if (!frameId) continue;
            const CellFrame frame = FrameOf(set, *frameId);
            if (!frame.pixels) continue;
            const size_t i = CellIndex(c, r);
            viewFrames_[i] = frame;
            // Tiles with this sight code show their frame but leave the cell with no tile.
            viewTiles_[i] = tile->sightCode == kSightEffectNoTile ? nullptr : tile;
        }
}

// ------------------------------------------------------------------ drawing

int64_t CMDisplay::CellScreenX(int column) const { return screenX_ + int64_t{column} * tileWidth_ * scale_; }

// The multiply is done in 64 bits, so large rows, tiles or scales cannot overflow int. Passing
// viewHeight_ gives the bottom edge of the view.
int64_t CMDisplay::CellScreenY(int row) const { return screenY_ + int64_t{row} * tileHeight_ * scale_; }

// Blacks out the whole view rectangle. Returns false without drawing when its size is not positive
// or does not fit in an int.
bool CMDisplay::BlankScreenArea() {
    const int64_t width = CellScreenX(viewWidth_) - screenX_, height = CellScreenY(viewHeight_) - screenY_;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() ||
        height > std::numeric_limits<int>::max())
        return false;
    return plat::FillRect(screenX_, screenY_, static_cast<int>(width), static_cast<int>(height), plat::Rgb{0, 0, 0});
}

// Keeps drawn_, the pixels each cell last showed, true to the screen, and must run before drawn_
// is read. A change of cell count or geometry, or a failed AreasDrawnSince, resets every entry to
// null, so the next change-based draw redraws every cell. Otherwise only cells touched by the
// foreign_ rectangles are reset.
void CMDisplay::CheckForeignDraws() {
    const size_t cells = size_t(viewWidth_) * size_t(viewHeight_);
    const std::array<int64_t, 7> geometry{screenX_, screenY_, scale_, tileWidth_, tileHeight_, viewWidth_, viewHeight_};
    if (drawn_.size() != cells || geometry != drawnGeometry_ || !plat::AreasDrawnSince(drawnSequence_, foreign_)) {
        drawn_.assign(cells, nullptr);
        drawnGeometry_ = geometry;
        fsbOnScreen_ = false;
        drawnSequence_ = plat::DrawSequence();
        return;
    }
    const int64_t cellW = int64_t{tileWidth_} * scale_, cellH = int64_t{tileHeight_} * scale_;
    if (cellW <= 0 || cellH <= 0) return;
    for (const plat::Rect& r : foreign_) {
        const int64_t x0 = std::max<int64_t>(r.x - screenX_, 0), x1 = std::min<int64_t>(r.x + int64_t{r.width} - screenX_, cellW * viewWidth_);
        const int64_t y0 = std::max<int64_t>(r.y - screenY_, 0), y1 = std::min<int64_t>(r.y + int64_t{r.height} - screenY_, cellH * viewHeight_);
        if (x0 >= x1 || y0 >= y1) continue;
        // Any overlap also means the buffer image on screen has been partly overdrawn.
        fsbOnScreen_ = false;
        // Partly covered cells count as covered. For example, with cellW 32, x0 40 and x1 70 give
        // c0 1 and c1 3, so columns 1 and 2 are reset.
        const int64_t c0 = x0 / cellW, c1 = (x1 + cellW - 1) / cellW;
        for (int64_t row = y0 / cellH; row < (y1 + cellH - 1) / cellH; ++row)
            std::fill_n(drawn_.begin() + row * viewWidth_ + c0, c1 - c0, nullptr);
    }
    drawnSequence_ = plat::DrawSequence();
}

// Draws cells first to last of one row with a single row blit and records them in drawn_. If that
// blit fails, it draws the cells one by one, stops at the first failure, and keeps the record of
// the cells already drawn.
bool CMDisplay::DrawCells(int row, int first, int last) {
    const int64_t x = CellScreenX(first), y = CellScreenY(row);
    const size_t base = CellIndex(0, row);
    // rowCells_ is reused across calls, so most rows need no new allocation.
    rowCells_.resize(size_t(last - first + 1));
    for (int c = first; c <= last; ++c) rowCells_[size_t(c - first)] = CellPixels(base + size_t(c));
    constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    if (plat::HasMainWindow() && x >= kMin && x <= kMax && y >= kMin && y <= kMax &&
        plat::DisplayScaledBitmapRow(int(x), int(y), rowCells_.data(), int(rowCells_.size()), tileWidth_, tileHeight_,
                                     scale_)) {
        std::copy(rowCells_.begin(), rowCells_.end(), drawn_.begin() + ptrdiff_t(base) + first);
        return true;
    }
    // Off the int range or failing: cell by cell, with the messages of a single blit.
    for (int c = first; c <= last; ++c) {
        if (!DrawScaledPixels(rowCells_[size_t(c - first)], tileWidth_, tileHeight_, CellScreenX(c), y, scale_)) return false;
        drawn_[base + size_t(c)] = rowCells_[size_t(c - first)];
    }
    return true;
}

bool CMDisplay::Draw() {
    if (blankFrame_.empty()) return false;
    CheckForeignDraws();
    bool ok = true;
    // Stops at the first row that fails to draw.
    for (int r = 0; r < viewHeight_ && ok; ++r) ok = DrawCells(r, 0, viewWidth_ - 1);
    // Moving the sequence past our own blits keeps the next CheckForeignDraws from taking them for
    // foreign drawing.
    drawnSequence_ = plat::DrawSequence();
    return ok;
}

// Draws only the runs of cells whose pixels differ from drawn_, one DrawCells call per run. For
// example, changes at columns 3, 4, 5 and 8 give the calls (3..5) and (8..8).
bool CMDisplay::DrawChanged() {
    if (blankFrame_.empty()) return false;
    CheckForeignDraws();
    bool ok = true;
    for (int r = 0; r < viewHeight_ && ok; ++r) {
        const size_t base = CellIndex(0, r);
        for (int c = 0; c < viewWidth_ && ok;) {
            if (CellPixels(base + size_t(c)) == drawn_[base + size_t(c)]) {
                ++c;
                continue;
            }
            int last = c;
            while (last + 1 < viewWidth_ && CellPixels(base + size_t(last) + 1) != drawn_[base + size_t(last) + 1]) ++last;
            ok = DrawCells(r, c, last);
            c = last + 1;
        }
    }
    drawnSequence_ = plat::DrawSequence();
    return ok;
}

// The pixels must be one tile in size and depth, because they are blitted with the tile's width
// and height.
bool CMDisplay::DrawFrameAtCell(const uint8_t* pixels, int column, int row) {
    if (!pixels || !InView(column, row) || blankFrame_.empty()) return false;
    CheckForeignDraws();
    if (!DrawScaledPixels(pixels, tileWidth_, tileHeight_, CellScreenX(column), CellScreenY(row), scale_)) return false;
    // Not one of the cell's own frames: the next tick draws the cell again.
    drawn_[CellIndex(column, row)] = nullptr;
    drawnSequence_ = plat::DrawSequence();
    return true;
}

// Copies every cell's frame into fsBuffer_, which must be exactly the view in tiles at the tile
// depth. Each frame row of tileWidth_ × depth bytes lands in its column of a band, stepping by the
// buffer's full row stride.
bool CMDisplay::RenderFSBuffer() {
    if (!fsBuffer_.HasData() || fsBuffer_.Width() != int64_t{viewWidth_} * tileWidth_ ||
        fsBuffer_.Height() != int64_t{viewHeight_} * tileHeight_ || fsBuffer_.Depth() != tileDepth_)
        return false;
    const size_t rowBytes = size_t(tileWidth_) * size_t(tileDepth_);
    const size_t stride = size_t(fsBuffer_.Width()) * size_t(tileDepth_);
    uint8_t* out = fsBuffer_.GetData();
    size_t i = 0;
    for (int r = 0; r < viewHeight_; ++r) {
        // Stored bottom row first, like every frame: view row 0 is the last band.
        uint8_t* band = out + size_t(viewHeight_ - 1 - r) * size_t(tileHeight_) * stride;
        for (int c = 0; c < viewWidth_; ++c, ++i) {
            const uint8_t* src = CellPixels(i);
            uint8_t* dst = band + size_t(c) * rowBytes;
            for (int y = 0; y < tileHeight_; ++y, src += rowBytes, dst += stride) std::memcpy(dst, src, rowBytes);
        }
    }
    // This check runs before drawn_ is refilled, so a geometry reset cannot wipe the frames just
    // recorded. fsbOnScreen_ stays false until BlitFSBuffer succeeds.
    CheckForeignDraws();
    for (size_t k = 0; k < drawn_.size(); ++k) drawn_[k] = CellPixels(k);
    fsbOnScreen_ = false;
    return true;
}

bool CMDisplay::BlitFSBuffer() {
    if (!fsBuffer_.HasData()) return false;
    CheckForeignDraws();
    // One blit of the whole buffer at the view's origin, scaled like single cells.
    if (!DrawScaledPixels(fsBuffer_.GetData(), fsBuffer_.Width(), fsBuffer_.Height(), screenX_, screenY_, scale_))
        return false;
    fsbOnScreen_ = true;
    drawnSequence_ = plat::DrawSequence();
    return true;
}

bool CMDisplay::RedrawContent() {
    ResolveFrames();
    // This call does not run BuildView or ApplyEffectOverlay; it redraws from the current
    // viewIds_.
    return fsbMode_ ? RenderFSBuffer() && BlitFSBuffer() : Draw();
}

bool CMDisplay::ClearToBlack() {
    if (fsbMode_) {
        // The buffer no longer holds the cells' frames.
        std::fill(drawn_.begin(), drawn_.end(), nullptr);
        // In buffer mode, the null entries differ from any cell with pixels, so the next animation
        // tick renders and blits again.
        return fsBuffer_.Fill(0) && BlitFSBuffer();
    }
    // Emptied frames make CellPixels return the blank frame for every cell.
    for (CellFrame& frame : viewFrames_) frame = CellFrame{};
    return Draw();
}

void CMDisplay::Animate(int counter) {
    // For example, with animFrequency_ 4, only counters 0, 4, 8 and so on advance the frame, and
    // animFrame_ wraps at kAnimFrames.
    if (!animate_ || counter % int(animFrequency_) != 0) return;
    animFrame_ = (animFrame_ + 1) % kAnimFrames;
    ResolveFrames();
    ApplyEffectOverlay();
    // Only what the new frame changes is drawn; a tick that changes nothing
    // draws nothing.
    if (fsbMode_) {
        CheckForeignDraws();
        // The buffer is redrawn when its image is not known to be on screen, or when any cell's
        // frame differs from what it last held.
        bool changed = !fsbOnScreen_;
        for (size_t k = 0; k < drawn_.size() && !changed; ++k) changed = CellPixels(k) != drawn_[k];
        if (changed && RenderFSBuffer()) BlitFSBuffer();
    } else {
        DrawChanged();
    }
}

}  // namespace vantor
