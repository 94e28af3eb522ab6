// The mode record the UI controller shares with the running game.
#pragma once

#include <cstdint>

namespace vantor {

enum UIMode : uint8_t {
    kModeNone = 0,
    kModeMainMenu = 1,
    kModeOverhead = 2,
    kModeFirstPerson = 3,
    kModeViewMap = 4,
    kModePicture = 5,
};

struct CGameUIControl {
    uint8_t mode = kModeNone;
    // Set by the game when play has ended; the end menu runs after the command.
    uint8_t leavePlay = 0;
    // Set with leavePlay when the character died or the game was won.
    uint8_t gameOver = 1;
};

}  // namespace vantor
