/*
 * Runs GET and DROP on the square the character stands on. GET lists the vehicles and items there
 * and takes the one chosen. A vehicle is carried as its definition's portable item, with the
 * vehicle passed into the entry. A container is opened instead of taken. Other items go into the
 * inventory, up to what OverMaxInvItem allows. DROP moves a chosen number of units to the ground,
 * and when the whole entry goes, its craft or bag contents go with it.
 */
#include "world/inventory/get_drop.h"

#include <string>
#include <vector>

#include "world/inventory/container_get.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"
#include "world/vehicles/vehicles.h"

namespace vantor::inventory {
namespace {

TurnResult GetVehicle(GameState& s, GameIO& io, uint16_t id) {
    // Only a vehicle whose definition names a defined portable item can be picked up.
    const CGVehicle& v = *s.map.vehicles->Get(id);
    const CGVehicleDef* vdef = s.tables.defs.Vehicle(v.defId);
    const uint16_t itemDef = vdef ? vdef->portableItem : 0;
    if (!itemDef || !s.tables.defs.Item(itemDef)) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    io.Printf("%s", vehicles::VehicleName(s, v).c_str());
    CGItem* entry = CreateInvEntry(s, itemDef);
    std::unique_ptr<CGVehicle> taken = vehicles::TakeMapVehicle(s, id);
    if (!entry || !ApplyIncInvItem(s, io, entry, 1, 0, std::move(taken))) {
        // If the entry could not take the vehicle, an entry still holding no units is removed.
        if (entry && entry->quantity <= 0) s.PC().inventory->Take(entry->id);
        // Refused: the vehicle goes back where it stood.
        if (taken) vehicles::PlaceVehicle(s, std::move(taken), s.character.x, s.character.y);
        return turn::NoTurn(io);
    }
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

TurnResult GetItem(GameState& s, GameIO& io, uint16_t id) {
    CGItem& item = *s.map.items->Get(id);
    const CGItemDef* def = DefOf(s, item);
    if (!def) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    // Containers on the ground are opened rather than picked up; everything else needs the
    // kItemGet flag.
    if (def->type == kItemContainer) return OpenContainerItem(s, io, item);
    if (def->type == kItemIContainer) return OpenItemContainerOnMap(s, io, item);
    if (!(def->itemFlags & kItemGet)) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    io.Printf("%d %s", item.quantity, def->name.c_str());
    const bool vehicleItem = def->type == kItemVehicle;
    // A vehicle item never joins an existing entry, so each craft keeps its own.
    CGItem* entry = vehicleItem ? nullptr : FindInvItem(s, item.defId);
    const bool created = !entry;
    if (!entry) entry = CreateInvEntry(s, item.defId);
    int64_t n = item.quantity;
    // OverMaxInvItem gives the units beyond what may be carried: 10 lying here with 3 over the
    // limit leaves n = 7, and 3 stay on the ground.
    if (entry) n -= OverMaxInvItem(s, io, entry, n);
    std::unique_ptr<CGVehicle> vehicle;
    // A craft lying here keeps its vehicle; one whose vehicle was never made
    // gets a new one as it is taken.
    if (auto* held = std::get_if<std::unique_ptr<CGVehicle>>(&item.content); vehicleItem && n >= 1 && held)
        vehicle = std::move(*held);
    if (n < 1 || !entry || !ApplyIncInvItem(s, io, entry, n, item.charges, std::move(vehicle))) {
        if (vehicle) item.content = std::move(vehicle);  // refused: the craft stays with the item
        // Only an entry made by this call is removed, so a stack the character already had is left
        // alone.
        if (entry && created && entry->quantity <= 0) s.PC().inventory->Take(entry->id);
        io.Printf("Could not get %s", def->name.c_str());
        return turn::NoTurn(io);
    }
    if (n >= item.quantity)
        TakeGroundItem(s, id);
    else
        item.quantity -= static_cast<int32_t>(n);
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace

const char* AreaSecurityText(uint8_t security) {
    if (security == kSecurityUnsafe) return "Completely unsafe";
    if (security == kSecuritySafe) return "Completely safe";
    // Values other than the two fixed ones fall into bands, and 0 counts as 25, so it reads
    // Unsafe. The bands are 1 to 24 Extremely unsafe, 25 to 74 Unsafe, and 75 and up Somewhat
    // safe.
    const int value = security ? security : 25;
    if (value <= 24) return "Extremely unsafe";
    if (value < 75) return "Unsafe";
    return "Somewhat safe";
}

TurnResult GetCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.PrintfNoNewline("GET ");
    const std::vector<SquareObject> found = VehiclesAndItemsOn(s, s.character.x, s.character.y);
    if (found.empty()) {
        io.Printf("WHAT?");
        return turn::NoTurn(io);
    }
    // The newline separates the GET prompt from the choices only when more than one thing lies
    // here.
    if (found.size() > 1) io.NewLine();
    const std::optional<SquareObject> chosen = ChooseSquareObject(s, io, found);
    if (!chosen) return turn::NoTurn(io);
    return chosen->kind == kKindVehicle ? GetVehicle(s, io, chosen->id) : GetItem(s, io, chosen->id);
}

TurnResult DropCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    io.Printf("DROP");
    const int x = s.character.x, y = s.character.y;
    if (!SquareTakesItems(s, x, y)) {
        io.Printf("Not here!");
        return turn::NoTurn(io);
    }
    const std::vector<CGItem*> items = ListedItems(s);
    io.Printf("0: None");
    PrintItemChoices(s, io, items);
    const CGMapGameData* data = s.map.data.get();
    // Only maps marked for saving show their security; every other map gets the warning instead.
    if (data && data->save) {
        io.Printf("Area security: %s", AreaSecurityText(data->security));
    } else {
        io.Printf("Beware!  Anything dropped here will be lost if you leave!");
    }
    io.PrintfNoNewline("WHICH? ");
    CGItem* item = ChooseListed(io, items);
    if (!item) return turn::NoTurn(io);
    const CGItemDef& def = *DefOf(s, *item);
    int64_t n = item->quantity;
    // A single unit drops without asking; larger requests are capped at what is owned.
    if (item->quantity >= 2) {
        io.PrintfNoNewline("You own %d; drop how many? ", item->quantity);
        const std::optional<int> asked = io.AskNumber();
        if (!asked || *asked <= 0) {
            io.Printf("None!");
            return turn::NoTurn(io);
        }
        n = std::min<int64_t>(*asked, item->quantity);
    }
    // Dropping part of an in-use stack is allowed; only dropping all of it is refused.
    if (n >= item->quantity && InUse(s, *item)) {
        io.Printf("In use!  You may not drop this item.");
        return turn::NoTurn(io);
    }
    CGItem* dropped = PlaceGroundItem(s, item->defId, n, x, y, true, item->charges);
    if (!dropped) {
        io.Printf("ERROR (Drop): Could not create ground item %s", def.name.c_str());
        return TurnResult::kFailed;
    }
    // The whole entry leaves with what it holds: its craft, or a bag's
    // contents (which no longer weigh on the character).
    if (n >= item->quantity && (item->Vehicle() || item->Contents())) {
        // The contents stop counting toward carried weight before they move, since HeldWeight is
        // read from the entry while it still holds them.
        if (WeightTracked(s)) AddCarriedWeight(s, -HeldWeight(*item));
        dropped->content = std::move(item->content);
        item->content = std::monostate{};
    }
    RemoveUnits(s, io, *item, n);
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
