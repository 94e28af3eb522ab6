// Reading the character file: key lines by section, into a fresh record that
// replaces the caller's only when the whole file was read.
#include <algorithm>

#include "console/console.h"
#include "datafile/field_readers.h"
#include "datafile/list_readers.h"
#include "datafile/scan_format.h"
#include "datafile/text_data_file.h"
#include "persist/pc_file.h"
#include "scenario/def_keywords.h"
#include "scenario/inventory_text.h"

namespace vantor {
namespace {

// Gives the int length that a "%.*s" precision in ConsolePrintf takes.
int Len(std::string_view s) { return static_cast<int>(s.size()); }

// Walks the key lines of an open file and writes each value straight into the record it was given,
// which is why LoadPC hands it a fresh one. The current section decides which handler reads a key,
// and last_ carries the most recent inventory entry from one key to the keys that change it.
class PCLoader {
public:
    // The minimum is clamped into 0..kMaxPCListEntries, so -5 asks for no slots and 70000 for
    // 65535.
    PCLoader(CTextDataFile& file, CGPC& pc, int minInventorySize)
        : f_(file), pc_(pc), minInventory_(std::clamp(minInventorySize, 0, kMaxPCListEntries)) {}

    // Reads until the file has no keys left. The first handler that returns false ends the load at
    // once with false, whatever follows. Success also needs at least one section header, so a file
    // with keys but no header is refused.
    bool Run() {
        bool sectionSeen = false;
        while (const auto key = f_.NextKey()) {
            if (*key == "!GENERAL") section_ = Section::kGeneral;
            else if (*key == "!CHARACTER") section_ = Section::kCharacter;
            else if (*key == "!INVENTORY") section_ = Section::kInventory;
            else if (!Key(*key)) return false;
            // Once a header has set the section it never goes back to kNone, so this records
            // whether any header has been met.
            sectionSeen = sectionSeen || section_ != Section::kNone;
        }
        if (!sectionSeen) ConsolePrintf("ERROR (LoadPC): No character data");
        return sectionSeen;
    }

private:
    // kNone holds until the first header.
    enum class Section { kNone, kGeneral, kCharacter, kInventory };

    // The file's scanner, left just after the current key, from which the rest of that key's line
    // is read.
    Scanner& In() { return *f_.File(); }

    bool Key(std::string_view key) {
        switch (section_) {
            case Section::kGeneral: return GeneralKey(key);
            case Section::kCharacter: return CharacterKey(key);
            case Section::kInventory: return InventoryKey(key);
            // Keys ahead of any section header are accepted and skipped.
            case Section::kNone: return true;
        }
        return true;
    }

    // Unknown keys are skipped, and no key here can fail the load. A move-cap word is looked up
    // only when both the tile and the word were read.
    bool GeneralKey(std::string_view key) {
        std::string_view word;
        if (key == "BDEF:") {
            if (Scan(In(), "%hu %s", &pc_.baseTile, &word) == 2) pc_.baseMoveCap = kMoveCapWords.Read(word);
        } else if (key == "DEF:") {
            if (Scan(In(), "%hu %s", &pc_.creatureDef->tile, &word) == 2)
                pc_.creatureDef->moveCap = kMoveCapWords.Read(word);
        } else if (key == "POS:") {
            CGCreature& cr = *pc_.creature;
            // Preset so that a "POS:" line ending after x and y leaves the layer at 255 rather
            // than at the fresh record's value.
            cr.layer = 255;
            Scan(In(), "%hu %hd %hd %hhu", &pc_.map, &cr.x, &cr.y, &cr.layer);
        }
        return true;
    }

