// The vehicle section.
#include "scenario/def_keywords.h"
#include "scenario/def_section.h"

namespace vantor {

namespace {

constexpr const char* kNoun = "vehicle";

// "%hu \"%[^\"]\" %hu %hu %s %f %hu": id, name, tile, type, movement, rate, entry value.
bool ReadVehicleEntry(CTextDataFile& f, CGVehicleDef& v) {
    // The entry is read as a single line. Only the identifier and name are required; a line
    // without them rejects the entry.
    Scanner in(f.ReadLine().value_or(""));
    if (!defs::ScanIdName(in, v.id, v.name)) return false;
    std::string_view move;
    // The movement word and the two values after it are read only when tile, type and movement are
    // all present. Otherwise they keep their defaults and the entry is still accepted.
    if (Scan(in, " %hu %hu %s", &v.tile, &v.type, &move) == 3) {
        v.moveCap = kMoveCapWords.Read(move);
        Scan(in, " %f %hu", &v.rateFactor, &v.entryValue);
    }
    return true;
}

bool ReadVehicleKey(std::string_view key, CTextDataFile& f, CGVehicleDef* v) {
    // Keys that come with no current vehicle are ignored and do not count as errors.
    if (!v) return true;
    if (key == "LOOK:") {
        defs::ReadQuotedKey(f, v->look);
    } else if (key == "VTILE:") {
        if (const auto n = f.ReadUShort()) v->vtile = *n;
    } else if (key == "VLTERRAIN:") {
        if (const auto n = f.ReadUShort()) v->lTerrain = *n;
    } else if (key == "VSOUND:") {
        defs::ReadRest(f, "%hu %hu", &v->moveSound, &v->boardSound);
    } else if (key == "ITEMS:") {
        defs::ReadRest(f, "%hu %hu %hu", &v->itemSlot1, &v->itemSlot2, &v->itemSlot3);
    } else if (key == "ITEMDEF:") {
        // A vehicle is either carried as an item or carries cargo, never both.
        uint16_t item = 0;
        // An unreadable value is ignored before the cargo test, so it cannot cause the error
        // message.
        if (!defs::ReadRest(f, "%hu", &item)) return true;
        // Whichever of "ITEMDEF:" and "CARGOCAP:" comes first with a non-zero value is kept, and
        // the later key is refused with a message. A value of 0 does not block the other key.
        if (v->cargoCapacity != 0) ConsolePrintf("ERROR (LoadCreateDefs): A vehicle that holds cargo may not be portable");
        else v->portableItem = item;
    } else if (key == "CARGOCAP:") {
        int cargo = 0;
        if (!defs::ReadRest(f, "%d", &cargo)) return true;
        if (v->portableItem != 0) ConsolePrintf("ERROR (LoadCreateDefs): A portable vehicle may not hold cargo");
        else v->cargoCapacity = cargo;
    } else if (key == "HP:") {
        defs::ReadRest(f, "%hu", &v->maxHp);
    } else if (key == "AC:") {
        defs::ReadRest(f, "%hu", &v->ac);
    } else if (key == "WIND:") {
        defs::ReadRest(f, "%hhu", &v->wind);
    } else if (key == "TYPE:") {
        defs::ReadRest(f, "%hhu", &v->vType);
    }
    return true;
}

constexpr defs::DefKind<CGVehicleDef> kVehicleKind{'V', kNoun, ReadVehicleEntry, ReadVehicleKey};

}  // namespace

// The vehicle section is read by the shared section loader, using the entry and key readers above.
std::unique_ptr<DefList<CGVehicleDef>> LoadVehicleDefs(int scenario) {
    return defs::LoadDefSection(scenario, kVehicleKind);
}

}  // namespace vantor
