/*
 * Holds a map's triggers and zones and builds them from a trigger list file. CGTriggerList keeps
 * fixed slots that Append fills front to back, each under its identifier, plus a zone list that
 * exists only after InitZones. TriggerLoader reads the file key by key and shares three pieces of
 * state: the list, the trigger the latest "T:" started, and the next automatic identifier. "LIST:"
 * must come before any "T:", and SCRIPT:, P:, ZONE: and the modifier keys apply to the current
 * trigger. LoadTriggerList opens the file, runs the loader and clears the object map's placements
 * when no list results.
 */
#include "scenario/trigger_list.h"

#include <cstdio>
#include <string>
#include <utility>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "graphics/tile_set.h"
#include "scenario/object_map.h"
#include "script/script_loader.h"

namespace vantor {
namespace {

// This name is the prefix of every error message the loader prints.
constexpr const char* kLoader = "Trigger loader";
// Automatic identifiers run out here instead of wrapping round to 0 ("none").
constexpr int kNoAutoIdLeft = 65536;

// The counter is function-local and static, so the first list gets 1 and each later list gets the
// next value.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

// Every slot starts empty, with identifier 0 and no trigger.
CGTriggerList::CGTriggerList(int capacity) : slots_(static_cast<size_t>(capacity)), serial_(NextSerial()) {}

bool CGTriggerList::Append(uint16_t id, std::unique_ptr<CGTrigger> trigger) {
    // count_ never exceeds the capacity, so the slot written below is always in range.
    if (!trigger || count_ >= Capacity()) return false;
    slots_[static_cast<size_t>(count_)] = {id, std::move(trigger)};
    ++count_;
    return true;
}

// The non-const overload forwards to the const one, so the lookup is written only once.
CGTrigger* CGTriggerList::Get(uint16_t id) { return const_cast<CGTrigger*>(std::as_const(*this).Get(id)); }

const CGTrigger* CGTriggerList::Get(uint16_t id) const {
    // Empty slots also carry identifier 0, so 0 is refused here, and the loop also skips slots
    // without a trigger.
    if (id == 0) return nullptr;
    for (const Slot& slot : slots_)
        if (slot.trigger && slot.id == id) return slot.trigger.get();
    return nullptr;
}

CGTrigger* CGTriggerList::GetAt(int position) { return const_cast<CGTrigger*>(std::as_const(*this).GetAt(position)); }

const CGTrigger* CGTriggerList::GetAt(int position) const {
    // A position inside the capacity but not yet filled still gives null, because its slot holds
    // no trigger.
    if (position < 0 || position >= Capacity()) return nullptr;
    return slots_[static_cast<size_t>(position)].trigger.get();
}

uint16_t CGTriggerList::IdAt(int position) const {
    // An out-of-range position gives 0, the same value an empty slot holds.
    if (position < 0 || position >= Capacity()) return 0;
    return slots_[static_cast<size_t>(position)].id;
}

void CGTriggerList::InitZones(int capacity) {
    // Calling InitZones again drops the zones already added.
    zones_.clear();
    zoneCapacity_ = capacity;
}

bool CGTriggerList::AddZone(const CGTriggerZone& zone) {
    // With no zone list, zoneCapacity_ is -1, so this refuses both "no list" and "full".
    if (!HasZoneList() || static_cast<int>(zones_.size()) >= zoneCapacity_) return false;
    zones_.push_back(zone);
    return true;
}

namespace {

class TriggerLoader {
public:
    // objects may be null; only placements and "ALL" zones need it.
    TriggerLoader(uint16_t scenarioId, CGObjectMap* objects) : scenarioId_(scenarioId), objects_(objects) {}

    // False when the load ends with no list.
    bool Read(CTextDataFile& f) {
        // Reading stops at "END" or at the end of the file. Only failures of "LIST:" and "T:"
        // abort the read; the other keys print their error and reading goes on.
        while (const auto key = f.NextKey()) {
            if (*key == "END") break;
            if (*key == "LIST:") {
                if (!CreateList(f)) return false;
            } else if (*key == "AUTOID:") {
                ReadAutoId(f);
            } else if (*key == "T:") {
                if (!StartTrigger(f)) return false;
            } else if (*key == "SCRIPT:") {
                ReadInternalScript(f);
            } else if (*key == "P:") {
                Place(f);
            } else if (*key == "ZLIST:") {
                CreateZones(f);
            } else if (*key == "ZONE:") {
                AddZone(f);
            } else if (*key == "INCLUDE:") {
                f.IncludeFromLine(scenarioId_);
            } else if (IsModifier(*key)) {
                Modify(*key, f);
            }
        }
        return list_ != nullptr;
    }

    std::unique_ptr<CGTriggerList> Take() { return std::move(list_); }

private:
    static bool IsModifier(std::string_view key) {
        return key == "ONCE" || key == "REMOVE" || key == "NOINCAP" || key == "MOVEONLY" || key == "IMMEDIATE" ||
               key == "NODARK" || key == "DONE" || key == "REDRAW:" || key == "SFLAG:" || key == "TCAP:" ||
               key == "NPCTERRAIN:";
    }

