// The text form of an inventory, shared by containers, vehicle cargo and the
// character file, and the vehicle line that map lists and inventories share.
//
//     INV: <total weight>; <id> <definition> <quantity>; ...
//     CHARGES: <charges>          of the entry read last
//     V: <id> <definition> <x> <y> <hp>   the vehicle of the entry read last
//     VNAME: "<name>"             names that vehicle
//     SECCHECK                    marks the entry read last
//     CONTENTS: <weight>; ...     the contents of the bag read last, in this
//     ...                         same form through its own END
//     INVEX: <id> <definition> <quantity>; ...
//     END
#pragma once

#include <cstdint>
#include <string_view>

#include "scenario/map_objects.h"

namespace vantor {

class CTextDataFile;
class TextFileWriter;
struct ObjectDefs;

// Reads the form whose key ("INV:") the reader has just returned: the rest of
// that line, then key lines through "END". The definitions (optional) give an
// entry its default charges and decide which contents an item may hold.
// Entries that are refused, and the keys that follow them, are reported and
// left out; reading always goes on through "END". False when anything was
// refused or did not parse; the entries that were read stay in `inventory`.
bool ReadInventoryText(CTextDataFile& file, CGInventory& inventory, const ObjectDefs* defs);

// Writes the form ReadInventoryText reads back, from the key line to "END".
// A bag among the entries follows its entry as a nested form under
// "CONTENTS:", so what it holds is kept too.
void WriteInventoryText(TextFileWriter& file, const CGInventory& inventory, const ObjectDefs* defs,
                        std::string_view key = "INV:");

enum class VehicleLineResult { kOk, kSyntax, kNoType };
// "%hu %hu %hd %hd %hu": identifier, definition, x, y, hit points; at least
// the first four. kNoType for a definition of 0.
VehicleLineResult ParseVehicleLine(std::string_view text, CGVehicle& vehicle);
// "V: %d %d %d %d %d" and, when named, "VNAME: \"%s\"", each on its own line.
void WriteVehicleLine(TextFileWriter& file, const CGVehicle& vehicle);

// Gives the content to the item unless the item already holds something, or
// its definition (when known) is of an item type that cannot hold that kind of
// content (a vehicle needs VEHICLE, contents ICONTAINER, a table CONTAINER).
// Those are reported under `operation` with the key, and the content is
// dropped. True when the item took it.
bool SetItemContent(CGItem& item, CGItemContent content, std::string_view key, const char* operation,
                    const ObjectDefs* defs);

}  // namespace vantor
