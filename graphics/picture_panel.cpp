/*
 * Places and draws a CPicturePanel's borrowed picture. InitPanel takes a position as given, while
 * SetPanelOffset scales its unscaled offset in 64 bits and clamps it to int.
 */
#include "graphics/picture_panel.h"

#include <algorithm>
#include <limits>

#include "graphics/map_display.h"

namespace vantor {

namespace {

int ClampToInt(int64_t v) {
    return int(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CPicturePanel::InitPanel(int x, int y, int scale) {
    x_ = x;
    y_ = y;
    scale_ = scale > 0 ? scale : 1;
}

void CPicturePanel::SetPanelOffset(int a, int b) {
    // Example: (10, 5) at scale 3 gives (30, 15).
    x_ = ClampToInt(int64_t{a} * scale_);
    y_ = ClampToInt(int64_t{b} * scale_);
}

bool CPicturePanel::DrawPanel() const {
    // Only 4-byte pixels are handed to DrawScaledPixels.
    if (!image_ || !image_->HasData() || image_->Depth() != 4) return false;
    return DrawScaledPixels(image_->GetData(), image_->Width(), image_->Height(), x_, y_, scale_);
}

}  // namespace vantor