    bool CreateList(CTextDataFile& f) {
        int capacity = 0;
        // An unreadable size aborts the load without a message.
        if (Scan(f.ReadLine().value_or(""), "%d", &capacity) != 1) return false;
        // A size no list can have is a broken file, refused before anything is made.
        if (capacity < 0 || capacity > kMaxTriggerListCapacity) {
            ConsolePrintf("ERROR (%s): Invalid list size %d", kLoader, capacity);
            return false;
        }
        // A second "LIST:" replaces the first list and its triggers. current_ is reset because it
        // pointed into the discarded list.
        list_ = std::make_unique<CGTriggerList>(capacity);
        current_ = nullptr;
        return true;
    }

    void ReadAutoId(CTextDataFile& f) {
        uint16_t id = 0;
        // An unreadable value is ignored silently and the automatic identifier stays unchanged.
        if (Scan(f.ReadLine().value_or(""), "%hu", &id) != 1) return;
        // 0 is no identifier: the automatic ones start at 1 at the least.
        if (id == 0) {
            ConsolePrintf("ERROR (%s): AUTOID must be at least 1", kLoader);
            return;
        }
        // The value is set outright, even below identifiers already used; the list accepts
        // repeated identifiers.
        autoId_ = id;
    }

    bool StartTrigger(CTextDataFile& f) {
        if (!list_) {
            ConsolePrintf("ERROR (%s): List not created", kLoader);
            return false;
        }
        uint16_t id = 0, script = 0, once = 0;
        // Fields missing from the line stay 0: an identifier of 0 asks for an automatic one, and a
        // script or once value of 0 means none.
        Scan(f.ReadLine().value_or(""), "%hu %hu %hu", &id, &script, &once);
        if (id == 0) {
            // With autoId_ at 65535, the trigger gets 65535 and autoId_ becomes 65536, so the next
            // automatic request fails.
            if (autoId_ >= kNoAutoIdLeft) {
                ConsolePrintf("ERROR (%s): Could not add trigger ID %d", kLoader, 0);
                return false;
            }
            id = static_cast<uint16_t>(autoId_++);
        } else if (id >= autoId_) {
            // An explicit identifier of 40 moves the automatic one to 41, so later automatic
            // triggers do not reuse it; 65535 uses up the automatic identifiers.
            autoId_ = id + 1;
        }
        auto trigger = std::make_unique<CGTrigger>();
        if (once) trigger->flags |= kTrigOnce;
        if (script) {
            // A trigger whose external script fails to load is still added, with no script.
            trigger->script = LoadScriptByID(scenarioId_, script);
            if (!trigger->script)
                ConsolePrintf("ERROR (%s): Could not load external script %d (trigger %d)", kLoader, script, id);
        }
        // The pointer is taken before the move, because trigger is empty afterwards.
        CGTrigger* added = trigger.get();
        if (!list_->Append(id, std::move(trigger))) {
            ConsolePrintf("ERROR (%s): Could not add trigger ID %d", kLoader, id);
            return false;
        }
        // current_ changes only after a successful append, so a refused trigger never receives
        // later keys.
        current_ = added;
        currentId_ = id;
        return true;
    }

    bool HaveTrigger() {
        if (current_) return true;
        ConsolePrintf("ERROR (%s): Trigger not created", kLoader);
        return false;
    }

    void ReadInternalScript(CTextDataFile& f) {
        // The body is read even without a trigger to hold it: its "END" must
        // not end the trigger file.
        const bool have = HaveTrigger();
        std::unique_ptr<ScriptList> script = LoadScriptList(f, scenarioId_);
        if (!script) {
            if (have) ConsolePrintf("ERROR (%s): Could not load internal script (trigger %d)", kLoader, currentId_);
            // The rest of a broken body is no trigger keys.
            if (Scanner* in = f.File()) FindLine(*in, "END");
            return;
        }
        // An internal script replaces any external one that "T:" loaded.
        if (have) current_->script = std::move(script);
    }

    void Place(CTextDataFile& f) {
        if (!HaveTrigger()) return;
        if (!objects_) {
            ConsolePrintf("ERROR (%s): Invalid quality map preventing setting position", kLoader);
            return;
        }
        // Only x and y are required; x2 and y2 stay -1 when omitted and are passed on as -1.
        int x = 0, y = 0, x2 = -1, y2 = -1;
        if (Scan(f.ReadLine().value_or(""), "%d %d %d %d", &x, &y, &x2, &y2) < 2) {
            ConsolePrintf("ERROR (%s): Must provide x,y pair (trigger %d)", kLoader, currentId_);
            return;
        }
        if (!objects_->SetTriggerRect(currentId_, x, y, x2, y2))
            ConsolePrintf("ERROR (%s): Failed to set triggers into qmap (trigger %d)", kLoader, currentId_);
    }

