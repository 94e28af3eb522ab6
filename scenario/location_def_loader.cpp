// The location section: doors, stairs, signs and entrances.
#include "scenario/def_keywords.h"
#include "scenario/def_section.h"

namespace vantor {

namespace {

// Noun used for this kind in the section loader's messages.
constexpr const char* kNoun = "location";

// "%hu \"%[^\"]\" %hu %s %s %d": id, name, tile, type, entry mode, entry value.
bool ReadLocationEntry(CTextDataFile& f, CGLocationDef& l) {
    // The rest of the entry line; a missing line scans as empty.
    Scanner in(f.ReadLine().value_or(""));
    // Without an identifier and a name, the entry is refused; the other fields are optional.
    if (!defs::ScanIdName(in, l.id, l.name)) return false;
    std::string_view type, mode;
    int value = 0;
    const int read = Scan(in, " %hu %s %s %d", &l.tile, &type, &mode, &value);
    // The fields after the tile are set only as far as the scan got, so a short line keeps the
    // defaults of the rest.
    if (read >= 2) l.type = kLocationTypeWords.Read(type);
    if (read >= 3) l.entryMode = static_cast<uint8_t>(kEntryModeWords.Read(mode));
    // An entry value of 300 is stored as 44.
    if (read >= 4) l.entryValue = static_cast<uint8_t>(value);  // the low byte of the number
    return true;
}

bool ReadLocationKey(std::string_view key, CTextDataFile& f, CGLocationDef* l) {
    // With no current definition, keys are still accepted, so their lines pass without error.
    if (!l) return true;
    // Bare words set flags and read nothing more from the line.
    if (key == "ENTER") {
        l->locFlags |= kLocEnter;
    } else if (key == "VEHICLES") {
        l->locFlags |= kLocVehicles;
    } else if (key == "NOBASETILE") {
        l->locFlags |= kLocNoBaseTile;
    } else if (key == "AMESSAGEDARK") {
        l->locFlags |= kLocAMessageDark;
    } else if (key == "LOOK:") {
        defs::ReadQuotedKey(f, l->look);
    } else if (key == "VTILE:") {
        // A VTILE: with no number after it leaves the tile as it was.
        if (const auto v = f.ReadUShort()) l->vtile = *v;
    } else if (key == "LSOUND:") {
        // Two numbers, as for LFX:; how much of a short line is kept depends on ReadRest.
        defs::ReadRest(f, "%hu %hu", &l->sound1, &l->sound2);
    } else if (key == "LFX:") {
        defs::ReadRest(f, "%hu %hu", &l->fx1, &l->fx2);
    } else if (key == "BMESSAGE:") {
        defs::ReadQuotedKey(f, l->beforeMessage);
    } else if (key == "AMESSAGE:") {
        defs::ReadQuotedKey(f, l->afterMessage);
    } else if (key == "WAIT:") {
        if (const auto v = f.ReadUShort()) l->wait = *v;
    } else if (key == "CBUFFERING") {
        l->cBuffering = 1;
    }
    // Unknown keys are accepted and ignored as well.
    return true;
}

// The letter, noun and two readers that LoadDefSection uses to read this section.
constexpr defs::DefKind<CGLocationDef> kLocationKind{'L', kNoun, ReadLocationEntry, ReadLocationKey};

}  // namespace

std::unique_ptr<DefList<CGLocationDef>> LoadLocationDefs(int scenario) {
    return defs::LoadDefSection(scenario, kLocationKind);
}

}  // namespace vantor
