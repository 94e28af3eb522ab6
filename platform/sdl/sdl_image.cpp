/*
 * Loads a BMP through SDL and converts it to 32-bit XRGB. It then copies it row by row into a
 * packed vector of 0x00RRGGBB pixels, top row first. On failure, SDL's error text is returned in
 * error.
 */
#include <SDL.h>

#include "platform/image.h"

namespace plat {

bool LoadBmp(const std::string& hostPath, int& width, int& height, std::vector<uint32_t>& pixels,
             std::string& error) {
    SDL_Surface* loaded = SDL_LoadBMP(hostPath.c_str());
    if (!loaded) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        error = SDL_GetError();
        return false;
    }
    width = rgb->w;
    height = rgb->h;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    SDL_LockSurface(rgb);
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by pitch, which can exceed width × 4.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(rgb->pixels) +
                                                            static_cast<size_t>(y) * rgb->pitch);
        // The mask clears the unused top byte.
        for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = row[x] & 0x00ffffffu;
    }
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return true;
}

}  // namespace plat
