// Writer of the object list sections of map files: each object as its entry
// line followed by the keys of the fields that differ from their defaults.
#include <string>
#include <string_view>
#include <type_traits>

#include "console/console.h"
#include "core/last_error.h"
#include "datafile/text_file_io.h"
#include "scenario/inventory_text.h"
#include "scenario/object_defs.h"
#include "scenario/object_lists.h"

#include "datafile/list_writers.h"

namespace vantor {

namespace {

int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Each helper writes nothing for a zero, false or empty value, so only fields that differ from
// their defaults appear, and the reader leaves those fields at their defaults.
struct Out {
    TextFileWriter& file;
    void Num(const char* key, int value) {
        if (value != 0) file.Printf("%s: %d\n", key, value);
    }
    void Flag(const char* key, bool set) {
        if (set) file.Printf("%s\n", key);
    }
    void Word(const char* key, const KeywordTable& table, uint16_t value) {
        // The same table the reader uses, so the word written reads back as the same number.
        if (value != 0) file.Printf("%s: %s\n", key, table.WriteOrNumber(value).c_str());
    }
    // Only what can stand between quotes on one line; an empty text reads
    // back as none, so none is written.
    void Quoted(const char* key, const std::optional<std::string>& text) {
        // When there is no text, or the converted line is empty, no key is written at all.
        const std::string line = text ? TextForLine(*text, true) : std::string();
        if (line.empty()) return;
        file.Printf("%s: \"", key);
        file.Write(line);
        file.Write("\"\n");
    }
};

void Write(Out& o, const CGCreature& c, const ObjectDefs* defs) {
    // The entry line always carries all seven values, including those that are zero.
    o.file.Printf("C: %d %d %d %d; %d %d %d\n", c.id, c.defId, c.x, c.y, c.hp, c.npcDefId, c.state);
    o.Flag("CSTATEOFF", c.stateOff);
    const CGNPCDef* npc = defs ? defs->NPC(c.npcDefId) : nullptr;
    // 65535 in both coordinates means no anchor. ANCHOR: is still written for a wandering
    // creature, a nonzero aiDist or an NPC definition that has an anchor.
    const bool anchorSet = c.anchorX != 65535 || c.anchorY != 65535;
    if (anchorSet || c.state == kStateWander || c.aiDist || (npc && npc->anchor))
        o.file.Printf("ANCHOR: %d %d\n", c.anchorX, c.anchorY);
    o.Num("AIDIST", c.aiDist);
    // Written whenever set, not only while retreating, so it survives a save.
    if (c.retreat || c.state == kStateRetreat) o.file.Printf("RETREAT: %d\n", c.retreat);
    o.Num("AIDIR", c.aiDir);
    o.Num("DELAY", c.delay);
    // One line for all four conditions, in the order CONDITION: reads them.
    if (c.armsParalyzed || c.legsParalyzed || c.poisoned || c.asleep)
        o.file.Printf("CONDITION: %d %d %d %d\n", c.armsParalyzed, c.legsParalyzed, c.poisoned, c.asleep);
    o.Num("POISON", c.poison);
    o.Num("GROUPID", c.groupId);
    o.Num("TARGETGROUP", c.targetGroup);
    o.Num("CREDIT", c.credit);
    const uint8_t a = c.attackFlags;
    // Written only when kAttackTargets is set, which any attack key sets on reading. Each bit goes
    // out as 0 or 1, so reading it back rebuilds the same byte.
    if (a & kAttackTargets)
        o.file.Printf("ATTACKTARGET: %d %d %d %d\n", (a & kAttackPCs) != 0, (a & kAttackAll) != 0,
                      (a & kAttackPCEnemies) != 0, (a & kAttackDefenders) != 0);
    // The order of the flags does not matter to the reader, since each key sets only its own bit.
    o.Flag("DEFENDER", c.combatFlags & kInstDefender);
    o.Flag("AGROLOS", c.combatFlags & kInstAgroLOS);
    o.Flag("PEACEFUL", c.creatureFlags & kCrPeaceful);
    o.Flag("NOGROUPREWARDS", c.creatureFlags & kCrNoGroupRewards);
    o.Flag("TEMPDEF", c.creatureFlags & kCrTempDef);
    o.Flag("TEMPREPDEF", c.creatureFlags & kCrTempRepDef);
    o.Flag("MET", c.creatureFlags & kCrMet);
    o.Flag("SAVESPC", c.creatureFlags & kCrSaveSPC);
    o.Flag("RANDENC", c.runtimeFlags & kRtRandomEncounter);
}

// `afterNext`: the location written before this one had "NEXT:", which
// switches this one off when read back.
void Write(Out& o, const CGLocation& l, bool afterNext) {
    // An empty name would not read back, and take the fields after it along.
    o.file.Printf("L: %d %d %d %d; \"", l.id, l.defId, l.x, l.y);
    // An empty converted name is written as "<NULL>", which the reader turns back into no name.
    const std::string name = l.name ? TextForLine(*l.name, true) : std::string();
    o.file.Write(name.empty() ? std::string_view("<NULL>") : std::string_view(name));
    o.file.Printf("\" %d %d %d %d\n", l.destMap, l.destX, l.destY, l.destMode);
    // After a NEXT: the reader switches this location off by itself, so the key is left out.
    o.Flag("LSTATEOFF", l.stateOff && !afterNext);
    // OBJLINK: repeats destMap and destMode from the entry line. An object-link type with linkObj
    // 0 goes out as LTYPE: instead.
    if (l.locType == kLocTypeObjLink && l.linkObj)
        o.file.Printf("OBJLINK: %d %d %d\n", l.destMap, l.linkObj, l.destMode);
    else
        o.Word("LTYPE", kLocationTypeWords, l.locType);
    o.Flag("ENTER", l.locFlags & kLocInstEnter);
    o.Flag("EXIT", l.locFlags & kLocInstExit);
    o.Flag("CHECKTRIGGERS", l.locFlags & kLocInstCheckTriggers);
    o.Flag("VERIFYNM", l.locFlags & kLocInstVerifyNM);
    o.Word("POSTYPE", kPosTypeWords, l.posType);
    o.Word("DIRTYPE", kPosTypeWords, l.dirType);
    // Written only when nonzero, so the reader's "0 means the counter" case never comes from this
    // writer.
    o.Num("NEXT", l.next);
    o.Quoted("LMESSAGE", l.message);
    o.Num("CSHIFT", l.cShift);
    o.Flag("DOTRIGGERS", l.doTriggers);
    o.Flag("DOAUTOSAVE", l.doAutoSave);
    o.Num("SCRIPT", l.script);
}

void Write(Out& o, const CGItem& item, const ObjectDefs* defs) {
    // Quantity and charges always follow the position, as Entry scans them.
    o.file.Printf("I: %d %d %d %d; %d %d\n", item.id, item.defId, item.x, item.y, item.quantity, item.charges);
    o.Flag("ISTATEOFF", item.stateOff);
    // The reference is written as IREFTYPE: and IREFID2:, not as TRAP: and the like, so reading it
    // back passes no in-use check.
    o.Word("IREFTYPE", kRefTypeWords, item.refType);
    o.Num("IREFID", item.refId);
    o.Num("IREFID2", item.refId2);
    o.Flag("SECCHECK", item.itemFlags & kItemSecCheck);
    o.Flag("USED", item.itemFlags & kItemUsed);
    o.Flag("LOOKSCRIPT", item.itemFlags & kItemLookScript);
    o.Num("IDEFENDER", item.defender);
    o.Num("BPARAM", item.bParam);
    // The content is written by what it is; the reader checked it against
    // the definition's item type when it was read.
    if (const CGTreasureTableEx* table = item.Table())
        SaveTreasureExTable(&o.file, table, "TRTAB");
    else if (const CGVehicle* vehicle = item.Vehicle())
        WriteVehicleLine(o.file, *vehicle);
    else if (const CGInventory* contents = item.Contents())
        WriteInventoryText(o.file, *contents, defs);
}

void Write(Out& o, const CGVehicle& v, const ObjectDefs* defs) {
    // The vehicle entry line always carries five values, the last being hp.
    o.file.Printf("V: %d %d %d %d %d\n", v.id, v.defId, v.x, v.y, v.hp);
    o.Num("VDEFENDER", v.defender);
    // Without definitions only an existing cargo is written.
    const CGVehicleDef* def = defs ? defs->Vehicle(v.defId) : nullptr;
    if (v.cargo)
        WriteInventoryText(o.file, *v.cargo, defs);
    else if (def && def->cargoCapacity > 0)
        WriteInventoryText(o.file, CGInventory{}, defs);
    o.Num("AMMO", v.ammo);
    // Written last, after any inventory block.
    o.Quoted("NAME", v.vName);
}

}  // namespace

template <class T>
void WriteObjectList(TextFileWriter& file, const CGObjectList<T>* list, const ObjectDefs* defs) {
    if (!list) return;
    // The capacity goes on the section line, where LoadObjectList reads it back.
    file.Printf("%cLIST: %d\n", T::kKind, static_cast<int>(list->Capacity()));
    Out out{file};
    // Used only for locations; for the other kinds the lambda never touches it.
    [[maybe_unused]] bool afterNext = false;
    list->ForEach([&](const T& object) {
        if constexpr (std::is_same_v<T, CGLocation>) {
            Write(out, object, afterNext);
            // Tells the next location whether its LSTATEOFF is to be left out.
            afterNext = object.next != 0;
        } else {
            Write(out, object, defs);
        }
    });
    // Closes the section where ReadSection stops.
    file.Write("END\n");
}

template <class T>
bool SaveObjectList(std::string_view path, const CGObjectList<T>* list, const ObjectDefs* defs) {
    ConsoleDebugPrintf("Saving %c list", T::kKind);
    // No list means success with the file untouched.
    if (!list) return true;
    // Appending rewrites the whole file through a temporary one, so a failed
    // save never leaves a half-written section behind.
    std::string text;
    // A missing file leaves text empty, so the section is written to a new file; an unreadable one
    // writes nothing and fails.
    const FileStatus status = ReadTextFile(path, text);
    TextFileWriter file;
    if (status == FileStatus::kOk) file.Write(text);
    if (status != FileStatus::kUnreadable) {
        WriteObjectList(file, list, defs);
        if (file.Commit(path)) return true;
    }
    // Printed both for an unreadable file and for a failed Commit.
    ConsolePrintf("ERROR (SaveObjectList): Could not open file: %.*s (%s)", Len(path), path.data(),
                  SystemErrorText().c_str());
    return false;
}

bool CreateOLSaveFile(std::string_view path) {
    // The header alone replaces whatever the file held before.
    if (WriteFileAtomically(path, kSaveFileHeader)) return true;
    ConsolePrintf("ERROR (CreateOLSaveFile): Could not open file: %.*s (%s)", Len(path), path.data(),
                  SystemErrorText().c_str());
    return false;
}

// Explicit instantiations for the four list kinds, since both templates are defined only here.
template void WriteObjectList(TextFileWriter&, const CGCreatureList*, const ObjectDefs*);
template void WriteObjectList(TextFileWriter&, const CGLocationList*, const ObjectDefs*);
template void WriteObjectList(TextFileWriter&, const CGItemList*, const ObjectDefs*);
template void WriteObjectList(TextFileWriter&, const CGVehicleList*, const ObjectDefs*);
template bool SaveObjectList(std::string_view, const CGCreatureList*, const ObjectDefs*);
template bool SaveObjectList(std::string_view, const CGLocationList*, const ObjectDefs*);
template bool SaveObjectList(std::string_view, const CGItemList*, const ObjectDefs*);
template bool SaveObjectList(std::string_view, const CGVehicleList*, const ObjectDefs*);

}  // namespace vantor
