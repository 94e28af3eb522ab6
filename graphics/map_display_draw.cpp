// CMDisplay: composing the view (tile IDs, then frames) and drawing it, one
// blit per cell or through the full-screen buffer, and the animation step.
#include <cstring>
#include <limits>

#include "core/last_error.h"
#include "graphics/map_display.h"
#include "platform/platform.h"

namespace vantor {

bool DrawScaledPixels(const uint8_t* pixels, int width, int height, int64_t x, int64_t y, int scale) {
    if (!plat::HasMainWindow()) {
        SetLastErrorText("ERROR (DisplayScaledBitmap): Failed to get DC from given Window handle");
        return false;
    }
    constexpr int64_t kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // A bitmap that starts beyond the int range cannot reach any window.
    if (x < kMin || x > kMax || y < kMin || y > kMax) return true;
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
    if (blank_ || !map_ || !map_->GetMapArray()) {
        std::fill(viewIds_.begin(), viewIds_.end(), uint16_t{0});
        return;
    }
    const int left = centreX_ - CentreColumn(), top = centreY_ - CentreRow();
    size_t i = 0;
    for (int r = 0; r < viewHeight_; ++r)
        for (int c = 0; c < viewWidth_; ++c) viewIds_[i++] = TileAt(left + c, top + r);
}

CMDisplay::CellFrame CMDisplay::FrameOf(CBArraySet* set, uint16_t frameId) const {
    const int slot = set->FindIndex(frameId);
    uint8_t* pixels = set->GetAt(slot);
    if (!pixels) return {};
    return {pixels, set, slot, frameId};
}

CMDisplay::Resolved CMDisplay::Resolve(uint16_t tileId) {
    auto cached = resolveCache_.find(tileId);
    if (cached != resolveCache_.end()) return cached->second;
    Resolved result;
    result.tile = tileSet_->GetTile(tileId);
    if (result.tile && frameSet_) {
        if (auto frameId = result.tile->GetFrameForCounter(uint32_t(animFrame_))) result.frame = FrameOf(frameSet_, *frameId);
    }
    resolveCache_.emplace(tileId, result);
    return result;
}

void CMDisplay::ResolveFrames() {
    // The cache lives for one call: between calls scripts may change the sets.
    resolveCache_.clear();
    uint16_t lastId = 0;
    Resolved last;
    for (size_t i = 0; i < viewIds_.size(); ++i) {
        const uint16_t id = viewIds_[i];
        if (id == 0 || !tileSet_) {
            viewTiles_[i] = nullptr;
            viewFrames_[i] = CellFrame{};
            continue;
        }
        if (id != lastId) {
            last = Resolve(id);
            lastId = id;
        }
        viewTiles_[i] = last.tile;
        viewFrames_[i] = last.frame;
    }
}

bool CMDisplay::SetFits(CBArraySet* set) const {
    int w = 0, h = 0, d = 0;
    set->GetFrameSize(w, h, d);
    return w == tileWidth_ && h == tileHeight_ && d == tileDepth_;
}

const uint8_t* CMDisplay::CellPixels(size_t index) const {
    const CellFrame& f = viewFrames_[index];
    const uint8_t* blank = blankFrame_.empty() ? nullptr : blankFrame_.data();
    if (!f.set) return blank;
    // The frame may have been removed or replaced since it was resolved.
    if (!SetFits(f.set) || f.set->GetAt(f.slot) != f.pixels || f.set->GetIDAt(f.slot) != f.id) return blank;
    return f.pixels;
}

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
            viewTiles_[i] = tile->sightCode == kSightEffectNoTile ? nullptr : tile;
        }
}

// ------------------------------------------------------------------ drawing

int64_t CMDisplay::CellScreenX(int column) const { return screenX_ + int64_t{column} * tileWidth_ * scale_; }

int64_t CMDisplay::CellScreenY(int row) const { return screenY_ + int64_t{row} * tileHeight_ * scale_; }

bool CMDisplay::Draw() {
    if (blankFrame_.empty()) return false;
    size_t i = 0;
    for (int r = 0; r < viewHeight_; ++r) {
        const int64_t y = CellScreenY(r);
        for (int c = 0; c < viewWidth_; ++c, ++i)
            if (!DrawScaledPixels(CellPixels(i), tileWidth_, tileHeight_, CellScreenX(c), y, scale_)) return false;
    }
    return true;
}

bool CMDisplay::DrawFrameAtCell(const uint8_t* pixels, int column, int row) {
    if (!pixels || !InView(column, row) || blankFrame_.empty()) return false;
    return DrawScaledPixels(pixels, tileWidth_, tileHeight_, CellScreenX(column), CellScreenY(row), scale_);
}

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
    return true;
}

bool CMDisplay::BlitFSBuffer() {
    if (!fsBuffer_.HasData()) return false;
    return DrawScaledPixels(fsBuffer_.GetData(), fsBuffer_.Width(), fsBuffer_.Height(), screenX_, screenY_, scale_);
}

bool CMDisplay::RedrawContent() {
    ResolveFrames();
    return fsbMode_ ? RenderFSBuffer() && BlitFSBuffer() : Draw();
}

bool CMDisplay::ClearToBlack() {
    if (fsbMode_) return fsBuffer_.Fill(0) && BlitFSBuffer();
    for (CellFrame& frame : viewFrames_) frame = CellFrame{};
    return Draw();
}

void CMDisplay::Animate(int counter) {
    if (!animate_ || counter % int(animFrequency_) != 0) return;
    animFrame_ = (animFrame_ + 1) % kAnimFrames;
    ResolveFrames();
    ApplyEffectOverlay();
    if (fsbMode_) {
        if (RenderFSBuffer()) BlitFSBuffer();
    } else {
        Draw();
    }
}

}  // namespace vantor
