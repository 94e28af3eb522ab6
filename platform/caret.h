// The caret: one per window, drawn by the layer over the framebuffer when it is
// presented (never into the engine's pixels). Show/Hide keep a hide count as
// the system this engine was written for does: a new caret starts hidden
// (count 1), ShowCaret lowers the count to no less than 0, HideCaret raises it,
// and the caret shows while the count is 0.
#pragma once

#include <cstdint>
#include <vector>

namespace plat::detail {

struct CaretState {
    bool exists = false;
    int x = 0, y = 0, width = 0, height = 0;
    int hideCount = 0;
    bool Visible() const { return exists && hideCount == 0; }
};

CaretState& TheCaret();

// Copies the framebuffer into `out` with the caret block inverted when the
// caret is visible and `blinkOn` is set.
void ComposeWithCaret(std::vector<uint32_t>& out, bool blinkOn);
// Inverts the caret block in place in a buffer shaped like the framebuffer.
void InvertCaret(uint32_t* pixels, int width, int height);

}  // namespace plat::detail
