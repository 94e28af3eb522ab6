// SDL key codes to the engine's virtual key numbers.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace plat::detail {

// 0 for keys the engine has no number for.
uint32_t VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace plat::detail
