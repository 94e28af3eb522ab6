// Reader of the object list sections of map files.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "scenario/inventory_text.h"
#include "scenario/object_defs.h"
#include "scenario/object_list_state.h"
#include "scenario/object_lists.h"

namespace vantor {

namespace {
// Position kinds used by POSTYPE: and DIRTYPE:, with the numbers listed in object_lists.h.
constexpr Keyword kPosTypes[] = {{"NONE", 0}, {"GIVEN", 1}, {"OFFSET", 2}, {"CURRENT", 3}, {"MAP", 4}};
// The capacity used when the section line gives no number.
constexpr int kDefaultCapacity = 64;
}  // namespace

// Shared with the writer, which writes posType and dirType back through the same words.
const KeywordTable kPosTypeWords{kPosTypes};

// The creature, location and vehicle sections and the loop over a section;
// the item section is in object_list_items.cpp.
namespace object_lists {

// --- creatures ---------------------------------------------------------------------

struct FlagKey {
    std::string_view key;
    // A pointer to member lets one table set bits in different flag bytes of the creature.
    uint8_t CGCreature::*field;
    uint8_t bit;
};
// Bare keys, each of which ORs its bit into its byte. Reading only sets bits and never clears
// them, so a bit copied from DEFAULT: stays set.
constexpr FlagKey kCreatureFlags[] = {
    {"DEFENDER", &CGCreature::combatFlags, kInstDefender},
    {"AGROLOS", &CGCreature::combatFlags, kInstAgroLOS},
    {"PEACEFUL", &CGCreature::creatureFlags, kCrPeaceful},
    {"NOGROUPREWARDS", &CGCreature::creatureFlags, kCrNoGroupRewards},
    {"MET", &CGCreature::creatureFlags, kCrMet},
    {"TEMPDEF", &CGCreature::creatureFlags, kCrTempDef},
    {"TEMPREPDEF", &CGCreature::creatureFlags, kCrTempRepDef},
    {"SAVESPC", &CGCreature::creatureFlags, kCrSaveSPC},
    // Our own key: a random encounter still counts towards the table's limit
    // after a save and a load.
    {"RANDENC", &CGCreature::runtimeFlags, kRtRandomEncounter},
};
// Keys that take a 0 or 1 value for one attack target each.
constexpr std::pair<std::string_view, uint8_t> kAttackKeys[] = {
    {"ATTACKSPCS:", kAttackPCs}, {"ATTACKSALL:", kAttackAll},
    {"ATTACKSPCENEMIES:", kAttackPCEnemies}, {"ATTACKSDEFENDERS:", kAttackDefenders}};

// "DEFAULT:" makes a template creature current, so the keys after it change the template, and each
// later "C:" starts from a copy of it. For example, DEFAULT:, then PEACEFUL, then "C: 0 12 3 4"
// gives a peaceful creature.
Outcome Entry(LoadState<CGCreature>& s) {
    if (s.key == "DEFAULT:") {
        std::string_view word;
        // A blank rest leaves the word empty, which is not "DEL" and so creates or selects the
        // template.
        Scan(s.Rest(), "%s", &word);
        if (word == "DEL") {
            // Cleared before reset so that later keys never write through a pointer to the freed
            // template.
            if (s.current == s.defaults.get()) s.current = nullptr;
            s.defaults.reset();
        } else {
            if (!s.defaults) s.defaults = std::make_unique<CGCreature>();
            s.current = s.defaults.get();
        }
        return Outcome::kOk;
    }
    if (s.key != "C:") return Outcome::kUnknown;
    // The scan overwrites only the values present on the line, so a missing hp, NPC definition or
    // state keeps the template's value.
    auto c = s.defaults ? std::make_unique<CGCreature>(*s.defaults) : std::make_unique<CGCreature>();
    std::string_view state;
    if (!s.ScanRest(4, "%hu %hu %hd %hd; %hu %hu %s", &c->id, &c->defId, &c->x, &c->y, &c->hp, &c->npcDefId,
                    &state))
        return Outcome::kFail;
    // The state is given as a word; an absent word keeps the earlier state.
    if (!state.empty()) c->state = static_cast<uint8_t>(kBehaviourWords.Read(state));
    return AddEntry(s, std::move(c));
}

Outcome Modify(LoadState<CGCreature>& s, CGCreature& c) {
    const std::string_view key = s.key;
    for (const auto& k : kCreatureFlags)
        if (key == k.key) {
            // Applies the member pointer: the flag byte the table names gets the table's bit.
            c.*k.field |= k.bit;
            return Outcome::kOk;
        }
    for (const auto& [k, bit] : kAttackKeys) {
        if (key != k) continue;
        uint16_t v = 0;
        if (!s.ScanRest(1, "%hu", &v)) return Outcome::kFail;
        // A nonzero value sets the bit and zero clears it, and kAttackTargets is always added.
        // Starting from 0, "ATTACKSALL: 1" gives kAttackAll | kAttackTargets, which the writer
        // then writes as ATTACKTARGET:.
        c.attackFlags = static_cast<uint8_t>((v ? c.attackFlags | bit : c.attackFlags & ~bit) | kAttackTargets);
        return Outcome::kOk;
    }
    // Zeroed so that values missing from a short line are stored as 0.
    uint16_t a = 0, b = 0, p = 0, q = 0;
    if (key == "CSTATEOFF") c.stateOff = 1;
    else if (key == "ANCHOR:") return s.ScanRest(2, "%hu %hu", &c.anchorX, &c.anchorY) ? Outcome::kOk : Outcome::kFail;
    else if (key == "AIDIST:" || key == "AGRO:") c.aiDist = static_cast<uint16_t>(s.Decimal());
    else if (key == "RETREAT:") c.retreat = static_cast<uint8_t>(s.Decimal());
    else if (key == "AIDIR:") c.aiDir = static_cast<uint8_t>(s.Decimal());
    else if (key == "DELAY:") c.delay = static_cast<uint8_t>(s.Decimal());
    else if (key == "CONDITION:") {
        // Only the first value is required: "CONDITION: 1" gives arms 1 and legs, poisoned and
        // asleep 0.
        if (!s.ScanRest(1, "%hu %hu %hu %hu", &a, &b, &p, &q)) return Outcome::kFail;
        c.armsParalyzed = static_cast<uint8_t>(a);
        c.legsParalyzed = static_cast<uint8_t>(b);
        c.poisoned = p;
        c.asleep = q;
    } else if (key == "POISON:" || key == "GROUPID:" || key == "TARGETGROUP:") {
        // One scan serves all three keys; the key picks which byte receives the narrowed value.
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        (key == "POISON:" ? c.poison : key == "GROUPID:" ? c.groupId : c.targetGroup) = static_cast<uint8_t>(a);
    } else if (key == "CREDIT:") {
        if (!s.ScanRest(1, "%hu", &c.credit)) return Outcome::kFail;
    } else if (key == "ATTACKTARGET:") {
        // Unlike the single ATTACKS keys, this replaces every attack bit at once; each value
        // counts only as zero or nonzero.
        if (!s.ScanRest(1, "%hu %hu %hu %hu", &a, &b, &p, &q)) return Outcome::kFail;
        c.attackFlags = static_cast<uint8_t>(kAttackTargets | (a ? kAttackPCs : 0) | (b ? kAttackAll : 0) |
                                             (p ? kAttackPCEnemies : 0) | (q ? kAttackDefenders : 0));
    } else {
        return Outcome::kUnknown;
    }
    return Outcome::kOk;
}

// --- locations ---------------------------------------------------------------------

Outcome Entry(LoadState<CGLocation>& s) {
    // Only "L:" starts a location; its name is quoted and followed by the destination.
    if (s.key != "L:") return Outcome::kUnknown;
    auto l = std::make_unique<CGLocation>();
    std::string name;
    // Preset from the default so that a line without the last value keeps it through the narrowing
    // below.
    uint16_t mode = l->destMode;
    // %[^\"] takes everything up to the closing quote, so the name may hold blanks; only id,
    // definition and position are required.
    if (!s.ScanRest(4, "%hu %hu %hd %hd; \"%[^\"]\" %hu %hu %hu %hu", &l->id, &l->defId, &l->x, &l->y, &name,
                    &l->destMap, &l->destX, &l->destY, &mode))
        return Outcome::kFail;
    // "<NULL>" is what the writer puts for an empty name. Neither it nor an empty name is stored,
    // so the name stays unset.
    if (!name.empty() && name != "<NULL>") l->name = std::move(name);
    l->destMode = static_cast<uint8_t>(mode);
    // Set by a NEXT: key in the previous location. It switches off only this one entry and is then
    // cleared.
    if (s.nextOff) l->stateOff = 1;
    s.nextOff = false;
    return AddEntry(s, std::move(l));
}

Outcome Modify(LoadState<CGLocation>& s, CGLocation& l) {
    const std::string_view key = s.key;
    uint16_t a = 0;
    // The word is read straight from the file, not from the rest of the line.
    if (key == "LTYPE:") l.locType = static_cast<uint8_t>(kLocationTypeWords.Read(s.DirectWord()));
    else if (key == "OBJLINK:") {
        // Preset so that a line without the mode keeps the current one.
        uint16_t mode = l.destMode;
        if (!s.ScanRest(1, "%hu %hu %hu", &l.destMap, &l.linkObj, &mode)) return Outcome::kFail;
        l.destMode = static_cast<uint8_t>(mode);
        // OBJLINK: always makes the location an object link; the writer writes it back only while
        // linkObj is nonzero.
        l.locType = kLocTypeObjLink;
    } else if (key == "ENTER") l.locFlags |= kLocInstEnter;
    else if (key == "EXIT") l.locFlags |= kLocInstExit;
    else if (key == "CHECKTRIGGERS") l.locFlags |= kLocInstCheckTriggers;
    else if (key == "VERIFYNM") l.locFlags |= kLocInstVerifyNM;
    else if (key == "POSTYPE:" || key == "DIRTYPE:") {
        std::string_view word;
        const std::string_view text = s.Rest();
        // An empty rest is a syntax error here, rather than reading as type 0.
        if (Scan(text, "%s", &word) < 1) return s.Syntax(text);
        (key == "POSTYPE:" ? l.posType : l.dirType) = static_cast<uint8_t>(kPosTypeWords.Read(word));
    } else if (key == "NEXT:") {
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        // 0 stands for the id the next automatic entry will get: with the counter at 8, "NEXT: 0"
        // stores 8.
        l.next = a ? a : static_cast<uint16_t>(s.counter);
        s.nextOff = true;
    } else if (key == "LSTATEOFF") l.stateOff = 1;
    else if (key == "LMESSAGE:") l.message = ReadQuotedString(*s.f.File());
    else if (key == "CSHIFT:") {
        // Narrowed to 8 bits, so 260 is stored as 4.
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        l.cShift = static_cast<uint8_t>(a);
    } else if (key == "DOTRIGGERS") l.doTriggers = 1;
    else if (key == "DOAUTOSAVE") l.doAutoSave = 1;
    else if (key == "SCRIPT:") {
        if (!s.ScanRest(1, "%hu", &l.script)) return Outcome::kFail;
    } else {
        return Outcome::kUnknown;
    }
    return Outcome::kOk;
}

// --- vehicles ----------------------------------------------------------------------

Outcome Entry(LoadState<CGVehicle>& s) {
    // Only "V:" starts a vehicle. Only a syntax failure is reported here, while AddEntry still
    // refuses a zero definition id.
    if (s.key != "V:") return Outcome::kUnknown;
    const std::string_view text = s.Rest();
    auto vehicle = std::make_unique<CGVehicle>();
    if (ParseVehicleLine(text, *vehicle) == VehicleLineResult::kSyntax) return s.Syntax(text);
    return AddEntry(s, std::move(vehicle));
}

Outcome Modify(LoadState<CGVehicle>& s, CGVehicle& v) {
    const std::string_view key = s.key;
    uint16_t a = 0;
    if (key == "VDEFENDER:") {
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        // Narrowed to 8 bits like the other defender fields.
        v.defender = static_cast<uint8_t>(a);
    } else if (key == "AMMO:") {
        if (!s.ScanRest(1, "%hu", &v.ammo)) return Outcome::kFail;
    } else if (key == "NAME:") v.vName = ReadQuotedString(*s.f.File());
    else if (key == "INV:") {
        // The inventory text is read in full before the check, so the file moves past it even when
        // it is refused.
        auto cargo = std::make_unique<CGInventory>();
        if (!ReadInventoryText(s.f, *cargo, s.defs)) return Outcome::kFail;
        // A second INV: is reported and dropped; the first cargo stays and the load goes on.
        if (v.cargo)
            ConsolePrintf("ERROR (%s): Object reference already in use", kOp);
        else
            v.cargo = std::move(cargo);
    } else {
        return Outcome::kUnknown;
    }
    return Outcome::kOk;
}

// Reads the section body through "END"; false on the first error.
template <class T>
bool ReadSection(LoadState<T>& s) {
    T probe;  // takes the keys met before any entry; the load then fails
    // The loop ends at END or when no key is left; both count as success.
    while (const auto key = s.f.NextKey()) {
        s.key = *key;
        if (s.key == "END") break;
        // The clamp keeps the counter from 0 to 65536. "AUTOID: 70000" gives 65536, and "AUTOID:
        // 0" makes the next automatic entry id 0, which AddEntry refuses into scratch.
        if (s.key == "AUTOID:") {
            // Kept where counting on cannot overflow; beyond 65535 no
            // automatic entry can be stored anyway.
            s.counter = std::clamp(s.Decimal(), 0, kMaxCapacity + 1);
            continue;
        }
        // Entry keys are tried first, so a key that starts an entry is never taken as a field of
        // the current one.
        Outcome r = Entry(s);
        if (r == Outcome::kUnknown) {
            const bool none = s.current == nullptr;
            // current may be a stored entry, the scratch record of a refused entry or the creature
            // template.
            r = Modify(s, none ? probe : *s.current);
            if (none && r == Outcome::kOk) {
                ConsolePrintf("ERROR (%s): No entry for %.*s", kOp, Len(s.key), s.key.data());
                r = Outcome::kFail;
            }
        }
        // kUnknown from both readers falls through here, so unknown keys are passed over.
        if (r == Outcome::kFail) return false;
    }
    return true;
}

}  // namespace object_lists

using namespace object_lists;

// A missing file returns kMissing with only a debug message, while a file that exists but cannot
// be read returns kFailed.
template <class T>
ObjectListLoad<T> LoadObjectList(std::string_view path, const ObjectDefs* defs) {
    ConsoleDebugPrintf("Loading %c list", T::kKind);
    ObjectListLoad<T> result;
    CTextDataFile f;
    FileStatus status = FileStatus::kMissing;
    if (!f.Open(path, &status)) {
        if (status == FileStatus::kUnreadable) {
            ConsolePrintf("ERROR (%s): Could not read file: %.*s", kOp, Len(path), path.data());
            result.status = LoadStatus::kFailed;
        } else {
            ConsoleDebugPrintf("LoadObjectList: Could not open file: %.*s", Len(path), path.data());
        }
        return result;
    }
    // The section key for this kind, for example "CLIST:" for creatures.
    const char sectionKey[] = {T::kKind, 'L', 'I', 'S', 'T', ':', '\0'};
    // Without the section the result stays kMissing and holds no list.
    if (!f.FindLine(sectionKey)) return result;

    int capacity = kDefaultCapacity;
    // What follows the section key on the same line; when it is blank, the default capacity of 64
    // stays.
    const std::string_view rest = Trimmed(f.ReadLine().value_or(""));
    // "ILIST: 0", "ILIST: 70000" and "ILIST: x" are each rejected, failing the load.
    if (!rest.empty() && (Scan(rest, "%d", &capacity) < 1 || capacity < 1 || capacity > kMaxCapacity)) {
        ConsolePrintf("ERROR (%s): Invalid list size: %.*s", kOp, Len(rest), rest.data());
        result.status = LoadStatus::kFailed;
        return result;
    }
    auto list = std::make_unique<CGObjectList<T>>(static_cast<size_t>(capacity));
    // The state refers to f and *list, both of which live until this function returns.
    LoadState<T> state(f, *list, defs);
    // On any error the whole list is dropped; a partly read list is never returned.
    if (!ReadSection(state)) {
        result.status = LoadStatus::kFailed;
        return result;
    }
    result.status = LoadStatus::kLoaded;
    result.list = std::move(list);
    return result;
}

// Explicit instantiations for the four kinds, since the template is defined only in this source.
template ObjectListLoad<CGCreature> LoadObjectList<CGCreature>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGLocation> LoadObjectList<CGLocation>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGItem> LoadObjectList<CGItem>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGVehicle> LoadObjectList<CGVehicle>(std::string_view, const ObjectDefs*);

}  // namespace vantor
