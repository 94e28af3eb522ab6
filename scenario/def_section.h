// The frame that the loaders of every definition kind share: the section of
// the kind in DATA<n>\objdefs.dat, its entry lines and the keys that change
// the record read last. Used by the kind loaders only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "console/console.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "scenario/object_defs.h"

namespace vantor::defs {

// Prints the debug line, opens the file and finds the kind's "%cLIST:" line;
// gives the capacity read from it, or none (messages printed as the format
// asks: a missing file warns, a missing section or number is silent, a
// capacity outside 1..65535 is an error).
std::optional<size_t> OpenDefSection(CTextDataFile& f, int scenario, char letter);

// Blanks, then "\"%[^\"]\"": a quoted name, closed on its line and not empty.
bool ScanName(Scanner& in, std::string& name);
// "%hu \"%[^\"]\"": identifier (stored when read) and name, as ScanName.
bool ScanIdName(Scanner& in, uint16_t& id, std::string& name);
// Blanks, then "\"%[^\"]\"" on the same line; "" and "<NULL>" give none.
// False when there is no quoted text closed on the line.
bool ScanQuoted(Scanner& in, std::optional<std::string>& text);
// A quoted key value (LOOK: and the messages); a malformed one leaves the
// field unchanged.
void ReadQuotedKey(CTextDataFile& f, std::optional<std::string>& field);

// "ERROR (LoadCreateDefs): <key> without <needed>": a key whose sub-record
// does not exist is reported and ignored.
void ReportKeyWithout(std::string_view key, std::string_view needed);
// A key that cannot come before the first entry ends the load.
bool FailBeforeEntry(std::string_view key, const char* noun);

// Scans the rest of the key line and stores the values only when every field
// was read, so a broken value leaves the record as it was.
template <typename... T>
bool ReadRest(CTextDataFile& f, std::string_view format, T*... targets) {
    const std::string_view rest = f.ReadLine().value_or("");
    std::tuple<T...> values{};
    const bool ok = std::apply([&](auto&... v) { return Scan(rest, format, &v...) == int{sizeof...(T)}; }, values);
    if (ok) std::apply([&](auto&... v) { ((*targets = v), ...); }, values);
    return ok;
}

// The rest of the key line by decimal conversion; none when the line ends here.
std::optional<int> ReadRestNumber(CTextDataFile& f);

// One kind: its letter, its noun in messages and its two readers.
template <class Def>
struct DefKind {
    char letter;
    const char* noun;
    // Reads the entry after the entry key into a fresh record; false rejects it.
    bool (*readEntry)(CTextDataFile& f, Def& def);
    // Applies a key to the record read last (none before the first entry);
    // false ends the load with failure. Keys of no meaning are ignored.
    bool (*readKey)(std::string_view key, CTextDataFile& f, Def* def);
};

template <class Def>
std::unique_ptr<DefList<Def>> LoadDefSection(int scenario, const DefKind<Def>& kind) {
    CTextDataFile f;
    const std::optional<size_t> capacity = OpenDefSection(f, scenario, kind.letter);
    if (!capacity) return nullptr;
    auto list = std::make_unique<DefList<Def>>(*capacity);
    const char entryKey[] = {kind.letter, ':'};
    // A rejected entry still owns the keys that follow it; they go to this
    // record, which is dropped, never to a listed or destroyed one.
    std::unique_ptr<Def> scratch;
    Def* current = nullptr;
    try {
        while (const auto key = f.NextKey()) {
            if (*key == "END") break;
            if (*key == std::string_view(entryKey, 2)) {
                auto def = std::make_unique<Def>();
                const bool ok = kind.readEntry(f, *def);
                current = def.get();
                scratch.reset();
                if (ok && def->id >= 1 && def->id <= list->Capacity()) {
                    list->Store(std::move(def));  // a repeated identifier replaces the earlier record
                } else {
                    ConsolePrintf("ERROR (LoadCreateDefs): Could not load %s def %d", kind.noun, def->id);
                    scratch = std::move(def);
                }
                continue;
            }
            if (!kind.readKey(*key, f, current)) return nullptr;
        }
    } catch (const std::bad_alloc&) {
        return nullptr;  // out of memory: the kind is not loaded
    }
    return list;
}

}  // namespace vantor::defs
