/*
 * Keeps the corner of the locked overhead view and answers which map squares the view shows. With
 * the lock off, the view is centred on the party. With it on, lockX and lockY hold the map square
 * at the view's top left, and TryMove and UseLocation call InLockedView, ShiftLockedView and
 * RecentreLock to keep the party inside it. ToggleScreenLock and ScreenLockOptions set the lock
 * and its corner; each ends by showing the prompt and returns kDone.
 */
#include "world/movement/screen_lock.h"

#include <algorithm>
#include <cctype>

#include "graphics/tile_map.h"

namespace vantor::movement {
namespace {

// The lock needs a tile map, an overhead display and a view of at least one square each way;
// ScreenLockOptions relies on this before it reads the map size.
bool OverheadHere(const GameState& s) {
    return s.map.tiles && s.view.displayKind != kViewFirstPerson && s.view.viewWidth > 0 && s.view.viewHeight > 0;
}

// The lock corner that fits the view to the map around the party: the view
// covers the party and as much of the map as it can.
void FitLock(GameState& s) {
    const int w = s.map.tiles->Width(), h = s.map.tiles->Height();
    const int vw = s.view.viewWidth, vh = s.view.viewHeight;
    // Per axis: a view at least as wide as the map centres the map with a negative corner, e.g.
    // view 15 over map 9 gives -3, so map columns 0..8 fall at view columns 3..11; otherwise the
    // party is centred but the corner stays on the map, e.g. map 40, view 11: party 3 gives 0,
    // party 20 gives 15, party 38 gives 29.
    auto fit = [](int party, int size, int view) {
        if (view >= size) return -(view - size) / 2;
        return std::clamp(party - view / 2, 0, size - view);
    };
    s.view.lockX = fit(s.character.x, w, vw);
    s.view.lockY = fit(s.character.y, h, vh);
}

}  // namespace

bool InLockedView(const GameState& s, int x, int y) {
    const int rx = x - s.view.lockX, ry = y - s.view.lockY;
    return rx >= 0 && ry >= 0 && rx < s.view.viewWidth && ry < s.view.viewHeight;
}

bool InView(const GameState& s, int x, int y) {
    if (s.view.screenLocked) return InLockedView(s, x, y);
    // Unlocked, the corner is the party minus half the view, so with view width 11 the party at x
    // 20 sees columns 15..25.
    const int rx = x - (s.character.x - s.view.viewWidth / 2), ry = y - (s.character.y - s.view.viewHeight / 2);
    return rx >= 0 && ry >= 0 && rx < s.view.viewWidth && ry < s.view.viewHeight;
}

void ShiftLockedView(GameState& s, GameIO& io, int x, int y) {
    s.view.lockX = x - s.view.viewWidth / 2;
    s.view.lockY = y - s.view.viewHeight / 2;
    io.RequestRedraw();
}

void RecentreLock(GameState& s) {
    if (!s.view.screenLocked) return;
    s.view.lockX = s.character.x - s.view.viewWidth / 2;
    s.view.lockY = s.character.y - s.view.viewHeight / 2;
}

TurnResult ToggleScreenLock(GameState& s, GameIO& io) {
    // Outside a running turn the key does nothing, not even a prompt.
    if (!s.turn.running) return TurnResult::kDone;
    if (!OverheadHere(s)) {
        io.Printf("NOT HERE!");
    } else if (s.view.screenLocked) {
        s.view.screenLocked = 0;
        io.Printf("Screen unlocked");
    } else {
        s.view.screenLocked = 1;
        s.view.lockX = s.character.x - s.view.viewWidth / 2;
        s.view.lockY = s.character.y - s.view.viewHeight / 2;
        io.Printf("Screen locked");
    }
    io.RequestRedraw();
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult ScreenLockOptions(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    if (!OverheadHere(s)) {
        io.Printf("NOT HERE!");
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    io.Printf("Screen locking options");
    io.Printf("C: Center");
    io.Printf("M: Set/reset map default position");
    io.Printf("F: Fit by map and position");
    io.PrintfNoNewline("? ");
    const int key = std::toupper(io.AskKey());
    switch (key) {
        case 'C':
            io.Printf("CENTER");
            if (!s.view.screenLocked)
                io.Printf("Screen locking not active");
            else
                RecentreLock(s);
            break;
        case 'F':
            io.Printf("FIT");
            if (!s.view.screenLocked)
                io.Printf("Screen locking not active");
            else
                FitLock(s);
            break;
        case 'M':
            io.Printf("MAP");
            // M stores the fitted corner as the map default, or clears a default already set; only
            // a view covering the whole map both ways may have one.
            if (s.view.viewWidth < s.map.tiles->Width() || s.view.viewHeight < s.map.tiles->Height()) {
                io.Printf("Not here");
            } else if (s.view.mapLockSet) {
                s.view.mapLockSet = 0;
            } else {
                FitLock(s);
                s.view.mapLockSet = 1;
                s.view.mapLockX = s.view.lockX;
                s.view.mapLockY = s.view.lockY;
            }
            break;
        default:
            io.Printf("NONE!");
            break;
    }
    io.RequestRedraw();
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

}  // namespace vantor::movement