    // Values missing from a short line keep what the fresh record held. Only the list keys, FLAGS,
    // V:, the cargo and SPELLS can fail the load, and unknown keys are skipped. The creature and
    // its definition are reached without a null check, so the record must already hold both.
    bool CharacterKey(std::string_view key) {
        CGCreature& cr = *pc_.creature;
        CGCreatureDef& def = *pc_.creatureDef;
        Scanner& in = In();
        if (key == "NAME:") {
            in.SkipSpaces();
            // A blank NAME: keeps the earlier name; otherwise the whole rest of the line, inner
            // spaces included, becomes the name.
            if (!in.AtLineEnd()) def.name = std::string(in.RestOfLine());
        } else if (key == "TYPE:") {
            Scan(in, "%hu %hu %hhu", &pc_.classId, &pc_.race, &pc_.gender);
        } else if (key == "LVLXP:") {
            Scan(in, "%d %d", &pc_.level, &pc_.xp);
        } else if (key == "ATTRIB:") {
            Scan(in, "%hu %hu %hu %hu %hu %hu", &pc_.str, &pc_.agi, &pc_.sta, &pc_.intel, &pc_.wis, &pc_.cha);
        } else if (key == "BCSTATS:") {
            Scan(in, "%hu %hu %hu %hu %hd", &pc_.baseAc, &pc_.baseAb, &pc_.baseDice, &pc_.baseSides, &pc_.baseDdb);
        } else if (key == "CSTATS:") {
            Scan(in, "%hu %hu %hu %hu %hu", &def.ac, &def.ab, &def.dmgDice, &def.dmgSides, &def.dmgBonus);
        } else if (key == "RANGE:") {
            Scan(in, "%hu", &def.range);
        } else if (key == "ATTACKDELAY:") {
            Scan(in, "%hhu", &def.attackDelay);
        } else if (key == "AREFFECT:") {
            Scan(in, "%hu", &def.attackResultEffect);
        } else if (key == "SAVES:") {
            Scan(in, "%hu %hu %hu", &def.saveRef, &def.saveFort, &def.saveWill);
        } else if (key == "HP:") {
            Scan(in, "%hu %hu", &cr.hp, &def.hp);
        } else if (key == "SP:") {
            Scan(in, "%hu %hu", &pc_.sp, &pc_.spMax);
        } else if (key == "CONDITION:") {
            Scan(in, "%hhu %hhu %hu %hu", &cr.armsParalyzed, &cr.legsParalyzed, &cr.poisoned, &cr.asleep);
        } else if (key == "POISON:") {
            Scan(in, "%hhu", &cr.poison);
        } else if (key == "EQUIPMENT:") {
            Scan(in, "%hu %hu %hu", &pc_.weapon, &pc_.armour, &pc_.readySpell);
        } else if (key == "SHIELD:") {
            Scan(in, "%hu", &pc_.shield);
        } else if (key == "AMMO:") {
            Scan(in, "%hu", &pc_.ammo);
        } else if (key == "AMMORQ:") {
            Scan(in, "%hhu %hhu", &pc_.ammoRq1, &pc_.ammoRq2);
        } else if (key == "INVWEIGHT:") {
            Scan(in, "%u %u", &pc_.weightCarried, &pc_.weightCapacity);
        } else if (key == "MORALE:") {
            // On failure the reader leaves total and categories as they were, and the load stops.
            return LoadPCMoraleOpenFile(&in, pc_.moraleTotal, pc_.moraleCategories);
        } else if (key == "POINTCM:") {
            // An empty list is still assigned; none means a syntax error and ends the load.
            return (pc_.pointCounterMods = LoadPCMListOpenFile(&in)).has_value();
        } else if (key == "RESIST:") {
            return (pc_.resistances = LoadPCResListOpenFile(&in)).has_value();
        } else if (key == "FLAGS:") {
            return Flags(in);
        } else if (key == "VAC:") {
            Scan(in, "%hd", &pc_.vehicleAc);
        } else if (key == "V:") {
            // Replaces a vehicle from an earlier "V:" only when the new line parses.
            return Vehicle(in, pc_.vehicle);
        } else if (key == "INV:") {
            // "INV:" in this section is the vehicle's cargo; the character's own inventory is
            // "INV:" under !INVENTORY.
            return Cargo();
        } else if (key == "VAMMO:") {
            // Depends on key order: a "V:" must come earlier in the file for the ammo to land
            // anywhere.
            if (pc_.vehicle) Scan(in, "%hu", &pc_.vehicle->ammo);
            else ConsolePrintf("ERROR (LoadPC): Could not load vehicle readied ammo, no vehicle object defined; ignoring");
        } else if (key == "VNAME:") {
            auto name = ReadQuotedString(in);
            if (pc_.vehicle) pc_.vehicle->vName = std::move(name);
            else ConsolePrintf("ERROR (LoadPC): Could not load vehicle name, no vehicle object defined; ignoring");
        } else if (key == "SPELLS:") {
            // A list longer than kMaxPCSpells, or one that cannot be read, fails the whole load.
            auto spells = ReadSizedWordArray(&in, kMaxPCSpells);
            if (!spells) {
                ConsolePrintf("ERROR (LoadPC SPELLS): Failed to read list");
                return false;
            }
            pc_.spells = std::move(*spells);
        } else if (key == "CDEF:") {
            Scan(in, "%hu", &cr.defId);
        } else if (key == "NPCDEF:") {
            Scan(in, "%hu", &cr.npcDefId);
        } else if (key == "ID:") {
            Scan(in, "%hu", &pc_.id);
        }
        return true;
    }

