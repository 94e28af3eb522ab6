/*
 * Collects the crafts the character can board: items holding a vehicle, with a positive quantity,
 * from the inventory first and then from the current vehicle's cargo. BoardSecondaryCraft lists
 * them grouped by where they are kept and asks for a number, unless forced picks the first one. It
 * then checks the party square against the chosen craft's moveCap. When boarding goes ahead, the
 * vehicle is moved out of its item, the current vehicle is left and one unit of the item is
 * removed. Finally the old vehicle is placed on the square and the new one is entered.
 */
#include "world/vehicles/secondary_craft.h"

#include <string>
#include <vector>

#include "graphics/tile_map.h"
#include "world/inventory/containers.h"
#include "world/inventory/inventory.h"
#include "world/movement/blocking.h"
#include "world/vehicles/vehicles.h"

namespace vantor::vehicles {
namespace {

struct Craft {
    CGItem* item = nullptr;
    bool inCargo = false;
};

std::vector<Craft> CarriedCrafts(GameState& s) {
    std::vector<Craft> crafts;
    if (s.PC().inventory) {
        s.PC().inventory->ForEach([&](CGItem& item) {
            // Only items whose quantity is above zero count, so used-up entries are never offered.
            if (item.quantity > 0 && item.Vehicle()) crafts.push_back({&item, false});
        });
    }
    if (s.PC().vehicle && s.PC().vehicle->cargo) {
        for (const auto& item : s.PC().vehicle->cargo->items)
            if (item->quantity > 0 && item->Vehicle()) crafts.push_back({item.get(), true});
    }
    return crafts;
}

}  // namespace

SecondaryResult BoardSecondaryCraft(GameState& s, GameIO& io, bool forced) {
    const std::vector<Craft> crafts = CarriedCrafts(s);
    if (crafts.empty()) {
        io.Printf("BOARD NONE");
        return SecondaryResult::kNone;
    }
    Craft chosen = crafts.front();
    if (!forced) {
        int n = 0;
        // The list prints inventory crafts before cargo crafts, which is the order of the vector,
        // so a shown number n is crafts[n-1]. For example, with two inventory crafts and one cargo
        // craft, the cargo one is shown as 3 and maps to crafts[2].
        for (const bool cargo : {false, true}) {
            bool titled = false;
            for (const Craft& c : crafts) {
                if (c.inCargo != cargo) continue;
                if (!titled) io.Printf(cargo ? "Vehicles in cargo:" : "Vehicles in standard inventory:");
                titled = true;
                io.Printf("%d: %s", ++n, VehicleName(s, *c.item->Vehicle()).c_str());
            }
        }
        io.Printf("0 (or <RETURN>): Select none");
        io.PrintfNoNewline("Which? ");
        const std::optional<int> choice = io.AskNumber();
        if (!choice || *choice == 0) {
            io.Printf("BOARD NONE");
            return SecondaryResult::kNone;
        }
        // A number outside 1..size gives kAgain, unlike an empty answer or 0, which give kNone.
        if (*choice < 0 || *choice > static_cast<int>(crafts.size())) {
            io.Printf("INVALID SELECTION");
            return SecondaryResult::kAgain;
        }
        chosen = crafts[static_cast<size_t>(*choice - 1)];
    }
    const CGVehicleDef* def = s.tables.defs.Vehicle(chosen.item->Vehicle()->defId);
    const int x = s.character.x, y = s.character.y;
    if (!def || movement::IsBlockedFor(s, movement::TileTerrain(s, s.map.tiles->GetTile(x, y)), def->moveCap)) {
        io.Printf("NOT HERE!");
        // Forced boarding reports kAgain here and unforced boarding reports kNone; either way
        // nothing has changed yet.
        return forced ? SecondaryResult::kAgain : SecondaryResult::kNone;
    }
    // The vehicle's ownership is taken out of the item, and the item's content is set to empty
    // before the item unit is removed.
    std::unique_ptr<CGVehicle> craft = std::move(std::get<std::unique_ptr<CGVehicle>>(chosen.item->content));
    chosen.item->content = std::monostate{};
    std::unique_ptr<CGVehicle> old = LeaveVehicle(s, io);
    if (chosen.inCargo) {
        // A cargo craft is taken from the old vehicle's cargo by item id, one unit, before the old
        // vehicle is placed.
        if (old && old->cargo) inventory::TakeFromContainerEntry(s, *old->cargo, chosen.item->id, 1);
    } else {
        inventory::RemoveUnits(s, io, *chosen.item, 1);
    }
    // A destroyed craft is gone; another one stays where it floats.
    if (old && !forced && !PlaceVehicle(s, std::move(old), x, y)) {
        io.Printf("ERROR (BoardSecondaryCraft): Could not place vehicle on map");
        return SecondaryResult::kError;
    }
    if (!EnterVehicle(s, io, std::move(craft))) {
        io.Printf("ERROR (BoardSecondaryCraft): Board failed");
        return SecondaryResult::kError;
    }
    io.Printf("BOARDED");
    return SecondaryResult::kBoarded;
}

}  // namespace vantor::vehicles
