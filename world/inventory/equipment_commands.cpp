/*
 * Runs the READY and WEAR commands. Each prints a menu or the scenario's STRREADY or STRWEAR text
 * and reads the player's choice. The choice is checked against the character's class and, for
 * ammunition, against the readied weapon, then handed to DoReady or DoWear. With the built-in menu
 * the player picks a position in the listed items. With a custom text the number is an item
 * definition, which OwnedByDefinition resolves. Accepted choices update the status bar and end the
 * turn; refused or aborted ones return through turn::NoTurn.
 */
#include "world/inventory/equipment_commands.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "world/inventory/equipment.h"
#include "world/inventory/inventory.h"
#include "world/inventory/item_choice.h"
#include "world/turn/status.h"

namespace vantor::inventory {
namespace {

std::optional<int> ParseNumber(const std::string& text) {
    // Only plain digits are taken, at most nine of them, which keeps stoi within int; signs,
    // spaces and empty text give no number.
    if (text.empty() || text.size() > 9 || !std::all_of(text.begin(), text.end(), ::isdigit)) return std::nullopt;
    return std::stoi(text);
}

// With a STRREADY or STRWEAR text the player types a definition number: the
// character's entry of that definition when it is one of the types.
CGItem* OwnedByDefinition(const GameState& s, GameIO& io, int defId, std::initializer_list<uint16_t> types) {
    // Numbers outside 1 to UINT16_MAX cannot name a definition and are treated as unknown.
    const CGItemDef* def = defId > 0 && defId <= UINT16_MAX ? s.tables.defs.Item(static_cast<uint16_t>(defId)) : nullptr;
    if (!def || std::find(types.begin(), types.end(), def->type) == types.end()) {
        io.Printf("None!");
        return nullptr;
    }
    // The character must hold at least one unit of that definition.
    CGItem* entry = FindInvItem(s, static_cast<uint16_t>(defId));
    if (!entry || entry->quantity <= 0) {
        io.Printf("None owned!");
        return nullptr;
    }
    return entry;
}

TurnResult Unready(GameState& s, GameIO& io) {
    io.Printf("Unready:");
    io.Printf("W: Weapon");
    io.Printf("S: Shield");
    io.Printf("A: Ammo");
    io.PrintfNoNewline("? ");
    const int key = std::toupper(io.AskKey());
    CGPC& pc = s.PC();
    // Unreadying the weapon always succeeds and returns to bare hands; the shield and ammunition
    // options need something readied first.
    if (key == 'W') {
        io.Printf("WEAPON");
        DoReady(s, io, 0, kReadyWeapon);
        io.Printf("Hands");
    } else if (key == 'S') {
        io.Printf("SHIELD");
        if (!pc.shield) {
            io.Printf("No shield");
            return turn::NoTurn(io);
        }
        DoReady(s, io, 0, kReadyShield);
    } else if (key == 'A') {
        io.Printf("AMMO");
        if (!pc.ammo) {
            io.Printf("No ammo");
            return turn::NoTurn(io);
        }
        DoReady(s, io, 0, kReadyAmmo);
    } else {
        io.Printf("NONE!");
        return turn::NoTurn(io);
    }
    turn::UpdateStatusBar(s, io);
    return turn::EndTurn(s, io);
}

}  // namespace

bool ClassMayUse(const GameState& s, const CGItemDef& def) {
    const CGClassDef* cls = s.tables.classes ? s.tables.classes->Find(s.PC().classId) : nullptr;
    // No class table, an unknown class, a class with an empty list, or an item with iType 0 all
    // permit use.
    if (!cls || cls->itemTypes.empty() || def.iType == 0) return true;
    return std::find(cls->itemTypes.begin(), cls->itemTypes.end(), def.iType) != cls->itemTypes.end();
}

TurnResult ReadyCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    std::vector<CGItem*> items;
    // Choices are numbered from 1 across one combined list: weapons first, then shields, then
    // ammunition.
    for (const uint16_t type : {uint16_t{kItemTypeWeapon}, uint16_t{kItemShield}, uint16_t{kItemAmmo}}) {
        const std::vector<CGItem*> some = ListedItems(s, type);
        items.insert(items.end(), some.begin(), some.end());
    }
    const std::string& text = s.Config().strReady;
    if (text.empty()) {
        io.Printf("READY:");
        io.Printf("0: Hands");
        PrintItemChoices(s, io, items);
        io.Printf("U: Unready");
    } else {
        io.Printf("%s", text.c_str());
    }
    io.PrintfNoNewline("? ");
    const std::optional<std::string> line = io.AskLine("");
    if (!line || line->empty()) {
        io.Printf("Aborted!");
        return turn::NoTurn(io);
    }
    // A lone U, in either case, switches to the unready menu instead.
    if (line->size() == 1 && std::toupper(static_cast<unsigned char>((*line)[0])) == 'U') return Unready(s, io);
    const std::optional<int> number = ParseNumber(*line);
    if (!number) {
        io.Printf("None!");
        return turn::NoTurn(io);
    }
    CGItem* item = nullptr;
    // 0 leaves item unset, which readies bare hands below.
    if (*number != 0) {
        if (!text.empty()) {
            item = OwnedByDefinition(s, io, *number, {kItemTypeWeapon, kItemShield, kItemAmmo});
            if (!item) return turn::NoTurn(io);
        } else if (*number <= static_cast<int>(items.size())) {
            item = items[static_cast<size_t>(*number - 1)];
        } else {
            io.Printf("None!");
            return turn::NoTurn(io);
        }
    }
    if (!item) {
        DoReady(s, io, 0, kReadyWeapon);
        io.Printf("Hands");
        turn::UpdateStatusBar(s, io);
        return turn::EndTurn(s, io);
    }
    const CGItemDef& def = *DefOf(s, *item);
    if (!ClassMayUse(s, def)) {
        io.Printf("You may not ready that item");
        return turn::NoTurn(io);
    }
    // Ammunition must match the ammoType of the weapon already readied, so the weapon has to be
    // readied first.
    if (def.type == kItemAmmo) {
        const CGItemDef* weapon = EquippedDef(s, s.PC().weapon);
        if (!weapon || !weapon->ammoType || weapon->ammoType != def.ammoType) {
            io.Printf("You may not ready that item");
            return turn::NoTurn(io);
        }
    }
    // The definition's type is passed as the kind, since the ReadyKind values equal the item type
    // constants.
    if (!DoReady(s, io, item->id, def.type)) {
        io.Printf("ERROR (Ready): Invalid type for item def %d", def.id);
        return TurnResult::kFailed;
    }
    io.Printf("%s ready.", def.name.c_str());
    turn::UpdateStatusBar(s, io);
    return turn::EndTurn(s, io);
}

