#include "world/inventory/use_commands.h"

#include <string>
#include <vector>

#include "graphics/tile_map.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"
#include "world/inventory/item_use.h"
#include "world/movement/blocking.h"
#include "world/vehicles/vehicles.h"

namespace vantor::inventory {
namespace {


bool FirstPerson(const GameState& s) { return s.view.displayKind == kViewFirstPerson; }

// A direction as the square it points at. In first person only ahead and
// here count.
std::optional<uint8_t> Absolute(const GameState& s, uint8_t direction) {
    // Outside first person, every direction comes back unchanged. In first person, 4 passes
    // through, 0 becomes the facing reduced to 0–3 (facing 6 gives 2), and every other direction
    // is rejected.
    if (!FirstPerson(s) || direction == 4) return direction;
    if (direction == 0) return static_cast<uint8_t>(s.character.facing & 3);
    return std::nullopt;
}

TurnResult UseInventory(GameState& s, GameIO& io) {
    io.Printf("INVENTORY:");
    io.Printf("(lists any quantity > 1, charges)");
    std::vector<CGItem*> usable;
    for (CGItem* item : ListedItems(s)) {
        const uint16_t type = DefOf(s, *item)->type;
        // These are the only types UseItem acts on rather than refusing, so nothing else is
        // offered.
        if (type == kItemVehicle || type == kItemIContainer || type == kItemScript) usable.push_back(item);
    }
    if (usable.empty()) {
        io.Printf("None!");
        return turn::NoTurn(io);
    }
    // Entries are numbered from 1. Items whose definition has charges show current/definition
    // charges, for example "(C:2/5)".
    for (size_t i = 0; i < usable.size(); ++i) {
        const CGItem& item = *usable[i];
        std::string line = std::to_string(i + 1) + ": " + ItemChoiceText(s, item);
        const CGItemDef& def = *DefOf(s, item);
        if (def.charges) line += " (C:" + std::to_string(ChargesOf(s, item)) + "/" + std::to_string(def.charges) + ")";
        io.Printf("%s", line.c_str());
    }
    io.PrintfNoNewline("WHICH? ");
    CGItem* item = ChooseListed(io, usable);
    if (!item) {
        io.Printf("None!");
        return turn::NoTurn(io);
    }
    return UseItem(s, io, *item, true);
}

TurnResult Rename(GameState& s, GameIO& io, CGVehicle& vehicle) {
    io.Printf("RENAME");
    const CGVehicleDef* def = s.tables.defs.Vehicle(vehicle.defId);
    const std::string defName = def ? def->name : std::string();
    io.Printf("Current: %s", vehicles::VehicleName(s, vehicle).c_str());
    io.Printf("Default: %s", defName.c_str());
    io.PrintfNoNewline("New (N), default (D), or cancel (other)? ");
    // The key is upper-cased, so the choice is case-insensitive; any key other than N or D
    // cancels.
    const int key = std::toupper(io.AskKey());
    if (key == 'N') {
        io.PrintfNoNewline("Name? ");
        const std::optional<std::string> name = io.AskLine("");
        // A cancelled or empty name keeps the old name and spends no turn.
        if (!name || name->empty()) return turn::NoTurn(io);
        vehicle.vName = *name;
    } else if (key == 'D') {
        io.Printf("DEFAULT");
        // Resetting the optional clears the custom name.
        vehicle.vName.reset();
    } else {
        io.NewLine();
        return turn::NoTurn(io);
    }
    return turn::EndTurn(s, io);
}

TurnResult ReadyVehicleAmmo(GameState& s, GameIO& io, CGVehicle& vehicle) {
    io.Printf("READY AMMO:");
    const std::vector<CGItem*> ammo = ListedItems(s, kItemAmmo);
    io.Printf("0: None");
    PrintItemChoices(s, io, ammo);
    io.PrintfNoNewline("? ");
    const std::optional<int> choice = io.AskNumber();
    // Valid choices are 0 through the list size. With three ammo items, 2 selects ammo[1]; 0
    // clears the ready ammo.
    if (!choice || *choice < 0 || *choice > static_cast<int>(ammo.size())) {
        io.Printf("None!");
        return turn::NoTurn(io);
    }
    // The vehicle stores the ammo's definition id, not the inventory item.
    vehicle.ammo = *choice ? ammo[static_cast<size_t>(*choice - 1)]->defId : 0;
    const CGItemDef* def = vehicle.ammo ? s.tables.defs.Item(vehicle.ammo) : nullptr;
    io.Printf("%s ready.", def ? def->name.c_str() : "None");
    return turn::EndTurn(s, io);
}

TurnResult UseVehicle(GameState& s, GameIO& io) {
    // Only the character's own vehicle is offered; without one the command answers WHAT? and
    // spends no turn.
    CGVehicle* vehicle = s.PC().vehicle.get();
    if (!vehicle) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    io.Printf("VEHICLE: %s", vehicles::VehicleName(s, *vehicle).c_str());
    io.Printf("B: Board secondary craft");
    io.Printf("C: Manage cargo");
    io.Printf("R: Ready ammo");
    io.Printf("N: Rename");
    io.PrintfNoNewline("WHICH? ");
    switch (std::toupper(io.AskKey())) {
        case 'B':
            io.NewLine();
            return BoardSecondaryCraftCommand(s, io);
        case 'C':
            io.NewLine();
            return ManageCargo(s, io, *vehicle);
        case 'R':
            io.NewLine();
            return ReadyVehicleAmmo(s, io, *vehicle);
        case 'N':
            io.NewLine();
            return Rename(s, io, *vehicle);
        default:
            io.NewLine();
            return turn::NoTurn(io);
    }
}

// The vehicles and items of the square, top first, as GET lists them.
TurnResult UseOnSquare(GameState& s, GameIO& io, int x, int y) {
    const std::vector<SquareObject> found = VehiclesAndItemsOn(s, x, y);
    if (found.empty()) {
        io.Printf("-WHAT?");
        return turn::NoTurn(io);
    }
    const std::optional<SquareObject> chosen = ChooseSquareObject(s, io, found);
    if (!chosen) return turn::NoTurn(io);
    // Vehicles go to cargo management. Items go to UseItem as not carried, so a vehicle item lying
    // here is refused rather than set down.
    if (chosen->kind == kKindVehicle) return ManageCargo(s, io, *s.map.vehicles->Get(chosen->id));
    return UseItem(s, io, *s.map.items->Get(chosen->id), false);
}

// The door or container with a lock on the square, top first.
CGItem* LockedOnSquare(GameState& s, int x, int y) {
    // Both the object map and the item list are needed to walk the square's object chain.
    if (!s.map.objects || !s.map.items) return nullptr;
    // The chain starts at the top position and follows next; position 0 ends it. The first item
    // marked kRefKey is returned.
    for (uint16_t pos = s.map.objects->GetTopPosition(x, y); pos;) {
        const CGObjectMapElement* e = s.map.objects->GetElement(pos, 0);
        if (!e) break;
        if (e->kind == kKindItem) {
            CGItem* item = s.map.items->Get(e->object);
            if (item && item->refType == kRefKey) return item;
        }
        pos = e->next;
    }
    return nullptr;
}

}  // namespace

TurnResult UseCommand(GameState& s, GameIO& io, UseMode mode) {
    // While the turn is not running, the command does nothing and returns kDone.
    if (!s.turn.running) return TurnResult::kDone;
    switch (mode) {
        case UseMode::kInventory:
            io.PrintfNoNewline("USE ");
            return UseInventory(s, io);
        case UseMode::kVehicle:
            io.PrintfNoNewline("USE ");
            return UseVehicle(s, io);
        case UseMode::kAsk:
            break;
        // A mode value outside the enum is reported as an error.
        default:
            io.Printf("ERROR (Use): Invalid mode %d", static_cast<int>(mode));
            return TurnResult::kFailed;
    }
    io.PrintfNoNewline("USE ");
    int key = 0;
    const std::optional<uint8_t> direction = io.AskDirectionOrKey(key);
    if (!direction) {
        if (key == 'I') return UseInventory(s, io);
        if (key == 'V') return UseVehicle(s, io);
        io.Printf("NONE!");
        return turn::NoTurn(io);
    }
    const std::optional<uint8_t> d = Absolute(s, *direction);
    if (!d) {
        io.Printf("-WHAT?");
        return turn::NoTurn(io);
    }
    return UseOnSquare(s, io, s.character.x + kDirectionDx[*d], s.character.y + kDirectionDy[*d]);
}

TurnResult UnlockCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    std::optional<uint8_t> direction;
    if (FirstPerson(s)) {
        io.Printf("UNLOCK");
        // In first person the facing square is always used and no direction is asked.
        direction = static_cast<uint8_t>(s.character.facing & 3);
    } else {
        io.PrintfNoNewline("UNLOCK DIRECTION-");
        direction = io.AskDirection();
        if (!direction) return turn::NoTurn(io);
    }
    const int x = s.character.x + kDirectionDx[*direction], y = s.character.y + kDirectionDy[*direction];
    CGItem* locked = LockedOnSquare(s, x, y);
    if (!locked) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    // Checking for any key first separates "NO KEY!" from "NO KEY WILL FIT!".
    if (ListedItems(s, kItemKey).empty()) {
        io.Printf("NO KEY!");
        return turn::NoTurn(io);
    }
    // The locked item's refId2 names the key to look for. A matching entry with quantity 0 or less
    // counts as no fit.
    const CGItem* key = FindInvItem(s, locked->refId2);
    if (!key || key->quantity <= 0) {
        io.Printf("NO KEY WILL FIT!");
        return turn::NoTurn(io);
    }
    io.Printf("Unlocked with %s", DefOf(s, *key)->name.c_str());
    const CGItemDef* def = DefOf(s, *locked);
    // The key is kept, not used up.
    if (def && def->type == kItemDoor) {
        // An unlocked door swings open: it no longer stands in the way.
        TakeGroundItem(s, locked->id);
    } else {
        // Clearing the kRefKey marker, which UseItem and LockedOnSquare test, lets the container
        // open normally afterwards.
        locked->refType = kRefNone;
        locked->refId2 = 0;
    }
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
