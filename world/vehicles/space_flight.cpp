/*
 * Runs a space flight on a Craft value that lives only inside FlySpaceCraft, starting from
 * LaunchPoint. The main loop waits for a key up to kFlightStepMs. A timeout cruises one step,
 * refreshes the status bar through ShowCraft and calls Arrive, which detects a hit or a change of
 * orbit. Steering keys go through Turn, H goes through Hyperwarp, and L goes through Touchdown
 * onto the orbited body's map. Each handler returns an Arrival that decides whether the prompt is
 * shown again or the flight ends in an explosion. After an explosion the vehicle is left and the
 * character's hp is set to zero before the usual EndTurn.
 */
#include "world/vehicles/space_flight.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "graphics/tile_map.h"
#include "platform/platform.h"
#include "world/movement/border_move.h"
#include "world/movement/hooks.h"
#include "world/movement/screen_lock.h"
#include "world/vehicles/flight.h"
#include "world/vehicles/vehicles.h"

namespace vantor::vehicles {
namespace {

struct Craft {
    int32_t x = 0, y = 0, z = 0;
    int dx = 0, dy = -1, dz = 0;
    int fuel = kTankFuel;
    const CGSpaceBody* orbiting = nullptr;
};

// Wide enough for any two i32 coordinates.
int64_t Distance(const Craft& c, int64_t x, int64_t y, int64_t z) {
    // The distance is the largest per-axis difference. For example, the craft at (0,0,0) and a
    // body at (3,-5,1) are 5 apart.
    return std::max({std::llabs(c.x - x), std::llabs(c.y - y), std::llabs(c.z - z)});
}

const CGSpaceBody* Nearest(const GameState& s, const Craft& c, int64_t& distance) {
    const CGSpaceBody* nearest = nullptr;
    if (!s.tables.spaceBodies) return nullptr;
    for (const auto& body : s.tables.spaceBodies->bodies) {
        if (!body || !body->bodyName) continue;
        const int64_t d = Distance(c, body->x, body->y, body->z);
        // The strict comparison keeps the earlier body on a tie. distance is written only when a
        // body is found, so callers read it only when the result is non-null.
        if (!nearest || d < distance) {
            nearest = body.get();
            distance = d;
        }
    }
    return nearest;
}

Craft LaunchPoint(const GameState& s) {
    Craft c;
    if (!s.tables.spaceBodies) return c;
    for (const auto& body : s.tables.spaceBodies->bodies) {
        // The first body whose surface map is the current map wins.
        if (!body || body->bodyValue1 != s.map.id) continue;
        c.x = body->x;
        c.y = body->y;
        c.z = body->z + 1;
        break;
    }
    return c;
}

void ShowCraft(GameIO& io, const Craft& c) {
    StatusBar bar;
    // Four numeric slots are filled and slots 4 and 5 are blanked, so the status bar must have at
    // least six slots.
    const std::pair<const char*, int32_t> numbers[] = {{"FUEL=", c.fuel}, {"XENO=", c.x}, {"YAKO=", c.y}, {"ZABO=", c.z}};
    for (size_t i = 0; i < std::size(numbers); ++i) {
        bar.slots[i].kind = StatusLine::Kind::kNumber;
        bar.slots[i].label = numbers[i].first;
        bar.slots[i].value = numbers[i].second;
    }
    bar.slots[4].kind = bar.slots[5].kind = StatusLine::Kind::kBlank;
    io.ShowStatus(bar);
}

enum class Arrival : uint8_t { kQuiet, kReported, kExploded };

// After every move: a hit ends the flight, a change of orbit is reported
// (every arrival is, with `always`).
Arrival Arrive(const GameState& s, GameIO& io, Craft& c, bool always) {
    int64_t distance = 0;
    const CGSpaceBody* nearest = Nearest(s, c, distance);
    if (nearest && distance == 0) {
        io.Printf("YOU HAVE HIT %s!", nearest->bodyName->c_str());
        io.Printf("YOU HAVE EXPLODED!");
        return Arrival::kExploded;
    }
    // Distance 0 has already returned as a hit, so an orbit means 1..kOrbitDistance. For example,
    // distance 2 orbits and distance 3 is deep space.
    const CGSpaceBody* orbit = nearest && distance <= kOrbitDistance ? nearest : nullptr;
    // Only a change in the orbited body is reported during cruising; the pointer comparison also
    // treats "still in deep space" as no change.
    if (!always && orbit == c.orbiting) return Arrival::kQuiet;
    c.orbiting = orbit;
    if (orbit) {
        io.Printf("YOU ARE ORBITTING %s.", orbit->bodyName->c_str());
    } else {
        io.Printf("YOU ARE IN DEEP SPACE.");
    }
    return Arrival::kReported;
}

Arrival Hyperwarp(const GameState& s, GameIO& io, Craft& c) {
    io.Printf("HYPERWARP TO:");
    int32_t to[3] = {};
    const char* labels[] = {"XENO=", "YAKO=", "ZABO="};
    for (int i = 0; i < 3; ++i) {
        io.PrintfNoNewline("%s", labels[i]);
        const std::optional<int> n = io.AskNumber();
        // Cancelling any coordinate abandons the jump with no fuel spent, and kQuiet keeps the
        // prompt from being printed again.
        if (!n) return Arrival::kQuiet;
        to[i] = *n;
    }
    // The cost rounds up per kWarpUnitsPerFuel. From (0,0,0) to (25,3,-7) the distance is 25 and
    // (25+9)/10 gives 3 fuel; a jump of distance 0 still costs 1.
    const int64_t cost = std::max<int64_t>(1, (Distance(c, to[0], to[1], to[2]) + kWarpUnitsPerFuel - 1) / kWarpUnitsPerFuel);
    if (cost > c.fuel) {
        io.Printf("NO FUEL!");
        // A refused jump changes nothing, but kReported still brings the prompt back.
        return Arrival::kReported;
    }
    io.Printf("PREPARE FOR HYPERWARP!");
    io.Printf("HYPERWARP ENGAGED!");
    c.fuel -= static_cast<int>(cost);
    c.x = to[0];
    c.y = to[1];
    c.z = to[2];
    ShowCraft(io, c);
    // With always set, the new position is reported even when the orbit did not change.
    return Arrive(s, io, c, true);
}

// The surface of the orbited body: its map, on its landing location or the
// map's start. False when the map cannot be loaded.
bool Touchdown(GameState& s, GameIO& io, const CGSpaceBody& body) {
    if (body.bodyValue1 == 0) return true;
    // A new map is loaded only when the body's map is not the current one; the empty callback
    // gives ChangeMap nothing extra to do.
    if (body.bodyValue1 != s.map.id && !movement::ChangeMap(s, io, body.bodyValue1, [] {})) {
        io.Printf("ERROR (Land): Could not load map %d", body.bodyValue1);
        return false;
    }
    int x = s.character.x, y = s.character.y;
    // The landing location is used when bodyValue2 is nonzero and found. Otherwise the map start
    // is used when both of its coordinates are non-negative, and otherwise the character stays on
    // the current square.
    const CGLocation* pad = body.bodyValue2 && s.map.locations ? s.map.locations->Get(body.bodyValue2) : nullptr;
    if (pad) {
        x = pad->x;
        y = pad->y;
    } else if (s.map.tiles && s.map.tiles->startX >= 0 && s.map.tiles->startY >= 0) {
        x = s.map.tiles->startX;
        y = s.map.tiles->startY;
    }
    s.character.x = x;
    s.character.y = y;
    if (CGCreature* creature = s.PC().creature.get()) {
        creature->x = static_cast<int16_t>(x);
        creature->y = static_cast<int16_t>(y);
    }
    // After the position changes, the screen lock is recentred, the map's start script runs and a
    // redraw is requested.
    movement::RecentreLock(s);
    movement::RunStartScript(s, io);
    io.RequestRedraw();
    return true;
}

struct Steer {
    int key;
    const char* name;
};
constexpr Steer kSteering[] = {
    {plat::vk::Up, "CLIMB"}, {plat::vk::Down, "DIVE"}, {plat::vk::Right, "RIGHT"},
    {plat::vk::Left, "LEFT"}, {plat::vk::Space, "CENTER"},
};

void Turn(Craft& c, int key) {
    // The old heading is copied first because both components are rewritten. Right turns (0,-1)
    // into (1,0), and left turns it into (-1,0).
    const int dx = c.dx, dy = c.dy;
    if (key == plat::vk::Up) c.dz = 1;
    if (key == plat::vk::Down) c.dz = -1;
    if (key == plat::vk::Space) c.dz = 0;
    if (key == plat::vk::Right) c.dx = -dy, c.dy = dx;
    if (key == plat::vk::Left) c.dx = dy, c.dy = -dx;
}

}  // namespace

TurnResult FlySpaceCraft(GameState& s, GameIO& io) {
    io.Printf("PREPARE FOR LAUNCH!");
    Craft craft = LaunchPoint(s);
    ShowCraft(io, craft);
    Arrival arrival = Arrive(s, io, craft, true);
    // A craft that launches straight into a body never enters the loop.
    bool flying = arrival != Arrival::kExploded;
    if (flying) turn::ShowCommandPrompt(io);
    while (flying && s.turn.running) {
        const int key = io.WaitKey(kFlightStepMs);
        if (key < 0) break;
        if (key == 0) {
            craft.x += craft.dx;
            craft.y += craft.dy;
            craft.z += craft.dz;
            // Fuel stops at zero, but the position changes on every step regardless.
            if (craft.fuel > 0) --craft.fuel;
            ShowCraft(io, craft);
            arrival = Arrive(s, io, craft, false);
        } else if (const Steer* steer = std::find_if(std::begin(kSteering), std::end(kSteering),
                                                     [key](const Steer& st) { return st.key == key; });
                   steer != std::end(kSteering)) {
            Turn(craft, key);
            io.Printf("%s", steer->name);
            // Steering always counts as reported so that the prompt is printed again.
            arrival = Arrival::kReported;
        } else if (key == 'H' || key == 'h') {
            arrival = Hyperwarp(s, io, craft);
        } else if (key == 'L' || key == 'l') {
            io.PrintfNoNewline("LAND");
            if (!craft.orbiting) {
                io.Printf("--NOT HERE!");
                arrival = Arrival::kReported;
            } else {
                io.NewLine();
                // A failed landing returns kFailed at once, skipping EndTurn.
                if (!Touchdown(s, io, *craft.orbiting)) return TurnResult::kFailed;
                flying = false;
            }
        } else if (key == plat::vk::F12 && s.Config().cheatAllowed) {
            io.Printf("(DEBUG EXIT)");
            flying = false;
        } else {
            // Unlisted keys are ignored without printing the prompt again.
            continue;
        }
        if (arrival == Arrival::kExploded) break;
        if (flying && arrival == Arrival::kReported) turn::ShowCommandPrompt(io);
    }
    if (arrival == Arrival::kExploded) {
        // The craft is lost with the character; the turn's death check ends play.
        LeaveVehicle(s, io);
        if (CGCreature* creature = s.PC().creature.get()) creature->hp = 0;
    }
    // When play has stopped, no EndTurn runs after the flight.
    if (!s.turn.running) return TurnResult::kDone;
    return turn::EndTurn(s, io);
}

}  // namespace vantor::vehicles
