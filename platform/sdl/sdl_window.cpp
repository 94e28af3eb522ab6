/*
 * Owns the SDL window, renderer and streaming texture, all sized to the framebuffer, and presents
 * the framebuffer with the caret inverted over it. Present keeps a composed copy of the picture.
 * It asks the framebuffer's change log what was drawn since the last present, then copies the
 * bounding box of those areas and of the old and new caret into the copy, inverts the caret there
 * and uploads that box. The texture is then drawn scaled by the largest integer factor that fits
 * the output, centred on black.
 */
#include "platform/sdl/sdl_window.h"

#include <algorithm>

#include "platform/caret.h"
#include "platform/framebuffer.h"

namespace plat::detail {

bool SdlWindow::Create(bool fullScreen, const char* title, std::string& error) {
    const Framebuffer& fb = TheFramebuffer();
    // SDL reads this hint when the texture is created, so it is set first.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: crisp pixels
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, fb.Width(),
                                   fb.Height(), flags));
    if (window_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        // If the default renderer cannot be made, a software renderer is tried.
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (renderer_) {
        // RGB888 matches the framebuffer's 0x00RRGGBB pixels, so rows upload without conversion.
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         fb.Width(), fb.Height()));
    }
    if (!texture_) {
        error = SDL_GetError();
        // Anything already created is released before returning the error.
        Destroy();
        return false;
    }
    return true;
}

void SdlWindow::Destroy() {
    // Texture and renderer are released before the window they belong to.
    texture_.reset();
    renderer_.reset();
    window_.reset();
}

void SdlWindow::ToggleFullScreen() {
    if (!window_) return;
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::Present(bool caretOn) {
    if (!texture_) return;
    const Framebuffer& fb = TheFramebuffer();
    const int w = fb.Width(), h = fb.Height();
    // Only what was drawn since the last present, and where the caret was and
    // is, is composed and uploaded: an animation tick that changes a few
    // cells sends those cells, not the window.
    SDL_Rect update{0, 0, w, h};
    const CaretState& caret = TheCaret();
    // The whole picture is recomposed when composed_ has the wrong size (first present or resize)
    // or the log cannot tell what changed.
    if (composed_.size() == static_cast<size_t>(w) * static_cast<size_t>(h) && fb.Log().Since(presented_, areas_)) {
        int left = w, top = h, right = 0, bottom = 0;
        auto add = [&](int x, int y, int width, int height) {
            if (!ClipSpan(x, width, w) || !ClipSpan(y, height, h)) return;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + width);
            bottom = std::max(bottom, y + height);
        };
        for (const Rect& a : areas_) add(a.x, a.y, a.width, a.height);
        // The old caret area is included so the cells inverted last time get restored from the
        // framebuffer.
        if (caretShown_) add(caretArea_.x, caretArea_.y, caretArea_.width, caretArea_.height);
        if (caretOn) add(caret.x, caret.y, caret.width, caret.height);
        // For example, areas {10,10,8,15} and a caret at {40,10,8,15} give {10,10,38,15}. With no
        // areas, the rectangle is empty and nothing is uploaded.
        update = right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
    } else {
        composed_.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
    }
    if (update.w > 0 && update.h > 0) {
        for (int y = update.y; y < update.y + update.h; ++y) {
            const size_t at = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(update.x);
            std::copy_n(fb.Pixels() + at, update.w, composed_.data() + at);
        }
        // The caret is inverted only in the copy, so the framebuffer never holds it.
        if (caretOn) InvertCaret(composed_.data(), w, h);
        SDL_UpdateTexture(texture_.get(), &update,
                          composed_.data() + static_cast<size_t>(update.y) * static_cast<size_t>(w) + update.x, w * 4);
    }
    presented_ = fb.Log().Sequence();
    caretShown_ = caretOn;
    caretArea_ = Rect{caret.x, caret.y, caret.width, caret.height};
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
    // For example, a 1920×1080 output and a 640×400 framebuffer give min(3, 2) = 2, so the picture
    // is 1280×800 at (320,140). The factor is at least 1, even when the output is smaller.
    const int scale = std::max(1, std::min(outW / std::max(fb.Width(), 1), outH / std::max(fb.Height(), 1)));
    const SDL_Rect dest{(outW - fb.Width() * scale) / 2, (outH - fb.Height() * scale) / 2, fb.Width() * scale,
                        fb.Height() * scale};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace plat::detail
