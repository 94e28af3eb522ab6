/*
 * Handles the USE action on one item by routing on its definition's item type. Most types are
 * refused with a message that names the command which handles them. Carried vehicles are set down
 * on a neighbouring square, item containers open their contents menu, and script items run their
 * use script. Each path returns a TurnResult: EndTurn when the action took time, NoTurn or kDone
 * with the prompt when it did not, and kFailed on an internal error. BoardSecondaryCraftCommand
 * and ManageCargo follow the same convention and end the turn only when something actually
 * happened.
 */
#include "world/inventory/item_use.h"

#include "graphics/tile_map.h"
#include "world/inventory/container_menu.h"
#include "world/inventory/containers.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_hooks.h"
#include "world/movement/blocking.h"
#include "world/vehicles/secondary_craft.h"
#include "world/vehicles/vehicles.h"

namespace vantor::inventory {
namespace {

using turn::Refuse;

// A carried craft set down on a free square next to the party (or its own).
TurnResult SetDownVehicle(GameState& s, GameIO& io, CGItem& item) {
    // The definition is dereferenced without a check because UseItem, the only caller here, has
    // already refused items whose definition is missing.
    const CGItemDef& def = *DefOf(s, item);
    io.PrintfNoNewline("USE %s WHERE", def.name.c_str());
    io.NewLine();
    // Setting a craft down is refused in first-person view before any direction is asked, so no
    // prompt appears.
    if (s.view.displayKind == kViewFirstPerson) return Refuse(io, "NOT HERE!");
    const std::optional<uint8_t> d = io.AskDirection();
    if (!d) return turn::NoTurn(io);
    const int x = s.character.x + kDirectionDx[*d], y = s.character.y + kDirectionDy[*d];
    CGVehicle* vehicle = item.Vehicle();
    const CGVehicleDef* vdef = vehicle ? s.tables.defs.Vehicle(vehicle->defId) : nullptr;
    // The square must not block the vehicle definition's movement capability and must hold no map
    // objects. A missing vehicle or vehicle definition is refused with the same message.
    if (!vehicle || !vdef || movement::IsSquareBlocked(s, x, y, vdef->moveCap, true) ||
        (s.map.objects && !s.map.objects->IsEmpty(x, y)))
        return Refuse(io, "NOT HERE!");
    // Ownership of the vehicle is moved out of the item before the item's unit is removed, so
    // removing the unit no longer carries the vehicle with it.
    std::unique_ptr<CGVehicle> taken = std::move(std::get<std::unique_ptr<CGVehicle>>(item.content));
    // After a move the variant would still hold a null unique_ptr alternative; assigning monostate
    // makes the item hold nothing at all.
    item.content = std::monostate{};
    RemoveUnits(s, io, item, 1);
    // A placement that fails prints an error and returns kFailed without ending the turn.
    if (!vehicles::PlaceVehicle(s, std::move(taken), x, y)) {
        io.Printf("ERROR (Use): Could not place vehicle");
        return TurnResult::kFailed;
    }
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace

// carried decides the vehicle case: only an inventory vehicle can be set down, while one lying on
// the map is refused here.
TurnResult UseItem(GameState& s, GameIO& io, CGItem& item, bool carried) {
    const CGItemDef* def = DefOf(s, item);
    if (!def) return Refuse(io, "Not directly usable");
    if (def->type == kItemContainer || def->type == kItemIContainer) {
        // Both container kinds still marked kRefKey (the marker UnlockCommand clears) are refused
        // before the type switch, so a locked item container never opens.
        if (item.refType == kRefKey) return Refuse(io, "You must unlock this (use the \"Unlock\" command)");
    }
    switch (def->type) {
        case kItemContainer:
            return Refuse(io, "You must pick up the items this contains (use the \"Get\" command)");
        case kItemKey:
            return Refuse(io, "Not directly usable (Use Unlock command)");
        case kItemTypeWeapon:
        case kItemShield:
        case kItemAmmo:
            return Refuse(io, "Not directly usable (Use Ready command)");
        case kItemTypeArmor:
            return Refuse(io, "Not directly usable (Use Wear command)");
        case kItemSpell:
            return Refuse(io, "Not directly usable (Use Cast command)");
        case kItemLight:
            return Refuse(io, "Not directly usable (Use Ignite command)");
        case kItemNegate:
            return Refuse(io, "Not directly usable (Use Negate command)");
        case kItemView:
            return Refuse(io, "Not directly usable (Use View command)");
        case kItemVehicle:
            // A vehicle on the map is not handled here; its cargo is reached through UseOnSquare's
            // vehicle branch instead.
            if (carried) return SetDownVehicle(s, io, item);
            return Refuse(io, "Not directly usable");
        case kItemIContainer:
            return OpenItemContainer(s, io, item, carried);
        case kItemScript:
            return UseScriptItem(s, io, item, carried);
        default:
            return Refuse(io, "Not directly usable");
    }
}

}  // namespace vantor::inventory

namespace vantor::inventory {

TurnResult BoardSecondaryCraftCommand(GameState& s, GameIO& io) {
    // Any result other than kBoarded returns to the command prompt and spends no turn.
    if (vehicles::BoardSecondaryCraft(s, io, false) != vehicles::SecondaryResult::kBoarded) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    io.RequestRedraw();
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory

namespace vantor::inventory {

// The contents menu always ends the turn; the carried flag is not used.
TurnResult OpenItemContainer(GameState& s, GameIO& io, CGItem& item, bool) {
    UseItemContainer(s, io, item);
    return turn::EndTurn(s, io);
}

TurnResult UseScriptItem(GameState& s, GameIO& io, CGItem& item, bool) {
    const CGItemDef& def = *DefOf(s, item);
    // An item reference overrides the definition's script: refType kRefScript with refId2 12 runs
    // script 12, while refId2 0 falls back to def.useScript.
    const uint16_t script = item.refType == kRefScript && item.refId2 ? item.refId2 : def.useScript;
    // Script id 0 means there is nothing to run, which is reported as an error with kFailed.
    if (!script) {
        io.Printf("ERROR (Use): No script defined for script item");
        return TurnResult::kFailed;
    }
    // Items flagged kItemNoDark cannot be used while darkness is set; no turn is spent.
    if ((def.itemFlags & kItemNoDark) && s.turn.darkness) {
        io.Printf("It is too dark!");
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    // The item's own bParam, when nonzero, overrides the definition's as the script level.
    const int level = item.bParam ? item.bParam : def.bParam;
    const int result = RunItemScript(s, io, item, script, kItemScriptModeUse, level);
    // A failed or cancelled script goes back to the prompt without spending a turn and leaves the
    // item without kItemUsed.
    if (result == kItemScriptFailed || result == kItemScriptCancelled) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    item.itemFlags |= kItemUsed;
    return turn::EndTurn(s, io);
}

TurnResult ManageCargo(GameState& s, GameIO& io, CGVehicle& vehicle) {
    // Capacity is read before the menu runs. A vehicle without cargo space still gets the menu,
    // but showing it costs no turn.
    const bool carries = CargoCapacity(s, vehicle) > 0;
    UseVehicleContainer(s, io, &vehicle);
    if (!carries) {
        turn::ShowCommandPrompt(io);
        return TurnResult::kDone;
    }
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
