// Using a location: a door to another map, a place on the same map, a sign.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/game_io.h"
#include "world/game_state.h"

namespace vantor::movement {

// Location use kinds.
constexpr uint8_t kUseNormal = 1;
constexpr uint8_t kUseEnter = 2;
constexpr uint8_t kUseExit = 3;
constexpr uint8_t kUseBorder = 4;
constexpr uint8_t kUseEnterBorder = 5;
constexpr uint8_t kUseObject = 6;

// Location definition kinds.
constexpr uint16_t kLocationNormal = 1;
constexpr uint16_t kLocationUp = 2;
constexpr uint16_t kLocationDown = 3;
constexpr uint16_t kLocationUpDown = 5;
constexpr uint16_t kLocationSign = 6;

// Position and facing modes.
constexpr uint8_t kPosGiven = 1;
constexpr uint8_t kPosOffset = 2;
constexpr uint8_t kPosCurrent = 3;

// Everything a use needs, copied out of the location and its definition: the
// old map's lists are gone once the new map is loaded.
struct LocationUse {
    std::string name;
    uint16_t kind = 0;  // the definition's kind (NORMAL, UP, ...)
    uint8_t useKind = kUseNormal;
    uint16_t linkMap = 0;
    int x = -1, y = -1;  // negative: keep the current value
    uint8_t facing = 255;
    uint8_t posMode = 0;
    uint8_t facingMode = 0;
    uint8_t cShift = 0;
    uint16_t linkObject = 0;
    bool pushExit = false;
    bool clearExits = false;
    bool checkTriggers = false;
    bool allowsVehicles = false;
    bool cBuffering = false;
    uint16_t script = 0;
    std::optional<std::string> message;        // the location's own
    std::optional<std::string> beforeMessage;  // the definition's
    std::optional<std::string> afterMessage;
    bool afterMessageDarkOnly = false;
    uint16_t sound1 = 0, sound2 = 0;
    uint16_t wait = 0;
};

enum class UseResult : uint8_t { kError, kDone, kRefused };

LocationUse DescribeLocation(const GameState& s, const CGLocation& location);
UseResult UseLocation(GameState& s, GameIO& io, const LocationUse& use);
// In a vehicle only locations that allow vehicles are used ("-ONLY ON FOOT!").
bool CheckVehicleUseLocation(const GameState& s, GameIO& io, const LocationUse& use);
// After a step onto a location square, from the position checks.
UseResult CheckAutoUseLocation(GameState& s, GameIO& io);
// The position checks of the turn cycle: what stands on the party's square.
void CheckPositionTriggers(GameState& s, GameIO& io);

}  // namespace vantor::movement
