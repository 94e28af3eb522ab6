/*
 * Maps an SDL key code to the engine's virtual key number. Letters, digits, F1–F12 and keypad 1–9
 * are computed from their ranges, the rest come from a switch, and anything else yields 0.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/platform.h"

namespace plat::detail {

uint32_t VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL letter codes are lower case. For example, SDLK_c gives 'A' + 2 = 67.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<uint32_t>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) return static_cast<uint32_t>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::F1 + static_cast<uint32_t>(key - SDLK_F1);
    // Keypad digits keep the keypad's own numbers (96..105).
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return 97 + static_cast<uint32_t>(key - SDLK_KP_1);
    switch (key) {
        case SDLK_RETURN:
        // Keypad Enter gives the same number as Return, so the engine cannot tell them apart.
        case SDLK_KP_ENTER: return vk::Return;
        case SDLK_ESCAPE: return vk::Escape;
        case SDLK_BACKSPACE: return vk::Back;
        case SDLK_TAB: return vk::Tab;
        case SDLK_SPACE: return vk::Space;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return vk::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return vk::Control;
        case SDLK_PAUSE: return vk::Pause;
        case SDLK_CAPSLOCK: return vk::Capital;
        case SDLK_PAGEUP: return vk::Prior;
        case SDLK_PAGEDOWN: return vk::Next;
        case SDLK_END: return vk::End;
        case SDLK_HOME: return vk::Home;
        case SDLK_LEFT: return vk::Left;
        case SDLK_UP: return vk::Up;
        case SDLK_RIGHT: return vk::Right;
        case SDLK_DOWN: return vk::Down;
        case SDLK_INSERT: return vk::Insert;
        case SDLK_DELETE: return vk::Delete;
        case SDLK_SEMICOLON: return vk::Oem1;
        case SDLK_EQUALS: return vk::OemPlus;
        case SDLK_COMMA: return vk::OemComma;
        case SDLK_MINUS: return vk::OemMinus;
        case SDLK_PERIOD: return vk::OemPeriod;
        case SDLK_SLASH: return vk::Oem2;
        case SDLK_BACKQUOTE: return vk::Oem3;
        case SDLK_LEFTBRACKET: return vk::Oem4;
        case SDLK_BACKSLASH: return vk::Oem5;
        case SDLK_RIGHTBRACKET: return vk::Oem6;
        case SDLK_QUOTE: return vk::Oem7;
        // Keypad keys without a named vk constant return their numbers directly.
        case SDLK_KP_0: return 96;
        case SDLK_KP_MULTIPLY: return 106;
        case SDLK_KP_PLUS: return 107;
        case SDLK_KP_MINUS: return 109;
        case SDLK_KP_PERIOD: return 110;
        case SDLK_KP_DIVIDE: return 111;
        default: return 0;
    }
}

}  // namespace plat::detail
