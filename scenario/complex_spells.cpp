/*
 * Loads cspells.dat into a CSpellList, which indexes spells by identifier through a CVPList of raw
 * pointers while records_ owns the objects. The loader keeps the last "SPELL:" record as current
 * and applies the "SP:", "REFID:" and "BVALUE:" lines that follow it to that record. Any error
 * discards the whole list.
 */
#include "scenario/complex_spells.h"

#include <utility>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"

namespace vantor {

CGCSpell* CSpellList::Get(int id) const {
    // Rejects identifiers outside 1..capacity before asking the list.
    if (id < 1 || id > list_.GetCapacity()) return nullptr;
    return static_cast<CGCSpell*>(list_.Get(id));
}

CGCSpell* CSpellList::Add(std::unique_ptr<CGCSpell> spell) {
    // The index is updated first. If it refuses, the new spell is freed on return and records_ is
    // left untouched. If it accepts, an older record with the same identifier is freed only after
    // the list already points at the new one.
    if (!list_.SetAt(spell->id, spell.get())) return nullptr;
    for (auto& old : records_) {
        if (old->id == spell->id) {
            old = std::move(spell);
            return old.get();
        }
    }
    records_.push_back(std::move(spell));
    return records_.back().get();
}

namespace {

// Reads "%hu" from the rest of a "SP:", "REFID:" or "BVALUE:" line into the
// current spell; false after printing why not.
bool ReadSpellValue(CTextDataFile& f, const char* name, CGCSpell* spell, uint16_t* value) {
    if (!spell) {
        ConsolePrintf("ERROR (LoadCSpellList %s): Spell object not defined", name);
        return false;
    }
    const auto rest = f.ReadLine();
    if (!rest) {
        ConsolePrintf("ERROR (LoadCSpellList %s): Could not read line", name);
        return false;
    }
    if (Scan(*rest, "%hu", value) != 1) {
        ConsolePrintf("ERROR (LoadCSpellList %s): Argument underrun", name);
        return false;
    }
    return true;
}

uint8_t LowByte(uint16_t v) { return static_cast<uint8_t>(v & 0xFF); }

}  // namespace

std::unique_ptr<CSpellList> LoadCSpellList(uint16_t scenarioId) {
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, "cspells.dat");
    CTextDataFile f;
    if (!path || !f.Open(*path)) {
        ConsoleDebugPrintf("WARNING (LoadCSpellList): Could not open file: %s", path ? path->c_str() : "");
        return nullptr;
    }
    const std::optional<int> capacity = ReadListCount(*f.File());
    if (!capacity || *capacity < 1 || *capacity > 65535) {
        ConsolePrintf("ERROR (LoadCSpellList): Could not get list");
        return nullptr;
    }
    auto spells = std::make_unique<CSpellList>(*capacity);
    CGCSpell* current = nullptr;
    // Shared by the three value keys; each read overwrites it before it is used.
    uint16_t value = 0;
    while (const auto key = f.NextKey()) {
        if (*key == "SPELL:") {
            const auto rest = f.ReadLine();
            if (!rest) {
                ConsolePrintf("ERROR (LoadCSpellList SPELL): Could not read line");
                return nullptr;
            }
            auto spell = std::make_unique<CGCSpell>();
            std::string name;
            if (Scan(*rest, "%hu \"%[^\"]\"", &spell->id, &name) != 2) {
                ConsolePrintf("ERROR (LoadCSpellList SPELL): Argument underrun");
                return nullptr;
            }
            // The name <NULL> leaves spellName empty, and ListAffordableSpells prints <NULL> for
            // it.
            if (name != "<NULL>") spell->spellName = std::move(name);
            // A repeated identifier replaces the earlier spell, and later keys go to the new
            // record.
            current = spells->Add(std::move(spell));
            if (!current) {
                ConsolePrintf("ERROR (LoadCSpellList SPELL): Could not add object to list");
                return nullptr;
            }
        } else if (*key == "SP:") {
            // Fails when no "SPELL:" has come yet, since current is still null.
            if (!ReadSpellValue(f, "SP", current, &value)) return nullptr;
            // Keeps the low byte only: 300 becomes 44.
            current->spCost = LowByte(value);
        } else if (*key == "REFID:") {
            if (!ReadSpellValue(f, "REFID", current, &value)) return nullptr;
            current->refId = value;
        } else if (*key == "BVALUE:") {
            if (!ReadSpellValue(f, "BVALUE", current, &value)) return nullptr;
            current->bValue = LowByte(value);
        }
    }
    return spells;
}

int ListAffordableSpells(const CSpellList& spells, std::span<const uint16_t> known, int points) {
    int count = 0;
    for (const uint16_t id : known) {
        const CGCSpell* spell = spells.Get(id);
        // Negative points exclude every spell, since a cost is never below 0.
        if (!spell || spell->spCost > points) continue;
        ++count;
        // The number counts printed spells only: known {3, 9, 5} with 9 missing prints 1 and 2.
        ConsolePrintf("%d: %s (%d SP)", count, spell->spellName ? spell->spellName->c_str() : "<NULL>",
                      spell->spCost);
    }
    return count;
}

}  // namespace vantor
