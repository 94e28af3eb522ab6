// The definition records of everything that can stand on a map, and the
// identifier-indexed lists that own them. Map objects, the character file,
// treasure and scripts refer to definitions only by kind and identifier.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenario/power_def.h"

namespace vantor {

// Head shared by every kind.
struct CGObjectDef {
    std::string name;
    uint16_t id = 0;
    std::optional<std::string> look;
    uint16_t type = 0;
    uint16_t tile = 0;
    uint16_t vtile = 0;
};

enum CreatureCombatFlags : uint8_t { kCombatDefender = 0x01, kCombatFearless = 0x02, kCombatZoomRanged = 0x04 };
enum CreatureBoardFlags : uint8_t { kBoardBoard = 0x01, kBoardVehicle = 0x02, kBoardTile = 0x04 };
enum CreatureRuntimeFlags : uint8_t { kRuntimeOwnsData = 0x04 };

// Behaviour value of a player character's definition (set by the engine only).
constexpr uint8_t kBehaviourPlayer = 9;

struct CGCreatureDef : CGObjectDef {
    uint16_t moveCap = 0;
    uint8_t behaviour = 0;
    uint8_t moveEffect = 0;
    uint16_t hp = 0;
    uint16_t ac = 0;
    uint16_t ab = 0;
    uint16_t dmgDice = 0;
    uint16_t dmgSides = 0;
    uint16_t dmgBonus = 0;
    uint16_t range = 0;
    uint16_t rangeFX = 0;
    uint8_t attackDelay = 0;
    uint16_t saveRef = 0;
    uint16_t saveFort = 0;
    uint16_t saveWill = 0;
    uint8_t combatFlags = 0;
    int32_t xp = 0;
    uint16_t treasure = 0;
    uint8_t boardFlags = 0;
    uint16_t boardVehicle = 0;
    uint16_t boardValue = 0;
    uint8_t wind = 0;
    uint16_t eGroup = 0;
    uint16_t eGroupTreasure = 0;
    uint16_t attackResultEffect = 0;
    uint16_t ePower = 0;
    std::unique_ptr<CGPowerDef> power;
    uint16_t resistance = 0;
    uint16_t killScript = 0;
    uint16_t refId = 0;
    uint8_t typeA = 0;
    uint8_t typeB = 0;
    uint8_t pLevel = 0;
    // Never read from the file: 0x01 and 0x02 go into instance flags.
    uint8_t runtimeFlags = 0;
    // Data attached by definitions that scripts create while playing; opaque here.
    std::shared_ptr<void> runtimeData;
};

// A copy for definitions made at run time: every field, no power record and no
// run-time data (the copy owns nothing of the original's).
CGCreatureDef CopyCreatureDef(const CGCreatureDef& def);

struct CGOfferDef {
    uint16_t resultKind = 0;
    uint16_t resultId = 0;
    int32_t resultAmount = 0;
    int32_t goldRequired = 0;
    uint8_t chance = 0;
    uint16_t flagRequired = 0;
    std::optional<std::string> acceptText;
    std::optional<std::string> refuseText;
    uint16_t onceFlag = 0;
};

struct CGGiveDef {
    uint16_t resultKind = 0;
    uint16_t resultId = 0;
    int32_t resultAmount = 0;
    uint16_t onceFlag = 0;
    uint16_t flagRequired = 0;
    std::optional<std::string> giveText;
    std::optional<std::string> refuseText;
};

enum NpcTalkFlags : uint8_t {
    kTalkNoCheckRep = 0x01,
    kTalkCombatTalk = 0x02,
    kTalkNoCombat = 0x04,
    kTalkHideName = 0x08,
    kTalkNoSetMet = 0x10,
};

// Talk data of the creature with the same identifier. Has no type or tiles.
struct CGNPCDef {
    std::optional<std::string> name;
    uint16_t id = 0;
    std::optional<std::string> look;
    std::optional<std::string> simpleConv;
    uint16_t convScript = 0;
    uint16_t store = 0;
    uint8_t behaviour = 0;
    uint8_t anchor = 0;
    uint8_t talkFlags = 0;
    std::unique_ptr<CGOfferDef> offer;
    std::unique_ptr<CGGiveDef> give;
};

// Fresh name and look; no simple reply, offer or give record.
CGNPCDef CopyNPCDef(const CGNPCDef& def);

enum LocationFlags : uint8_t {
    kLocVehicles = 0x01,
    kLocNoBaseTile = 0x02,
    kLocAMessageDark = 0x04,
    kLocEnter = 0x08,
};

struct CGLocationDef : CGObjectDef {
    uint8_t entryMode = 0;
    uint8_t entryValue = 0;
    uint8_t locFlags = 0;
    std::optional<std::string> beforeMessage;
    std::optional<std::string> afterMessage;
    uint16_t sound1 = 0;
    uint16_t sound2 = 0;
    uint16_t fx1 = 0;
    uint16_t fx2 = 0;
    uint16_t wait = 0;
    uint8_t cBuffering = 0;
};

struct CGVehicleDef : CGObjectDef {
    uint16_t moveCap = 0;
    uint16_t lTerrain = 0;
    uint16_t itemSlot1 = 0;
    uint16_t itemSlot2 = 0;
    uint16_t itemSlot3 = 0;
    float rateFactor = 1.0f;
    uint16_t entryValue = 0;
    uint8_t wind = 0;
    int32_t cargoCapacity = 0;
    uint16_t portableItem = 0;
    uint16_t moveSound = 0;
    uint16_t boardSound = 0;
    uint16_t maxHp = 0;
    // 65535: the vehicle leaves the armour class alone.
    uint16_t ac = 65535;
    uint8_t vType = 0;
};

enum ItemFlags : uint8_t {
    kItemCore = 0x01,
    kItemWeapon = 0x02,
    kItemArmor = 0x04,
    kItemGet = 0x08,
    kItem2H = 0x10,
    kItemNoDark = 0x20,
    kItemRes = 0x40,
    kItemHidden = 0x80,
};
enum ItemFlags2 : uint8_t { kItemCoverUse = 0x01 };

enum ItemType : uint16_t {
    kItemCurrency = 1,
    kItemFood = 2,
    kItemDoor = 3,
    kItemKey = 4,
    kItemTool = 5,
    kItemTypeWeapon = 6,
    kItemTypeArmor = 7,
    kItemShield = 8,
    kItemAmmo = 9,
    kItemSpell = 10,
    kItemLight = 11,
    kItemContainer = 12,
    kItemNegate = 13,
    kItemView = 14,
    kItemVehicle = 15,
    kItemIContainer = 16,
    kItemScript = 17,
};

struct CGItemResist {
    uint8_t flags = 0;  // 0x01: the group form "G" was used
    uint16_t resistGroup = 0;
    uint8_t chance = 0;
    uint16_t repItem = 0;
    uint8_t uCharges = 0;
};

struct CGSpellDef {
    uint16_t spellType = 0;
    uint16_t lightMax = 0;  // not read from the file
    int16_t spellValue1 = 0;
    uint16_t spellValue2 = 0;
    uint16_t spellValue3 = 0;
    uint16_t spm1 = 0;
    uint16_t spm2 = 0;
    uint16_t spm3 = 0;
    uint8_t pure = 0;
    uint16_t spellValue4 = 0;
    uint16_t spellValue5 = 0;
};

struct WeaponValues {
    uint16_t attackBonus = 0;
    uint16_t dmgDice = 0;
    uint16_t dmgSides = 0;
    uint16_t dmgBonus = 0;
    uint16_t range = 0;
    uint8_t attackDelay = 0;
};

struct CGItemDef : CGObjectDef {
    uint8_t itemFlags = kItemGet;
    uint8_t itemFlags2 = 0;
    int32_t weight = 0;  // thousandths of a unit
    std::optional<std::string> useMessage;
    int32_t maxQuantity = 0;
    uint8_t useCharges = 1;
    uint16_t charges = 0;
    uint16_t power = 0;
    int32_t capacity = 0;
    uint8_t security = 0;
    uint16_t armorValue = 0;
    WeaponValues weapon;
    uint16_t rangeFX = 0;
    uint8_t ndMult = 100;
    uint8_t ammoType = 0;
    uint16_t sound1 = 0;
    uint16_t sound2 = 0;
    uint16_t refId = 0;
    uint16_t treasure = 0;
    uint16_t effect = 0;
    uint16_t useScript = 0;
    uint16_t getScript = 0;
    uint8_t iType = 0;
    uint8_t bParam = 0;
    std::unique_ptr<CGItemResist> resist;
    std::unique_ptr<CGSpellDef> spell;
};

// Identifier-indexed list owning its records; identifiers run 1..capacity.
template <class Def>
class DefList {
public:
    explicit DefList(size_t capacity) : slots_(capacity) {}
    size_t Capacity() const { return slots_.size(); }
    // None for 0, beyond the capacity or an empty slot.
    Def* Get(uint16_t id) const { return InRange(id) ? slots_[id - 1].get() : nullptr; }
    // Stores at def->id, replacing (and destroying) what was there; false when
    // the identifier cannot be stored.
    bool Store(std::unique_ptr<Def> def) {
        if (!def || !InRange(def->id)) return false;
        slots_[def->id - 1] = std::move(def);
        return true;
    }
    void Remove(uint16_t id) {
        if (InRange(id)) slots_[id - 1].reset();
    }
    template <class F>
    void ForEach(F&& f) const {
        for (const auto& slot : slots_)
            if (slot) f(*slot);
    }

private:
    bool InRange(uint16_t id) const { return id >= 1 && id <= slots_.size(); }
    std::vector<std::unique_ptr<Def>> slots_;
};

// The five lists of a scenario; a kind whose load failed has no list.
struct ObjectDefs {
    std::unique_ptr<DefList<CGCreatureDef>> creatures;
    std::unique_ptr<DefList<CGNPCDef>> npcs;
    std::unique_ptr<DefList<CGLocationDef>> locations;
    std::unique_ptr<DefList<CGVehicleDef>> vehicles;
    std::unique_ptr<DefList<CGItemDef>> items;

