// Reader and writer of the inventory text form and of the vehicle line.
#include "scenario/inventory_text.h"

#include "datafile/list_writers.h"

#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/object_defs.h"

namespace vantor {

namespace {

// Prefix of the reading errors, also passed to SetItemContent so that its messages name the same
// operation.
constexpr const char* kOp = "LoadLLInventoryEntry";

int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Null definitions mean that no item has default charges and that content type checks are skipped.
const CGItemDef* ItemDef(const ObjectDefs* defs, uint16_t id) { return defs ? defs->Item(id) : nullptr; }

// The reader sets this default and the writer compares against it, so a CHARGES: line is written
// only when the charges differ from it.
uint16_t DefaultCharges(const ObjectDefs* defs, uint16_t id) {
    const CGItemDef* def = ItemDef(defs, id);
    return def ? def->charges : 0;
}

void InvalidSyntax(std::string_view key, std::string_view text) {
    // Leading blanks are dropped so that the message shows the key and its value side by side.
    const size_t begin = text.find_first_not_of(" \t");
    text = begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
    ConsolePrintf("ERROR (%s): Invalid syntax: %.*s %.*s", kOp, Len(key), key.data(), Len(text), text.data());
}

// Reads the entries of one line; a refused entry leaves `current` at a
// scratch record, so the keys that follow it change nothing that is kept.
class EntryReader {
public:
    EntryReader(CGInventory& inventory, const ObjectDefs* defs) : inventory_(inventory), defs_(defs) {}

    // Each entry needs an identifier, a definition and a quantity. A refused entry points current_
    // at scratch, so later CHARGES:, V: and similar keys land there. Entries after a refusal are
    // still read, and the result is false if any entry was refused.
    bool ReadEntries(Scanner& in) {
        bool ok = true;
        while (const auto entry = ReadEntry(in)) {
            uint16_t id = 0, defId = 0;
            int quantity = 0;
            if (Scan(*entry, "%hu %hu %d", &id, &defId, &quantity) < 3) {
                ConsolePrintf("ERROR (%s): Invalid syntax: %.*s", kOp, Len(*entry), entry->data());
                Refuse();
                ok = false;
            } else if (defId == 0) {
                ConsolePrintf("ERROR (%s): Must define type ID", kOp);
                Refuse();
                ok = false;
            } else {
                auto item = std::make_unique<CGItem>();
                item->id = id;
                item->defId = defId;
                item->quantity = quantity;
                // The new item starts with its definition's charges; a later CHARGES: key
                // overrides them.
                item->charges = DefaultCharges(defs_, defId);
                // The pointer stays valid after the move, because the inventory's unique_ptr keeps
                // the same heap object.
                current_ = item.get();
                inventory_.items.push_back(std::move(item));
            }
        }
        return ok;
    }

    // The entry read last (or the scratch record after a refusal); none, with
    // a message, before any entry.
    CGItem* Current(std::string_view key) {
        // Null only before the first entry, since every refusal sets a scratch record.
        if (!current_) ConsolePrintf("ERROR (%s): No entry for %.*s", kOp, Len(key), key.data());
        return current_;
    }

private:
    void Refuse() {
        // Each refusal makes a fresh record, so keys after a second refusal never see values left
        // from the first.
        scratch_ = std::make_unique<CGItem>();
        current_ = scratch_.get();
    }

