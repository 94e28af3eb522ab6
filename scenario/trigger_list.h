// The triggers of a map: scripts attached to squares and to zones, read from
// the map's trigger list file "DATA<n>\triglist<m>.dat". Where each trigger
// stands is kept in the object map (one identifier per square); the zones
// are kept with the list.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "script/script_command.h"

namespace vantor {

class CGObjectMap;

enum TriggerFlags : uint8_t {
    kTrigOnce = 0x01,
    kTrigDone = 0x02,
    kTrigRemove = 0x04,
    kTrigNoIncap = 0x10,
    kTrigMoveOnly = 0x20,
    kTrigImmediate = 0x40,
    kTrigRunning = 0x80,
};
// Bits of CGTrigger::flags2.
constexpr uint8_t kTrig2NoDark = 0x01;

struct CGTrigger {
    // None while the trigger's script runs (or when its file failed to load).
    std::unique_ptr<ScriptList> script;
    uint8_t flags = 0;
    uint8_t flags2 = 0;
    uint8_t redraw = 1;       // the auto-redraw flag while its script runs
    uint16_t tCap = 0;        // placement terrain of random-encounter triggers
    uint16_t npcTerrain = 0;  // what its squares count as for creatures
    uint8_t sflag = 0;        // the SFLAG its script gets
};

struct CGTriggerZone {
    int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint16_t trigger = 0;

    bool Contains(int x, int y) const { return x1 <= x && x <= x2 && y1 <= y && y <= y2; }
};

// Capacities of the trigger and zone lists a file may ask for.
constexpr int kMaxTriggerListCapacity = 65535;
constexpr int kMaxZoneListCapacity = 65535;

// Triggers at positions 0..capacity-1 in file order, each under its
// identifier (identifiers need not be unique: lookups take the first), and
// the zones. Positions never change: the trigger save names triggers by
// position.
class CGTriggerList {
public:
    // capacity: 0..kMaxTriggerListCapacity (the loader checks it).
    explicit CGTriggerList(int capacity);

    int Capacity() const { return static_cast<int>(slots_.size()); }
    int Count() const { return count_; }
    // Stores at the first position after those filled; false when full.
    bool Append(uint16_t id, std::unique_ptr<CGTrigger> trigger);
    // The first trigger with the identifier (identifier 0 names none).
    CGTrigger* Get(uint16_t id);
    const CGTrigger* Get(uint16_t id) const;
    // Null for an empty position or one outside the list.
    CGTrigger* GetAt(int position);
    const CGTrigger* GetAt(int position) const;
    uint16_t IdAt(int position) const;

    // The zone list: none until created.
    bool HasZoneList() const { return zoneCapacity_ >= 0; }
    int ZoneCapacity() const { return zoneCapacity_; }
    void InitZones(int capacity);
    // False when there is no zone list or it is full.
    bool AddZone(const CGTriggerZone& zone);
    const std::vector<CGTriggerZone>& Zones() const { return zones_; }

    // The trigger list number it was loaded as (its trigger save has it too).
    uint16_t listNumber = 0;
    // Unique to this list among all lists made while the program runs, so a
    // trigger whose run outlived its list can tell.
    uint64_t Serial() const { return serial_; }

private:
    struct Slot {
        uint16_t id = 0;
        std::unique_ptr<CGTrigger> trigger;
    };
    std::vector<Slot> slots_;
    int count_ = 0;
    std::vector<CGTriggerZone> zones_;
    int zoneCapacity_ = -1;
    uint64_t serial_ = 0;
};

// Reads "DATA<scenario>\triglist<number>.dat" (the "Trigger loader"),
// placing trigger identifiers on the object map (none: "P:" lines are
// refused). Errors are printed; none when the file cannot be read, has no
// list, or a trigger cannot be added.
std::unique_ptr<CGTriggerList> LoadTriggerList(uint16_t scenarioId, uint16_t listNumber, CGObjectMap* objects);

}  // namespace vantor
