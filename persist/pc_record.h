// The player character: its own values, the creature object that stands for
// it on the map with the creature definition that object owns, the vehicle it
// is in, its inventory and its per-character lists.
//
// Definitions are known by identifier only (the class by classId, items and
// vehicles by their defId), so the record holds nothing that a reloaded
// scenario could leave dangling.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "datafile/byte_word_lists.h"
#include "persist/pc_lists.h"
#include "scenario/map_objects.h"
#include "scenario/object_defs.h"

namespace vantor {

enum PCFlags : uint8_t { kPCAsleep = 0x01 };

struct CGPC {
    // A record with every field 0 or none except vehicleAc (-1), and a fresh
    // creature object whose own definition is a player character's.
    CGPC() : creature(std::make_unique<CGCreature>()), creatureDef(std::make_unique<CGCreatureDef>()) {
        creatureDef->behaviour = kBehaviourPlayer;
    }

    uint16_t map = 0;
    uint16_t baseTile = 0;     // restored when leaving a vehicle
    uint16_t baseMoveCap = 0;  // movement capability of the character on foot
    uint16_t classId = 0;      // 0: no class ("None")
    uint16_t race = 0;
    uint8_t gender = 0;
    uint16_t str = 0, agi = 0, sta = 0, intel = 0, wis = 0, cha = 0;
    uint16_t baseAc = 0, baseAb = 0, baseDice = 0, baseSides = 0;
    int16_t baseDdb = 0;
    int32_t level = 0;
    int32_t xp = 0;
    uint16_t sp = 0, spMax = 0;
    // Known spell identifiers; empty for a character that knows none.
    std::vector<uint16_t> spells;
    // Items by instance identifier (1..capacity); none until one is loaded or made.
    std::unique_ptr<CGItemList> inventory;
    // Readied and worn item instance identifiers.
    uint16_t weapon = 0, armour = 0, shield = 0, ammo = 0, readySpell = 0;
    uint32_t weightCapacity = 0;  // thousandths
    uint32_t weightCarried = 0;   // thousandths
    uint32_t moraleTotal = 0;
    std::optional<std::vector<uint16_t>> moraleCategories;
    std::optional<CPointCounterModList> pointCounterMods;
    std::optional<CPCResList> resistances;
    int16_t vehicleAc = -1;  // armour class aboard a vehicle that has one; -1 none
    uint8_t ammoRq1 = 0, ammoRq2 = 0;
    uint16_t id = 0;  // party member identifier

    // The character on the map, and the definition it alone uses (never one
    // of the scenario's lists).
    std::unique_ptr<CGCreature> creature;
    std::unique_ptr<CGCreatureDef> creatureDef;
    // The vehicle the character is in; none on foot.
    std::unique_ptr<CGVehicle> vehicle;
    // Party flags, positions 1..n.
    std::unique_ptr<CByteList> flags;

    // Kept while playing, not in the file: the character's state bits and the
    // per-member values a party swaps in and out when the active member changes.
    uint8_t pcFlags = 0;
    uint8_t delay = 0;
    uint8_t lastMoveAction = 0;
    uint16_t partyTile = 0;
    uint16_t terrainEffect = 0;        // TES
    int16_t terrainEffectPoints = 0;   // TESPOINTS
};

}  // namespace vantor
