/*
 * Implements VIEW: it picks a view item from the inventory, checks the map's NOVM level against
 * the item's power, spends one charge and shows the view map. Afterwards the turn ends unless
 * movement is free. UseViewCharge counts charges down within each unit and uses up a unit when its
 * last charge goes.
 */
#include "world/inventory/view_command.h"

#include <vector>

#include "scenario/map_game_data.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"

namespace vantor::inventory {

void UseViewCharge(GameState& s, GameIO& io, CGItem& item) {
    const uint16_t charges = ChargesOf(s, item);
    // A charge count of 0 means the item has no charges, and it is never used up.
    if (charges == 0) return;
    if (charges > 1) {
        // Example: 3 charges become 2, and the unit stays.
        item.charges = static_cast<uint16_t>(charges - 1);
        return;
    }
    // 0 stands for the definition's charges: the next unit starts full.
    item.charges = 0;
    UseOneUnit(s, io, item);
}

TurnResult ViewCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    const auto noTime = [&] {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    };
    // The bare NOVM key: no view map on this map whatever shows it.
    const uint8_t noVM = s.map.data ? s.map.data->noVM : 0;
    // kNoVMAll, or an I/O that cannot show a view map, refuses the command without spending a
    // turn.
    if (noVM == kNoVMAll || !io.ViewMapAvailable()) {
        io.Printf("NOT HERE!");
        return noTime();
    }
    const std::vector<CGItem*> items = ListedItems(s, kItemView);
    if (items.empty()) {
        io.Printf("VIEW WHAT?");
        return noTime();
    }
    // A single view item is used without asking.
    CGItem* item = items.front();
    if (items.size() > 1) {
        io.Printf("VIEW:");
        PrintItemChoices(s, io, items);
        io.PrintfNoNewline("? ");
        item = ChooseListed(io, items);
        if (!item) return noTime();
    }
    const CGItemDef& def = *DefOf(s, *item);
    io.Printf("VIEW WITH %s", def.name.c_str());
    // A nonzero NOVM below kNoVMAll acts as a minimum power: NOVM 3 refuses an item of power 2 but
    // accepts one of power 3.
    if (noVM && def.power < noVM) {
        io.Printf("NOT HERE!");
        return noTime();
    }
    // The charge is spent before the map is shown, so leaving the map early does not refund it.
    UseViewCharge(s, io, *item);
    // Quitting meanwhile, nothing follows.
    if (!io.ShowViewMap() || !s.turn.running) return TurnResult::kDone;
    if (s.turn.freeMove) return noTime();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
