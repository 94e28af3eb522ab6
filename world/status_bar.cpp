// The status bar: six slots, one per line, each a label and a number; a
// value below its maximum is drawn highlighted with the maximum after it.
#include <cstdio>

#include "console/text_display.h"
#include "world/game_context.h"

namespace vantor {
namespace {

// Least number of spaces written when a slot is blanked, even when the bar is narrower.
constexpr int kSlotWidth = 10;

// Status bar field kinds of SBFIELD.
enum StatusField : uint8_t {
    kFieldHP = 1,
    kFieldFood = 2,
    kFieldXP = 3,
    kFieldGold = 4,
    kFieldVHP = 5,
    kFieldTorches = 6,
    kFieldWind = 7,
    kFieldSP = 8,
};

}  // namespace

// At least four digits, zero padded; above 99999 only the thousands are shown, followed by K.
// Example: 42 gives 0042 and 123456 gives 0123K.
std::string StatusNumber(int32_t value) {
    char text[24];
    if (value > 99999)
        std::snprintf(text, sizeof text, "%.4dK", value / 1000);
    else
        std::snprintf(text, sizeof text, "%.4d", value);
    return text;
}

void CGameContext::StatusText(int slot, const char* text) {
    // A missing bar or a slot past its last row draws nothing.
    if (!statusBar_ || slot >= statusBar_->Rows()) return;
    statusBar_->SetLineAndColumn(slot, 0);
    statusBar_->PrintClipped(text, false);
}

void CGameContext::BlankStatusSlot(int slot) {
    if (!statusBar_ || slot >= statusBar_->Rows()) return;
    // Old highlight marks would toggle the colours of whatever is written next.
    for (int column = 0; column < statusBar_->Columns(); ++column) {
        statusBar_->SetLineAndColumn(slot, column);
        statusBar_->SetAttributeAtCursor(0);
    }
    statusBar_->SetLineAndColumn(slot, 0);
    statusBar_->PrintClipped(std::string(static_cast<size_t>(std::max(kSlotWidth, statusBar_->Columns())), ' '),
                             false);
}

// The two marks placed around the number bracket the highlight, so only the digits are coloured,
// not the label or the /maximum. Example: 5 of 20 draws H.P.= then a highlighted 0005, then /0020.
void CGameContext::StatusSlot(int slot, const char* label, int32_t value, std::optional<int32_t> maximum) {
    if (!statusBar_ || slot >= statusBar_->Rows()) return;
    BlankStatusSlot(slot);
    statusBar_->SetLineAndColumn(slot, 0);
    statusBar_->PrintClipped(label, false);
    const bool below = maximum && value < *maximum;
    if (below) statusBar_->SetAttributeAtCursor(1);
    statusBar_->PrintClipped(StatusNumber(value), false);
    if (below) statusBar_->SetAttributeAtCursor(1);
    if (maximum) statusBar_->PrintClipped("/" + StatusNumber(*maximum), false);
}

// Sums the quantities of every inventory item whose definition has the given type; unknown
// definitions and quantities of 0 or less are skipped, and no inventory gives 0.
int32_t CGameContext::CountItemsOfType(uint16_t itemType) const {
    int32_t count = 0;
    if (pc_->inventory) {
        pc_->inventory->ForEach([&](const CGItem& item) {
            const CGItemDef* def = tables_.defs.Item(item.defId);
            if (def && def->type == itemType && item.quantity > 0) count += item.quantity;
        });
    }
    return count;
}

void CGameContext::UpdateStatusBar() {
    if (!statusBar_) return;
    const CGCreature* creature = pc_->creature.get();
    const CGVehicleDef* vdef = pc_->vehicle ? tables_.defs.Vehicle(pc_->vehicle->defId) : nullptr;
    // A vehicle whose definition has a maximum shows its own hit points in place of the
    // character's; both are read as signed 16-bit values.
    if (vdef && vdef->maxHp)
        StatusSlot(0, "H.P.=", static_cast<int16_t>(pc_->vehicle->hp), vdef->maxHp);
    else
        StatusSlot(0, "H.P.=", creature ? static_cast<int16_t>(creature->hp) : 0, pc_->creatureDef->hp);
    // Food is measured against a fixed maximum of 100, so any amount under 100 is highlighted.
    StatusSlot(1, "FOOD=", CountItemsOfType(kItemFood), 100);
    StatusSlot(2, "EXP.=", pc_->xp, std::nullopt);
    StatusSlot(3, "GOLD=", CountItemsOfType(kItemCurrency), std::nullopt);
    // Slots 4 and 5 are chosen by configuration; an unknown kind leaves its slot as it was.
    const uint8_t fields[2] = {tables_.config.sbField4, tables_.config.sbField5};
    for (int i = 0; i < 2; ++i) {
        const int slot = 4 + i;
        switch (fields[i]) {
            case kFieldTorches:
                StatusSlot(slot, "TRCH=", CountItemsOfType(kItemLight), std::nullopt);
                break;
            case kFieldWind: {
                static const char* const kWind[] = {"WIND=NONE ", "WIND=NORTH", "WIND=EAST ",
                                                    "WIND=SOUTH", "WIND=WEST ", "WIND=CALM "};
                // Wind is shown only when windDefault is set; a direction above 5 shows the first
                // entry.
                if (tables_.config.windDefault) StatusText(slot, kWind[windDirection_ <= 5 ? windDirection_ : 0]);
                break;
            }
            case kFieldSP:
                if (pc_->spMax)
                    StatusSlot(slot, "S.P.=", pc_->sp, pc_->spMax);
                else
                    BlankStatusSlot(slot);
                break;
            default:
                break;
        }
    }
    // The bar is redrawn once, after all slots are written.
    statusBar_->Redraw();
}

}  // namespace vantor
