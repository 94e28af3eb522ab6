/*
 * Works out one party step and its cost. TryMove checks the vehicle's wind, hands off-map targets
 * to BorderMove, tests blocking and the screen lock, and only then moves the party and records the
 * step in the turn state. The cost is SlowdownFor's terrain cost for the square plus any wind
 * slowdown, and AddSlowdown adds it to both byte-sized delay counters.
 */
#include "world/movement/try_move.h"

#include <algorithm>

#include "graphics/tile_map.h"
#include "world/movement/blocking.h"
#include "world/movement/border_move.h"
#include "world/movement/screen_lock.h"
#include "world/turn/turn_cycle.h"

namespace vantor::movement {
namespace {

constexpr uint8_t kWindCalm = 5;

bool PartyWindRefuses(const GameState& s, uint8_t direction, int& slowdown) {
    const CGVehicle* vehicle = s.PC().vehicle.get();
    const CGVehicleDef* def = vehicle ? s.tables.defs.Vehicle(vehicle->defId) : nullptr;
    return def && WindRefuses(s, def->wind, direction, slowdown);
}

int TerrainCost(const GameState& s, uint16_t terrain, uint16_t moveType) {
    if (!s.tables.terrainInfo || !terrain) return 0;
    const CGTerrainCap* cap = s.tables.terrainInfo->FindCap(moveType);
    if (!cap) return 0;
    return cap->Find(terrain).value_or(0);
}

}  // namespace

bool WindRefuses(const GameState& s, uint8_t windKind, uint8_t direction, int& slowdown) {
    const uint8_t wind = s.timers.windDirection;
    if (!windKind || !wind) return false;
    // In a calm every wind kind from 1 to 3 is refused; a kind above 3 is never affected by the
    // wind.
    if (wind == kWindCalm && windKind <= 3) return true;
    // Example: a step east has direction 1, so wind 2 refuses kind 2 and gives kinds 1 and 3 one
    // extra turn.
    if (windKind == 2 && wind == direction + 1) return true;
    if ((windKind == 1 || windKind == 3) && wind == direction + 1) ++slowdown;
    return false;
}

uint8_t DirectionCode(int dx, int dy) {
    // Up is tested first, so any step with dy < 0 is north; then dx decides, so (1, 1) is east.
    if (dy < 0) return 0;
    if (dx > 0) return 1;
    if (dy > 0) return 2;
    if (dx < 0) return 3;
    return 255;
}

void AddSlowdown(GameState& s, int turns) {
    if (turns <= 0) return;
    s.turn.delayTurns = static_cast<uint8_t>(std::min(255, s.turn.delayTurns + turns));
    s.turn.fastDelayTurns = static_cast<uint8_t>(std::min(255, s.turn.fastDelayTurns + turns));
}

int SlowdownAt(const GameState& s, int x, int y) { return SlowdownFor(s, x, y, CharacterMoveType(s)); }

int SlowdownFor(const GameState& s, int x, int y, uint16_t moveType) {
    if (!s.tables.terrainInfo || !s.map.tiles) return 0;
    int cost = TerrainCost(s, TileTerrain(s, s.map.tiles->GetTile(x, y)), moveType);
    if (!s.map.objects) return cost;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        // The next position is read before the continue below, so an object without terrain still
        // advances the walk.
        pos = e->next;
        const uint16_t terrain = TileTerrain(s, ObjectTile(s, e->kind, e->object));
        if (!terrain) continue;
        const int own = TerrainCost(s, terrain, moveType);
        // Objects can only raise the ground's cost, except a NOBASETILE location, which replaces
        // it even when cheaper; later objects may raise it again, so ground 3 with such a location
        // at 1 gives 1, and a further object at 2 gives 2.
        if (own > cost) {
            cost = own;
        } else if (own < cost && e->kind == kKindLocation && s.map.locations) {
            // A location drawn instead of the ground (NOBASETILE) is the ground.
            const CGLocation* l = s.map.locations->Get(e->object);
            const CGLocationDef* def = l ? s.tables.defs.Location(l->defId) : nullptr;
            if (def && (def->locFlags & kLocNoBaseTile)) cost = own;
        }
    }
    return cost;
}

MoveResult TryMove(GameState& s, GameIO& io, int dx, int dy) {
    if (!s.map.tiles) return MoveResult::kError;
    int x = s.character.x + dx, y = s.character.y + dy;
    const uint8_t direction = DirectionCode(dx, dy);
    int slowdown = 0;
    if (PartyWindRefuses(s, direction, slowdown)) return MoveResult::kBlocked;
    if (direction != 255) s.turn.borderDir = direction;

    const CTileMap& map = *s.map.tiles;
    if (!map.Contains(x, y)) {
        const int border = x < 0 ? 3 : x >= map.Width() ? 1 : y < 0 ? 0 : 2;
        const BorderResult result = BorderMove(s, io, x, y, border, true);
        if (result == BorderResult::kError) return MoveResult::kError;
        if (result != BorderResult::kContinue) return MoveResult::kHandled;
    }

    const bool blocked = IsSquareBlocked(s, x, y, CharacterMoveType(s), false);
    // The target lies outside the locked view: the view moves instead of the party, whether or not
    // the square is blocked, and the prompt is shown.
    if (s.view.screenLocked && !InLockedView(s, x, y)) {
        ShiftLockedView(s, io, x, y);
        io.Printf(" VIEW SHIFT");
        io.RequestRedraw();
        turn::ShowCommandPrompt(io);
        return MoveResult::kHandled;
    }
    if (blocked) return MoveResult::kBlocked;

    s.character.x = x;
    s.character.y = y;
    // Stored as direction + 1 so that 0 means no step; CheckAutoUseLocation asks before using a
    // location only in that case.
    s.turn.lastMoveAction = static_cast<uint8_t>(direction + 1);
    s.turn.flags |= kCtxStepped;
    io.RequestRedraw();

    slowdown += SlowdownAt(s, x, y);
    if (slowdown > 0) {
        AddSlowdown(s, slowdown);
        io.PrintfNoNewline("--SLOW MOVEMENT!");
    }
    return MoveResult::kMoved;
}

}  // namespace vantor::movement