    void CreateZones(CTextDataFile& f) {
        int capacity = -1;
        // The size line is consumed before the list check, so it is read either way. An unreadable
        // size stays -1 and fails the range check below.
        Scan(f.ReadLine().value_or(""), "%d", &capacity);
        if (!list_) {
            ConsolePrintf("ERROR (%s): List not created", kLoader);
            return;
        }
        if (capacity < 0 || capacity > kMaxZoneListCapacity) {
            ConsolePrintf("ERROR (%s): Invalid zone list size %d", kLoader, capacity);
            return;
        }
        // A second "ZLIST:" empties the zones added so far.
        list_->InitZones(capacity);
    }

    void AddZone(CTextDataFile& f) {
        if (!HaveTrigger()) return;
        if (!list_->HasZoneList()) {
            ConsolePrintf("ERROR (%s): Zone list not created", kLoader);
            return;
        }
        const std::string_view value = f.ReadLine().value_or("");
        CGTriggerZone zone;
        zone.trigger = currentId_;
        std::string_view word;
        // "ALL" covers the whole map: x1 and y1 stay 0, so a 64 by 48 map gives the zone 0,0 to
        // 63,47.
        if (Scan(value, "%s", &word) == 1 && word == "ALL") {
            if (!objects_) {
                ConsolePrintf("ERROR (%s): Invalid quality map preventing setting position", kLoader);
                return;
            }
            zone.x2 = static_cast<int16_t>(objects_->GetSize().width - 1);
            zone.y2 = static_cast<int16_t>(objects_->GetSize().height - 1);
        } else if (Scan(value, "%hd %hd %hd %hd", &zone.x1, &zone.y1, &zone.x2, &zone.y2) < 4) {
            ConsolePrintf("ERROR (%s): Missing params (trigger %d)", kLoader, currentId_);
            return;
        }
        // More zones than the list was made for are refused, not written past it.
        if (!list_->AddZone(zone)) ConsolePrintf("ERROR (%s): Zone list full (trigger %d)", kLoader, currentId_);
    }

    void Modify(std::string_view key, CTextDataFile& f) {
        if (!HaveTrigger()) return;
        CGTrigger& t = *current_;
        // Flag keys take no value; DONE also sets ONCE.
        if (key == "ONCE") t.flags |= kTrigOnce;
        else if (key == "REMOVE") t.flags |= kTrigRemove;
        else if (key == "NOINCAP") t.flags |= kTrigNoIncap;
        else if (key == "MOVEONLY") t.flags |= kTrigMoveOnly;
        else if (key == "IMMEDIATE") t.flags |= kTrigImmediate;
        else if (key == "NODARK") t.flags2 |= kTrig2NoDark;
        else if (key == "DONE") t.flags |= kTrigOnce | kTrigDone;
        else if (key == "REDRAW:" || key == "SFLAG:") {
            uint16_t v = 0;
            // The value is cut to 8 bits when stored, so 300 becomes 44.
            if (Scan(f.ReadLine().value_or(""), "%hu", &v) != 1) return;
            (key == "REDRAW:" ? t.redraw : t.sflag) = static_cast<uint8_t>(v);
        } else if (key == "TCAP:" || key == "NPCTERRAIN:") {
            const auto word = f.ReadWord();
            if (!word) return;
            (key == "TCAP:" ? t.tCap : t.npcTerrain) = TerrainCodeFromWord(*word);
        }
    }

    uint16_t scenarioId_;
    CGObjectMap* objects_;
    std::unique_ptr<CGTriggerList> list_;
    CGTrigger* current_ = nullptr;
    uint16_t currentId_ = 0;
    // Automatic identifiers start at 1 because 0 names no trigger.
    int autoId_ = 1;
};

}  // namespace

std::unique_ptr<CGTriggerList> LoadTriggerList(uint16_t scenarioId, uint16_t listNumber, CGObjectMap* objects) {
    char name[32];
    // List number 3 gives "triglist3.dat".
    std::snprintf(name, sizeof name, "triglist%u.dat", static_cast<unsigned>(listNumber));
    const std::optional<std::string> path = ScenarioFilePath(scenarioId, name);
    if (!path) {
        ConsolePrintf("ERROR (%s): Could not get file handle", kLoader);
        return nullptr;
    }
    CTextDataFile f;
    if (!f.Open(*path)) {
        ConsolePrintf("ERROR (%s): Could not open file \"%s\"", kLoader, path->c_str());
        return nullptr;
    }
    TriggerLoader loader(scenarioId, objects);
    if (!loader.Read(f)) {
        // Nothing read is kept, the placements included.
        if (objects) objects->ClearTriggers();
        return nullptr;
    }
    std::unique_ptr<CGTriggerList> list = loader.Take();
    // The list number is set here, after loading, because the loader does not know it.
    list->listNumber = listNumber;
    return list;
}

}  // namespace vantor
