// The objects that stand on a map: creatures, locations, items and vehicles,
// each an instance of a definition, and the lists that own them per map.
//
// An object is known by its kind and its identifier, which is its slot in the
// kind's list (1-based). Definitions are referred to by identifier only; they
// are looked up in the scenario's ObjectDefs when needed, so nothing here can
// outlive what it points at.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "scenario/treasure_table.h"

namespace vantor {

struct CGInventory;

// Common head of every map object.
struct CGMapObject {
    uint16_t id = 0;
    uint8_t stateOff = 0;  // 1: switched off
    int16_t x = -1;
    int16_t y = -1;
};

enum CreatureAttackFlags : uint8_t {
    kAttackTargets = 0x01,
    kAttackPCs = 0x02,
    kAttackAll = 0x04,
    kAttackPCEnemies = 0x08,
    kAttackDefenders = 0x10,
};
enum CreatureInstanceCombatFlags : uint8_t { kInstDefender = 0x01, kInstAgroLOS = 0x02 };
enum CreatureInstanceFlags : uint8_t {
    kCrHidden = 0x01,  // its tile shows nothing
    kCrPeaceful = 0x02,  // it was peaceful when the party attacked it
    kCrTempDef = 0x04,
    kCrTempRepDef = 0x08,
    kCrNoGroupRewards = 0x10,
    kCrMet = 0x20,
    kCrOwnsDef = 0x40,  // never read from a file: set for run-time copies
    kCrSaveSPC = 0x80,
};

// Behaviour (AI) states of a creature. 10 is never read from a file: a
// creature that has just left the map by fleeing.
enum CreatureState : uint8_t {
    kStateInactive = 1,
    kStateStatic = 2,
    kStateHostile = 3,
    kStateFollow = 4,
    kStateWander = 5,
    kStateRetreat = 6,
    kStateEnraged = 7,
    kStateAttack = 8,
    kStateRetreated = 10,
    kStateCornered = 11,
    kStateMerchant = 12,
    kStateTest = 13,
};
// States that attack or flee; the others are peaceful.
constexpr bool IsAggressiveState(uint8_t state) {
    return state == kStateHostile || state == kStateRetreat || state == kStateEnraged || state == kStateAttack ||
           state == kStateRetreated || state == kStateCornered;
}

struct CGCreature : CGMapObject {
    static constexpr char kKind = 'C';
    uint8_t layer = 255;
    uint16_t defId = 0;
    uint16_t npcDefId = 0;  // talk data; 0 = none
    uint8_t state = 0;      // 0: the definition's behaviour
    uint8_t retreat = 0;
    // Move type 4: the side-step direction kept (1 north .. 4 west); move
    // types 5 and 6: the axis tried first next turn (1 vertical, 2 horizontal).
    uint8_t aiDir = 0;
    uint8_t delay = 0;
    uint16_t anchorX = 65535;
    uint16_t anchorY = 65535;
    uint16_t aiDist = 0;
    uint8_t attackFlags = 0;
    uint8_t combatFlags = 0;
    uint8_t targetGroup = 0;
    uint16_t hp = 0;  // 0: the definition's maximum
    uint8_t armsParalyzed = 0;
    uint8_t legsParalyzed = 0;
    uint16_t asleep = 0;     // sleep effect
    uint16_t poisoned = 0;   // poison effect
    // While asleep, not kept in files: turns slept and the save to wake up.
    uint8_t sleepTurns = 0;
    uint8_t sleepSave = 0;
    uint8_t poison = 0;
    uint8_t creatureFlags = 0;
    uint8_t groupId = 0;
    uint16_t credit = 0;
    // Kept while playing, not in files: kRtRandomEncounter, kRtRetreatStarted.
    uint8_t runtimeFlags = 0;
};
enum CreatureRuntimeInstanceFlags : uint8_t { kRtRandomEncounter = 0x01, kRtRetreatStarted = 0x02 };

enum LocationInstanceFlags : uint8_t {
    kLocInstEnter = 0x01,
    kLocInstExit = 0x02,
    kLocInstCheckTriggers = 0x04,
    kLocInstVerifyNM = 0x08,
};
// locType given by "OBJLINK:".
constexpr uint8_t kLocTypeObjLink = 6;

struct CGLocation : CGMapObject {
    static constexpr char kKind = 'L';
    uint8_t layer = 255;
    std::optional<std::string> name;
    uint16_t defId = 0;
    std::optional<std::string> message;
    uint8_t locType = 0;  // overrides the definition's type when set
    uint16_t destMap = 0;
    uint16_t destX = 65535;
    uint16_t destY = 65535;
    uint8_t destMode = 255;
    uint8_t cShift = 0;
    uint8_t posType = 0;
    uint8_t dirType = 0;
    uint8_t locFlags = 0;
    uint16_t next = 0;  // the location that follows in a chain
    uint8_t doTriggers = 0;
    uint8_t doAutoSave = 0;
    uint16_t script = 0;
    uint16_t linkObj = 0;
};

struct CGVehicle : CGMapObject {
    static constexpr char kKind = 'V';
    uint8_t layer = 255;
    uint16_t defId = 0;
    uint16_t hp = 0;
    uint8_t defender = 0;
    uint16_t ammo = 0;  // ammunition item definition
    std::unique_ptr<CGInventory> cargo;
    std::optional<std::string> vName;
};

enum ItemInstanceFlags : uint8_t { kItemSecCheck = 0x01, kItemUsed = 0x02, kItemLookScript = 0x04 };
enum ItemRefType : uint8_t { kRefNone = 0, kRefTrap = 1, kRefKey = 2, kRefScript = 3 };

// What an item holds: the vehicle a VEHICLE item stands for, the contents of
// an ICONTAINER, or the treasure table of a CONTAINER. Exactly one, chosen by
// the key that created it.
using CGItemContent = std::variant<std::monostate, std::unique_ptr<CGVehicle>, std::unique_ptr<CGInventory>,
                                   std::unique_ptr<CGTreasureTableEx>>;

struct CGItem : CGMapObject {
    static constexpr char kKind = 'I';
    uint16_t defId = 0;
    int32_t quantity = 1;
    uint16_t charges = 0;  // 0: the definition's charges
    uint8_t itemFlags = 0;
    uint8_t defender = 0;
    uint8_t refType = kRefNone;
    uint16_t refId = 0;
    uint16_t refId2 = 0;
    uint8_t bParam = 0;
    CGItemContent content;

