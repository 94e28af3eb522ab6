/*
 * Gives the character the contents of treasure tables and tells them what they gained.
 * GiveTreasure falls back to ApplyTreasure for simple tables when there is neither an extended
 * list nor a table of the caller's own; otherwise it runs ApplyTreasureTableEx, which either draws
 * one entry of a SELECT table or walks every entry through its chance roll, recursing into
 * sub-tables under a depth limit and a count held in a shared TreasureTally. Units go into a
 * target container or into the character's inventory, with any excess placed elsewhere. The
 * verbosity setting picks the wording, and at a terse kill currency is summed and printed once at
 * the end.
 */
#include "world/treasure/treasure.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <memory>
#include <string>

#include "core/random.h"
#include "world/inventory/containers.h"
#include "world/inventory/inventory.h"

namespace vantor::treasure {
namespace {

using inventory::CreateInvEntry;
using inventory::FindInvItem;

// VERBOSITY 1 reports treasure tersely, partly without line ends.
bool Terse(const GameState& s) { return s.Config().verbosity == 1; }

// An error about one item starts a line of its own after the terse output.
void BreakTerseLine(const GameState& s, GameIO& io) {
    if (Terse(s)) io.NewLine();
}

// Clamps rather than wraps, so an amount past the int range prints as INT_MAX.
int AsInt(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

std::string Lowered(const std::string& name) {
    std::string copy = name;
    // Each byte goes through unsigned char before tolower, whose input must not be a negative char
    // value.
    for (char& c : copy) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return copy;
}

// A table that gives nothing at all: only a report or a container says so.
void ReportNothing(const GameState& s, GameIO& io, int mode) {
    if (mode != kTreasureReport && mode != kTreasureContainer) return;
    if (Terse(s))
        io.NewLine();
    else
        io.Printf("You gain: Nothing!");
}

enum class Form { kSimple, kExtended };

// What the character is told of n units of an item; at a terse kill currency
// only counts towards the gold shown at the end.
void ItemMessage(const GameState& s, GameIO& io, const CGItemDef& def, int64_t n, int mode, Form form,
                 int64_t& gold) {
    const char* name = def.name.c_str();
    const int units = AsInt(n);
    const bool ex = form == Form::kExtended;
    // Non-terse output shows the count, except that an extended single unit shows only the name.
    if (!Terse(s)) {
        if (ex && n <= 1)
            io.Printf("You gain: %s", name);
        else
            io.Printf("You gain: %s: %d", name, units);
        return;
    }
    if (mode == kTreasureKill) {
        if (def.type == kItemCurrency)
            gold += n;
        else
            io.PrintfNoNewline("--%s+%.2d", name, units);
        return;
    }
    // Terse reports outside kills and containers show only the name.
    if (mode != kTreasureContainer) {
        io.Printf("You gain: %s", name);
        return;
    }
    // In a container, currency, weapons and armour get wording of their own; extended tables add
    // the name or count in brackets.
    switch (def.type) {
        case kItemCurrency:
            if (ex)
                io.Printf("It contains %s! (%d)", Lowered(def.name).c_str(), units);
            else
                io.Printf("It contains %s!", Lowered(def.name).c_str());
            break;
        case kItemTypeWeapon:
            if (ex)
                io.Printf("It contains a weapon (%s)", name);
            else
                io.Printf("It contains a weapon");
            break;
        case kItemTypeArmor:
            if (ex)
                io.Printf("It contains armour (%s)", name);
            else
                io.Printf("It contains armour");
            break;
        default:
            if (ex)
                io.Printf(n > 1 ? "It contains items (%s)" : "It contains an item (%s)", name);
            else
                io.Printf(n > 1 ? "It contains items" : "It contains an item");
            break;
    }
}

// The character's entry of the definition, made (empty) when there is none
// yet, as giving an item does; every vehicle gets an entry of its own.
CGItem* InventoryEntry(GameState& s, uint16_t defId, bool& created) {
    const CGItemDef* def = s.tables.defs.Item(defId);
    created = false;
    if (!def) return nullptr;
    // Other types reuse an existing entry; created tells the caller whether a new one was made, so
    // it can be removed if nothing lands in it.
    if (def->type != kItemVehicle)
        if (CGItem* entry = FindInvItem(s, defId)) return entry;
    CGItem* entry = CreateInvEntry(s, defId);
    created = entry != nullptr;
    return entry;
}

// An entry made for units that did not arrive leaves again.
void DropIfEmptyAndNew(GameState& s, CGItem* entry, bool created) {
    // Only entries this call made are removed, and only while they hold no units; an existing
    // empty entry stays.
    if (created && entry->quantity <= 0 && s.PC().inventory) s.PC().inventory->Take(entry->id);
}

// --- extended tables ----------------------------------------------------------

int64_t AmountOf(const CGTreasureEntryEx& e) {
    // With dice, the amount is the roll's bonus; without dice the amount itself is given, and 0
    // means one unit.
    if (e.dice) return DiceRoll(e.dice, e.sides, e.amount);
    return e.amount ? e.amount : 1;
}

// Chance 0 means always; otherwise a roll from 1 to 100 must not exceed it, so chance 30 passes on
// 1 to 30.
bool PassesChance(const CGTreasureEntryEx& e) { return e.chance == 0 || RandomInt(1, 100) <= e.chance; }

// A new item of the definition for the target container (a vehicle item with
// the vehicle it stands for); none when the definition cannot make one.
std::unique_ptr<CGItem> NewContainerItem(const GameState& s, const CGItemDef& def, uint16_t defId) {
    auto item = std::make_unique<CGItem>();
    item->defId = defId;
    item->quantity = 0;
    // A vehicle item carries a vehicle of the referenced vehicle definition; an unknown vehicle
    // definition gives no item.
    if (def.type == kItemVehicle) {
        if (!s.tables.defs.Vehicle(def.refId)) return nullptr;
        auto vehicle = std::make_unique<CGVehicle>();
        vehicle->defId = def.refId;
        item->content = std::move(vehicle);
    }
    return item;
}

// Holds what every entry of one table application needs; depth already counts this table, and
// tally is shared by all nested sub-tables.
struct ExCall {
    GameState& s;
    GameIO& io;
    int depth;
    int mode;
    TreasureTally& tally;
    TreasureTarget target;
};

bool ApplyItemEntry(ExCall& c, const CGTreasureEntryEx& e, int64_t n) {
    GameState& s = c.s;
    GameIO& io = c.io;
    const CGItemDef* def = s.tables.defs.Item(e.refId);
    if (c.target.contents) {
        // Unplaced, the new item is freed when this scope ends.
        std::unique_ptr<CGItem> item = def ? NewContainerItem(s, *def, e.refId) : nullptr;
        if (!item) {
            BreakTerseLine(s, io);
            io.Printf("ERROR (ApplyTreasureTableEx): Could not create item %d", e.refId);
            return false;
        }
        // Units beyond the container's room go out as overflow first and the rest go in. Example:
        // 10 units with room for 4 gives 6 overflow and 4 stored.
        const int64_t room = inventory::ContainerRoomFor(s, *c.target.contents, c.target.capacity, *def);
        const int64_t over = std::max<int64_t>(0, n - room);
        if (over > 0) {
            if (!inventory::PlaceOverflowItem(s, io, e.refId, over)) {
                BreakTerseLine(s, io);
                io.Printf("ERROR (ApplyTreasureTableEx): Could not place overflow item %s", def->name.c_str());
                return false;
            }
            c.tally.nothingGained = false;
            n -= over;
            // Everything went to overflow, so the unused new item is freed on return.
            if (n < 1) return true;
        }
        // Vehicles keep entries of their own; other units join their kind.
        bool put;
        if (item->Vehicle()) {
            item->quantity = static_cast<int32_t>(n);
            put = inventory::StoreInContainer(s, *c.target.contents, std::move(item)) != nullptr;
        } else {
            put = inventory::AddToContainer(s, *c.target.contents, e.refId, n, 0) != nullptr;
        }
        if (put) {
            c.tally.nothingGained = false;
            ItemMessage(s, io, *def, n, c.mode, Form::kExtended, c.tally.gold);
        }
        return true;
    }

    bool created = false;
    CGItem* entry = InventoryEntry(s, e.refId, created);
    if (!entry) {
        BreakTerseLine(s, io);
        io.Printf("ERROR (ApplyTreasureTableEx): Could not get item %d", e.refId);
        return false;
    }
    // Units over the inventory maximum are split off as for a container; if they cannot be placed,
    // a new empty entry is dropped before the error.
    const int64_t over = inventory::OverMaxInvItem(s, io, entry, n);
    if (over > 0) {
        if (!inventory::PlaceOverflowItem(s, io, e.refId, over)) {
            DropIfEmptyAndNew(s, entry, created);
            BreakTerseLine(s, io);
            io.Printf("ERROR (ApplyTreasureTableEx): Could not place overflow item %s", def->name.c_str());
            return false;
        }
        c.tally.nothingGained = false;
        n -= over;
        if (n < 1) {
            DropIfEmptyAndNew(s, entry, created);
            return true;
        }
    }
    // A failed increase removes a just-made empty entry and still counts as success for the table.
    if (inventory::ApplyIncInvItem(s, io, entry, n)) {
        c.tally.nothingGained = false;
        ItemMessage(s, io, *def, n, c.mode, Form::kExtended, c.tally.gold);
    } else {
        DropIfEmptyAndNew(s, entry, created);
    }
    return true;
}

bool ApplyEntryEx(ExCall& c, const CGTreasureEntryEx& e) {
    const int64_t n = AmountOf(e);
    // Below 1 gives nothing: a negative bonus never takes anything away.
    if (n < 1) return true;
    // The sub-table is applied n times, each counted against a limit whose count carries through
    // nested tables, so it bounds the whole give.
    if (e.entryKind == kTreasureSubTable) {
        for (int64_t i = 0; i < n; ++i) {
            if (c.tally.subTables >= kMaxSubTableApplications) {
                c.io.Printf("ERROR (ApplyTreasureTableEx): Too many sub-table applications (%d)",
                            AsInt(kMaxSubTableApplications));
                return false;
            }
            ++c.tally.subTables;
            if (!ApplyTreasureTableEx(c.s, c.io, c.depth, e.refId, nullptr, c.mode, &c.tally, c.target))
                return false;
        }
        return true;
    }
    // Entries of other kinds, or with refId 0, are skipped without error.
    if ((e.entryKind != kTreasureItem && e.entryKind != kTreasureFixed) || e.refId == 0) return true;
    return ApplyItemEntry(c, e, n);
}

}  // namespace

bool ApplyTreasureTableEx(GameState& s, GameIO& io, int depth, uint16_t tableId, const CGTreasureTableEx* own,
                          int mode, TreasureTally* tally, TreasureTarget target) {
    // Depth is checked before it is counted, so a top call at depth 0 allows kMaxTableDepth nested
    // tables.
    if (depth >= kMaxTableDepth) {
        io.Printf("ERROR (ApplyTreasureTableEx): Too many recursive calls");
        return false;
    }
    ++depth;
    if (!tableId && !own) {
        io.Printf("ERROR (ApplyTreasureTableEx): Invalid table");
        return false;
    }
    if (!tally) {
        io.Printf("ERROR (ApplyTreasureTableEx): Missing parameter(s)");
        return false;
    }
    // A table passed in own takes precedence over looking up tableId.
    const CGTreasureTableEx* table = own;
    if (!table && s.tables.treasureEx) table = s.tables.treasureEx->Get(tableId);
    if (!table) {
        io.Printf("ERROR (ApplyTreasureTableEx): Missing treasure table %d", tableId);
        return false;
    }
    ExCall call{s, io, depth, mode, *tally, target};
    if (table->TableType() == kTreasureSelect) {
        // A total of 0 or less has nothing to draw from.
        const CGTreasureEntryEx* e =
            table->SelectTotal() > 0 ? table->Select(RandomInt(1, table->SelectTotal())) : nullptr;
        if (!e) {
            io.Printf("ERROR (ApplyTreasureTableEx): Could not get entry for SELECT table %d", tableId);
            return false;
        }
        return ApplyEntryEx(call, *e);
    }
    // Each entry rolls its chance on its own; null entries are skipped, and the first failing
    // entry stops the rest.
    for (const auto& e : table->Entries()) {
        if (!e || !PassesChance(*e)) continue;
        if (!ApplyEntryEx(call, *e)) return false;
    }
    return true;
}

bool GiveTreasure(GameState& s, GameIO& io, uint16_t tableId, const CGTreasureTableEx* own, int mode,
                  TreasureTarget target) {
    // A container's own table is applied even without the extended list.
    if (!s.tables.treasureEx && !own) return ApplyTreasure(s, io, tableId, mode);
    // No table at all is not an error; the report just says nothing was gained.
    if (!tableId && !own) {
        ReportNothing(s, io, mode);
        return true;
    }
    TreasureTally tally;
    if (!ApplyTreasureTableEx(s, io, 0, tableId, own, mode, &tally, target)) return false;
    // The terse kill line always prints the gold sum, even 0; the nothing-gained line is used only
    // for reports and containers.
    if (Terse(s)) {
        if (mode == kTreasureKill)
            io.PrintfNoNewline("--GOLD+%.2d", AsInt(tally.gold));
        else if (mode == kTreasureContainer && tally.nothingGained)
            io.Printf("It is empty! ");
    } else if ((mode == kTreasureReport || mode == kTreasureContainer) && tally.nothingGained) {
        io.Printf("You gain: Nothing!");
    }
    return true;
}

// --- simple tables ---------------------------------------------------------------

bool ApplyTreasure(GameState& s, GameIO& io, uint16_t tableId, int mode) {
    if (!tableId) {
        ReportNothing(s, io, mode);
        return true;
    }
    if (!s.tables.treasure) {
        BreakTerseLine(s, io);
        io.Printf("ERROR (ApplyTreasure): Missing treasure definitions");
        return false;
    }
    const CGTreasureTable* table = s.tables.treasure->Get(tableId);
    if (!table) {
        io.Printf("ERROR (ApplyTreasure): Missing treasure table %d", tableId);
        return false;
    }
    bool ok = true;
    bool gained = false;
    int64_t gold = 0;
    for (const CGTreasureEntry& e : table->Entries()) {
        // A failed chance roll or an amount below 1 skips the entry without a message.
        int64_t n = RandomInt(1, 100) > e.chance ? 0 : DiceRoll(e.dice, e.sides, e.bonus);
        if (n < 1) continue;
        bool created = false;
        // Ids above 16 bits cannot name a definition and are reported like a missing item.
        CGItem* entry = e.itemDefId <= UINT16_MAX ? InventoryEntry(s, static_cast<uint16_t>(e.itemDefId), created)
                                                  : nullptr;
        if (!entry) {
            BreakTerseLine(s, io);
            io.Printf("ERROR (ApplyTreasure): Could not get item %d", AsInt(e.itemDefId));
            ok = false;
            continue;
        }
        const CGItemDef& def = *s.tables.defs.Item(entry->defId);
        const int64_t over = inventory::OverMaxInvItem(s, io, entry, n);
        if (over >= 1) {
            // Excess units are dropped on the ground at the character's square; if that fails the
            // call is marked failed, but the remaining units are still given.
            if (inventory::PlaceGroundItem(s, entry->defId, over, s.character.x, s.character.y, false)) {
                gained = true;
                io.RequestRedraw();
            } else {
                BreakTerseLine(s, io);
                io.Printf("ERROR (ApplyTreasure): Could not create ground item %s", def.name.c_str());
                ok = false;
            }
            n -= over;
            if (n < 1) {
                DropIfEmptyAndNew(s, entry, created);
                continue;
            }
        }
        if (inventory::ApplyIncInvItem(s, io, entry, n)) {
            gained = true;
            ItemMessage(s, io, def, n, mode, Form::kSimple, gold);
        } else {
            DropIfEmptyAndNew(s, entry, created);
        }
    }
    if (Terse(s)) {
        if (mode == kTreasureKill) io.PrintfNoNewline("--GOLD+%.2d", AsInt(gold));
    } else if (!gained && (mode == kTreasureReport || mode == kTreasureContainer)) {
        io.Printf("You gain: Nothing!");
    }
    // An error on one entry does not stop later entries; the result is false when any of them
    // failed.
    return ok;
}

}  // namespace vantor::treasure
