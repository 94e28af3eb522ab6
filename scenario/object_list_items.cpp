// The item section of the object lists: items with their references and
// their contents (a vehicle, an inventory or a treasure table).
#include <string>

#include "datafile/field_readers.h"
#include "scenario/inventory_text.h"
#include "scenario/object_list_state.h"
#include "scenario/object_lists.h"

namespace vantor {

namespace {
// Word and number pairs for an item's reference kind; IREFTYPE: reads through them, and the writer
// and the in-use error message write through them.
constexpr Keyword kRefTypes[] = {{"NONE", kRefNone}, {"TRAP", kRefTrap}, {"KEY", kRefKey}, {"SCRIPT", kRefScript}};
}  // namespace

// Exported so that the writer in object_list_writer.cpp turns a kind into the same word this
// reader accepts.
const KeywordTable kRefTypeWords{kRefTypes};

namespace object_lists {

// Only "I:" starts an item; any other key returns kUnknown, so ReadSection hands it to Modify. The
// scan needs just id, definition and position. Quantity and charges may be missing and then keep
// CGItem's defaults, and an id of 0 lets AddEntry assign the counter.
Outcome Entry(LoadState<CGItem>& s) {
    if (s.key != "I:") return Outcome::kUnknown;
    auto item = std::make_unique<CGItem>();
    // The quantity is 32-bit like the field, so what was written comes back.
    if (!s.ScanRest(4, "%hu %hu %hd %hd; %d %hu", &item->id, &item->defId, &item->x, &item->y, &item->quantity,
                    &item->charges))
        return Outcome::kFail;
    // AddEntry makes the new item s.current, so the keys after this line change it.
    return AddEntry(s, std::move(item));
}

// TRAP:, CONKEY: and CONSCRIPT: share one slot, refType plus refId2, and only the first of them
// may fill it. For example, "TRAP: 5" followed by "CONKEY: 7" prints an error naming CONKEY and
// TRAP and fails the load.
static Outcome SetReference(LoadState<CGItem>& s, CGItem& item, uint8_t type) {
    // Read before the check so that the value's line is consumed whichever way the check goes.
    const int value = s.Decimal();
    if (item.refType != kRefNone) {
        const std::string inUse = kRefTypeWords.WriteOrNumber(item.refType);
        // The key without its trailing colon, so the message shows "CONKEY" rather than "CONKEY:".
        const std::string_view keyWord = s.key.substr(0, s.key.size() - 1);
        ConsolePrintf("ERROR (%s/%.*s): Reference field in use (%s)", kOp, Len(keyWord), keyWord.data(),
                      inUse.c_str());
        return Outcome::kFail;
    }
    item.refType = type;
    item.refId2 = static_cast<uint16_t>(value);
    return Outcome::kOk;
}

// Keys without a colon are bare flags and read nothing more. Keys with a colon read the rest of
// the line, or the following lines for INV:, TRTAB: and VNAME:.
Outcome Modify(LoadState<CGItem>& s, CGItem& item) {
    const std::string_view key = s.key;
    uint16_t a = 0;
    if (key == "ISTATEOFF") item.stateOff = 1;
    else if (key == "IREFTYPE:") item.refType = static_cast<uint8_t>(kRefTypeWords.Read(s.DirectWord()));
    else if (key == "IREFID:" || key == "ITREASURE:") item.refId = static_cast<uint16_t>(s.Decimal());
    else if (key == "IREFID2:") item.refId2 = static_cast<uint16_t>(s.Decimal());
    else if (key == "TRAP:") return SetReference(s, item, kRefTrap);
    else if (key == "CONKEY:") return SetReference(s, item, kRefKey);
    else if (key == "CONSCRIPT:") return SetReference(s, item, kRefScript);
    else if (key == "IDEFENDER:") {
        // Scanned as 16 bits and then narrowed, so a value above 255 wraps: 300 is stored as 44.
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        item.defender = static_cast<uint8_t>(a);
    } else if (key == "BPARAM:") item.bParam = static_cast<uint8_t>(s.Decimal());
    else if (key == "SECCHECK") item.itemFlags |= kItemSecCheck;
    else if (key == "USED") item.itemFlags |= kItemUsed;
    else if (key == "LOOKSCRIPT") item.itemFlags |= kItemLookScript;
    else if (key == "V:") {
        // kSyntax is reported together with the line's text; kNoType gets its own message. Either
        // one fails the load.
        const std::string_view text = s.Rest();
        auto vehicle = std::make_unique<CGVehicle>();
        const VehicleLineResult r = ParseVehicleLine(text, *vehicle);
        if (r == VehicleLineResult::kSyntax) return s.Syntax(text);
        if (r == VehicleLineResult::kNoType) {
            ConsolePrintf("ERROR: Must define type ID");
            return Outcome::kFail;
        }
        SetItemContent(item, std::move(vehicle), key, kOp, s.defs);
    } else if (key == "VNAME:") {
        // The quoted text is read from the file whether or not it is used. It lands only on a
        // vehicle already given by an earlier V:; otherwise the error is printed, the name is
        // dropped and the load goes on.
        auto name = ReadQuotedString(*s.f.File());
        if (CGVehicle* vehicle = item.Vehicle())
            vehicle->vName = std::move(name);
        else
            ConsolePrintf("ERROR (%s): No vehicle for VNAME:", kOp);
    } else if (key == "INV:") {
        auto contents = std::make_unique<CGInventory>();
        // The inventory text is read from the file first, and only a reading failure fails the
        // load.
        if (!ReadInventoryText(s.f, *contents, s.defs)) return Outcome::kFail;
        SetItemContent(item, std::move(contents), key, kOp, s.defs);
    } else if (key == "TRTAB:") {
        // A null table means the table text could not be read, and the load fails.
        auto table = LoadTreasureExTable(&s.f);
        if (!table) {
            ConsolePrintf("ERROR (%s): Could not load item table", kOp);
            return Outcome::kFail;
        }
        SetItemContent(item, std::move(table), key, kOp, s.defs);
    } else {
        // kUnknown from Modify is not a failure: ReadSection passes over a key that neither Entry
        // nor Modify knows.
        return Outcome::kUnknown;
    }
    return Outcome::kOk;
}

}  // namespace object_lists
}  // namespace vantor
