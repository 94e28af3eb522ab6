// The character's own attacks: on a square next to it or at range through
// the target cursor, and the player commands ATTACK and FIRE.
#pragma once

#include <string_view>

#include "world/game_io.h"
#include "world/game_state.h"
#include "world/turn/turn_cycle.h"

namespace vantor::combat {

enum class AttackResult : uint8_t {
    kError,
    kHandled,  // the prompt is shown already; no turn passes
    kMade,     // the attack was made; the turn goes on
};

// The active character attacks the square (x, y) with the attack sounds of
// s.combat; ranged for a shot from afar. With ownWeapon the readied weapon's
// ammunition is checked and one unit used; a vehicle weapon brings its own.
AttackResult AttackSquare(GameState& s, GameIO& io, int x, int y, bool ranged, bool ownWeapon = true);
// The target cursor over the overhead view, starting at the offset (from the
// character) when that square is a valid target; the chosen offset, or none
// when the player cancelled or no overhead view is shown.
bool SelectRangedTarget(GameState& s, GameIO& io, int& dx, int& dy, int range);
// Picks a target at the character's range and attacks it with the ranged
// sounds; the name is the command's echo.
AttackResult RangedAttack(GameState& s, GameIO& io, std::string_view name = "ATTACK");

TurnResult AttackCommand(GameState& s, GameIO& io);
TurnResult FireCommand(GameState& s, GameIO& io);

}  // namespace vantor::combat
