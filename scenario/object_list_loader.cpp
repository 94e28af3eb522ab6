// Reader of the object list sections of map files.
#include <string>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "scenario/inventory_text.h"
#include "scenario/object_defs.h"
#include "scenario/object_lists.h"

namespace vantor {

namespace {

constexpr Keyword kRefTypes[] = {{"NONE", kRefNone}, {"TRAP", kRefTrap}, {"KEY", kRefKey}, {"SCRIPT", kRefScript}};
constexpr Keyword kPosTypes[] = {{"NONE", 0}, {"GIVEN", 1}, {"OFFSET", 2}, {"CURRENT", 3}, {"MAP", 4}};

constexpr int kDefaultCapacity = 64;
constexpr int kMaxCapacity = 65535;
constexpr const char* kOp = "LoadObjectList";

int Len(std::string_view s) { return static_cast<int>(s.size()); }

enum class Outcome { kOk, kFail, kUnknown };

// What one section's reading keeps between keys.
// A value as messages show it: without the blanks between key and value.
std::string_view Trimmed(std::string_view text) {
    const size_t begin = text.find_first_not_of(" \t");
    return begin == std::string_view::npos ? std::string_view{} : text.substr(begin);
}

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

const char* KindName(char kind) {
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

// --- creatures ---------------------------------------------------------------------

struct FlagKey {
    std::string_view key;
    uint8_t CGCreature::*field;
    uint8_t bit;
};
constexpr FlagKey kCreatureFlags[] = {
    {"DEFENDER", &CGCreature::combatFlags, kInstDefender},
    {"AGROLOS", &CGCreature::combatFlags, kInstAgroLOS},
    {"PEACEFUL", &CGCreature::creatureFlags, kCrPeaceful},
    {"NOGROUPREWARDS", &CGCreature::creatureFlags, kCrNoGroupRewards},
    {"MET", &CGCreature::creatureFlags, kCrMet},
    {"TEMPDEF", &CGCreature::creatureFlags, kCrTempDef},
    {"TEMPREPDEF", &CGCreature::creatureFlags, kCrTempRepDef},
    {"SAVESPC", &CGCreature::creatureFlags, kCrSaveSPC},
};
constexpr std::pair<std::string_view, uint8_t> kAttackKeys[] = {
    {"ATTACKSPCS:", kAttackPCs}, {"ATTACKSALL:", kAttackAll},
    {"ATTACKSPCENEMIES:", kAttackPCEnemies}, {"ATTACKSDEFENDERS:", kAttackDefenders}};

Outcome Entry(LoadState<CGCreature>& s) {
    if (s.key == "DEFAULT:") {
        std::string_view word;
        Scan(s.Rest(), "%s", &word);
        if (word == "DEL") {
            if (s.current == s.defaults.get()) s.current = nullptr;
            s.defaults.reset();
        } else {
            if (!s.defaults) s.defaults = std::make_unique<CGCreature>();
            s.current = s.defaults.get();
        }
        return Outcome::kOk;
    }
    if (s.key != "C:") return Outcome::kUnknown;
    auto c = s.defaults ? std::make_unique<CGCreature>(*s.defaults) : std::make_unique<CGCreature>();
    std::string_view state;
    if (!s.ScanRest(4, "%hu %hu %hd %hd; %hu %hu %s", &c->id, &c->defId, &c->x, &c->y, &c->hp, &c->npcDefId,
                    &state))
        return Outcome::kFail;
    if (!state.empty()) c->state = static_cast<uint8_t>(kBehaviourWords.Read(state));
    return AddEntry(s, std::move(c));
}

Outcome Modify(LoadState<CGCreature>& s, CGCreature& c) {
    const std::string_view key = s.key;
    for (const auto& k : kCreatureFlags)
        if (key == k.key) {
            c.*k.field |= k.bit;
            return Outcome::kOk;
        }
    for (const auto& [k, bit] : kAttackKeys) {
        if (key != k) continue;
        uint16_t v = 0;
        if (!s.ScanRest(1, "%hu", &v)) return Outcome::kFail;
        c.attackFlags = static_cast<uint8_t>((v ? c.attackFlags | bit : c.attackFlags & ~bit) | kAttackTargets);
        return Outcome::kOk;
    }
    uint16_t a = 0, b = 0, p = 0, q = 0;
    if (key == "CSTATEOFF") c.stateOff = 1;
    else if (key == "ANCHOR:") return s.ScanRest(2, "%hu %hu", &c.anchorX, &c.anchorY) ? Outcome::kOk : Outcome::kFail;
    else if (key == "AIDIST:" || key == "AGRO:") c.aiDist = static_cast<uint16_t>(s.Decimal());
    else if (key == "RETREAT:") c.retreat = static_cast<uint8_t>(s.Decimal());
    else if (key == "AIDIR:") c.aiDir = static_cast<uint8_t>(s.Decimal());
    else if (key == "DELAY:") c.delay = static_cast<uint8_t>(s.Decimal());
    else if (key == "CONDITION:") {
        if (!s.ScanRest(1, "%hu %hu %hu %hu", &a, &b, &p, &q)) return Outcome::kFail;
        c.armsParalyzed = static_cast<uint8_t>(a);
        c.legsParalyzed = static_cast<uint8_t>(b);
        c.poisoned = p;
        c.asleep = q;
    } else if (key == "POISON:" || key == "GROUPID:" || key == "TARGETGROUP:") {
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        (key == "POISON:" ? c.poison : key == "GROUPID:" ? c.groupId : c.targetGroup) = static_cast<uint8_t>(a);
    } else if (key == "CREDIT:") {
        if (!s.ScanRest(1, "%hu", &c.credit)) return Outcome::kFail;
    } else if (key == "ATTACKTARGET:") {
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
    if (s.key != "L:") return Outcome::kUnknown;
    auto l = std::make_unique<CGLocation>();
    std::string name;
    uint16_t mode = l->destMode;
    if (!s.ScanRest(4, "%hu %hu %hd %hd; \"%[^\"]\" %hu %hu %hu %hu", &l->id, &l->defId, &l->x, &l->y, &name,
                    &l->destMap, &l->destX, &l->destY, &mode))
        return Outcome::kFail;
    if (!name.empty() && name != "<NULL>") l->name = std::move(name);
    l->destMode = static_cast<uint8_t>(mode);
    if (s.nextOff) l->stateOff = 1;
    s.nextOff = false;
    return AddEntry(s, std::move(l));
}

Outcome Modify(LoadState<CGLocation>& s, CGLocation& l) {
    const std::string_view key = s.key;
    uint16_t a = 0;
    if (key == "LTYPE:") l.locType = static_cast<uint8_t>(kLocationTypeWords.Read(s.DirectWord()));
    else if (key == "OBJLINK:") {
        uint16_t mode = l.destMode;
        if (!s.ScanRest(1, "%hu %hu %hu", &l.destMap, &l.linkObj, &mode)) return Outcome::kFail;
        l.destMode = static_cast<uint8_t>(mode);
        l.locType = kLocTypeObjLink;
    } else if (key == "ENTER") l.locFlags |= kLocInstEnter;
    else if (key == "EXIT") l.locFlags |= kLocInstExit;
    else if (key == "CHECKTRIGGERS") l.locFlags |= kLocInstCheckTriggers;
    else if (key == "VERIFYNM") l.locFlags |= kLocInstVerifyNM;
    else if (key == "POSTYPE:" || key == "DIRTYPE:") {
        std::string_view word;
        const std::string_view text = s.Rest();
        if (Scan(text, "%s", &word) < 1) return s.Syntax(text);
        (key == "POSTYPE:" ? l.posType : l.dirType) = static_cast<uint8_t>(kPosTypeWords.Read(word));
    } else if (key == "NEXT:") {
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        l.next = a ? a : static_cast<uint16_t>(s.counter);
        s.nextOff = true;
    } else if (key == "LSTATEOFF") l.stateOff = 1;
    else if (key == "LMESSAGE:") l.message = ReadQuotedString(*s.f.File());
    else if (key == "CSHIFT:") {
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

// --- items -------------------------------------------------------------------------

Outcome Entry(LoadState<CGItem>& s) {
    if (s.key != "I:") return Outcome::kUnknown;
    auto item = std::make_unique<CGItem>();
    // The quantity is 32-bit like the field, so what was written comes back.
    if (!s.ScanRest(4, "%hu %hu %hd %hd; %d %hu", &item->id, &item->defId, &item->x, &item->y, &item->quantity,
                    &item->charges))
        return Outcome::kFail;
    return AddEntry(s, std::move(item));
}

Outcome SetReference(LoadState<CGItem>& s, CGItem& item, uint8_t type) {
    const int value = s.Decimal();
    if (item.refType != kRefNone) {
        const std::string inUse = kRefTypeWords.WriteOrNumber(item.refType);
        const std::string_view keyWord = s.key.substr(0, s.key.size() - 1);
        ConsolePrintf("ERROR (%s/%.*s): Reference field in use (%s)", kOp, Len(keyWord), keyWord.data(),
                      inUse.c_str());
        return Outcome::kFail;
    }
    item.refType = type;
    item.refId2 = static_cast<uint16_t>(value);
    return Outcome::kOk;
}

Outcome Modify(LoadState<CGItem>& s, CGItem& item) {
    const std::string_view key = s.key;
    uint16_t a = 0;
    if (key == "ISTATEOFF") item.stateOff = 1;
    else if (key == "IREFTYPE:") item.refType = static_cast<uint8_t>(kRefTypeWords.Read(s.DirectWord()));
    else if (key == "IREFID:" || key == "ITREASURE:") item.refId = static_cast<uint16_t>(s.Decimal());
    else if (key == "IREFID2:") item.refId2 = static_cast<uint16_t>(s.Decimal());
    else if (key == "TRAP:") return SetReference(s, item, kRefTrap);
    else if (key == "CONKEY:") return SetReference(s, item, kRefKey);
    else if (key == "CONSCRIPT:") return SetReference(s, item, kRefScript);
    else if (key == "IDEFENDER:") {
        if (!s.ScanRest(1, "%hu", &a)) return Outcome::kFail;
        item.defender = static_cast<uint8_t>(a);
    } else if (key == "BPARAM:") item.bParam = static_cast<uint8_t>(s.Decimal());
    else if (key == "SECCHECK") item.itemFlags |= kItemSecCheck;
    else if (key == "USED") item.itemFlags |= kItemUsed;
    else if (key == "LOOKSCRIPT") item.itemFlags |= kItemLookScript;
    else if (key == "V:") {
        const std::string_view text = s.Rest();
        auto vehicle = std::make_unique<CGVehicle>();
        const VehicleLineResult r = ParseVehicleLine(text, *vehicle);
        if (r == VehicleLineResult::kSyntax) return s.Syntax(text);
        if (r == VehicleLineResult::kNoType) {
            ConsolePrintf("ERROR: Must define type ID");
            return Outcome::kFail;
        }
        SetItemContent(item, std::move(vehicle), key, kOp, s.defs);
    } else if (key == "VNAME:") {
        auto name = ReadQuotedString(*s.f.File());
        if (CGVehicle* vehicle = item.Vehicle())
            vehicle->vName = std::move(name);
        else
            ConsolePrintf("ERROR (%s): No vehicle for VNAME:", kOp);
    } else if (key == "INV:") {
        auto contents = std::make_unique<CGInventory>();
        if (!ReadInventoryText(s.f, *contents, s.defs)) return Outcome::kFail;
        SetItemContent(item, std::move(contents), key, kOp, s.defs);
    } else if (key == "TRTAB:") {
        auto table = LoadTreasureExTable(&s.f);
        if (!table) {
            ConsolePrintf("ERROR (%s): Could not load item table", kOp);
            return Outcome::kFail;
        }
        SetItemContent(item, std::move(table), key, kOp, s.defs);
    } else {
        return Outcome::kUnknown;
    }
    return Outcome::kOk;
}

// --- vehicles ----------------------------------------------------------------------

Outcome Entry(LoadState<CGVehicle>& s) {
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
        v.defender = static_cast<uint8_t>(a);
    } else if (key == "AMMO:") {
        if (!s.ScanRest(1, "%hu", &v.ammo)) return Outcome::kFail;
    } else if (key == "NAME:") v.vName = ReadQuotedString(*s.f.File());
    else if (key == "INV:") {
        auto cargo = std::make_unique<CGInventory>();
        if (!ReadInventoryText(s.f, *cargo, s.defs)) return Outcome::kFail;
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
    while (const auto key = s.f.NextKey()) {
        s.key = *key;
        if (s.key == "END") break;
        if (s.key == "AUTOID:") {
            s.counter = s.Decimal();
            continue;
        }
        Outcome r = Entry(s);
        if (r == Outcome::kUnknown) {
            const bool none = s.current == nullptr;
            r = Modify(s, none ? probe : *s.current);
            if (none && r == Outcome::kOk) {
                ConsolePrintf("ERROR (%s): No entry for %.*s", kOp, Len(s.key), s.key.data());
                r = Outcome::kFail;
            }
        }
        if (r == Outcome::kFail) return false;
    }
    return true;
}

}  // namespace

const KeywordTable kRefTypeWords{kRefTypes};
const KeywordTable kPosTypeWords{kPosTypes};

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
    const char sectionKey[] = {T::kKind, 'L', 'I', 'S', 'T', ':', '\0'};
    if (!f.FindLine(sectionKey)) return result;

    int capacity = kDefaultCapacity;
    const std::string_view rest = Trimmed(f.ReadLine().value_or(""));
    if (!rest.empty() &&
        (Scan(rest, "%d", &capacity) < 1 || capacity < 1 || capacity > kMaxCapacity)) {
        ConsolePrintf("ERROR (%s): Invalid list size: %.*s", kOp, Len(rest), rest.data());
        result.status = LoadStatus::kFailed;
        return result;
    }
    auto list = std::make_unique<CGObjectList<T>>(static_cast<size_t>(capacity));
    LoadState<T> state(f, *list, defs);
    if (!ReadSection(state)) {
        result.status = LoadStatus::kFailed;
        return result;
    }
    result.status = LoadStatus::kLoaded;
    result.list = std::move(list);
    return result;
}

template ObjectListLoad<CGCreature> LoadObjectList<CGCreature>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGLocation> LoadObjectList<CGLocation>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGItem> LoadObjectList<CGItem>(std::string_view, const ObjectDefs*);
template ObjectListLoad<CGVehicle> LoadObjectList<CGVehicle>(std::string_view, const ObjectDefs*);

}  // namespace vantor