    // The count is checked before the list is made: positions are 16-bit.
    bool Flags(Scanner& in) {
        // A copy of the scanner reads the count without moving the original, so the list reader
        // still sees the line from its start. A missing count reads as 0 and is refused.
        Scanner peek = in;
        const int count = peek.Int().value_or(0);
        if (count < 1 || count > kMaxPCListEntries) {
            ConsolePrintf("ERROR (LoadPC FLAGS): Invalid list size %d", count);
            return false;
        }
        pc_.flags = LoadCreateBListOpenFile(&in);
        if (!pc_.flags) ConsolePrintf("ERROR (LoadPC FLAGS): Failed to read list");
        return pc_.flags != nullptr;
    }

    // "V:" of the character or of an inventory entry.
    bool Vehicle(Scanner& in, std::unique_ptr<CGVehicle>& slot) {
        // The line is parsed into a new vehicle, so a line that fails leaves the slot, and any
        // vehicle already in it, untouched.
        auto vehicle = std::make_unique<CGVehicle>();
        const std::string_view line = in.RestOfLine();
        switch (ParseVehicleLine(line, *vehicle)) {
            case VehicleLineResult::kSyntax:
                ConsolePrintf("ERROR (LoadPC): Invalid vehicle line: %.*s", Len(line), line.data());
                return false;
            case VehicleLineResult::kNoType:
                ConsolePrintf("ERROR: Must define type ID");
                return false;
            case VehicleLineResult::kOk:
                break;
        }
        slot = std::move(vehicle);
        return true;
    }

    // A later cargo line replaces an earlier cargo of the same vehicle.
    bool Cargo() {
        // Without a vehicle the cargo is still read to its end, so that its
        // lines are not taken for keys of the character, and then dropped.
        CGInventory scratch;
        CGInventory* cargo = &scratch;
        if (pc_.vehicle) {
            pc_.vehicle->cargo = std::make_unique<CGInventory>();
            cargo = pc_.vehicle->cargo.get();
        } else {
            ConsolePrintf("ERROR (LoadPC): Could not load vehicle inventory, no vehicle object defined; ignoring");
        }
        const bool read = ReadInventoryText(f_, *cargo, nullptr);
        // Without its "END" the cargo would have taken the rest of the file,
        // the character's own inventory with it.
        if (f_.Key() != "END") {
            ConsolePrintf("ERROR (LoadPC): Vehicle inventory has no END");
            return false;
        }
        // A cargo that fails to read fails the load only when it would have been kept; the
        // discarded one counts as read.
        return read || cargo == &scratch;
    }

