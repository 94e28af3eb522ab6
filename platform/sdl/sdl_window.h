// The SDL window: shows the framebuffer (with the caret) scaled by the largest
// integer factor that fits, centred on black.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace plat::detail {

class SdlWindow {
public:
    // The framebuffer must already have its size.
    bool Create(bool fullScreen, const char* title, std::string& error);
    void Destroy();
    bool Exists() const { return window_ != nullptr; }
    uint32_t Id() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }
    void ToggleFullScreen();
    void Present(bool caretOn);

private:
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    struct TextureDeleter {
        void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    };
    // Declared in destruction order: texture, renderer, then window.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
    // The framebuffer with the caret as last uploaded, the draw number then,
    // and where the caret was inverted in it.
    std::vector<uint32_t> composed_;
    uint64_t presented_ = 0;
    bool caretShown_ = false;
    Rect caretArea_;
    std::vector<Rect> areas_;
};

}  // namespace plat::detail
