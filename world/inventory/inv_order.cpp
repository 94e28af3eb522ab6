/*
 * Maintains the character's inventory order, a CWordList of item definition ids kept on the
 * character. CreateInvOrderList builds one in definition order. CheckInvOrderList repairs a loaded
 * or edited list against the current definitions. ReorderInventory and InventoryOptions let the
 * player edit, restore or replace the list. invOrderSet marks the list as the player's own;
 * without it, reordering first offers to create one.
 */
#include "world/inventory/inv_order.h"

#include "world/inventory/item_choice.h"

#include <algorithm>
#include <cctype>

#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/text_data_file.h"
#include "world/character/new_game.h"
#include "world/character/pc_setup.h"

namespace vantor::inventory {
namespace {

// The first index holding the id, or -1 when it is absent.
int PositionOf(const CWordList& order, uint16_t defId) {
    for (int i = 0; i < order.Count(); ++i)
        if (order.At(i) == defId) return i;
    return -1;
}

// The INVORDER list of DefaultsLast.dat, read afresh.
std::unique_ptr<CWordList> LoadDefaultInvOrder(const GameState& s) {
    const auto path = ScenarioFilePath(s.scenarioId, "DefaultsLast.dat");
    CTextDataFile file;
    if (!path || !file.Open(*path)) return nullptr;
    // Keys are read in turn up to the first INVORDER:, whose list is sized to the item definition
    // count; a missing file or key gives none.
    while (const auto key = file.NextKey())
        if (*key == "INVORDER:") return LoadCreateWListSWOpenFile(file.File(), ItemDefCount(s.tables.defs));
    return nullptr;
}

std::string NameOf(const GameState& s, const CGItem& item) {
    const CGItemDef* def = s.tables.defs.Item(item.defId);
    return def ? def->name : std::string();
}

}  // namespace

std::vector<CGItem*> OrderedInventory(const GameState& s) { return ListedItems(s); }

std::unique_ptr<CWordList> CreateInvOrderList(const ObjectDefs& defs) {
    // One slot per definition, filled in the order ForEach visits them; unfilled slots stay 0.
    std::vector<uint16_t> values(static_cast<size_t>(ItemDefCount(defs)), 0);
    size_t next = 0;
    if (defs.items) defs.items->ForEach([&](const CGItemDef& def) { values[next++] = def.id; });
    return std::make_unique<CWordList>(std::move(values));
}

bool CheckInvOrderList(GameIO& io, CWordList* order, const ObjectDefs& defs) {
    if (!order) {
        io.Printf("ERROR (CheckInvOrderList): Missing order list");
        return false;
    }
    if (order->Count() == 0) {
        io.Printf("ERROR (CheckInvOrderList): Invalid order list size 0");
        return false;
    }
    const int count = ItemDefCount(defs);
    if (count <= 0) {
        io.Printf("ERROR (CheckInvOrderList): Invalid definitions list size %d", count);
        return false;
    }
    std::vector<uint16_t>& values = order->MutableValues();
    // placed is indexed by id, so it has one more slot than there are definitions, to allow ids 1
    // to count.
    std::vector<bool> placed(static_cast<size_t>(count) + 1, false);
    // The first pass empties bad slots by setting them to 0: ids past the definition count,
    // undefined ids, and every repeat after the first occurrence. The list never changes length.
    for (uint16_t& id : values) {
        if (id == 0) continue;
        if (id > count) {
            io.Printf("ERROR (CheckInvOrderList): Item ID %d invalid (out of range 0-%d); removing from order", id,
                      count);
            id = 0;
        } else if (!defs.Item(id)) {
            io.Printf("ERROR (CheckInvOrderList): Item ID %d undefined; removing from order", id);
            id = 0;
        } else if (placed[id]) {
            io.Printf(
                "WARNING (CheckInvOrderList): Item ID %d order already defined; removing duplicate entry from order",
                id);
            id = 0;
        } else {
            placed[id] = true;
        }
    }
    bool ok = true;
    // The second pass puts each defined id still missing into the first 0 slot: with three
    // definitions, [2, 2, 0, 9] becomes [2, 0, 0, 0] and then [2, 1, 3, 0]. When no slot is free,
    // the id is reported and left out and the result is false, but later ids are still tried.
    defs.items->ForEach([&](const CGItemDef& def) {
        if (def.id > count || placed[def.id]) return;
        const auto free = std::find(values.begin(), values.end(), uint16_t{0});
        if (free == values.end()) {
            io.Printf("ERROR (CheckInvOrderList): No open positions in the order list to automatically define item ID %d",
                      def.id);
            ok = false;
            return;
        }
        *free = def.id;
        placed[def.id] = true;
    });
    return ok;
}

void CheckInvOrderList(GameState& s, GameIO& io) {
    // Nothing is checked when no list exists, and the result is not used.
    if (s.character.invOrder) CheckInvOrderList(io, s.character.invOrder.get(), s.tables.defs);
}

void ReorderInventory(GameState& s, GameIO& io) {
    // A list that is not marked as the player's own is replaced by a fresh one in definition
    // order.
    if (!s.character.invOrder || !s.character.invOrderSet) {
        io.Printf("No user list defined; create?");
        if (!io.AskYesNo()) return;
        s.character.invOrder = CreateInvOrderList(s.tables.defs);
        s.character.invOrderSet = 1;
    }
    for (;;) {
        // The items are listed again after each move, and any blank or out-of-range answer ends
        // the loop.
        const std::vector<CGItem*> items = OrderedInventory(s);
        if (items.empty()) {
            io.Printf("Not allowed; no inventory");
            return;
        }
        for (size_t i = 0; i < items.size(); ++i) io.Printf("%zu: %s", i + 1, NameOf(s, *items[i]).c_str());
        io.Printf("(<RETURN> to exit");
        io.Printf("Move which?");
        const std::optional<int> from = io.AskNumber();
        if (!from || *from < 1 || *from > static_cast<int>(items.size())) return;
        io.Printf("To where?");
        const std::optional<int> to = io.AskNumber();
        if (!to || *to < 1 || *to > static_cast<int>(items.size())) return;
        std::vector<uint16_t>& values = s.character.invOrder->MutableValues();
        // Positions are looked up in the full order list, which can also hold definitions the
        // character does not own.
        const int a = PositionOf(*s.character.invOrder, items[static_cast<size_t>(*from - 1)]->defId);
        const int b = PositionOf(*s.character.invOrder, items[static_cast<size_t>(*to - 1)]->defId);
        if (a < 0 || b < 0) {
            io.Printf("ERROR (ReorderInventory): Reordering failed");
            return;
        }
        // The moved id takes the target's place: moving A onto C in [A, B, C] gives [B, C, A], and
        // moving C onto A gives [C, A, B].
        const uint16_t moved = values[static_cast<size_t>(a)];
        values.erase(values.begin() + a);
        values.insert(values.begin() + b, moved);
    }
}

void InventoryOptions(GameState& s, GameIO& io) {
    io.Printf("*** Inventory Options ***");
    io.Printf("R: Reorder");
    io.Printf("D: Restore default order");
    io.Printf("S: Set to definition order");
    if (s.character.invOrder && s.character.invOrderSet) io.Printf("(Custom order currently defined)");
    io.Printf("Which?");
    switch (std::toupper(io.AskKey())) {
    case 'R':
        io.Printf("Reorder");
        ReorderInventory(s, io);
        break;
    case 'D':
        io.Printf("Restore default order");
        if (!s.character.invOrder || !s.character.invOrderSet) {
            io.Printf("No custom order defined");
            break;
        }
        io.Printf("Are you sure you wish to delete your custom inventory order?");
        if (!io.AskYesNo()) break;
        s.character.invOrder.reset();
        // Clearing the flag as well means a later reorder offers to create a new list.
        s.character.invOrderSet = 0;
        // The scenario's default list comes back in its place.
        character::LoadGameDefaultsLastFile(s, io);
        CheckInvOrderList(s, io);
        break;
    case 'S': {
        io.Printf("Definition order");
        io.Printf(
            "This will set the custom order to a copy of the definition order (the same order that was used in older "
            "versions). Any existing custom order will be lost.");
        io.Printf("Are you sure you wish to proceed?");
        if (!io.AskYesNo()) break;
        // The INVORDER list from DefaultsLast.dat becomes the custom order and is marked as the
        // player's own; if it cannot be loaded, the current order is kept.
        std::unique_ptr<CWordList> order = LoadDefaultInvOrder(s);
        if (!order) {
            io.Printf("ERROR (InventoryOptions): Could not load inventory order list");
            break;
        }
        s.character.invOrder = std::move(order);
        s.character.invOrderSet = 1;
        CheckInvOrderList(s, io);
        break;
    }
    // Any other key leaves the order as it is.
    default:
        break;
    }
}

}  // namespace vantor::inventory
