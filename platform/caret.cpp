/*
 * Keeps one process-wide caret record and the calls that change it. Each change marks the
 * framebuffer dirty so the next presentation shows it. The caret touches only a copy made when
 * composing, where its clipped block is inverted.
 */
#include "platform/caret.h"

#include "platform/framebuffer.h"
#include "platform/platform.h"

namespace plat::detail {

CaretState& TheCaret() {
    static CaretState caret;
    return caret;
}

void InvertCaret(uint32_t* pixels, int width, int height) {
    const CaretState& c = TheCaret();
    if (!c.Visible()) return;
    int x = c.x, w = c.width, y = c.y, h = c.height;
    // ClipSpan trims the block to the buffer; a block wholly outside draws nothing.
    if (!ClipSpan(x, w, width) || !ClipSpan(y, h, height)) return;
    for (int row = y; row < y + h; ++row) {
        uint32_t* p = pixels + static_cast<size_t>(row) * static_cast<size_t>(width) + x;
        // XOR with white flips the colour bits and leaves the top byte alone; doing it twice
        // restores the pixel.
        for (int i = 0; i < w; ++i) p[i] ^= 0x00FFFFFFu;
    }
}

void ComposeWithCaret(std::vector<uint32_t>& out, bool blinkOn) {
    const Framebuffer& fb = TheFramebuffer();
    out = fb.PixelVector();
    if (blinkOn) InvertCaret(out.data(), fb.Width(), fb.Height());
}

}  // namespace plat::detail

namespace plat {

using detail::TheCaret;

bool CreateCaret(int width, int height) {
    auto& c = TheCaret();
    // A zero size means one pixel, like the system's border-width default.
    c = detail::CaretState{true, 0, 0, width > 0 ? width : 1, height > 0 ? height : 1, 1};
    detail::TheFramebuffer().dirty = true;
    return true;
}

bool DestroyCaret() {
    auto& c = TheCaret();
    if (!c.exists) return false;
    c = detail::CaretState{};
    detail::TheFramebuffer().dirty = true;
    return true;
}

bool SetCaretPos(int x, int y) {
    auto& c = TheCaret();
    if (!c.exists) return false;
    c.x = x;
    c.y = y;
    detail::TheFramebuffer().dirty = true;
    return true;
}

bool ShowCaret() {
    auto& c = TheCaret();
    if (!c.exists) return false;
    if (c.hideCount > 0) --c.hideCount;
    detail::TheFramebuffer().dirty = true;
    return true;
}

bool HideCaret() {
    auto& c = TheCaret();
    if (!c.exists) return false;
    ++c.hideCount;
    detail::TheFramebuffer().dirty = true;
    return true;
}

}  // namespace plat
