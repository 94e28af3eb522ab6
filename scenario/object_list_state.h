// The reading state shared by the section readers of LoadObjectList; used
// only by its sources.
#pragma once

#include <memory>
#include <string_view>

#include "console/console.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "scenario/map_objects.h"

namespace vantor {

struct ObjectDefs;

namespace object_lists {

inline constexpr const char* kOp = "LoadObjectList";
inline constexpr int kMaxCapacity = 65535;

inline int Len(std::string_view s) { return static_cast<int>(s.size()); }

enum class Outcome { kOk, kFail, kUnknown };

// A value as messages show it: without the blanks between key and value.
inline std::string_view Trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    return begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
}

// What one section's reading keeps between keys.
template <class T>
struct LoadState {
    LoadState(CTextDataFile& file, CGObjectList<T>& objects, const ObjectDefs* definitions)
        : f(file), list(objects), defs(definitions) {}

    CTextDataFile& f;
    CGObjectList<T>& list;
    const ObjectDefs* defs;
    std::string_view key;
    int counter = 1;  // the identifier the next automatic entry gets
    T* current = nullptr;
    // A refused entry: the keys after it change this, and it is dropped.
    std::unique_ptr<T> scratch;
    std::unique_ptr<T> defaults;  // creatures only ("DEFAULT:")
    bool nextOff = false;         // locations: the next entry starts switched off

    std::string_view Rest() { return f.ReadLine().value_or(""); }
    int Decimal() { return AtoiValue(Rest()); }
    Outcome Syntax(std::string_view text) {
        text = Trimmed(text);
        ConsolePrintf("ERROR (%s): Invalid syntax: %.*s %.*s", kOp, Len(key), key.data(), Len(text), text.data());
        return Outcome::kFail;
    }
    // Scans the rest of the line; a line that gives fewer than `needed`
    // values is a syntax error.
    template <typename... Targets>
    bool ScanRest(int needed, std::string_view format, Targets*... targets) {
        const std::string_view text = Rest();
        if (Scan(text, format, targets...) >= needed) return true;
        Syntax(text);
        return false;
    }
    std::string_view DirectWord() {
        std::string_view word;
        Scan(*f.File(), "%s", &word);
        return word;
    }
};

inline const char* KindName(char kind) {
    switch (kind) {
        case 'C': return "creature";
        case 'L': return "location";
        case 'I': return "item";
        default: return "vehicle";
    }
}

// Gives the entry its identifier and stores it; a refused entry becomes the
// scratch record. kFail only for an entry without a definition.
template <class T>
Outcome AddEntry(LoadState<T>& s, std::unique_ptr<T> entry) {
    int id = entry->id;
    if (id == 0)
        id = s.counter++;
    else if (id >= s.counter)
        s.counter = id + 1;
    if (entry->defId == 0) {
        ConsolePrintf("ERROR: Must define type ID");
        return Outcome::kFail;
    }
    entry->id = static_cast<uint16_t>(id);
    T* raw = entry.get();
    if (id < 1 || id > kMaxCapacity || !s.list.Store(std::move(entry))) {
        ConsolePrintf("ERROR (%s): Could not load %s %d", kOp, KindName(T::kKind), id);
        s.scratch = std::move(entry);
        raw = s.scratch.get();
    }
    s.current = raw;
    return Outcome::kOk;
}

// The item section's keys (object_list_items.cpp).
Outcome Entry(LoadState<CGItem>& s);
Outcome Modify(LoadState<CGItem>& s, CGItem& item);

}  // namespace object_lists
}  // namespace vantor
