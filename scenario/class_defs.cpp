/*
 * Loads classes.dat records into a CGClassList. LoadCreateClassList opens the scenario file,
 * optionally seeks a section, reads the list capacity and hands the file to ReadClasses.
 * ReadClasses starts a record at each "C:" line and passes the known keys that follow to
 * ReadClassKey for the current record. Any "C:" line or key value that does not scan makes the
 * whole load return null.
 */
#include "scenario/class_defs.h"

#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/scanner.h"
#include "datafile/text_data_file.h"

namespace vantor {

bool CGClassList::Add(std::unique_ptr<CGClassDef> def) {
    // The duplicate check goes through Find, so it is linear in the number of records.
    if (!def || def->id == 0 || Count() >= capacity_ || Find(def->id)) return false;
    defs_.push_back(std::move(def));
    return true;
}

const CGClassDef* CGClassList::Find(uint16_t id) const {
    for (const auto& d : defs_)
        if (d->id == id) return d.get();
    return nullptr;
}

std::string_view CGClassList::NameOf(uint16_t id) const {
    const CGClassDef* d = Find(id);
    // The view refers to the record's own name, so it stays valid only while the list holds that
    // record.
    return d ? std::string_view(d->name) : std::string_view("None");
}

namespace {

// Only these keys reach ReadClassKey; ReadClasses skips every other key except "C:" and "LIST:".
constexpr std::string_view kClassKeys[] = {
    "ATTRIB:", "BCSTATS:", "LCSTATS:", "BSAVES:", "LSAVES:", "LEVELTYPE:", "PLAC:", "PLAB:", "PLDDB:",
    "SPATTRIB:", "CASTERTYPE:", "CASTERSAVEMOD:", "TRAPS:", "PLSAVES:", "SPMOD:", "CASTERDURMOD:",
    "CPCMMAX:", "ITEMTYPES:", "SPELLS:", "STSPELLS:"};

bool IsClassKey(std::string_view key) {
    for (std::string_view k : kClassKeys)
        if (k == key) return true;
    return false;
}

// Example: 300 (0x12C) keeps 0x2C, that is 44.
uint8_t Low(uint16_t v) { return static_cast<uint8_t>(v & 0xFF); }

// Reads "%hu" values and keeps their low bytes.
template <size_t N>
bool ScanBytes(Scanner& in, std::array<uint8_t*, N> out) {
    // Stops at the first value that does not scan, leaving the bytes already read stored.
    for (uint8_t* b : out) {
        uint16_t v = 0;
        if (Scan(in, "%hu", &v) != 1) return false;
        *b = Low(v);
    }
    return true;
}

// Applies one of kClassKeys to the record; false when its value does not scan.
bool ReadClassKey(std::string_view key, Scanner& in, CGClassDef& c) {
    if (key == "ATTRIB:") {
        auto& a = c.attribMods;
        uint16_t v[6];
        if (Scan(in, "%hu %hu %hu %hu %hu %hu", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5]) != 6) return false;
        // Example: a file value of 65535 is stored as -1.
        for (int i = 0; i < 6; ++i) a[i] = static_cast<int16_t>(v[i]);  // the file's %hu read into i16
        return true;
    }
    if (key == "BCSTATS:")
        return Scan(in, "%hu %hd %hd %hu %hu %hd", &c.baseHp, &c.baseAc, &c.baseAb, &c.baseDice, &c.baseSides,
                    &c.baseDdb) == 6;
    if (key == "LCSTATS:")
        return Scan(in, "%hu %hu %hu %hu %hu %hu", &c.lvlHp, &c.lvlAc, &c.lvlAb, &c.lvlDice, &c.lvlSides,
                    &c.lvlDdb) == 6;
    if (key == "BSAVES:") return Scan(in, "%hu %hu %hu", &c.baseSaves[0], &c.baseSaves[1], &c.baseSaves[2]) == 3;
    if (key == "LSAVES:") return Scan(in, "%hu %hu %hu", &c.lvlSaves[0], &c.lvlSaves[1], &c.lvlSaves[2]) == 3;
    if (key == "LEVELTYPE:") return ScanBytes<1>(in, {&c.levelType});
    if (key == "PLAC:") return ScanBytes<1>(in, {&c.plAc});
    if (key == "PLAB:") return ScanBytes<1>(in, {&c.plAb});
    if (key == "PLDDB:") return ScanBytes<1>(in, {&c.plDdb});
    if (key == "SPATTRIB:") return ScanBytes<1>(in, {&c.spAttrib});
    if (key == "CASTERTYPE:") return ScanBytes<1>(in, {&c.casterType});
    if (key == "CASTERSAVEMOD:") return ScanBytes<1>(in, {&c.casterSaveMod});
    if (key == "TRAPS:") return ScanBytes<1>(in, {&c.traps});
    if (key == "PLSAVES:") return ScanBytes<3>(in, {&c.plSaves[0], &c.plSaves[1], &c.plSaves[2]});
    if (key == "SPMOD:") return ScanBytes<2>(in, {&c.spMod1, &c.spMod2});
    if (key == "CASTERDURMOD:") return ScanBytes<2>(in, {&c.casterDurMod1, &c.casterDurMod2});
    if (key == "CPCMMAX:") return Scan(in, "%hd %hd", &c.cpcmMax1, &c.cpcmMax2) == 2;
    if (key == "ITEMTYPES:") {
        // A failed read is reported here and returns false, which aborts the whole load in
        // ReadClasses.
        auto v = ReadSizedByteArray(&in, 256);
        if (!v) ConsolePrintf("ERROR (LoadCreateClassList ITEMTYPES): Failed");
        else c.itemTypes = std::move(*v);
        return v.has_value();
    }
    if (key == "SPELLS:" || key == "STSPELLS:") {
        auto v = ReadSizedWordArray(&in, 4096);
        if (!v) ConsolePrintf("ERROR (LoadCreateClassList %s): Failed", key == "SPELLS:" ? "SPELLS" : "STARTSPELLS");
        else (key == "SPELLS:" ? c.spells : c.startSpells) = std::move(*v);
        return v.has_value();
    }
    // Not reached for keys that pass IsClassKey, since each listed key is handled above.
    return true;
}

bool ReadClasses(CTextDataFile& f, CGClassList& list) {
    // Reset for each refused record, so the keys after that record are still read and their values
    // consumed, keeping the file in step, but the values are discarded.
    CGClassDef scratch;                // takes the keys of a record the list refused
    CGClassDef* target = nullptr;
    while (const auto key = f.NextKey()) {
        // Ends the class section where the following list begins.
        if (*key == "LIST:") break;  // the next section begins
        if (*key == "C:") {
            auto def = std::make_unique<CGClassDef>();
            // Fields: identifier, name, tile and entry value; a short line fails the whole load.
            if (Scan(f.ReadLine().value_or(""), "%hu %s %hu %d", &def->id, &def->name, &def->tile,
                     &def->entryValue) != 4)
                return false;
            CGClassDef* created = def.get();
            const uint16_t id = def->id;
            if (list.Add(std::move(def))) {
                target = created;
            } else {
                ConsolePrintf("ERROR (LoadCreateClassList): Could not add %d to list", id);
                scratch = CGClassDef{};
                target = &scratch;
            }
            continue;
        }
        if (!IsClassKey(*key)) continue;
        // Keys before the first "C:" entry are reported and skipped without reading their values.
        if (!target) {
            const std::string k(*key);
            ConsolePrintf("ERROR (LoadCreateClassList): %s before any C: entry", k.c_str());
            continue;
        }
        if (!ReadClassKey(*key, *f.File(), *target)) return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<CGClassList> LoadCreateClassList(uint16_t scenarioId, std::optional<std::string_view> section) {
    // Used only for the debug message.
    const std::string what(section.value_or("class"));
    ConsoleDebugPrintf("Loading class/%s definitions", what.c_str());
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, "classes.dat");
    CTextDataFile f;
    if (!path || !f.Open(*path)) return nullptr;
    // A requested section that FindLine does not find gives no list.
    if (section && !f.FindLine(*section)) return nullptr;
    const std::optional<int> capacity = ReadListCount(*f.File());
    // The capacity bounds how many records Add accepts; outside 1–65535 the load fails.
    if (!capacity || *capacity < 1 || *capacity > 65535) return nullptr;
    auto list = std::make_unique<CGClassList>(*capacity);
    if (!ReadClasses(f, *list)) return nullptr;
    return list;
}

}  // namespace vantor