    // Unknown keys are skipped. The inventory and its entries are built here, while CONTENTS:,
    // CHARGES:, V:, VNAME: and SECCHECK change the entry last_ points at.
    bool InventoryKey(std::string_view key) {
        Scanner& in = In();
        if (key == "INV:") {
            const int count = in.Int().value_or(-1);
            // Slots cover both the file's count and the caller's minimum: a count of 3 with a
            // minimum of 40 gives 40 slots, and 50 with 40 gives 50. A missing count reads as -1
            // and is refused, as is 0 with a minimum of 0.
            const int capacity = std::max(count, minInventory_);
            if (count < 0 || count > kMaxPCListEntries || capacity < 1) {
                ConsolePrintf("ERROR (LoadPC INV): Invalid list size %d", count);
                return false;
            }
            // A later "INV:" starts the inventory afresh: the entry the next
            // keys would change went with the old one.
            pc_.inventory = std::make_unique<CGItemList>(static_cast<size_t>(capacity));
            last_ = nullptr;
            return Entries(in);
        }
        // Adds entries to the inventory already made, clearing neither it nor last_ first.
        if (key == "INVEX:") return Entries(in);
        if (key == "CONTENTS:") {
            // A bag's contents are read through their "END" whatever happens
            // to them, so that their lines are not taken for the character's.
            auto contents = std::make_unique<CGInventory>();
            const bool read = ReadInventoryText(f_, *contents, nullptr);
            if (!last_) {
                ConsolePrintf("ERROR (LoadPC): No inventory entry for %.*s; ignoring", Len(key), key.data());
                // Without an entry the contents are dropped, and only whether they read decides
                // the result.
                return read;
            }
            return SetItemContent(*last_, std::move(contents), key, "LoadPC", nullptr) && read;
        }
        // SECCHECK is matched without a colon, unlike the other three.
        if (key != "CHARGES:" && key != "V:" && key != "VNAME:" && key != "SECCHECK") return true;
        if (!last_) {
            ConsolePrintf("ERROR (LoadPC): No inventory entry for %.*s; ignoring", Len(key), key.data());
            return true;
        }
        if (key == "CHARGES:") {
            Scan(in, "%hu", &last_->charges);
        } else if (key == "V:") {
            std::unique_ptr<CGVehicle> vehicle;
            if (!Vehicle(in, vehicle)) return false;
            return SetItemContent(*last_, std::move(vehicle), key, "LoadPC", nullptr);
        } else if (key == "VNAME:") {
            auto name = ReadQuotedString(in);
            if (CGVehicle* vehicle = last_->Vehicle()) vehicle->vName = std::move(name);
            else ConsolePrintf("ERROR (LoadPC): Could not load vehicle name, no vehicle object defined; ignoring");
        } else {
            // Only SECCHECK reaches here.
            last_->itemFlags |= kItemSecCheck;
        }
        return true;
    }

    // Entries go to the slot of their instance identifier. One that cannot be
    // stored is kept aside, so the keys after it change nothing that stays.
    bool Entries(Scanner& in) {
        // Each entry is "id defId quantity". Fewer than three numbers, or a defId of 0, fails the
        // load. An entry is stored only when its id is 1..Capacity and the slot is free. With 40
        // slots, ids 0 and 41 and a second 7 are set aside, as is every entry read before any
        // "INV:" made a list.
        while (const auto entry = ReadEntry(in)) {
            auto item = std::make_unique<CGItem>();
            if (Scan(*entry, "%hu %hu %d", &item->id, &item->defId, &item->quantity) < 3) {
                ConsolePrintf("ERROR (LoadInventoryEntry): Invalid syntax: %.*s", Len(*entry), entry->data());
                return false;
            }
            if (item->defId == 0) {
                ConsolePrintf("ERROR: Must define type ID");
                return false;
            }
            // Taken before the item is moved, so the keys after it reach the entry wherever it
            // ends up.
            last_ = item.get();
            const uint16_t id = item->id;
            CGItemList* list = pc_.inventory.get();
            if (list && id >= 1 && id <= list->Capacity() && !list->Get(id)) {
                list->Store(std::move(item));
            } else {
                ConsolePrintf("ERROR (LoadInventoryEntry): Could not load item %d", id);
                // This frees the entry set aside before. last_ already points at the new one, so
                // nothing still refers to the old.
                scratch_ = std::move(item);
            }
        }
        return true;
    }

    CTextDataFile& f_;
    CGPC& pc_;
    const int minInventory_;
    Section section_ = Section::kNone;
    // Null until the first entry and after each "INV:"; otherwise it points into the inventory or
    // at scratch_.
    CGItem* last_ = nullptr;
    // Owns the latest entry that could not be stored, which keeps last_ valid until the next
    // entry.
    std::unique_ptr<CGItem> scratch_;
};

}  // namespace

// Only an absent file maps to kMissing; any other opening failure is kFailed.
LoadStatus LoadPC(CGPC& record, std::string_view path, int minInventorySize) {
    ConsoleDebugPrintf("Loading PC data");
    CTextDataFile file;
    FileStatus status = FileStatus::kOk;
    if (!file.Open(path, &status)) {
        ConsolePrintf("ERROR (LoadPC): Could not open file: %.*s", Len(path), path.data());
        return status == FileStatus::kMissing ? LoadStatus::kMissing : LoadStatus::kFailed;
    }
    CGPC loaded;
    // The loader fills a fresh record, and the caller's is replaced only after Run succeeds. A
    // failure partway therefore leaves it untouched, and keys the file lacks keep a new CGPC's
    // values.
    if (!PCLoader(file, loaded, minInventorySize).Run()) return LoadStatus::kFailed;
    record = std::move(loaded);
    return LoadStatus::kLoaded;
}

}  // namespace vantor
