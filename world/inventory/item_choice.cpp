/*
 * Builds the numbered item lists that commands show and turns a typed number back into an item.
 * ListedItems sorts the carried entries by the player's order. ChooseListed and ChooseSquareObject
 * map a 1-based answer onto the same vector that was printed, so the vector must not change
 * between printing and choosing. Square stacks are walked from their top through each element's
 * next link.
 */
#include "world/inventory/item_choice.h"

#include <algorithm>

#include "graphics/tile_map.h"
#include "world/inventory/inventory.h"
#include "world/vehicles/vehicles.h"

namespace vantor::inventory {

std::vector<CGItem*> ListedItems(const GameState& s, uint16_t onlyType) {
    std::vector<CGItem*> items;
    if (!s.PC().inventory) return items;
    s.PC().inventory->ForEach([&](CGItem& item) {
        const CGItemDef* def = DefOf(s, item);
        // Entries with an unknown definition or no units are never listed.
        if (def && item.quantity > 0 && (!onlyType || def->type == onlyType)) items.push_back(&item);
    });
    // The player's order first (each definition at its first place in it),
    // then the rest by definition.
    const CWordList* order = s.character.invOrderSet ? s.character.invOrder.get() : nullptr;
    const long listed = order ? order->Count() : 0;
    std::vector<long> place;
    // place maps a definition to its first index in the order, or -1 when it is absent. Example:
    // order [7, 3, 7] gives place[7] = 0 and place[3] = 1.
    for (long i = 0; i < listed; ++i) {
        const uint16_t defId = order->At(static_cast<int>(i));
        if (defId >= place.size()) place.resize(size_t{defId} + 1, -1);
        if (place[defId] < 0) place[defId] = i;
    }
    const auto rank = [&](const CGItem* item) {
        if (item->defId < place.size() && place[item->defId] >= 0) return place[item->defId];
        // Unlisted definitions rank after every listed one, by identifier: with 3 listed,
        // definition 5 ranks 8. The stable sort keeps list order between entries of the same
        // definition.
        return listed + item->defId;
    };
    std::stable_sort(items.begin(), items.end(), [&](const CGItem* a, const CGItem* b) { return rank(a) < rank(b); });
    return items;
}

std::string ItemChoiceText(const GameState& s, const CGItem& item) {
    const CGItemDef* def = DefOf(s, item);
    const std::string name = def ? def->name : "?";
    return item.quantity >= 2 ? std::to_string(item.quantity) + " " + name : name;
}

void PrintItemChoices(const GameState& s, GameIO& io, const std::vector<CGItem*>& items) {
    for (size_t i = 0; i < items.size(); ++i) io.Printf("%zu: %s", i + 1, ItemChoiceText(s, *items[i]).c_str());
}

CGItem* ChooseListed(GameIO& io, const std::vector<CGItem*>& items) {
    const std::optional<int> choice = io.AskNumber();
    // The answer is 1-based, so 0 falls outside the list.
    if (!choice || *choice < 1 || *choice > static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(*choice - 1)];
}

std::vector<SquareObject> VehiclesAndItemsOn(const GameState& s, int x, int y) {
    std::vector<SquareObject> found;
    // A square outside the tile map, or a map without stacks, gives an empty list.
    if (!s.map.objects || !s.map.tiles || !s.map.tiles->Contains(x, y)) return found;
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        // Stack elements whose object is no longer in the map's list are skipped.
        if ((e->kind == kKindItem && s.map.items && s.map.items->Get(e->object)) ||
            (e->kind == kKindVehicle && s.map.vehicles && s.map.vehicles->Get(e->object)))
            found.push_back({e->kind, e->object});
        pos = e->next;
    }
    return found;
}

std::optional<SquareObject> ChooseSquareObject(const GameState& s, GameIO& io, const std::vector<SquareObject>& found) {
    // A single object is returned without a prompt. An empty list prints nothing, asks, and every
    // answer gives None.
    if (found.size() == 1) return found.front();
    for (size_t i = 0; i < found.size(); ++i) {
        const SquareObject& o = found[i];
        const std::string text = o.kind == kKindVehicle ? vehicles::VehicleName(s, *s.map.vehicles->Get(o.id))
                                                        : ItemChoiceText(s, *s.map.items->Get(o.id));
        io.Printf("%zu: %s", i + 1, text.c_str());
    }
    io.PrintfNoNewline("Which? ");
    const std::optional<int> choice = io.AskNumber();
    if (!choice || *choice < 1 || *choice > static_cast<int>(found.size())) {
        io.Printf("None!");
        return std::nullopt;
    }
    return found[static_cast<size_t>(*choice - 1)];
}

}  // namespace vantor::inventory
