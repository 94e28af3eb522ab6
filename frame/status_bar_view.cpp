/*
 * Draws each StatusBar slot on the display line with the same index, stopping at whichever runs
 * out first, slots or display rows. A keep slot leaves its line alone. A text slot prints its
 * label over whatever is there. A number slot is blanked first, then gets its label, its value and
 * an optional maximum.
 */
#include "frame/status_bar_view.h"

#include <algorithm>

#include "console/text_display.h"
#include "world/turn/status.h"

namespace vantor {
namespace {

// Least number of spaces a blank prints, so even a 6-column display is given 10 spaces.
constexpr int kSlotWidth = 10;

void BlankSlot(TextDisplay& bar, int slot) {
    // Old highlight marks would toggle the colours of whatever is written next.
    for (int column = 0; column < bar.Columns(); ++column) {
        bar.SetLineAndColumn(slot, column);
        bar.SetAttributeAtCursor(0);
    }
    bar.SetLineAndColumn(slot, 0);
    bar.PrintClipped(std::string(static_cast<size_t>(std::max(kSlotWidth, bar.Columns())), ' '), false);
}

void NumberSlot(TextDisplay& bar, int slot, const StatusLine& line) {
    BlankSlot(bar, slot);
    bar.SetLineAndColumn(slot, 0);
    bar.PrintClipped(line.label, false);
    const bool below = line.maximum && line.value < *line.maximum;
    // Because marks toggle colours, one mark before the value and one after it highlight only the
    // value; for value 3 and maximum 10, 3 is highlighted and "/10" follows plain.
    if (below) bar.SetAttributeAtCursor(1);
    bar.PrintClipped(turn::StatusNumber(line.value), false);
    if (below) bar.SetAttributeAtCursor(1);
    // A maximum that would be cut is left out: the value alone still reads.
    if (line.maximum) {
        const std::string maximum = "/" + turn::StatusNumber(*line.maximum);
        int row = 0, column = 0;
        bar.GetCursor(row, column);
        // With the cursor at column 8 of 10, "/10" needs 11 columns and is skipped.
        if (column + static_cast<int>(maximum.size()) <= bar.Columns()) bar.PrintClipped(maximum, false);
    }
}

}  // namespace

void DrawStatusBar(TextDisplay& display, const StatusBar& bar) {
    for (int slot = 0; slot < StatusBar::kSlots && slot < display.Rows(); ++slot) {
        const StatusLine& line = bar.slots[slot];
        switch (line.kind) {
            case StatusLine::Kind::kKeep:
                break;
            case StatusLine::Kind::kBlank:
                BlankSlot(display, slot);
                break;
            case StatusLine::Kind::kNumber:
                NumberSlot(display, slot, line);
                break;
            case StatusLine::Kind::kText:
                display.SetLineAndColumn(slot, 0);
                display.PrintClipped(line.label, false);
                break;
        }
    }
    // The display is redrawn only when the bar asks for it, after all slots are written.
    if (bar.redraw) display.Redraw();
}

}  // namespace vantor
