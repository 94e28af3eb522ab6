/*
 * Carries out the INVENTORY, IGNITE, MAGIC and NEGATE commands, and each does nothing unless a
 * turn is running. Items come from ListedItems, so the numbers shown match the player's order.
 * Ignite and Negate read the unit's charges before UseOneUnit, which may remove a non-food entry.
 * A refusal shows the prompt without passing time; otherwise Ignite and Magic end the turn, and
 * Negate ends it unless a zoom fight is running.
 */
#include "world/inventory/inventory_commands.h"

#include "world/creatures/creature_rules.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace vantor::inventory {

TurnResult ShowInventory(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("INVENTORY:");
    const std::vector<CGItem*> items = ListedItems(s);
    if (items.empty()) {
        io.Printf("None!");
    } else {
        io.Printf("C=Charges W=Weight");
        int n = 0;
        for (const CGItem* item : items) {
            const CGItemDef& def = *s.tables.defs.Item(item->defId);
            // A quantity is shown only from 2 up; numbers count from 1 in listed order.
            std::string line = item->quantity >= 2
                                   ? std::to_string(++n) + ": " + std::to_string(item->quantity) + " " + def.name
                                   : std::to_string(++n) + ": " + def.name;
            char extra[64];
            if (def.charges) {
                std::snprintf(extra, sizeof extra, " (C:%d/%d)", item->charges ? item->charges : def.charges,
                              def.charges);
                line += extra;
            }
            if (WeightTracked(s)) {
                // Weights are thousandths: 3 units of weight 250 show as W:0.75.
                std::snprintf(extra, sizeof extra, " (W:%g)", item->quantity * def.weight * 0.001);
                line += extra;
            }
            io.Printf("%s", line.c_str());
        }
    }
    if (WeightTracked(s))
        io.Printf("Weight: %g/%g", s.PC().weightCarried * 0.001, s.PC().weightCapacity * 0.001);
    turn::ShowCommandPrompt(io);
    return TurnResult::kDone;
}

TurnResult Ignite(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    // A refusal shows the command prompt and passes no time.
    const auto refuse = [&] {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    };
    if (s.timers.lightPoints > 0) {
        io.Printf("IGNITE");
        io.PrintfNoNewline(
            "You already have an active light source (remaining: %d).  Are you sure you want to activate another? ",
            s.timers.lightPoints);
        // Lighting over an active light needs a yes; a no refuses.
        if (!io.AskYesNo()) return refuse();
    }
    const std::vector<CGItem*> lights = ListedItems(s, kItemLight);
    if (lights.empty()) {
        io.Printf("NONE OWNED!");
        return refuse();
    }
    // A single light is used without asking.
    CGItem* light = lights.front();
    if (lights.size() > 1) {
        io.Printf("IGNITE:");
        for (size_t i = 0; i < lights.size(); ++i)
            io.Printf("%zu: %s", i + 1, s.tables.defs.Item(lights[i]->defId)->name.c_str());
        io.PrintfNoNewline("? ");
        const std::optional<int> choice = io.AskNumber();
        if (!choice || *choice < 1 || *choice > static_cast<int>(lights.size())) return refuse();
        light = lights[static_cast<size_t>(*choice - 1)];
    }
    const CGItemDef& def = *s.tables.defs.Item(light->defId);
    // A light too weak for the map's darkness does nothing and is kept.
    const int dark = s.map.data ? s.map.data->dark : 0;
    // A darkness of 0 or 1 never blocks. Example: darkness 3 with power 2 gives NO EFFECT, and the
    // light is not used.
    if (dark > 1 && def.power < dark) {
        io.Printf("NO EFFECT!");
        return refuse();
    }
    s.timers.lightMax = static_cast<int16_t>(def.power);
    // The duration is read before the unit is used, because a light entry is removed with its last
    // unit.
    const uint16_t duration = light->charges ? light->charges : def.charges;
    UseOneUnit(s, io, *light);
    if (s.turn.darkness) {
        s.turn.darkness = 0;
        io.RequestRedraw();
    }
    // The duration is clamped to INT16_MAX, the range of the timer.
    s.timers.lightPoints = static_cast<int16_t>(std::min<int>(duration, INT16_MAX));
    s.timers.lightCounter = 0;
    io.Printf("IGNITE A %s", def.name.c_str());
    return turn::EndTurn(s, io);
}

TurnResult Magic(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("MAGIC SPELL READY #: ");
    // The number counts only spell items, in listed order. No answer, or a number outside the
    // list, clears the ready spell to id 0, and the turn still ends.
    const std::optional<int> choice = io.AskNumber();
    const std::vector<CGItem*> spells = ListedItems(s, kItemSpell);
    const CGItem* spell = choice && *choice >= 1 && *choice <= static_cast<int>(spells.size())
                              ? spells[static_cast<size_t>(*choice - 1)]
                              : nullptr;
    s.PC().readySpell = spell ? spell->id : 0;
    io.Printf("SPELL READY => %s", spell ? s.tables.defs.Item(spell->defId)->name.c_str() : "None");
    return turn::EndTurn(s, io);
}

TurnResult Negate(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("NEGATE TIME");
    const std::vector<CGItem*> items = ListedItems(s, kItemNegate);
    if (items.empty()) return turn::Refuse(io, "NONE OWNED!");
    // The first negate item in listed order is used, with no choice offered.
    CGItem& item = *items.front();
    const CGItemDef& def = *s.tables.defs.Item(item.defId);
    const int duration = item.charges ? item.charges : def.charges;
    UseOneUnit(s, io, item);
    // The duration is capped at 255 to fit the 8-bit counter.
    s.turn.extraTurns = static_cast<uint8_t>(std::min(duration, 255));
    if (def.useMessage) io.Printf("%s", def.useMessage->c_str());
    // A tactical fight goes on at once: only its turns are frozen.
    if (creatures::RulesInForce(s).zoom) return turn::NoTurn(io);
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
