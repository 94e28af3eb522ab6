// The target cursor and the ranged attack made with it.
#include <cstdlib>

#include "core/random.h"
#include "graphics/tile_map.h"
#include "platform/platform.h"
#include "world/combat/player_attack.h"
#include "world/movement/line_of_sight.h"
#include "world/turn/status.h"

namespace vantor::combat {
namespace {

// The offsets from the character that the overhead view shows: the view is
// centred on the character, or stays where the screen lock holds it.
struct ViewBounds {
    // The defaults give an empty box (right below left); VisibleOffsets sets all four values.
    int left = 0, top = 0, right = -1, bottom = -1;
    bool Contains(int dx, int dy) const { return dx >= left && dx <= right && dy >= top && dy <= bottom; }
};

ViewBounds VisibleOffsets(const GameState& s) {
    const int w = s.view.viewWidth, h = s.view.viewHeight;
    ViewBounds b;
    if (s.view.screenLocked) {
        // Locked: the view's corner is fixed on the map, so offsets shift as the character moves;
        // lockX 10 with x 14 gives left -4, and a width of 9 gives right 4.
        b.left = s.view.lockX - s.character.x;
        b.top = s.view.lockY - s.character.y;
    } else {
        // Centred: a width of 9 gives -4..4, and a width of 10 gives -5..4.
        b.left = -(w / 2);
        b.top = -(h / 2);
    }
    b.right = b.left + w - 1;
    b.bottom = b.top + h - 1;
    return b;
}

struct Aim {
    int distance = 0;
    bool clear = true;  // the line of fire is open
    bool valid = false;
};

Aim AimAt(const GameState& s, int dx, int dy, int range) {
    const int x = s.character.x, y = s.character.y;
    Aim a;
    a.distance = Distance(dx, dy);
    a.clear = movement::CheckLine(s, x, y, x + dx, y + dy);
    // A target is valid only with an open line and a distance within range, so a blocked square
    // next to the character is still invalid.
    a.valid = a.clear && a.distance <= range;
    return a;
}

void ShowCursor(GameState& s, GameIO& io, int dx, int dy, const Aim& aim) {
    // The cursor stores absolute map coordinates; its last value marks whether the aim is valid.
    s.view.cursor = {1, s.character.x + dx, s.character.y + dy, static_cast<uint8_t>(aim.valid ? 1 : 0)};
    io.RequestRedraw();
}

void PrintDistance(GameIO& io, const Aim& aim) {
    if (aim.clear)
        io.Printf("DIST: %d", aim.distance);
    else
        io.Printf("DIST: %d (BLOCKED)", aim.distance);
}

}  // namespace

bool SelectRangedTarget(GameState& s, GameIO& io, int& dx, int& dy, int range) {
    if (!s.view.mapShown || !s.map.tiles || s.view.displayKind == kViewFirstPerson) return false;
    const ViewBounds view = VisibleOffsets(s);
    int cx = dx, cy = dy;
    // An offset left from an earlier shot is kept only if it is still on screen and valid;
    // otherwise the cursor starts on the character.
    if (!view.Contains(cx, cy) || !AimAt(s, cx, cy, range).valid) cx = cy = 0;
    Aim aim = AimAt(s, cx, cy, range);
    ShowCursor(s, io, cx, cy, aim);
    PrintDistance(io, aim);
    bool accepted = false;
    for (bool asking = true; asking;) {
        turn::ShowCommandPrompt(io);
        int mx = 0, my = 0;
        const char* echo = nullptr;
        for (;;) {
            const int key = io.AskKey();
            // A key of 0 cancels the same way Escape does.
            if (key == 0 || key == static_cast<int>(plat::vk::Escape)) {
                asking = false;
                break;
            }
            if (key == static_cast<int>(plat::vk::Return)) {
                // Return on an invalid aim is ignored and the loop keeps waiting for another key.
                if (!aim.valid) continue;  // only a valid target can be taken
                accepted = true;
                asking = false;
                break;
            }
            // Space moves the cursor back onto the character, and the move is checked against the
            // view like an arrow's.
            if (key == static_cast<int>(plat::vk::Space)) {
                echo = "CENTER";
                mx = -cx;
                my = -cy;
                break;
            }
            struct Arrow {
                uint32_t key;
                int dx, dy;
                const char* name;
            };
            static constexpr Arrow kArrows[] = {{plat::vk::Left, -1, 0, "WEST"},
                                                {plat::vk::Up, 0, -1, "NORTH"},
                                                {plat::vk::Right, 1, 0, "EAST"},
                                                {plat::vk::Down, 0, 1, "SOUTH"}};
            bool arrow = false;
            for (const Arrow& a : kArrows) {
                if (key != static_cast<int>(a.key)) continue;
                mx = a.dx;
                my = a.dy;
                echo = a.name;
                arrow = true;
            }
            // Any other key is ignored without reprinting the prompt.
            if (arrow) break;
        }
        if (!asking) break;
        // A move that would leave the view is refused with a sound; the cursor stays put and the
        // prompt is shown again.
        if (!view.Contains(cx + mx, cy + my)) {
            io.Printf("BLOCKED!");
            turn::PlayGameSound(s, io, kSoundBlocked, 0);
            continue;
        }
        cx += mx;
        cy += my;
        io.Printf("%s", echo);
        aim = AimAt(s, cx, cy, range);
        ShowCursor(s, io, cx, cy, aim);
        PrintDistance(io, aim);
    }
    // The cursor is hidden on every exit. dx and dy are written only on acceptance, so a cancel
    // leaves the caller's offset as it was.
    s.view.cursor.shown = 0;
    io.RequestRedraw();
    if (accepted) {
        dx = cx;
        dy = cy;
    }
    return accepted;
}

AttackResult RangedAttack(GameState& s, GameIO& io, std::string_view name) {
    // Starts from the last accepted offset, which is stored again only when a target is taken.
    int dx = s.combat.lastTargetDx, dy = s.combat.lastTargetDy;
    const std::string echo(name);
    if (!SelectRangedTarget(s, io, dx, dy, s.PC().creatureDef->range)) {
        if (s.Config().verbosity >= 4)
            io.Printf("%s -- NONE!", echo.c_str());
        else
            io.Printf("%s--NONE!", echo.c_str());
        turn::ShowCommandPrompt(io);
        return AttackResult::kHandled;
    }
    s.combat.lastTargetDx = dx;
    s.combat.lastTargetDy = dy;
    io.PrintfNoNewline("%s", echo.c_str());
    // The ranged sounds are set only after a target is chosen, so a cancel leaves the previous
    // sounds in s.combat.
    s.combat.missSound = kSoundRangedMiss;
    s.combat.hitSound = kSoundRangedHit;
    // ownWeapon defaults to true, so the character's readied ammunition is checked and one unit
    // spent.
    return AttackSquare(s, io, s.character.x + dx, s.character.y + dy, true);
}

}  // namespace vantor::combat