TurnResult WearCommand(GameState& s, GameIO& io) {
    if (!s.turn.running) return TurnResult::kDone;
    const std::vector<CGItem*> armour = ListedItems(s, kItemTypeArmor);
    io.Printf("WEAR ARMOR:");
    const std::string& text = s.Config().strWear;
    if (text.empty()) {
        io.Printf("0: Skin");
        PrintItemChoices(s, io, armour);
    } else {
        io.Printf("%s", text.c_str());
    }
    io.PrintfNoNewline("? ");
    // WEAR reads a number directly, so there is no U option here.
    const std::optional<int> number = io.AskNumber();
    if (!number) {
        io.Printf("Aborted!");
        return turn::NoTurn(io);
    }
    CGItem* item = nullptr;
    // 0 takes off the armour, leaving Skin.
    if (*number != 0) {
        if (!text.empty()) {
            item = OwnedByDefinition(s, io, *number, {kItemTypeArmor});
            if (!item) return turn::NoTurn(io);
        } else if (*number >= 1 && *number <= static_cast<int>(armour.size())) {
            item = armour[static_cast<size_t>(*number - 1)];
        } else {
            io.Printf("None!");
            return turn::NoTurn(io);
        }
    }
    // Going back to skin needs no class check.
    if (item && !ClassMayUse(s, *DefOf(s, *item))) {
        io.Printf("You may not wear that item");
        return turn::NoTurn(io);
    }
    if (!DoWear(s, io, item ? item->id : 0)) return TurnResult::kFailed;
    io.Printf("%s worn.", item ? DefOf(s, *item)->name.c_str() : "Skin");
    turn::UpdateStatusBar(s, io);
    return turn::EndTurn(s, io);
}

}  // namespace vantor::inventory
