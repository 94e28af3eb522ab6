// The creature section: entries that may run over several lines, the
// creature keys and the keys of the special power.
#include <utility>
#include <vector>

#include "datafile/field_readers.h"
#include "scenario/def_keywords.h"
#include "scenario/def_section.h"

namespace vantor {

namespace {

using defs::FailBeforeEntry;
using defs::ReadRest;
using defs::ReportKeyWithout;

constexpr const char* kNoun = "creature";

// The fields of a creature entry may be spread over lines: the space before
// a field may hold line ends, the field itself may not. The fields come in
// the four groups of the entry format; a group that does not read completely
// is given back (the cursor returns to where the group began), so a short
// entry never takes the keys of the lines after it. A line that begins with
// "END" is never read as a field.
class EntryFields {
public:
    explicit EntryFields(Scanner& in) : in_(in) {}

    template <typename F>
    bool Group(F read) {
        const size_t start = in_.Pos();
        if (read()) return true;
        in_.SetPos(start);
        return false;
    }
    template <typename T>
    bool Field(const char* format, T& target) {
        return Skip() && Scan(in_, format, &target) == 1;
    }
    bool Name(std::string& name) { return Skip() && defs::ScanName(in_, name); }

private:
    bool Skip() {
        const size_t from = in_.Pos();
        in_.SkipWhitespace();
        const std::string_view skipped = in_.Text().substr(from, in_.Pos() - from);
        if (skipped.find('\n') == std::string_view::npos) return true;
        const std::string_view rest = in_.Text().substr(in_.Pos());
        return !(rest.starts_with("END") && (rest.size() == 3 || IsWhite(rest[3])));
    }

