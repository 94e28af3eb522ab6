#include "platform/sdl/sdl_window.h"

#include <algorithm>

#include "platform/caret.h"
#include "platform/framebuffer.h"

namespace plat::detail {

bool SdlWindow::Create(bool fullScreen, const char* title, std::string& error) {
    const Framebuffer& fb = TheFramebuffer();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest neighbour: crisp pixels
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, fb.Width(),
                                   fb.Height(), flags));
    if (window_) {
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
        if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (renderer_) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                         fb.Width(), fb.Height()));
    }
    if (!texture_) {
        error = SDL_GetError();
        Destroy();
        return false;
    }
    return true;
}

void SdlWindow::Destroy() {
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
    ComposeWithCaret(composed_, caretOn);
    SDL_UpdateTexture(texture_.get(), nullptr, composed_.data(), fb.Width() * 4);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &outW, &outH);
    const int scale = std::max(1, std::min(outW / std::max(fb.Width(), 1), outH / std::max(fb.Height(), 1)));
    const SDL_Rect dest{(outW - fb.Width() * scale) / 2, (outH - fb.Height() * scale) / 2, fb.Width() * scale,
                        fb.Height() * scale};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dest);
    SDL_RenderPresent(renderer_.get());
}

}  // namespace plat::detail
