// THEFT: one carried item of the power's identifier ranges goes.
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "world/effects/power_common.h"
#include "world/effects/power_save.h"
#include "world/effects/powers.h"
#include "world/effects/show_fx.h"
#include "world/inventory/inventory.h"
#include "world/turn/status.h"

namespace vantor::effects {

int DoPowerTheft(GameState& s, GameIO& io, const CGPowerDef* power, CGCreature* thief) {
    // A character without an inventory loses nothing and counts as done, before the power is even
    // checked.
    if (!s.PC().inventory) return 1;
    if (!power) {
        io.Printf("ERROR (DoPowerTheft): No power defined");
        return 0;
    }
    const CGPowerDef& p = *power;
    // The ranges to search, low to high each; a single range written the
    // wrong way round is no range.
    std::vector<std::pair<int, int>> ranges;
    // A list of ranges wins over the single low/high pair. Reversed list entries are dropped one
    // by one, possibly leaving none.
    if (!p.idRanges.empty()) {
        for (const auto& [low, high] : p.idRanges)
            if (high >= low) ranges.emplace_back(low, high);
    } else if ((p.idRangeLow || p.idRangeHigh) && p.idRangeHigh >= p.idRangeLow) {
        ranges.emplace_back(p.idRangeLow, p.idRangeHigh);
    } else {
        io.Printf("ERROR (DoPowerTheft): No range defined");
        return 0;
    }
    CGCreature* victim = s.PC().creature.get();
    // The save comes only after the ranges are checked, so a power with no range errors out
    // without a roll.
    if (victim && PowerSave(s, io, p, kSaveRef, *victim, true, p.saveType, "Theft save=%d (%d)").made) {
        io.Printf("%s evaded!", PowerName(p));
        turn::PlayGameSound(s, io, kSoundEvade, 0);
        return 1;
    }
    int n = 0;
    for (const auto& [low, high] : ranges) n += high - low + 1;
    // Reached when every listed range was dropped as reversed.
    if (n <= 0) {
        io.Printf("ERROR (DoPowerTheft): List size 0");
        return 0;
    }
    // A random position among all identifiers, then onwards from there,
    // wrapping into the next range and round to the first.
    size_t range = 0;
    // With ranges 10..12 and 20..21, n is 5. Position 4 skips the three of the first range,
    // leaving 1 in the second, so the id is 20.
    int position = RandomInt(1, n);
    while (position > ranges[range].second - ranges[range].first + 1) {
        position -= ranges[range].second - ranges[range].first + 1;
        ++range;
    }
    int id = ranges[range].first + position - 1;
    if (id == 0) {
        io.Printf("ERROR (DoPowerTheft): Invalid ID 0");
        return 0;
    }
    // At most n identifiers are tried, each once, so a carried item anywhere in the ranges is
    // found. Finding none still returns 1.
    for (int tried = 0; tried < n; ++tried) {
        // Identifiers outside 1..65535 are passed over rather than treated as errors.
        CGItem* entry = id > 0 && id <= 65535 ? inventory::FindInvItem(s, static_cast<uint16_t>(id)) : nullptr;
        if (entry && entry->quantity > 0) {
            const CGItemDef* def = s.tables.defs.Item(entry->defId);
            const std::string item = def ? def->name : std::string("item");
            // Only one unit of the found stack is taken.
            inventory::RemoveUnits(s, io, *entry, 1);
            if (!thief)
                io.Printf("%s was stolen!", item.c_str());
            else if (s.Config().verbosity >= 2)
                io.Printf("%s stole %s!", NameOf(s, *thief).c_str(), item.c_str());
            else if (s.Config().verbosity == 1)
                io.Printf("A %s stole something!", NameOf(s, *thief).c_str());
            ShowFXAtParty(s, io, p.fxTile, p.fxValue);
            turn::UpdateStatusBar(s, io);
            return 1;
        }
        // After 12 the walk goes on to 20; after 21 it wraps back to 10.
        if (++id > ranges[range].second) {
            range = (range + 1) % ranges.size();
            id = ranges[range].first;
        }
    }
    return 1;
}

}  // namespace vantor::effects