    CGInventory& inventory_;
    const ObjectDefs* defs_;
    CGItem* current_ = nullptr;
    std::unique_ptr<CGItem> scratch_;
};

}  // namespace

bool SetItemContent(CGItem& item, CGItemContent content, std::string_view key, const char* operation,
                    const ObjectDefs* defs) {
    // The monostate alternative means the item holds nothing yet.
    if (!std::holds_alternative<std::monostate>(item.content)) {
        ConsolePrintf("ERROR (%s): Object reference already in use", operation);
        return false;
    }
    // Indexed by the variant alternative: 0 none, 1 vehicle, 2 contents, 3 table. This order must
    // match the alternatives of CGItemContent.
    static constexpr uint16_t kTypes[] = {0, kItemVehicle, kItemIContainer, kItemContainer};
    const uint16_t wanted = kTypes[content.index()];
    const CGItemDef* def = ItemDef(defs, item.defId);
    // An item with no known definition takes any kind of content.
    if (def && def->type != wanted) {
        ConsolePrintf("ERROR (%s): %.*s does not fit item type %d", operation, Len(key), key.data(), def->type);
        return false;
    }
    item.content = std::move(content);
    return true;
}

VehicleLineResult ParseVehicleLine(std::string_view text, CGVehicle& vehicle) {
    // The hit points are optional; when they are absent, the vehicle keeps the value it already
    // held.
    if (Scan(text, "%hu %hu %hd %hd %hu", &vehicle.id, &vehicle.defId, &vehicle.x, &vehicle.y, &vehicle.hp) < 4)
        return VehicleLineResult::kSyntax;
    return vehicle.defId == 0 ? VehicleLineResult::kNoType : VehicleLineResult::kOk;
}

void WriteVehicleLine(TextFileWriter& file, const CGVehicle& vehicle) {
    file.Printf("V: %d %d %d %d %d\n", vehicle.id, vehicle.defId, vehicle.x, vehicle.y, vehicle.hp);
    // Only what can stand between quotes on one line; an empty name reads
    // back as none, so none is written.
    const std::string name = vehicle.vName ? TextForLine(*vehicle.vName, true) : std::string();
    if (!name.empty()) {
        file.Write("VNAME: \"");
        file.Write(name);
        file.Write("\"\n");
    }
}

bool ReadInventoryText(CTextDataFile& file, CGInventory& inventory, const ObjectDefs* defs) {
    // One reader serves the whole form, so a CHARGES: after an INVEX: line refers to the last
    // entry on any line.
    EntryReader entries(inventory, defs);
    bool ok = true;
    {
        // The rest of the INV: line, which begins with the total weight.
        const std::string_view line = file.ReadLine().value_or("");
        Scanner in(line);
        // When the weight is missing, the entries on this line are not read at all.
        if (const auto weight = in.Int()) {
            inventory.totalWeight = *weight;
            ok = entries.ReadEntries(in);
        } else {
            InvalidSyntax("INV:", line);
            ok = false;
        }
    }
    while (const auto key = file.NextKey()) {
        // A nested CONTENTS: form consumes its own END in the recursive call, so this END closes
        // only the current form.
        if (*key == "END") break;
        if (*key == "INVEX:") {
            const std::string_view line = file.ReadLine().value_or("");
            Scanner in(line);
            // ReadEntries is written first so that it always runs; "ok && ReadEntries" would skip
            // reading the line after an earlier failure.
            ok = entries.ReadEntries(in) && ok;
        } else if (*key == "CHARGES:") {
            const std::string_view line = file.ReadLine().value_or("");
            uint16_t charges = 0;
            if (Scan(line, "%hu", &charges) < 1) {
                InvalidSyntax(*key, line);
                ok = false;
            } else if (CGItem* item = entries.Current(*key)) {
                item->charges = charges;
            }
        } else if (*key == "V:") {
            const std::string_view line = file.ReadLine().value_or("");
            // The line is parsed before the entry is looked up, so a bad line is reported even
            // when there is no entry.
            auto vehicle = std::make_unique<CGVehicle>();
            const VehicleLineResult result = ParseVehicleLine(line, *vehicle);
            if (result == VehicleLineResult::kSyntax) {
                InvalidSyntax(*key, line);
                ok = false;
            } else if (result == VehicleLineResult::kNoType) {
                ConsolePrintf("ERROR (%s): Must define type ID", kOp);
                ok = false;
            } else if (CGItem* item = entries.Current(*key)) {
                // When the item refuses the vehicle, the vehicle is dropped here.
                if (!SetItemContent(*item, std::move(vehicle), *key, kOp, defs)) ok = false;
            }
        } else if (*key == "VNAME:") {
            // The quoted name is read even with no entry, so it is consumed from the file either
            // way.
            auto name = ReadQuotedString(*file.File());
            if (CGItem* item = entries.Current(*key)) {
                if (CGVehicle* vehicle = item->Vehicle())
                    vehicle->vName = std::move(name);
                else
                    ConsolePrintf("ERROR (%s): No vehicle for VNAME:", kOp);
            }
        } else if (*key == "SECCHECK") {
            if (CGItem* item = entries.Current(*key)) item->itemFlags |= kItemSecCheck;
        } else if (*key == "CONTENTS:") {
            // A bag inside this inventory, with its own nested form; it is
            // read through its "END" even when the entry cannot take it.
            auto contents = std::make_unique<CGInventory>();
            // Called ahead of "&& ok" for the same reason as on INVEX:, so the nested form is
            // always read through its END.
            ok = ReadInventoryText(file, *contents, defs) && ok;
            if (CGItem* item = entries.Current(*key)) {
                if (!SetItemContent(*item, std::move(contents), *key, kOp, defs)) ok = false;
            }
        }
    }
    return ok;
}

void WriteInventoryText(TextFileWriter& file, const CGInventory& inventory, const ObjectDefs* defs,
                        std::string_view key) {
    // With entries A (plain), B (with 5 charges) and C (plain), the writer produces "INV: 120; 1
    // 10 1; 2 11 1", then "CHARGES: 5", then "INVEX: 3 12 1", then "END".
    file.Printf("%.*s %d", static_cast<int>(key.size()), key.data(), inventory.totalWeight);
    // The entries of the "INV:" line each follow a "; "; on "INVEX:" lines
    // they are separated by it.
    bool onKeyLine = true;
    bool lineOpen = true;
    bool firstOnLine = true;
    for (const auto& item : inventory.items) {
        // Empty slots are skipped and leave no gap in the text.
        if (!item) continue;
        if (!lineOpen) {
            file.Write("INVEX: ");
            lineOpen = true;
            firstOnLine = true;
        }
        if (onKeyLine || !firstOnLine) file.Write("; ");
        file.Printf("%d %d %d", item->id, item->defId, item->quantity);
        firstOnLine = false;

        // The form has no place for the table of a chest inside an
        // inventory; say so rather than drop it unnoticed.
        if (item->Table()) ConsolePrintf("WARNING (WriteInventoryText): Contents of item %d not saved", item->id);
        const bool charges = item->charges != DefaultCharges(defs, item->defId);
        const CGVehicle* vehicle = item->Vehicle();
        const CGInventory* contents = item->Contents();
        const bool secCheck = item->itemFlags & kItemSecCheck;
        // An entry with nothing else to write stays on the current line, so the next entry follows
        // it there.
        if (!charges && !vehicle && !secCheck && !contents) continue;
        // The entry line ends so that its key lines can follow; the next entry then opens an
        // INVEX: line.
        file.Write("\n");
        lineOpen = false;
        onKeyLine = false;
        if (charges) file.Printf("CHARGES: %d\n", item->charges);
        if (vehicle) WriteVehicleLine(file, *vehicle);
        if (secCheck) file.Write("SECCHECK\n");
        // The recursion writes the bag's own form through its own END.
        if (contents) WriteInventoryText(file, *contents, defs, "CONTENTS:");
    }
    // Closes an entry line that is still open; for an empty inventory this writes "INV: 120" and
    // then "END".
    if (lineOpen) file.Write("\n");
    file.Write("END\n");
}

}  // namespace vantor
