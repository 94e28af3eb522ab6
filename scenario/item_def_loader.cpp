// The item section: weights, weapons and armour, spells, resistances.
#include <new>

#include "datafile/field_readers.h"
#include "scenario/def_keywords.h"
#include "scenario/def_section.h"

namespace vantor {

namespace {

constexpr const char* kNoun = "item";

// "%hu%c": a whole number of units, or thousandths when "m" follows.
void ReadWeight(std::string_view word, CGItemDef& item) {
    uint16_t amount = 0;
    char unit = 0;
    const int read = Scan(word, "%hu%c", &amount, &unit);
    if (read >= 1) item.weight = read == 2 && unit == 'm' ? amount : int32_t{amount} * 1000;
}

// "%hu \"%[^\"]\" %hu %s %s": id, name, tile, type, weight word.
bool ReadItemEntry(CTextDataFile& f, CGItemDef& item) {
    Scanner in(f.ReadLine().value_or(""));
    if (!defs::ScanIdName(in, item.id, item.name)) return false;
    std::string_view type, weight;
    const int read = Scan(in, " %hu %s %s", &item.tile, &type, &weight);
    if (read >= 2) item.type = kItemTypeWords.Read(type);
    if (read >= 3) ReadWeight(weight, item);
    // An interactive container is used where it stands, never picked up.
    if (item.type == kItemIContainer) item.itemFlags &= ~kItemGet;
    return true;
}

// "RES: G4 CHANCE 30 UCHARGES 2 REPITEM 7": group (the "G" form sets the
// flag), then named values up to the end of the line; other words are skipped.
void ReadResist(CTextDataFile& f, CGItemDef& item) {
    if (item.resist) return;
    const std::optional<std::string_view> group = f.ReadWordLoose();
    if (!group) return;
    std::unique_ptr<CGItemResist> r;
    try {
        r = std::make_unique<CGItemResist>();
    } catch (const std::bad_alloc&) {
        ConsolePrintf("ERROR (LoadCreateDefs RES): Could not create object");
        throw;  // ends the load of the kind
    }
    if (group->starts_with('G')) {
        r->flags |= 0x01;
        r->resistGroup = static_cast<uint16_t>(AtoiValue(group->substr(1)));
    } else {
        r->resistGroup = static_cast<uint16_t>(AtoiValue(*group));
    }
    while (const auto word = f.ReadWordLoose()) {
        if (*word != "CHANCE" && *word != "UCHARGES" && *word != "REPITEM") continue;
        const int value = AtoiValue(f.ReadWordLoose().value_or(""));
        if (*word == "CHANCE") r->chance = static_cast<uint8_t>(value);
        else if (*word == "UCHARGES") r->uCharges = static_cast<uint8_t>(value);
        else r->repItem = static_cast<uint16_t>(value);
    }
    item.resist = std::move(r);
    item.itemFlags |= kItemRes;
}

// "SPELL: EFFECT v4 v5 v1 v2 v3" (a seventh number is ignored).
void ReadSpell(CTextDataFile& f, CGItemDef& item) {
    item.type = kItemSpell;
    auto s = std::make_unique<CGSpellDef>();
    std::string_view effect;
    int value1 = 0;
    if (defs::ReadRest(f, "%s %hu %hu %d %hu %hu", &effect, &s->spellValue4, &s->spellValue5, &value1,
                       &s->spellValue2, &s->spellValue3)) {
        s->spellType = kSpellEffectWords.Read(effect);
        s->spellValue1 = static_cast<int16_t>(value1);
        item.spell = std::move(s);  // replaces an earlier spell
    }
}

// "SPM: count sides bonus [-PURE]": the dice of the spell.
void ReadSpellDice(CTextDataFile& f, CGSpellDef& s) {
    std::string_view pure;
    uint16_t m1 = 0, m2 = 0, m3 = 0;
    if (Scan(f.ReadLine().value_or(""), "%hu %hu %hu %s", &m1, &m2, &m3, &pure) < 3) return;
    s.spm1 = m1;
    s.spm2 = m2;
    s.spm3 = m3;
    s.pure = pure == "-PURE" ? 1 : 0;
}

// "GET:": whether the item can be picked up; never an interactive container.
void ReadGet(CTextDataFile& f, CGItemDef& i) {
    const std::optional<int> get = defs::ReadRestNumber(f);
    if (!get) return;
    if (*get != 0 && i.type == kItemIContainer)
        ConsolePrintf("ERROR (LoadCreateDefs): GET must be 0 for an interactive container, resetting");
    if (*get != 0 && i.type != kItemIContainer) i.itemFlags |= kItemGet;
    else i.itemFlags &= ~kItemGet;
}

// "MAX: %hu" into the 32-bit quantity.
void ReadMax(CTextDataFile& f, CGItemDef& i) {
    uint16_t max = 0;
    if (defs::ReadRest(f, "%hu", &max)) i.maxQuantity = max;
}

// Keys that set one field from one number; false for other keys.
bool ReadItemNumberKey(std::string_view key, CTextDataFile& f, CGItemDef& i) {
    // Read right after the key.
    for (auto [k, field] : {std::pair{"RANGEFX:", &i.rangeFX}, {"VTILE:", &i.vtile}, {"TREASURE:", &i.treasure},
                            {"EFFECT:", &i.effect}}) {
        if (key != k) continue;
        if (const auto v = f.ReadUShort()) *field = *v;
        return true;
    }
    // The rest of the line by decimal conversion.
    for (auto [k, field] : {std::pair{"CHARGES:", &i.charges}, {"ISCRIPT:", &i.useScript},
                            {"GSCRIPT:", &i.getScript}, {"POWER:", &i.power}}) {
        if (key != k) continue;
        if (const auto v = defs::ReadRestNumber(f)) *field = static_cast<uint16_t>(*v);
        return true;
    }
    if (key == "USECHARGES:") {
        if (const auto v = defs::ReadRestNumber(f)) i.useCharges = static_cast<uint8_t>(*v);
        return true;
    }
    // The rest of the line with "%hu" (bytes keep the low byte) or "%d".
    if (key == "NDMULT:") defs::ReadRest(f, "%hhu", &i.ndMult);
    else if (key == "AMMOTYPE:") defs::ReadRest(f, "%hhu", &i.ammoType);
    else if (key == "TYPE:") defs::ReadRest(f, "%hhu", &i.iType);
    else if (key == "BPARAM:") defs::ReadRest(f, "%hhu", &i.bParam);
    else if (key == "REFID:") defs::ReadRest(f, "%hu", &i.refId);
    else if (key == "CAPACITY:") defs::ReadRest(f, "%d", &i.capacity);
    else if (key == "MAX:") ReadMax(f, i);
    else return false;
    return true;
}

// Keys that are flags alone; false for other keys.
bool ReadItemFlagKey(std::string_view key, CGItemDef& i) {
    if (key == "CORE") i.itemFlags |= kItemCore;
    else if (key == "2H") i.itemFlags |= kItem2H;
    else if (key == "NODARK") i.itemFlags |= kItemNoDark;
    else if (key == "HIDDEN") i.itemFlags |= kItemHidden;
    else if (key == "COVERUSE") i.itemFlags2 |= kItemCoverUse;
    else return false;
    return true;
}

bool ReadItemKey(std::string_view key, CTextDataFile& f, CGItemDef* item) {
    if (!item) return true;
    CGItemDef& i = *item;
    if (ReadItemFlagKey(key, i) || ReadItemNumberKey(key, f, i)) return true;
    if (key == "LOOK:") {
        defs::ReadQuotedKey(f, i.look);
    } else if (key == "IMESSAGE:") {
        defs::ReadQuotedKey(f, i.useMessage);
    } else if (key == "WEAPON:") {
        i.itemFlags |= kItemWeapon;
        WeaponValues& w = i.weapon;
        defs::ReadRest(f, "%hu %hu %hu %hu %hu %hhu", &w.attackBonus, &w.dmgDice, &w.dmgSides, &w.dmgBonus, &w.range,
                       &w.attackDelay);
    } else if (key == "ARMOR:") {
        i.itemFlags |= kItemArmor;
        defs::ReadRest(f, "%hu", &i.armorValue);
    } else if (key == "SHIELD:") {
        i.type = kItemShield;
        defs::ReadRest(f, "%hu", &i.armorValue);
    } else if (key == "AMMO:") {
        i.itemFlags &= ~kItemWeapon;
        i.type = kItemAmmo;
        defs::ReadRest(f, "%hhu", &i.ammoType);
    } else if (key == "SPELL:") {
        ReadSpell(f, i);
    } else if (key == "SPM:" || key == "SPPOWER:") {
        if (!i.spell) defs::ReportKeyWithout(key, "SPELL:");
        else if (key == "SPM:") ReadSpellDice(f, *i.spell);
        else if (const auto v = defs::ReadRestNumber(f)) i.power = static_cast<uint16_t>(*v);
    } else if (key == "VEHICLE:") {
        if (defs::ReadRest(f, "%hu", &i.refId)) i.maxQuantity = 1;
    } else if (key == "GET:") {
        ReadGet(f, i);
    } else if (key == "SECURITY:") {
        if (const auto word = f.ReadWord()) i.security = static_cast<uint8_t>(kSecurityWords.Read(*word));
    } else if (key == "RES:") {
        ReadResist(f, i);
    }
    return true;
}

constexpr defs::DefKind<CGItemDef> kItemKind{'I', kNoun, ReadItemEntry, ReadItemKey};

}  // namespace

std::unique_ptr<DefList<CGItemDef>> LoadItemDefs(int scenario) { return defs::LoadDefSection(scenario, kItemKind); }

}  // namespace vantor
