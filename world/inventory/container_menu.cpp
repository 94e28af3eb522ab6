/*
 * Runs the interactive menu of an open container, whose items are a vector of owned CGItem
 * entries. UseContainer reads keys in a loop and hands each command to a step that asks through
 * GameIO for what it needs. Each step then changes container.items and, for put and take, the
 * character's inventory, adjusting carried weight when WeightTracked holds. UseItemContainer and
 * UseVehicleContainer choose the inventory and capacity passed to UseContainer. The player sees
 * positions numbered from 1; AskPosition turns them into indexes from 0.
 */
#include "world/inventory/container_menu.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "world/inventory/containers.h"
#include "world/inventory/inv_order.h"
#include "world/inventory/inventory.h"
#include "world/movement/square_objects.h"

// Prompts that end without a space stand on a line of their own; the answer
// follows on the next.
namespace vantor::inventory {
namespace {

const char* Name(const GameState& s, const CGItem& item) {
    const CGItemDef* def = DefOf(s, item);
    // An item without a definition lists with an empty name.
    return def ? def->name.c_str() : "";
}

void ListEntry(const GameState& s, GameIO& io, size_t number, const CGItem& item) {
    // A quantity of 2 or more is shown before the name; a single unit shows the name only.
    if (item.quantity >= 2)
        io.Printf("%zu: %d %s", number, item.quantity, Name(s, item));
    else
        io.Printf("%zu: %s", number, Name(s, item));
}

void ListContents(const GameState& s, GameIO& io, const CGInventory& container) {
    if (container.items.empty()) {
        io.Printf("None!");
        return;
    }
    // Entries are numbered from 1, matching what AskPosition accepts.
    for (size_t i = 0; i < container.items.size(); ++i) ListEntry(s, io, i + 1, *container.items[i]);
}

// A position 1..count asked with the prompt; none (with "None!") otherwise.
std::optional<size_t> AskPosition(GameIO& io, const char* prompt, size_t count) {
    // With a count of 3, an answer of 3 gives index 2, while 0, 4 or no answer prints "None!".
    io.Printf("%s", prompt);
    const std::optional<int> answer = io.AskNumber();
    if (!answer || *answer < 1 || static_cast<size_t>(*answer) > count) {
        io.Printf("None!");
        return std::nullopt;
    }
    return static_cast<size_t>(*answer - 1);
}

// Lists the contents and asks for one of them.
CGItem* ChooseContent(const GameState& s, GameIO& io, CGInventory& container, const char* prompt) {
    if (container.items.empty()) {
        io.Printf("None!");
        return nullptr;
    }
    ListContents(s, io, container);
    const std::optional<size_t> at = AskPosition(io, prompt, container.items.size());
    return at ? container.items[*at].get() : nullptr;
}

size_t IndexOf(const CGInventory& container, const CGItem* item) {
    // Returns size() when the item is not in the container.
    for (size_t i = 0; i < container.items.size(); ++i)
        if (container.items[i].get() == item) return i;
    return container.items.size();
}

// content is a variant, and monostate means the item holds neither a vehicle nor contents.
bool HasContent(const CGItem& item) { return !std::holds_alternative<std::monostate>(item.content); }

void ShowMenu(GameIO& io) {
    for (const char* line : {"L: List content", "P: Put in content", "T: Take from content", "C: Combine items",
                             "S: Split items", "R: Reorder item", "D: Destroy item", "M: Display menu",
                             "(<RETURN> to exit)"})
        io.Printf("%s", line);
}

}  // namespace

std::optional<int64_t> AskMoveAmount(GameIO& io, int64_t owned) {
    // With 4 owned, an answer of 9 moves 4.
    const std::optional<int> answer = io.AskNumber();
    if (!answer || *answer < 1) {
        io.Printf("None!");
        return std::nullopt;
    }
    return std::min<int64_t>(*answer, owned);
}

bool PutInContainer(GameState& s, GameIO& io, CGInventory& container, int64_t capacity) {
    // Lists the inventory in display order, leaves out the open bag itself, and numbers the rest
    // from 1.
    std::vector<CGItem*> items = OrderedInventory(s);
    // The open bag cannot go into itself.
    std::erase_if(items, [&](const CGItem* item) { return item->Contents() == &container; });
    io.Printf("0: None");
    for (size_t i = 0; i < items.size(); ++i) ListEntry(s, io, i + 1, *items[i]);
    io.Printf("Which?");
    const std::optional<int> choice = io.AskNumber();
    // Choosing 0 ("None"), an out-of-range number or no answer cancels without a message.
    if (!choice || *choice < 1 || static_cast<size_t>(*choice) > items.size()) return false;
    CGItem& item = *items[static_cast<size_t>(*choice - 1)];
    const CGItemDef* def = DefOf(s, item);
    if (!def) return false;
    int64_t n = item.quantity;
    // Only a plain stack is asked for an amount. An item with content, or a single unit, moves
    // whole.
    if (item.quantity >= 2 && !HasContent(item)) {
        io.Printf("You own %d; move how many?", item.quantity);
        const std::optional<int64_t> amount = AskMoveAmount(io, item.quantity);
        if (!amount) return false;
        n = *amount;
    }
    // Moving every unit of an item in use is refused, but moving part of a stack leaves the unit
    // in use behind.
    if (n >= item.quantity && InUse(s, item)) {
        io.Printf("In use! You may not move this item.");
        return false;
    }
    const int64_t room = ContainerRoomFor(s, container, capacity, *def);
    // The refusal message reports how many units are over. For example, with n of 5 and room for 3
    // it says 2.
    if (n > room) {
        if (WeightTracked(s))
            io.Printf("Could not put %d %s (too heavy)", static_cast<int>(n - room), def->name.c_str());
        else
            io.Printf("There is not enough room");
        return false;
    }
    if (HasContent(item)) {
        // A vehicle or a bag goes whole, with what it stands for or holds.
        std::unique_ptr<CGItem> whole = s.PC().inventory->Take(item.id);
        // Carried weight drops by the units' weight plus what the item holds, before the item goes
        // into the container.
        if (WeightTracked(s)) AddCarriedWeight(s, -(int64_t{whole->quantity} * def->weight + HeldWeight(*whole)));
        StoreInContainer(s, container, std::move(whole));
        return true;
    }
    // The units left behind keep the charges of the one in use.
    const uint16_t charges = n >= item.quantity ? item.charges : 0;
    // The units are added to the container before they leave the inventory, so a refusal leaves
    // the inventory unchanged.
    if (!AddToContainer(s, container, item.defId, n, charges)) {
        io.Printf("There is not enough room");
        return false;
    }
    RemoveUnits(s, io, item, n);
    return true;
}

bool TakeFromContainer(GameState& s, GameIO& io, CGInventory& container) {
    // Moves units from the container into the character's inventory, merging plain units into an
    // existing entry of the same definition.
    CGItem* chosen = ChooseContent(s, io, container, "Which?");
    if (!chosen) return false;
    const CGItemDef* def = DefOf(s, *chosen);
    if (!def || chosen->quantity < 1) return false;
    // Vehicles and bags are entries of their own; the rest join the entry
    // of their definition.
    CGItem* entry = HasContent(*chosen) || def->type == kItemVehicle ? nullptr : FindInvItem(s, chosen->defId);
    const bool created = !entry;
    // When the inventory has no entry to merge into, a fresh one is made. The created flag lets
    // drop() take that new entry back out on any later refusal.
    if (!entry) entry = CreateInvEntry(s, chosen->defId);
    if (!entry) {
        io.Printf("ERROR (GiveInvItem): Could not create ground item");
        return false;
    }
    const auto drop = [&] {
        if (created && s.PC().inventory) s.PC().inventory->Take(entry->id);
        return false;
    };
    // n is the chosen quantity less what OverMaxInvItem returns for the entry. When under 1,
    // nothing moves.
    const int64_t n = chosen->quantity - OverMaxInvItem(s, io, entry, chosen->quantity);
    if (n < 1) return drop();
    if (HasContent(*chosen)) {
        // An item with content cannot be split, so a partial fit refuses the whole move.
        if (n < chosen->quantity) return drop();
        std::unique_ptr<CGItem> whole = TakeFromContainerEntry(s, container, chosen->id, chosen->quantity);
        std::unique_ptr<CGVehicle> vehicle;
        if (auto* v = std::get_if<std::unique_ptr<CGVehicle>>(&whole->content)) vehicle = std::move(*v);
        if (!ApplyIncInvItem(s, io, entry, whole->quantity, whole->charges, std::move(vehicle))) {
            // Refused: the item goes back whole, with its craft or contents.
            if (vehicle) whole->content = std::move(vehicle);
            StoreInContainer(s, container, std::move(whole));
            return drop();
        }
        if (whole->Contents()) {
            // The held contents' weight is added to carried weight, since the contents now travel
            // with the character's entry.
            if (WeightTracked(s)) AddCarriedWeight(s, HeldWeight(*whole));
            entry->content = std::move(whole->content);
        }
        return true;
    }
    if (!ApplyIncInvItem(s, io, entry, n, chosen->charges)) return drop();
    // Plain units leave the container only after the inventory has accepted them.
    TakeFromContainerEntry(s, container, chosen->id, n);
    return true;
}

bool CombineContainerItem(GameState& s, GameIO& io, CGInventory& container) {
    // The checks run in order: vehicles, the same position twice, a different definition or an
    // item with content, and then overflow.
    if (container.items.empty()) {
        io.Printf("None!");
        return false;
    }
    ListContents(s, io, container);
    const std::optional<size_t> from = AskPosition(io, "Source:", container.items.size());
    if (!from) return false;
    const std::optional<size_t> to = AskPosition(io, "Destination:", container.items.size());
    if (!to) return false;
    CGItem& source = *container.items[*from];
    CGItem& target = *container.items[*to];
    const CGItemDef* def = DefOf(s, source);
    if ((def && def->type == kItemVehicle) || source.Vehicle() || target.Vehicle()) {
        io.Printf("You may not combine vehicles");
        return false;
    }
    if (*from == *to) {
        io.Printf("You must choose different items of the same type");
        return false;
    }
    if (source.defId != target.defId || HasContent(source) || HasContent(target)) {
        io.Printf("You may not combine these items; they must be the same type");
        return false;
    }
    // The sum is formed in 64 bits, so the INT32_MAX test cannot itself overflow. For example,
    // 2147483000 plus 1000 is refused.
    if (int64_t{target.quantity} + source.quantity > INT32_MAX) {
        io.Printf("There is not enough room");
        return false;
    }
    // The destination's unit in use keeps its charges; one that uses the
    // definition's takes the source's.
    if (!target.charges) target.charges = source.charges;
    // A negative source quantity adds nothing.
    target.quantity += std::max(source.quantity, 0);
    // The source is erased after the merge; its index is still valid because nothing was inserted
    // before it.
    container.items.erase(container.items.begin() + static_cast<std::ptrdiff_t>(*from));
    return true;
}

bool SplitContainerItem(GameState& s, GameIO& io, CGInventory& container) {
    // Splits a stack into two entries of the same definition. With a quantity of 5, answers from 1
    // to 4 are accepted; an answer of 2 takes 2 units out as their own entry.
    CGItem* chosen = ChooseContent(s, io, container, "Which?");
    if (!chosen) return false;
    if (chosen->quantity < 2) {
        io.Printf("You may only split an item with a quantity of 2 or more");
        return false;
    }
    io.Printf("How many of %d?", chosen->quantity);
    const std::optional<int> answer = io.AskNumber();
    if (!answer || *answer < 1) {
        io.Printf("None!");
        return false;
    }
    if (*answer > chosen->quantity - 1) {
        io.Printf("You may only split up to %d", chosen->quantity - 1);
        return false;
    }
    // The chosen entry's position is recorded before the take, for placing the new entry
    // afterwards.
    const size_t at = IndexOf(container, chosen);
    std::unique_ptr<CGItem> part = TakeFromContainerEntry(s, container, chosen->id, *answer);
    if (!part) return false;
    part->charges = 0;  // fresh units: the definition's charges
    StoreInContainer(s, container, std::move(part));
    // The new entry follows the one it came from.
    std::rotate(container.items.begin() + static_cast<std::ptrdiff_t>(at) + 1, container.items.end() - 1,
                container.items.end());
    return true;
}

bool ReorderContainerItem(GameState& s, GameIO& io, CGInventory& container) {
    if (container.items.empty()) {
        io.Printf("None!");
        return false;
    }
    ListContents(s, io, container);
    // The entry is removed and then inserted at the target index of the shortened list. With A B
    // C, moving 1 to 3 removes A to give B C and inserts at index 2, giving B C A.
    const std::optional<size_t> from = AskPosition(io, "Move which?", container.items.size());
    if (!from) return false;
    const std::optional<size_t> to = AskPosition(io, "To where?", container.items.size());
    if (!to) return false;
    std::unique_ptr<CGItem> moved = std::move(container.items[*from]);
    container.items.erase(container.items.begin() + static_cast<std::ptrdiff_t>(*from));
    container.items.insert(container.items.begin() + static_cast<std::ptrdiff_t>(*to), std::move(moved));
    return true;
}

bool DestroyContainerItem(GameState& s, GameIO& io, CGInventory& container) {
    CGItem* chosen = ChooseContent(s, io, container, "Which?");
    if (!chosen) return false;
    io.Printf("Are you sure?");
    if (!io.AskYesNo()) return false;
    // At least one unit is taken even when the quantity is zero or less. The taken item is
    // discarded, which destroys it.
    return TakeFromContainerEntry(s, container, chosen->id, std::max(chosen->quantity, 1)) != nullptr;
}

void UseContainer(GameState& s, GameIO& io, CGInventory& container, int64_t capacity) {
    // The first prompt after the menu is shown omits the hint; later prompts remind the player of
    // M.
    bool menuShown = true;
    ShowMenu(io);
    for (;;) {
        io.Printf("%s", menuShown ? "Option?" : "Option (M for menu)?");
        menuShown = false;
        const int key = io.AskKey();
        // Only key codes below 0x80 are uppercased, so platform key codes pass through unchanged.
        switch (key < 0x80 ? std::toupper(key) : key) {
        case 'L':
            io.Printf("List");
            ListContents(s, io, container);
            break;
        case 'P':
            PutInContainer(s, io, container, capacity);
            break;
        case 'T':
            io.Printf("Take");
            TakeFromContainer(s, io, container);
            break;
        case 'C':
            io.Printf("Combine");
            CombineContainerItem(s, io, container);
            break;
        case 'S':
            io.Printf("Split");
            SplitContainerItem(s, io, container);
            break;
        case 'R':
            io.Printf("Reorder");
            ReorderContainerItem(s, io, container);
            break;
        case 'D':
            io.Printf("Destroy");
            DestroyContainerItem(s, io, container);
            break;
        case 'M':
            io.Printf("Menu");
            ShowMenu(io);
            menuShown = true;
            break;
        // A key of 0, RETURN or ESCAPE closes the menu; any other unknown key is ignored.
        case 0:
        case plat::vk::Return:
        case plat::vk::Escape:
            return;
        default:
            break;
        }
    }
}

// Does nothing for an item that is not an ICONTAINER. A bag with no content yet gets an empty
// inventory first.
void UseItemContainer(GameState& s, GameIO& io, CGItem& item) {
    const CGItemDef* def = DefOf(s, item);
    if (!def || def->type != kItemIContainer) return;
    if (std::holds_alternative<std::monostate>(item.content)) item.content = std::make_unique<CGInventory>();
    CGInventory* contents = item.Contents();
    if (!contents) return;
    // What a carried bag holds weighs on the character. While the bag is
    // open its contents are counted in the bag alone, so that taking
    // something out is weighed once.
    const bool carried = s.PC().inventory && s.PC().inventory->Get(item.id) == &item && WeightTracked(s);
    if (carried) AddCarriedWeight(s, -int64_t{contents->totalWeight});
    // A negative capacity in the definition is treated as 0.
    UseContainer(s, io, *contents, std::max<int64_t>(def->capacity, 0));
    if (carried) AddCarriedWeight(s, contents->totalWeight);
}

CGVehicle* GetVehicleContainer(GameState& s) {
    // The character's own vehicle is preferred when it carries cargo; otherwise a vehicle at the
    // character's x and y is used. A CargoCapacity of 0 counts as carrying none.
    CGVehicle* own = s.PC().vehicle.get();
    if (own && CargoCapacity(s, *own)) return own;
    CGVehicle* here = movement::VehicleOnSquare(s, s.character.x, s.character.y);
    return here && CargoCapacity(s, *here) ? here : nullptr;
}

void UseVehicleContainer(GameState& s, GameIO& io, CGVehicle* vehicle) {
    if (!vehicle || !CargoCapacity(s, *vehicle)) {
        io.Printf("You may not store items here.");
        return;
    }
    // The cargo inventory is created on first use.
    if (!vehicle->cargo) vehicle->cargo = std::make_unique<CGInventory>();
    UseContainer(s, io, *vehicle->cargo, CargoCapacity(s, *vehicle));
}

bool GiveCargo(GameState& s, GameIO& io, CGVehicle& vehicle, uint16_t defId, int64_t n, uint16_t charges) {
    const CGItemDef* def = s.tables.defs.Item(defId);
    if (!def || n < 1) return false;
    if (!vehicle.cargo) vehicle.cargo = std::make_unique<CGInventory>();
    // AddToContainer is tried only when the room check passes. Either failure prints the same
    // message.
    if (n > ContainerRoomFor(s, *vehicle.cargo, CargoCapacity(s, vehicle), *def) ||
        !AddToContainer(s, *vehicle.cargo, defId, n, charges)) {
        io.Printf("There is not enough room");
        return false;
    }
    return true;
}

}  // namespace vantor::inventory
