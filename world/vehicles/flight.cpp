/*
 * Flies an aircraft in a loop that waits up to kFlightStepMs for a key. A timeout moves the craft
 * one square along its heading through TryMove, and runs a world turn when the square is actually
 * entered. Arrow keys change the heading through kHeadings, L tries to land, and F12 leaves the
 * loop when cheats are allowed. The character's move sound is muted for the whole flight and
 * restored afterwards. After the loop the normal EndTurn follows, unless the flight failed or play
 * stopped.
 */
#include "world/vehicles/flight.h"

#include "platform/platform.h"
#include "world/movement/blocking.h"
#include "world/movement/try_move.h"
#include "world/vehicles/vehicles.h"

namespace vantor::vehicles {
namespace {

struct Heading {
    int key;
    int dx, dy;
    const char* name;
};
constexpr Heading kHeadings[] = {
    {plat::vk::Left, -1, 0, "WEST"},
    {plat::vk::Up, 0, -1, "NORTH"},
    {plat::vk::Right, 1, 0, "EAST"},
    {plat::vk::Down, 0, 1, "SOUTH"},
};

// True when the craft came down.
bool Land(GameState& s, GameIO& io) {
    const CGVehicleDef* def = CurrentVehicleDef(s);
    if (!def || movement::IsSquareBlocked(s, s.character.x, s.character.y, def->lTerrain, false)) {
        io.Printf("LAND--NOT HERE!");
        return false;
    }
    io.Printf("LAND %s.", VehicleName(s, *s.PC().vehicle).c_str());
    return true;
}

}  // namespace

TurnResult FlyAircraft(GameState& s, GameIO& io) {
    s.view.screenLocked = 0;
    const uint16_t moveSound = s.character.moveSound;
    s.character.moveSound = 0;
    // The flight starts heading north, one square towards -y per step.
    int dx = 0, dy = -1;
    turn::ShowCommandPrompt(io);
    TurnResult result = TurnResult::kDone;
    for (bool flying = true; flying && s.turn.running;) {
        const int key = io.WaitKey(kFlightStepMs);
        // A negative key ends the flight as if the player had stopped it, with result still kDone.
        if (key < 0) break;
        if (key == 0) {
            const movement::MoveResult step = movement::TryMove(s, io, dx, dy);
            if (step == movement::MoveResult::kError) {
                result = TurnResult::kFailed;
                break;
            }
            // Only a completed move costs a world turn; a blocked step just waits for the next
            // timeout.
            if (step == movement::MoveResult::kMoved && turn::DoWorldTurn(s, io) == TurnResult::kFailed) {
                result = TurnResult::kFailed;
                break;
            }
            continue;
        }
        bool steered = false;
        // Every table entry is checked, so a key that matches a heading sets dx and dy and prints
        // the heading's name.
        for (const Heading& h : kHeadings) {
            if (key != h.key) continue;
            dx = h.dx;
            dy = h.dy;
            io.Printf("%s", h.name);
            steered = true;
        }
        if (key == 'L' || key == 'l') {
            // Land fails when the craft has no definition or the square is blocked for its landing
            // terrain, and flying then goes on.
            flying = !Land(s, io);
        } else if (key == plat::vk::F12 && s.Config().cheatAllowed) {
            io.Printf("(DEBUG EXIT)");
            flying = false;
        } else if (!steered) {
            // Keys that are neither headings nor commands are ignored, and the prompt is not
            // printed again.
            continue;
        }
        if (flying) turn::ShowCommandPrompt(io);
    }
    s.character.moveSound = moveSound;
    // A failure or a stop in play skips EndTurn, so no further world turn runs after the flight.
    if (result == TurnResult::kFailed || !s.turn.running) return result;
    return turn::EndTurn(s, io);
}

}  // namespace vantor::vehicles
