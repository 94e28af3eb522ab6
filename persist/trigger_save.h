// The progress of a map's triggers kept with a save, "trigsave<n>.dat" (n is
// the trigger list number): which triggers are done or set to remove
// themselves, and where trigger identifiers stand on the object map.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

class CGObjectMap;
class CGTriggerList;

// Writes "<dir>\trigsave<list number>.dat" (written whole or not at all);
// list number 0 writes nothing. Prints its error line.
bool SaveTriggerList(const std::string& dir, const CGTriggerList& list, const CGObjectMap& objects);
// Reads that file back onto the list and the object map. A missing file
// changes nothing; a file that does not match the list (or cannot be read)
// is rejected whole, with its error lines, before anything is applied.
bool LoadSavedTriggerList(const std::string& dir, CGTriggerList& list, CGObjectMap& objects);

}  // namespace vantor
