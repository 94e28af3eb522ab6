// Line of sight: eight scans outwards from a cell. A sight-blocking tile met
// by a scan empties everything beyond it in the scan's directions.
#include "graphics/map_display.h"

namespace vantor {

namespace {

// True when stepping by step from first reaches last (a zero step only
// "reaches" its own start).
bool Reaches(int first, int last, int step) {
    return step == 0 ? first == last : (last - first) * step >= 0;
}

}  // namespace

void CMDisplay::SightScan(int c0, int r0, int c1, int r1, int dc, int dr) {
    if (dc == 0) c1 = c0;
    if (dr == 0) r1 = r0;
    // A scan whose start lies past its end (a view too small for it) has
    // nothing to hide.
    if (!Reaches(c0, c1, dc) || !Reaches(r0, r1, dr)) return;
    int firstColumn = 0, firstRow = 0, lastColumn = viewWidth_ - 1, lastRow = viewHeight_ - 1;
    for (int r = r0;; r += dr) {
        for (int c = c0;; c += dc) {
            if (InView(c, r)) {
                const CTile* tile = viewTiles_[CellIndex(c, r)];
                if (tile && tile->sightCode == kSightBlocked) {
                    if (dc > 0) firstColumn = c + 1;
                    if (dc < 0) lastColumn = c - 1;
                    if (dr > 0) firstRow = r + 1;
                    if (dr < 0) lastRow = r - 1;
                    for (int y = firstRow; y <= lastRow; ++y)
                        for (int x = firstColumn; x <= lastColumn; ++x) EmptyCell(CellIndex(x, y));
                }
            }
            if (c == c1) break;
        }
        if (r == r1) break;
    }
}

void CMDisplay::ApplyLineOfSight() {
    const int w = viewWidth_, h = viewHeight_, cx = CentreColumn(), cy = CentreRow();
    SightScan(cx, cy - 1, cx, 1, 0, -1);                  // north
    SightScan(cx + 1, cy - 1, w - 2, 1, 1, -1);           // north-east
    SightScan(cx + 1, cy, w - 2, cy, 1, 0);               // east
    SightScan(cx + 1, cy + 1, w - 2, h - 2, 1, 1);        // south-east
    SightScan(cx, cy + 1, cx, h - 2, 0, 1);               // south
    SightScan(cx - 1, cy + 1, 1, h - 2, -1, 1);           // south-west
    SightScan(cx - 1, cy, 1, cy, -1, 0);                  // west
    SightScan(cx - 1, cy - 1, 1, 1, -1, -1);              // north-west
}

bool CMDisplay::ApplyLineOfSightFrom(int a, int b) {
    if (!InView(a, b)) return false;
    const int w = viewWidth_, h = viewHeight_;
    // Scans that could only meet the view's edge cells are left out: a
    // blocker there hides nothing.
    const bool north = b > 1, south = b < h - 2;
    if (north) SightScan(a, b - 1, a, 0, 0, -1);
    if (a < w - 2) {
        if (north) SightScan(a + 1, b - 1, w - 1, 0, 1, -1);
        SightScan(a + 1, b, w - 1, b, 1, 0);
        if (south) SightScan(a + 1, b + 1, w - 1, h - 1, 1, 1);
    }
    if (south) SightScan(a, b + 1, a, h - 1, 0, 1);
    if (a > 1) {
        if (south) SightScan(a - 1, b + 1, 0, h - 1, -1, 1);
        SightScan(a - 1, b, 0, b, -1, 0);
        if (north) SightScan(a - 1, b - 1, 0, 0, -1, -1);
    }
    return true;
}

}  // namespace vantor
