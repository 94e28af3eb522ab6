// Reading and writing the object list sections of map files. A section runs
// from "<kind>LIST: [capacity]" to "END", where the kind is C (creatures),
// L (locations), I (items) or V (vehicles); each kind is found by a fresh
// search from the top of the file.
#pragma once

#include <memory>
#include <string_view>

#include "scenario/def_keywords.h"
#include "scenario/map_objects.h"

namespace vantor {

class TextFileWriter;
struct ObjectDefs;

// Item reference kinds ("NONE" 0, "TRAP" 1, "KEY" 2, "SCRIPT" 3) and the
// position kinds of locations ("NONE" 0, "GIVEN" 1, "OFFSET" 2, "CURRENT" 3,
// "MAP" 4).
extern const KeywordTable kRefTypeWords;
extern const KeywordTable kPosTypeWords;

template <class T>
struct ObjectListLoad {
    LoadStatus status = LoadStatus::kMissing;
    std::unique_ptr<CGObjectList<T>> list;  // set when kLoaded
};

// Reads the section of T's kind from the map file at an engine path.
// kMissing when the file or the section is absent; kFailed when the file
// cannot be read or the section has an error (printed). The definitions
// (optional) give inventory entries their default charges and decide which
// contents an item may hold.
template <class T>
ObjectListLoad<T> LoadObjectList(std::string_view path, const ObjectDefs* defs);

// Writes the list's section in the form LoadObjectList reads back; an absent
// list writes nothing. The definitions decide which vehicles carry a cargo
// line and when a creature's anchor is written.
template <class T>
void WriteObjectList(TextFileWriter& file, const CGObjectList<T>* list, const ObjectDefs* defs);

// Appends the list's section to the file at path (creating it), replacing the
// file only once the new text is complete. An absent list changes nothing.
template <class T>
bool SaveObjectList(std::string_view path, const CGObjectList<T>* list, const ObjectDefs* defs);

// The first line of every file the engine writes.
inline constexpr std::string_view kSaveFileHeader = "KORVELSTANDARD DATA V1\n";
// Creates or truncates the file and writes the header line.
bool CreateOLSaveFile(std::string_view path);

}  // namespace vantor