    const CGCreatureDef* Creature(uint16_t id) const { return creatures ? creatures->Get(id) : nullptr; }
    const CGNPCDef* NPC(uint16_t id) const { return npcs ? npcs->Get(id) : nullptr; }
    const CGLocationDef* Location(uint16_t id) const { return locations ? locations->Get(id) : nullptr; }
    const CGVehicleDef* Vehicle(uint16_t id) const { return vehicles ? vehicles->Get(id) : nullptr; }
    const CGItemDef* Item(uint16_t id) const { return items ? items->Get(id) : nullptr; }
    // The head of a creature, location, vehicle or item definition by kind
    // value (1 creature, 2 vehicle, 3 location, 4 item); none otherwise.
    const CGObjectDef* ByKind(uint16_t kind, uint16_t id) const;
};

// Kind values used wherever a file names a kind in words.
enum ObjectKind : uint16_t {
    kKindCreature = 1,
    kKindVehicle = 2,
    kKindLocation = 3,
    kKindItem = 4,
    kKindTrigger = 5,
    kKindScript = 6,
};

// Reads one kind's section of DATA<n>/objdefs.dat ('C', 'N', 'L', 'V', 'I').
// Each returns the new list, or none on failure (messages printed).
std::unique_ptr<DefList<CGCreatureDef>> LoadCreatureDefs(int scenario);
std::unique_ptr<DefList<CGNPCDef>> LoadNPCDefs(int scenario);
std::unique_ptr<DefList<CGLocationDef>> LoadLocationDefs(int scenario);
std::unique_ptr<DefList<CGVehicleDef>> LoadVehicleDefs(int scenario);
std::unique_ptr<DefList<CGItemDef>> LoadItemDefs(int scenario);

// The five loads in their order: creatures, NPCs, locations, vehicles, items.
ObjectDefs LoadCreateDefs(int scenario);

}  // namespace vantor
