#include "world/inventory/item_choice.h"

#include <algorithm>

#include "world/inventory/inventory.h"

namespace vantor::inventory {

std::vector<CGItem*> ListedItems(const GameState& s, uint16_t onlyType) {
    std::vector<CGItem*> items;
    if (!s.PC().inventory) return items;
    s.PC().inventory->ForEach([&](CGItem& item) {
        const CGItemDef* def = DefOf(s, item);
        if (def && item.quantity > 0 && (!onlyType || def->type == onlyType)) items.push_back(&item);
    });
    // The player's order first (each definition at its first place in it),
    // then the rest by definition.
    const CWordList* order = s.character.invOrderSet ? s.character.invOrder.get() : nullptr;
    const long listed = order ? order->Count() : 0;
    std::vector<long> place;
    for (long i = 0; i < listed; ++i) {
        const uint16_t defId = order->At(static_cast<int>(i));
        if (defId >= place.size()) place.resize(size_t{defId} + 1, -1);
        if (place[defId] < 0) place[defId] = i;
    }
    const auto rank = [&](const CGItem* item) {
        if (item->defId < place.size() && place[item->defId] >= 0) return place[item->defId];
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
    if (!choice || *choice < 1 || *choice > static_cast<int>(items.size())) return nullptr;
    return items[static_cast<size_t>(*choice - 1)];
}

}  // namespace vantor::inventory
