// CPicturePanel: shows one whole picture (4-byte pixels, bottom row first)
// at a position of the main window, enlarged by an integer scale. The
// picture is borrowed: its owner keeps it alive while the panel shows it.
#pragma once

#include "graphics/byte_array.h"

namespace vantor {

// The panel's picture size before scaling, used to place it.
constexpr int kPicturePanelWidth = 258;
constexpr int kPicturePanelHeight = 128;

class CPicturePanel {
public:
    // A scale of 0 or less counts as 1.
    void InitPanel(int x, int y, int scale);
    // Places the panel at (a, b) in unscaled pixels.
    void SetPanelOffset(int a, int b);
    // Null detaches the picture.
    void SetPanelImage(const CBArray* image) { image_ = image; }
    const CBArray* PanelImage() const { return image_; }
    // Draws the whole picture; false without a 4-byte picture or when drawing
    // fails (the reason is in LastErrorText).
    bool DrawPanel() const;

    int X() const { return x_; }
    int Y() const { return y_; }
    int Scale() const { return scale_; }

private:
    const CBArray* image_ = nullptr;
    int x_ = 0, y_ = 0;
    int scale_ = 1;
};

}  // namespace vantor
