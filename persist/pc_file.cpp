// Writing the character file, and the paths where it lives.
#include "persist/pc_file.h"

#include <algorithm>

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/list_readers.h"
#include "datafile/list_writers.h"
#include "datafile/text_file_io.h"
#include "scenario/inventory_text.h"

namespace vantor {
namespace {

void WritePCVehicle(TextFileWriter& w, const CGVehicle& v) {
    w.Printf("V: %d %d %d %d %d\n", v.id, v.defId, v.x, v.y, v.hp);
}

void WritePCVehicleName(TextFileWriter& w, const CGVehicle& v) {
    // The name ends at its closing quote when read back, so a quote inside it
    // would end it early and leave the rest as stray text.
    // An empty name reads back as none, so none is written.
    if (!v.vName) return;
    const std::string name = TextForLine(*v.vName, true);
    if (!name.empty()) w.Printf("VNAME: \"%s\"\n", name.c_str());
}

void WriteGeneral(TextFileWriter& w, const CGPC& pc) {
    w.Write("!GENERAL\n");
    w.Printf("BDEF: %d %d\n", pc.baseTile, pc.baseMoveCap);
    // BDEF holds the base values and DEF the current definition's.
    w.Printf("DEF: %d %d\n", pc.creatureDef->tile, pc.creatureDef->moveCap);
    w.Printf("POS: %d %d %d %d\n", pc.map, pc.creature->x, pc.creature->y, pc.creature->layer);
    w.Write("\n");
}

bool WriteCharacter(TextFileWriter& w, const CGPC& pc) {
    const CGCreature& cr = *pc.creature;
    const CGCreatureDef& def = *pc.creatureDef;
    w.Write("!CHARACTER\n");
    // The reader skips the blanks after the key, so a name cannot keep leading ones.
    std::string name = TextForLine(def.name, false);
    // Leading spaces are erased, so "  Ara" is written as "Ara". A name made only of spaces
    // becomes empty, because find_first_not_of returns npos and the whole string is erased.
    name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
    w.Printf("NAME: %s\n", name.c_str());
    w.Printf("TYPE: %d %d %d\n", pc.classId, pc.race, pc.gender);
    w.Printf("LVLXP: %d %d\n", pc.level, pc.xp);
    w.Printf("ATTRIB: %d %d %d %d %d %d\n", pc.str, pc.agi, pc.sta, pc.intel, pc.wis, pc.cha);
    w.Printf("BCSTATS: %d %d %d %d %d\n", pc.baseAc, pc.baseAb, pc.baseDice, pc.baseSides, pc.baseDdb);
    w.Printf("CSTATS: %d %d %d %d %d\n", def.ac, def.ab, def.dmgDice, def.dmgSides, def.dmgBonus);
    // RANGE and the optional keys after it are written only when their value is not zero.
    if (def.range) w.Printf("RANGE: %d\n", def.range);
    if (def.attackDelay) w.Printf("ATTACKDELAY: %d\n", def.attackDelay);
    if (def.attackResultEffect) w.Printf("AREFFECT: %d\n", def.attackResultEffect);
    w.Printf("SAVES: %d %d %d\n", def.saveRef, def.saveFort, def.saveWill);
    w.Printf("HP: %d %d\n", cr.hp, def.hp);
    if (pc.spMax) w.Printf("SP: %d %d\n", pc.sp, pc.spMax);
    w.Printf("CONDITION: %d %d %d %d\n", cr.armsParalyzed, cr.legsParalyzed, cr.poisoned, cr.asleep);
    if (cr.poison) w.Printf("POISON: %d\n", cr.poison);
    w.Printf("EQUIPMENT: %d %d %d\n", pc.weapon, pc.armour, pc.readySpell);
    if (pc.shield) w.Printf("SHIELD: %d\n", pc.shield);
    if (pc.ammo) w.Printf("AMMO: %d\n", pc.ammo);
    w.Printf("INVWEIGHT: %u %u\n", pc.weightCarried, pc.weightCapacity);
    // A false here ends the save before SavePC reaches Commit, so nothing is written to the path.
    if (!SavePCMoraleOpenFile(&w, "MORALE", pc.moraleTotal, pc.moraleCategories)) return false;
    if (pc.pointCounterMods && !SavePCMListOpenFile(&w, "POINTCM", &*pc.pointCounterMods)) return false;
    if (pc.flags && pc.flags->Count() > 0) {
        // A list longer than kMaxPCListEntries is refused before any of it is written.
        if (pc.flags->Count() > kMaxPCListEntries) {
            ConsolePrintf("ERROR (SavePC): Flag list size invalid");
            return false;
        }
        SaveByteList(&w, "FLAGS", pc.flags.get());
    }
    // A negative vehicle AC writes no VAC line.
    if (pc.vehicleAc >= 0) w.Printf("VAC: %d\n", pc.vehicleAc);
    if (pc.ammoRq1 || pc.ammoRq2) w.Printf("AMMORQ: %d %d\n", pc.ammoRq1, pc.ammoRq2);
    if (pc.resistances && !SavePCResListOpenFile(&w, "RESIST", &*pc.resistances)) return false;
    w.Printf("CDEF: %d\n", cr.defId);
    if (cr.npcDefId) w.Printf("NPCDEF: %d\n", cr.npcDefId);
    if (pc.id) w.Printf("ID: %d\n", pc.id);
    // The vehicle's cargo, ammo and name follow its V: line.
    if (const CGVehicle* v = pc.vehicle.get()) {
        WritePCVehicle(w, *v);
        if (v->cargo) WriteInventoryText(w, *v->cargo, nullptr);
        if (v->ammo) w.Printf("VAMMO: %d\n", v->ammo);
        WritePCVehicleName(w, *v);
    }
    if (!pc.spells.empty()) {
        // The reader takes fewer than kMaxPCSpells; a longer list would make
        // the whole file unreadable.
        if (pc.spells.size() >= static_cast<size_t>(kMaxPCSpells)) {
            ConsolePrintf("ERROR (SavePC): Spell list too long (%d)", static_cast<int>(pc.spells.size()));
            return false;
        }
        w.Write("SPELLS: ");
        if (!WriteSizedWordArray(&w, pc.spells)) return false;
    }
    return true;
}

// Entries follow "INV: <capacity>" each after "; "; an entry that needs lines
// of its own ends the line, and later entries go on "INVEX:" lines.
void WriteInventory(TextFileWriter& w, const CGItemList& list) {
    // The written capacity is capped at kMaxPCListEntries.
    w.Printf("INV: %d", static_cast<int>(std::min<size_t>(list.Capacity(), kMaxPCListEntries)));
    bool onKeyLine = true;
    bool lineOpen = true;
    bool firstOnLine = true;
    list.ForEach([&](const CGItem& item) {
        if (!lineOpen) {
            w.Write("INVEX: ");
            lineOpen = true;
            firstOnLine = true;
        }
        // Every entry on the INV line, the first included, gets "; " before it, but the first
        // entry on an INVEX line does not. For plain A, B with charges, then plain C: "INV: 10; A;
        // B", "CHARGES: n", "INVEX: C".
        if (onKeyLine || !firstOnLine) w.Write("; ");
        w.Printf("%d %d %d", item.id, item.defId, item.quantity);
        firstOnLine = false;
        const CGVehicle* vehicle = item.Vehicle();
        const CGInventory* contents = item.Contents();
        const bool secCheck = item.itemFlags & kItemSecCheck;
        // Charges of 0 stand for the definition's, so only others are kept.
        if (!item.charges && !vehicle && !secCheck && !contents) return;
        w.Write("\n");
        // After an entry has ended its line, the next entry opens an INVEX line.
        lineOpen = onKeyLine = false;
        if (item.charges) w.Printf("CHARGES: %d\n", item.charges);
        if (vehicle) {
            WritePCVehicle(w, *vehicle);
            WritePCVehicleName(w, *vehicle);
        }
        if (secCheck) w.Write("SECCHECK\n");
        if (contents) WriteInventoryText(w, *contents, nullptr, "CONTENTS:");
    });
    // The last line is closed unless the last entry already ended it.
    if (lineOpen) w.Write("\n");
}

}  // namespace

bool SavePC(const CGPC& record, std::string_view path) {
    ConsoleDebugPrintf("Saving PC data");
    // Both the creature and its definition must be present.
    if (!record.creature || !record.creatureDef) {
        ConsolePrintf("ERROR (SavePC): Missing parameter(s)");
        return false;
    }
    TextFileWriter w;
    w.Write("KORVELSTANDARD DATA V1\n\n");
    WriteGeneral(w, record);
    if (!WriteCharacter(w, record)) return false;
    w.Write("\n!INVENTORY\n");
    // The !INVENTORY heading is always written, but entries only when the inventory has room for
    // items.
    if (record.inventory && record.inventory->Capacity() > 0) WriteInventory(w, *record.inventory);
    // Everything is gathered in the writer first, and only Commit writes it to the path.
    if (!w.Commit(path)) {
        ConsolePrintf("ERROR (SavePC): Could not open file: %.*s (%s)", static_cast<int>(path.size()), path.data(),
                      SystemErrorText().c_str());
        return false;
    }
    return true;
}

// Scenario 2, for example, gives "save\Default2\pc.dat".
std::string PCFilePath(int scenario) { return "save\\Default" + std::to_string(scenario) + "\\pc.dat"; }

std::string PCFilePathIn(std::string_view dir) { return std::string(dir) + "\\pc.dat"; }

std::string PCFilePathIn(std::string_view dir, int n) {
    return std::string(dir) + "\\pc" + std::to_string(n) + ".dat";
}

std::string PartyMemberFilePath(std::string_view base, int n, int id) {
    // A base of "save\Party" with n 1 and id 5 gives "save\Party1\pcid5.dat".
    return std::string(base) + std::to_string(n) + "\\pcid" + std::to_string(id) + ".dat";
}

}  // namespace vantor
