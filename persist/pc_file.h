// The character file: one player character in three sections, "!GENERAL"
// (tiles and position), "!CHARACTER" (values, lists, the vehicle) and
// "!INVENTORY". The same form is the scenario's character template and each
// party member's file.
#pragma once

#include <string>
#include <string_view>

#include "persist/pc_record.h"
#include "scenario/map_objects.h"

namespace vantor {

// The reader takes spell lists shorter than this.
constexpr int kMaxPCSpells = 4096;

// Writes the whole file under a temporary name and renames it into place, so
// a failed save leaves the old file as it was. False (message printed) when a
// list cannot be written or the file cannot be replaced.
bool SavePC(const CGPC& record, std::string_view path);

// Reads the file into the record. The inventory gets at least
// minInventorySize slots (the number of item definitions). On kLoaded the
// record holds what the file gave, and the values of a new record for what it
// does not name; on kMissing (no file) and kFailed (a file that cannot be
// read or does not parse) the record is unchanged.
LoadStatus LoadPC(CGPC& record, std::string_view path, int minInventorySize);

// "save\Default<scenario>\pc.dat", the working save's character.
std::string PCFilePath(int scenario);
// "<dir>\pc.dat" and "<dir>\pc<n>.dat" in another save directory.
std::string PCFilePathIn(std::string_view dir);
std::string PCFilePathIn(std::string_view dir, int n);
// "<base><n>\pcid<id>.dat", a party member's file.
std::string PartyMemberFilePath(std::string_view base, int n, int id);

}  // namespace vantor