    CGVehicle* Vehicle() const;
    CGInventory* Contents() const;
    CGTreasureTableEx* Table() const;
};

// The items of a container, a vehicle's cargo or a character, in order.
struct CGInventory {
    int32_t totalWeight = 0;  // thousandths, as the definitions give weights
    std::vector<std::unique_ptr<CGItem>> items;
};

inline CGVehicle* CGItem::Vehicle() const {
    const auto* p = std::get_if<std::unique_ptr<CGVehicle>>(&content);
    return p ? p->get() : nullptr;
}
inline CGInventory* CGItem::Contents() const {
    const auto* p = std::get_if<std::unique_ptr<CGInventory>>(&content);
    return p ? p->get() : nullptr;
}
inline CGTreasureTableEx* CGItem::Table() const {
    const auto* p = std::get_if<std::unique_ptr<CGTreasureTableEx>>(&content);
    return p ? p->get() : nullptr;
}

// The objects of one kind on a map, owned, addressed by identifier
// 1..capacity.
template <class T>
class CGObjectList {
public:
    explicit CGObjectList(size_t capacity) : slots_(capacity) {}
    size_t Capacity() const { return slots_.size(); }
    // None for 0, beyond the capacity or an empty slot.
    T* Get(uint16_t id) const { return InRange(id) ? slots_[id - 1].get() : nullptr; }
    // Stores at object->id. Refuses identifiers out of range and occupied
    // slots, so a repeated identifier never silently replaces an object; a
    // refused object stays with the caller.
    bool Store(std::unique_ptr<T>&& object) {
        if (!object || !InRange(object->id) || slots_[object->id - 1]) return false;
        slots_[object->id - 1] = std::move(object);
        return true;
    }
    // Stores in the first free slot, growing the list when it is full (never
    // beyond 65535); the identifier given, 0 when there is no room.
    uint16_t Add(std::unique_ptr<T>&& object) {
        if (!object) return 0;
        size_t free = 0;
        while (free < slots_.size() && slots_[free]) ++free;
        if (free == slots_.size()) {
            if (slots_.size() >= 65535) return 0;
            slots_.resize(std::min<size_t>(65535, std::max<size_t>(8, slots_.size() * 2)));
        }
        object->id = static_cast<uint16_t>(free + 1);
        slots_[free] = std::move(object);
        return static_cast<uint16_t>(free + 1);
    }
    std::unique_ptr<T> Take(uint16_t id) { return InRange(id) ? std::move(slots_[id - 1]) : nullptr; }
    // Drops the empty slots after the last object; identifiers stay.
    void TrimEmptyTail() {
        while (!slots_.empty() && !slots_.back()) slots_.pop_back();
    }
    // Occupied slots in identifier order.
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& slot : slots_)
            if (slot) f(*slot);
    }

private:
    bool InRange(uint16_t id) const { return id >= 1 && id <= slots_.size(); }
    std::vector<std::unique_ptr<T>> slots_;
};

// How a load of a map file went: kMissing when there is no file (or, for an
// object list, no section of the kind), kFailed when there is one that cannot
// be read or does not parse. Callers fall back only on kMissing.
enum class LoadStatus { kLoaded, kMissing, kFailed };

using CGCreatureList = CGObjectList<CGCreature>;
using CGLocationList = CGObjectList<CGLocation>;
using CGItemList = CGObjectList<CGItem>;
using CGVehicleList = CGObjectList<CGVehicle>;

}  // namespace vantor
