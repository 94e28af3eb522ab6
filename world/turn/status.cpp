/*
 * Assembles the six-line status bar as a StatusBar value and hands it to GameIO to show. Number,
 * Text and Blank build the three kinds of line. BuildStatusBar fills fixed slots 0–3 and then the
 * two scenario-chosen slots 4 and 5 from SBFIELD codes. BlankStatusSlots sends a bar in which only
 * the requested range is blanked. Sounds go out only when the sound option is on.
 */
#include "world/turn/status.h"

#include <cstdio>

#include "world/inventory/carried.h"

namespace vantor::turn {
namespace {

// Status bar field kinds of SBFIELD.
enum StatusField : uint8_t {
    // Only the codes 6–8 are handled for slots 4 and 5; any other code leaves that slot as the bar
    // default-constructed it.
    kFieldHP = 1,
    kFieldFood = 2,
    kFieldXP = 3,
    kFieldGold = 4,
    kFieldVHP = 5,
    kFieldTorches = 6,
    kFieldWind = 7,
    kFieldSP = 8,
};

StatusLine Number(const char* label, int32_t value, std::optional<int32_t> maximum) {
    StatusLine line;
    line.kind = StatusLine::Kind::kNumber;
    line.label = label;
    line.value = value;
    line.maximum = maximum;
    return line;
}

StatusLine Text(const char* text) {
    StatusLine line;
    line.kind = StatusLine::Kind::kText;
    line.label = text;
    return line;
}

StatusLine Blank() {
    StatusLine line;
    line.kind = StatusLine::Kind::kBlank;
    return line;
}

}  // namespace

std::string StatusNumber(int32_t value) {
    char text[24];
    // "%.4d" pads with zeros to four digits: 42 gives "0042"; 123456 becomes 123 thousands and
    // gives "0123K".
    if (value > 99999)
        std::snprintf(text, sizeof text, "%.4dK", value / 1000);
    else
        std::snprintf(text, sizeof text, "%.4d", value);
    return text;
}

StatusBar BuildStatusBar(const GameState& s) {
    StatusBar bar;
    const CGPC& pc = s.PC();
    const CGCreature* creature = pc.creature.get();
    const CGVehicleDef* vdef = pc.vehicle ? s.tables.defs.Vehicle(pc.vehicle->defId) : nullptr;
    // A vehicle type with hit points takes over the line; otherwise the creature's hp (0 if there
    // is none) is shown against its definition's maximum.
    if (vdef && vdef->maxHp)
        bar.slots[0] = Number("H.P.=", static_cast<int16_t>(pc.vehicle->hp), vdef->maxHp);
    else
        bar.slots[0] = Number("H.P.=", creature ? static_cast<int16_t>(creature->hp) : 0, pc.creatureDef->hp);
    // Food is shown against a fixed maximum of 100.
    bar.slots[1] = Number("FOOD=", inventory::CountItemsOfType(s, kItemFood), 100);
    bar.slots[2] = Number("EXP.=", pc.xp, std::nullopt);
    bar.slots[3] = Number("GOLD=", inventory::CountItemsOfType(s, kItemCurrency), std::nullopt);
    const uint8_t fields[2] = {s.Config().sbField4, s.Config().sbField5};
    for (int i = 0; i < 2; ++i) {
        StatusLine& line = bar.slots[4 + i];
        switch (fields[i]) {
            case kFieldTorches:
                line = Number("TRCH=", inventory::CountItemsOfType(s, kItemLight), std::nullopt);
                break;
            case kFieldWind: {
                static const char* const kWind[] = {"WIND=NONE ", "WIND=NORTH", "WIND=EAST ",
                                                    "WIND=SOUTH", "WIND=WEST ", "WIND=CALM "};
                const uint8_t wind = s.timers.windDirection;
                // Wind shows only when windDefault is set; a direction above 5 shows as NONE.
                // WindTick stores 5 for calm and 1–4 for a direction.
                if (s.Config().windDefault) line = Text(kWind[wind <= 5 ? wind : 0]);
                break;
            }
            case kFieldSP:
                // A character without spell points (spMax 0) gets a blank line.
                line = pc.spMax ? Number("S.P.=", pc.sp, pc.spMax) : Blank();
                break;
            default:
                break;
        }
    }
    return bar;
}

void UpdateStatusBar(const GameState& s, GameIO& io) { io.ShowStatus(BuildStatusBar(s)); }

void BlankStatusSlots(GameIO& io, int first, int last) {
    StatusBar bar;
    bar.redraw = false;
    // The range is clipped to the bar, so (0, 3) blanks the first four lines and a last beyond
    // kSlots stops at the end.
    for (int slot = first; slot <= last && slot < StatusBar::kSlots; ++slot) bar.slots[slot] = Blank();
    io.ShowStatus(bar);
}

void PlayGameSound(const GameState& s, GameIO& io, uint16_t id, int mode) {
    // Sound identifier 0 means no sound and is never played.
    if (s.options.soundOn && id) io.PlaySound(id, mode);
}

}  // namespace vantor::turn
