// The map-start string: per entry direction, creatures removed and triggers
// switched off when the party arrives.
#include "world/maps/map_buffers.h"

#include <string>
#include <vector>

#include "datafile/scan_format.h"
#include "scenario/trigger_list.h"

namespace vantor::maps {

// Letters N, E, S, W, U and D map to directions 0 to 5, and O maps to 255. Commands before any
// letter always apply. Once a letter matches entryDirection, every later command applies; before
// that, commands after a non-matching letter are skipped. For "N CRA S TD 4": entering from the
// south (2), CRA is skipped and TD 4 applies; entering from the north (0), both apply.
bool ProcessMapStartString(GameState& s, GameIO& io, std::string_view text, uint8_t entryDirection) {
    static constexpr std::string_view kConditions = "NESWUDO";
    std::vector<std::string> tokens;
    // Only spaces and tabs separate tokens; any other character, including a comma, becomes part
    // of a token.
    for (size_t i = 0; i < text.size();) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) tokens.emplace_back(text.substr(start, i - start));
    }
    bool active = true, matched = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        if (t.size() == 1 && kConditions.find(t[0]) != std::string_view::npos) {
            const size_t index = kConditions.find(t[0]);
            const uint8_t direction = index == 6 ? 255 : static_cast<uint8_t>(index);
            matched = matched || direction == entryDirection;
            active = matched;
        } else if (t == "CRA") {
            if (!active || !s.map.creatures) continue;
            // Every creature is taken off the list. A creature that is on and placed (x ≥ 0) is
            // first removed from its square. A failed removal is reported, and the loop carries
            // on.
            for (uint16_t id = 1; id <= s.map.creatures->Capacity(); ++id) {
                const CGCreature* c = s.map.creatures->Get(id);
                if (!c) continue;
                if (!c->stateOff && c->x >= 0 && s.map.objects &&
                    s.map.objects->RemoveObject(c->x, c->y, kKindCreature, id, true).position == 0)
                    io.Printf("ERROR (ProcessMapStartString CRA): Could not remove creature %d from map", id);
                if (!s.map.creatures->Take(id))
                    io.Printf("ERROR (ProcessMapStartString CRA): Could not remove creature %d from list", id);
            }
        } else if (t == "TD") {
            int trigger = 0;
            // Without a number after TD, the error is reported and the next token is read as a
            // command of its own, so "TD CRA" still runs CRA.
            if (i + 1 >= tokens.size() || Scan(tokens[i + 1], "%d", &trigger) != 1) {
                io.Printf("ERROR (ProcessMapStartString TD): Missing param");
                continue;
            }
            // The number is consumed even when the command is inactive, so it is never read as a
            // command.
            ++i;
            if (!active) continue;
            // Ids outside 1 to 65535, or a map without triggers, count as invalid.
            CGTrigger* t = s.map.triggers && trigger > 0 && trigger <= UINT16_MAX
                               ? s.map.triggers->Get(static_cast<uint16_t>(trigger))
                               : nullptr;
            if (t)
                t->flags |= kTrigDone;
            else
                io.Printf("ERROR (ProcessMapStartString TD): Invalid trigger %d", trigger);
        } else {
            // Any other token stops processing with false; commands before it have already taken
            // effect.
            io.Printf("ERROR (ProcessMapStartString): Invalid option: %s", t.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace vantor::maps