    Scanner& in_;
};

bool ReadCreatureEntry(CTextDataFile& f, CGCreatureDef& c) {
    EntryFields e(*f.File());
    std::string name;
    uint16_t tile = 0, type = 0;
    // The identifier is kept even when the rest fails, for the message.
    if (!e.Group([&] { return e.Field("%hu", c.id) && e.Name(name) && e.Field("%hu", tile) && e.Field("%hu", type); }))
        return false;
    c.name = std::move(name);
    c.tile = tile;
    c.type = type;

    std::string_view move, behaviour;
    uint16_t hp = 0, ac = 0;
    if (!e.Group([&] { return e.Field("%s", move) && e.Field("%s", behaviour) && e.Field("%hu", hp) && e.Field("%hu", ac); }))
        return true;
    c.moveCap = kMoveCapWords.Read(move);
    c.behaviour = static_cast<uint8_t>(kBehaviourWords.Read(behaviour));
    c.hp = hp;
    c.ac = ac;

    uint16_t ab = 0, dice = 0, sides = 0, bonus = 0;
    if (!e.Group([&] { return e.Field("%hu", ab) && e.Field("%hu", dice) && e.Field("%hu", sides) && e.Field("%hu", bonus); }))
        return true;
    c.ab = ab;
    c.dmgDice = dice;
    c.dmgSides = sides;
    c.dmgBonus = bonus;

    int xp = 0;
    uint16_t treasure = 0;
    if (e.Group([&] { return e.Field("%d", xp) && e.Field("%hu", treasure); })) {
        c.xp = xp;
        c.treasure = treasure;
    }
    return true;
}

// "POWER-IDRANGES: 2; 100-120 300-300": a count up to ";", then range words.
// Only the pairs the line holds are stored, at most the count.
void ReadIdRanges(CTextDataFile& f, CGPowerDef& p) {
    Scanner& in = *f.File();
    const int count = AtoiValue(ReadToSemicolon(in).value_or(""));
    if (count == 0) return;
    if (count < 0 || count > 65535) {
        ConsolePrintf("ERROR (LoadCreateDefs): POWER-IDRANGES: count %d not in 1-65535", count);
        return;
    }
    std::vector<std::pair<uint16_t, uint16_t>> ranges;
    std::optional<std::string_view> word = in.Accept(';') ? ReadWord(in) : std::nullopt;
    for (; word && ranges.size() < static_cast<size_t>(count); word = ReadWord(in)) {
        uint16_t low = 0, high = 0;
        if (Scan(*word, "%hu-%hu", &low, &high) < 1 || low == 0) break;
        ranges.emplace_back(low, high < low ? low : high);
    }
    p.idRanges = std::move(ranges);
}

// "POWER: "name" TYPE chance range duration resistItem fxValue fxTile".
void ReadPower(CTextDataFile& f, CGCreatureDef& c) {
    Scanner in(f.ReadLine().value_or(""));
    auto p = std::make_unique<CGPowerDef>();
    std::string_view type;
    if (in.SkipSpaces() == 0 || !defs::ScanQuoted(in, p->powerName) ||
        Scan(in, " %s %hhu %hu %hu %hu %hu %hu", &type, &p->powerChance, &p->powerRange, &p->powerDuration,
             &p->resistItem, &p->fxValue, &p->fxTile) != 7)
        return;
    p->powerType = kPowerTypeWords.Read(type);
    c.power = std::move(p);  // a second POWER: replaces the first
}

bool IsPowerKey(std::string_view key) {
    static constexpr std::string_view kKeys[] = {"POWER-CHECKLOS", "POWER-IDRANGE:", "POWER-IDRANGES:",
                                                 "POWER-SAVE:",    "POWER-DAMAGE:",  "POWER-RESITEM:",
                                                 "POWER-RID:",     "POWER-FX:",      "POWER-RANGEFX:",
                                                 "POWER-RIFX:"};
    for (std::string_view k : kKeys)
        if (k == key) return true;
    return false;
}

bool ReadPowerKey(std::string_view key, CTextDataFile& f, CGCreatureDef* c) {
    if (!c) return key == "POWER-IDRANGE:" || key == "POWER-IDRANGES:" || FailBeforeEntry(key, kNoun);
    if (!c->power) {
        ReportKeyWithout(key, "POWER:");
        return true;
    }
    CGPowerDef& p = *c->power;
    if (key == "POWER-CHECKLOS") {
        p.checkLOS = 1;
    } else if (key == "POWER-IDRANGE:") {
        uint16_t low = 0, high = 0;
        if (ReadRest(f, "%hu %hu", &low, &high)) {
            p.idRangeLow = high < low ? high : low;
            p.idRangeHigh = high;
        }
    } else if (key == "POWER-IDRANGES:") {
        ReadIdRanges(f, p);
    } else if (key == "POWER-SAVE:") {
        ReadRest(f, "%hhu", &p.saveType);
    } else if (key == "POWER-DAMAGE:") {
        ReadRest(f, "%hu %hu %hu", &p.powerDice, &p.powerSides, &p.powerBonus);
    } else if (key == "POWER-RESITEM:") {
        ReadRest(f, "%hu %hu", &p.resistItem, &p.resistItemValue);
    } else if (key == "POWER-RID:") {
        ReadRest(f, "%hu", &p.resistId);
    } else if (key == "POWER-FX:") {
        ReadRest(f, "%hu %hu", &p.fxTile, &p.fxValue);
    } else if (key == "POWER-RANGEFX:") {
        ReadRest(f, "%hu", &p.rangeFxTile);
    } else if (key == "POWER-RIFX:") {
        ReadRest(f, "%hu %hu", &p.resistFxTile, &p.resistFxValue);
    }
    return true;
}

bool ReadCreatureKey(std::string_view key, CTextDataFile& f, CGCreatureDef* c) {
    if (IsPowerKey(key)) return ReadPowerKey(key, f, c);
    if (!c) {
        for (std::string_view k : {"EPOWER:", "RESISTANCE:", "TYPE:", "PLEVEL:", "MOVEEFFECT", "BOARDTILE"})
            if (k == key) return FailBeforeEntry(key, kNoun);
        return true;
    }
    // Keys that set one u16 field from "%hu" on the rest of the line.
    for (auto [k, field] : {std::pair{"EGROUP:", &c->eGroup}, {"EGTREASURE:", &c->eGroupTreasure},
                            {"EPOWER:", &c->ePower}, {"RESISTANCE:", &c->resistance},
                            {"KILLSCRIPT:", &c->killScript}, {"REFID:", &c->refId}}) {
        if (key != k) continue;
        ReadRest(f, "%hu", field);
        return true;
    }
    // Byte fields are read with "%hhu", which keeps the low byte of the "%hu" value.
    if (key == "SAVES:") {
        ReadRest(f, "%hu %hu %hu", &c->saveRef, &c->saveFort, &c->saveWill);
    } else if (key == "RANGE:") {
        if (const auto v = f.ReadUShort()) c->range = *v;
    } else if (key == "RANGEFX:") {
        std::string_view word;
        if (Scan(*f.File(), "%s", &word) == 1) c->rangeFX = kColourWords.Read(word);
    } else if (key == "ATTACKDELAY:") {
        if (const auto v = f.ReadByteValue()) c->attackDelay = *v;
    } else if (key == "LOOK:") {
        defs::ReadQuotedKey(f, c->look);
    } else if (key == "VTILE:") {
        if (const auto v = f.ReadUShort()) c->vtile = *v;
    } else if (key == "DEFENDER") {
        c->combatFlags |= kCombatDefender;
    } else if (key == "FEARLESS") {
        c->combatFlags |= kCombatFearless;
    } else if (key == "ZOOMRANGED") {
        c->combatFlags |= kCombatZoomRanged;
    } else if (key == "BOARD:") {
        if (ReadRest(f, "%hu %hu", &c->boardVehicle, &c->boardValue)) c->boardFlags |= kBoardBoard;
    } else if (key == "VEHICLE:") {
        if (ReadRest(f, "%hu", &c->boardVehicle)) c->boardFlags |= kBoardVehicle;
    } else if (key == "BOARDTILE") {
        c->boardFlags |= kBoardTile;
    } else if (key == "WIND:") {
        ReadRest(f, "%hhu", &c->wind);
    } else if (key == "AREFFECT:") {
        if (const auto v = defs::ReadRestNumber(f)) c->attackResultEffect = static_cast<uint16_t>(*v);
    } else if (key == "TYPE:") {
        ReadRest(f, "%hhu %hhu", &c->typeA, &c->typeB);
    } else if (key == "PLEVEL:") {
        ReadRest(f, "%hhu", &c->pLevel);
    } else if (key == "MOVEEFFECT") {
        c->moveEffect |= 0x01;
    } else if (key == "POWER:") {
        ReadPower(f, *c);
    }
    return true;
}

constexpr defs::DefKind<CGCreatureDef> kCreatureKind{'C', kNoun, ReadCreatureEntry, ReadCreatureKey};

}  // namespace

std::unique_ptr<DefList<CGCreatureDef>> LoadCreatureDefs(int scenario) {
    return defs::LoadDefSection(scenario, kCreatureKind);
}

}  // namespace vantor
