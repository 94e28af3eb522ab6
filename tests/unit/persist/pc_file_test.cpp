/*
 * Tests the character save file end to end: records are built in memory, written with SavePC, read
 * back with LoadPC and compared value by value, then saved again to check that the text is
 * unchanged. The fixture keeps a pc.dat under a temporary root, lets a test write raw text there
 * before a load, and captures what LoadPC prints so each case can expect exact error lines. Saving
 * must print nothing. Other cases cover how names are cut, which broken inputs fail with which
 * message, inventory capacity and entry keys, vehicle keys that come too early, and movement
 * keywords.
 */
#include "persist/pc_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;
// SavePC and LoadPC receive this path as written, while FileText and Write reach the file through
// root_ with separate path parts; the tests expect both to name the same pc.dat.
constexpr const char* kPath = "save\\Default1\\pc.dat";

// Charges and flags default to 0, which Describe prints as the fourth and fifth numbers, so "3 7 1
// 0 0" is an item built as Item(3, 7, 1).
std::unique_ptr<CGItem> Item(uint16_t id, uint16_t defId, int32_t quantity, uint16_t charges = 0, uint8_t flags = 0) {
    auto item = std::make_unique<CGItem>();
    item->id = id;
    item->defId = defId;
    item->quantity = quantity;
    item->charges = charges;
    item->itemFlags = flags;
    return item;
}

// A null name leaves vName as the new vehicle holds it, and Describe then prints "-".
std::unique_ptr<CGVehicle> Vehicle(uint16_t id, uint16_t defId, int16_t x, int16_t y, uint16_t hp, const char* name) {
    auto v = std::make_unique<CGVehicle>();
    v->id = id;
    v->defId = defId;
    v->x = x;
    v->y = y;
    v->hp = hp;
    if (name) v->vName = name;
    return v;
}

// A character with every field the file carries set to something other than
// its default.
CGPC FullRecord() {
    CGPC pc;
    pc.map = 3;
    pc.baseTile = 40;
    pc.baseMoveCap = 5;
    pc.classId = 2;
    pc.race = 1;
    pc.gender = 2;
    pc.str = 10, pc.agi = 11, pc.sta = 12, pc.intel = 13, pc.wis = 14, pc.cha = 15;
    pc.baseAc = 4, pc.baseAb = 3, pc.baseDice = 1, pc.baseSides = 6, pc.baseDdb = -2;
    pc.level = 5;
    pc.xp = 123456;
    pc.sp = 7, pc.spMax = 9;
    pc.spells = {3, 1, 4};
    pc.weapon = 1, pc.armour = 2, pc.shield = 3, pc.ammo = 4, pc.readySpell = 5;
    pc.weightCapacity = 90000, pc.weightCarried = 12500;
    pc.moraleTotal = 6;
    // Two categories, so the morale line is written with a count of 2.
    pc.moraleCategories = std::vector<uint16_t>{4, 2};
    pc.pointCounterMods = CPointCounterModList{{kPCMAc, 3, -2, 1}, {kPCMAll, 0, 4, 0}};
    // The second entry's last value, a reference, is 1, so it names the first entry; references
    // count from 1, as the list reader tests require.
    pc.resistances = CPCResList{{kPCResPPool, 2, 50, 0, 0, 1, 5, 0, 20, 0}, {kPCResPDef, 2, 0, 0, 0, 0, 1, 0, 5, 1}};
    pc.vehicleAc = 3;
    pc.ammoRq1 = 1, pc.ammoRq2 = 2;
    pc.id = 2;

    // A default CGPC already owns a creature and a creature definition, because both are
    // dereferenced here without being created.
    CGCreature& cr = *pc.creature;
    cr.x = 10, cr.y = 11, cr.layer = 1;
    cr.defId = 1, cr.npcDefId = 4, cr.hp = 17;
    cr.armsParalyzed = 1, cr.legsParalyzed = 2, cr.poisoned = 3, cr.asleep = 4, cr.poison = 5;
    CGCreatureDef& def = *pc.creatureDef;
    def.name = "Ana the Bold";
    def.tile = 41, def.moveCap = 6;
    def.ac = 5, def.ab = 6, def.dmgDice = 2, def.dmgSides = 4, def.dmgBonus = 1;
    def.range = 3, def.attackDelay = 2, def.attackResultEffect = 8;
    def.saveRef = 1, def.saveFort = 2, def.saveWill = 3, def.hp = 20;

    pc.vehicle = Vehicle(2, 3, 10, 11, 30, "Sea Wolf");
    pc.vehicle->ammo = 6;
    pc.vehicle->cargo = std::make_unique<CGInventory>();
    pc.vehicle->cargo->totalWeight = 500;
    pc.vehicle->cargo->items.push_back(Item(1, 7, 3));
    pc.vehicle->cargo->items.push_back(Item(2, 8, 1, 4));

    pc.flags = std::make_unique<CByteList>();
    pc.flags->Init(5);
    pc.flags->SetAt(2, 1);
    pc.flags->SetAt(5, 200);

    // The capacity of 10 leaves room for the ids 1 to 8 stored below; the inventory test shows
    // that an id of 9 does not fit in 5 slots.
    pc.inventory = std::make_unique<CGItemList>(10);
    pc.inventory->Store(Item(1, 7, 2));
    pc.inventory->Store(Item(3, 9, 1, 5, kItemSecCheck));
    auto boat = Item(4, 15, 1);
    // The boat item carries a vehicle as its content, so the file must write a vehicle inside an
    // inventory entry; VehicleKeys reaches it later as Get(4).
    boat->content = Vehicle(9, 2, 1, 2, 12, "Skiff");
    pc.inventory->Store(std::move(boat));
    pc.inventory->Store(Item(7, 11, 50));
    pc.inventory->Store(Item(8, 12, 1, 0, kItemSecCheck));
    return pc;
}

// std::tie returns a tuple of references, so == compares two records member by member without
// copying them. A value added to the file but not listed here would be missed by the round-trip
// test.
auto Values(const CGPC& p) {
    return std::tie(p.map, p.baseTile, p.baseMoveCap, p.classId, p.race, p.gender, p.str, p.agi, p.sta, p.intel,
                    p.wis, p.cha, p.baseAc, p.baseAb, p.baseDice, p.baseSides, p.baseDdb, p.level, p.xp, p.sp,
                    p.spMax, p.spells, p.weapon, p.armour, p.shield, p.ammo, p.readySpell, p.weightCapacity,
                    p.weightCarried, p.moraleTotal, p.moraleCategories, p.pointCounterMods, p.resistances,
                    p.vehicleAc, p.ammoRq1, p.ammoRq2, p.id);
}
auto Values(const CGCreature& c) {
    return std::tie(c.x, c.y, c.layer, c.defId, c.npcDefId, c.hp, c.armsParalyzed, c.legsParalyzed, c.poisoned,
                    c.asleep, c.poison);
}
auto Values(const CGCreatureDef& d) {
    return std::tie(d.name, d.tile, d.moveCap, d.behaviour, d.ac, d.ab, d.dmgDice, d.dmgSides, d.dmgBonus, d.range,
                    d.attackDelay, d.attackResultEffect, d.saveRef, d.saveFort, d.saveWill, d.hp);
}
// Cargo is left out and compared separately through Describe, because it is a pointer to an
// inventory.
auto Values(const CGVehicle& v) { return std::tie(v.id, v.defId, v.x, v.y, v.hp, v.ammo, v.vName); }

// Every value of an item, its vehicle's included, as one text.
std::string Describe(const CGItem& i) {
    // Flags are cast to int so the uint8_t prints as a number rather than as a character.
    std::ostringstream s;
    s << i.id << ' ' << i.defId << ' ' << i.quantity << ' ' << i.charges << ' ' << int(i.itemFlags);
    if (const CGVehicle* v = i.Vehicle())
        s << " V " << v->id << ' ' << v->defId << ' ' << v->x << ' ' << v->y << ' ' << v->hp << ' '
          << v->vName.value_or("-");
    return s.str();
}
// The capacity comes first, then one line per item in ForEach order; the expected lists below show
// that order going by ascending id, not by storing order.
std::vector<std::string> Describe(const CGItemList* list) {
    std::vector<std::string> out;
    if (list) {
        out.push_back("capacity " + std::to_string(list->Capacity()));
        list->ForEach([&](const CGItem& i) { out.push_back(Describe(i)); });
    }
    return out;
}
// Cargo lists items in vector order, headed by the stored total weight.
std::vector<std::string> Describe(const CGInventory* inv) {
    std::vector<std::string> out;
    if (inv) {
        out.push_back("weight " + std::to_string(inv->totalWeight));
        for (const auto& i : inv->items) out.push_back(Describe(*i));
    }
    return out;
}

// The creature and creature definition are dereferenced unchecked, so both records must own them.
// Each ASSERT_EQ on null-ness returns only from this helper, which keeps the later lines from
// dereferencing a vehicle or flag list that one side lacks.
void ExpectSame(const CGPC& a, const CGPC& b) {
    EXPECT_TRUE(Values(a) == Values(b));
    EXPECT_TRUE(Values(*a.creature) == Values(*b.creature));
    EXPECT_TRUE(Values(*a.creatureDef) == Values(*b.creatureDef));
    ASSERT_EQ(a.vehicle == nullptr, b.vehicle == nullptr);
    if (a.vehicle) {
        EXPECT_TRUE(Values(*a.vehicle) == Values(*b.vehicle));
        EXPECT_EQ(Describe(a.vehicle->cargo.get()), Describe(b.vehicle->cargo.get()));
    }
    ASSERT_EQ(a.flags == nullptr, b.flags == nullptr);
    if (a.flags) {
        EXPECT_TRUE(std::ranges::equal(a.flags->Bytes(), b.flags->Bytes()));
    }
    EXPECT_EQ(Describe(a.inventory.get()), Describe(b.inventory.get()));
}

class PCFileTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        // The directory must exist before SavePC can create the file in it; the missing-file case
        // removes only pc.dat, never this directory.
        std::filesystem::create_directories(root_ / "save" / "Default1");
    }
    std::string FileText() const {
        std::ifstream in(root_ / "save" / "Default1" / "pc.dat", std::ios::binary);
        // Reading in binary mode keeps the bytes exactly as written, so two saves can be compared
        // byte for byte.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    bool Save(const CGPC& pc) {
        // The capture covers only SavePC, and any printed line fails the test, so a save that
        // succeeds must do so quietly.
        ConsoleCapture console;
        const bool ok = SavePC(pc, kPath);
        EXPECT_EQ(console.Lines(), Lines{});
        return ok;
    }
    LoadStatus Load(const std::string& text, CGPC& pc, int minInventory = 0, Lines* printed = nullptr) {
        Write("save/Default1/pc.dat", text);
        return LoadNoWrite(pc, minInventory, printed);
    }
    // Without a printed pointer, the captured lines are dropped.
    LoadStatus LoadNoWrite(CGPC& pc, int minInventory = 0, Lines* printed = nullptr) {
        ConsoleCapture console;
        const LoadStatus status = LoadPC(pc, kPath, minInventory);
        if (printed) *printed = console.Lines();
        return status;
    }
};

TEST_F(PCFileTest, SavedRecordsLoadBackEqual) {
    CGPC fresh;
    fresh.spMax = 4;  // a caster that knows no spells yet
    // The second record keeps defaults except spMax, which covers a record with no spells, no
    // vehicle and no flags.
    const CGPC records[] = {FullRecord(), std::move(fresh)};
    for (const CGPC& pc : records) {
        ASSERT_TRUE(Save(pc));
        const std::string text = FileText();
        SCOPED_TRACE(text);
        CGPC loaded;
        Lines printed;
        ASSERT_EQ(LoadNoWrite(loaded, 0, &printed), LoadStatus::kLoaded);
        EXPECT_EQ(printed, Lines{});
        ExpectSame(pc, loaded);
        // Saving the loaded record must give the very same text, which also shows the writer emits
        // nothing the reader drops or changes.
        ASSERT_TRUE(Save(loaded));
        EXPECT_EQ(FileText(), text);
    }
    // After the loop, the file holds the second record, whose spell list is empty, so an empty
    // list must produce no SPELLS: key at all.
    EXPECT_EQ(FileText().find("SPELLS:"), std::string::npos);
}

TEST_F(PCFileTest, NamesAreSavedAsTheyReadBack) {
    // The reader skips the blanks after the key and a line ends the name, so
    // the writer keeps neither; what it writes saves again unchanged.
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"  Rowan"s, "Rowan"}, {"\0\0 Rowan of the\nVale"s, "Rowan of theVale"}, {"Rowan "s, "Rowan "}};
    for (const auto& [name, kept] : cases) {
        CGPC pc;
        pc.creatureDef->name = name;
        ASSERT_TRUE(Save(pc));
        const std::string text = FileText();
        CGPC loaded;
        ASSERT_EQ(LoadNoWrite(loaded), LoadStatus::kLoaded);
        EXPECT_EQ(loaded.creatureDef->name, kept);
        ASSERT_TRUE(Save(loaded));
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(PCFileTest, MissingFileAndBrokenFileAreTold) {
    struct Case {
        std::optional<std::string> text;  // none: no file
        LoadStatus status;
        Lines printed;
    };
    // Each case gives the exact lines printed; a failure in a nested reader also prints that
    // reader's own line first, as the SPELLS: 0 case shows.
    const Case cases[] = {
        {std::nullopt, LoadStatus::kMissing, {"ERROR (LoadPC): Could not open file: save\\Default1\\pc.dat"}},
        {"KORVELSTANDARD DATA V1\n\nXP: 3\n", LoadStatus::kFailed, {"ERROR (LoadPC): No character data"}},
        {"!CHARACTER\nMORALE: 4 0\n", LoadStatus::kFailed,
         {"ERROR (LoadPCMoraleOpenFile): PC morale requires at least 1 category"}},
        {"!CHARACTER\nSPELLS: 0\n", LoadStatus::kFailed,
         {"ERROR (ReadSizedWordArray): Invalid list size 0", "ERROR (LoadPC SPELLS): Failed to read list"}},
        {"!CHARACTER\nFLAGS: 70000\n", LoadStatus::kFailed, {"ERROR (LoadPC FLAGS): Invalid list size 70000"}},
        {"!CHARACTER\nPOINTCM: MT AC GR\n", LoadStatus::kFailed, {"ERROR (LoadPCMListOpenFile GR): Missing parameter"}},
        {"!CHARACTER\nRESIST: PDEF REF 1\n", LoadStatus::kFailed,
         {"ERROR (LoadPCResListOpenFile REF): Missing or invalid parameter"}},
        {"!CHARACTER\nV: 1 0 2 3 4\n", LoadStatus::kFailed, {"ERROR: Must define type ID"}},
        {"!CHARACTER\nV: 1 2 2 3 4\nINV: 0; 1 7 1\n!INVENTORY\nINV: 5; 1 7 1\n", LoadStatus::kFailed,
         {"ERROR (LoadPC): Vehicle inventory has no END"}},
        {"!INVENTORY\nINV: 70000\n", LoadStatus::kFailed, {"ERROR (LoadPC INV): Invalid list size 70000"}},
        {"!INVENTORY\nINV: -1\n", LoadStatus::kFailed, {"ERROR (LoadPC INV): Invalid list size -1"}},
        {"!INVENTORY\nINV: 5; 1 0 1\n", LoadStatus::kFailed, {"ERROR: Must define type ID"}},
        {"!INVENTORY\nINV: 5; 1 x\n", LoadStatus::kFailed, {"ERROR (LoadInventoryEntry): Invalid syntax: 1 x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(no file)"));
        // The file is removed before every case so the nullopt case really finds no file, and a
        // failed Write cannot leave the previous case's text behind.
        std::filesystem::remove(root_ / "save" / "Default1" / "pc.dat");
        CGPC pc;
        // A value set before loading shows whether a failed load wrote anything into the record.
        pc.xp = 77;
        Lines printed;
        const LoadStatus status = c.text ? Load(*c.text, pc, 0, &printed) : LoadNoWrite(pc, 0, &printed);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(printed, c.printed);
        EXPECT_EQ(pc.xp, 77);  // a failed load leaves the record alone
    }
    // Something that exists but cannot be read is not a missing file.
    std::filesystem::remove(root_ / "save" / "Default1" / "pc.dat");
    // A directory at the file's path exists but cannot be read as text, so LoadPC must report
    // kFailed, not kMissing.
    std::filesystem::create_directories(root_ / "save" / "Default1" / "pc.dat");
    CGPC pc;
    EXPECT_EQ(LoadNoWrite(pc), LoadStatus::kFailed);
}

TEST_F(PCFileTest, InventoryCapacityAndEntries) {
    const std::string text =
        "!INVENTORY\nINV: 5; 3 7 1; 9 8 1\nCHARGES: 4\nINVEX: 2 6 5; 3 1 1\nSECCHECK\nINVEX: 4 2 2\nCHARGES: 6\n";
    CGPC pc;
    Lines printed;
    // The caller's minimum (the number of item definitions) raises the capacity.
    ASSERT_EQ(Load(text, pc, 40, &printed), LoadStatus::kLoaded);
    // CHARGES: 4 follows item 9, so item 9 gets 4 charges. INVEX reuses id 3, which is refused and
    // keeps the first item 3 as 3 7 1. CHARGES: 6 then lands on item 4. The list is then printed
    // sorted by id.
    EXPECT_EQ(Describe(pc.inventory.get()),
              (std::vector<std::string>{"capacity 40", "2 6 5 0 0", "3 7 1 0 0", "4 2 2 6 0", "9 8 1 4 0"}));
    EXPECT_EQ(printed, Lines{"ERROR (LoadInventoryEntry): Could not load item 3"});

    // Refused entries keep the keys after them: item 9 does not fit in 5 slots.
    ASSERT_EQ(Load(text, pc, 0, &printed), LoadStatus::kLoaded);
    // With no minimum, the capacity stays 5, so item 9 is refused and the CHARGES: 4 after it
    // reaches no item.
    EXPECT_EQ(Describe(pc.inventory.get()),
              (std::vector<std::string>{"capacity 5", "2 6 5 0 0", "3 7 1 0 0", "4 2 2 6 0"}));
    EXPECT_EQ(printed, (Lines{"ERROR (LoadInventoryEntry): Could not load item 9",
                              "ERROR (LoadInventoryEntry): Could not load item 3"}));

    // A second "INV:" replaces the list; the keys after it have no entry to
    // change, not one of the list that went.
    ASSERT_EQ(Load("!INVENTORY\nINV: 5; 1 7 1\nINV: 3\nCHARGES: 4\nV: 9 2 1 2 12\nSECCHECK\nINVEX: 2 6 1\n", pc, 0,
                   &printed),
              LoadStatus::kLoaded);
    // The first list and its item 1 are gone; INVEX still adds item 2 to the new three-slot list.
    EXPECT_EQ(Describe(pc.inventory.get()), (std::vector<std::string>{"capacity 3", "2 6 1 0 0"}));
    EXPECT_EQ(printed, (Lines{"ERROR (LoadPC): No inventory entry for CHARGES:; ignoring",
                              "ERROR (LoadPC): No inventory entry for V:; ignoring",
                              "ERROR (LoadPC): No inventory entry for SECCHECK; ignoring"}));
}

TEST_F(PCFileTest, VehicleKeys) {
    // Vehicle keys before "V:" are reported and ignored, cargo lines included:
    // its "V:" must not become the character's vehicle.
    const std::string text =
        "!CHARACTER\nVNAME: \"Early\"\nVAMMO: 3\nINV: 10; 1 7 1\nV: 4 2 1 1 9\nEND\n"
        "V: 2 3 4 5 6\nVNAME: \"Late\"\nVAMMO: 8\nLVLXP: 2 30\n";
    CGPC pc;
    Lines printed;
    // The early INV:, its V: and END are one cargo block, reported once as the vehicle inventory.
    // The LVLXP: line after the vehicle shows that reading goes on to the end.
    ASSERT_EQ(Load(text, pc, 0, &printed), LoadStatus::kLoaded);
    EXPECT_EQ(printed,
              (Lines{"ERROR (LoadPC): Could not load vehicle name, no vehicle object defined; ignoring",
                     "ERROR (LoadPC): Could not load vehicle readied ammo, no vehicle object defined; ignoring",
                     "ERROR (LoadPC): Could not load vehicle inventory, no vehicle object defined; ignoring"}));
    ASSERT_NE(pc.vehicle, nullptr);
    // The expected tuple follows Values order: id 2, defId 3, x 4, y 5, hp 6, ammo 8 and the later
    // name.
    EXPECT_TRUE(Values(*pc.vehicle) == std::make_tuple(2, 3, 4, 5, 6, 8, "Late"));
    EXPECT_EQ(pc.vehicle->cargo, nullptr);
    EXPECT_EQ(pc.xp, 30);

    // Vehicle names keep what survives the line: a quote would end the name
    // early, a NUL byte would end the written text. A name left empty reads
    // back as none. Saving what was read gives the same file.
    using namespace std::string_literals;
    // A quote inside the name is dropped, leading NULs are dropped, and a name of only a NUL ends
    // up empty, which reads back as no name.
    const std::pair<std::string, std::optional<std::string>> names[] = {
        {"Sea \"Wolf\"", "Sea Wolf"}, {"\0\0Skiff"s, "Skiff"}, {"\0"s, std::nullopt}};
    for (const auto& [name, expected] : names) {
        SCOPED_TRACE(expected.value_or("(none)"));
        CGPC saved = FullRecord();
        saved.vehicle->vName = name;
        // The vehicle inside item 4 gets the same name, so both places a vehicle name is written
        // are checked.
        saved.inventory->Get(4)->Vehicle()->vName = name;
        ASSERT_TRUE(Save(saved));
        const std::string text = FileText();
        // The record already holds the vehicle from the first part, so this load must replace it.
        // The spells check shows that the keys after the vehicle name were still read.
        ASSERT_EQ(LoadNoWrite(pc), LoadStatus::kLoaded);
        EXPECT_EQ(pc.vehicle->vName, expected);
        EXPECT_EQ(pc.inventory->Get(4)->Vehicle()->vName, expected);
        EXPECT_EQ(pc.spells, (std::vector<uint16_t>{3, 1, 4}));
        ASSERT_TRUE(Save(pc));
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(PCFileTest, MovementKeywordsAndNumbersAlike) {
    // Each pair gives the keys and the expected base move cap. LAND reads as 5, the same as the
    // number 5, and UNBLOCKED as 2; WATER on DEF: gives 6, like the number 6.
    const std::pair<std::string, uint16_t> cases[] = {
        {"BDEF: 4 LAND\nDEF: 9 WATER", 5}, {"BDEF: 4 5\nDEF: 9 6", 5}, {"BDEF: 4 UNBLOCKED\nDEF: 9 6", 2}};
    for (const auto& [keys, moveCap] : cases) {
        CGPC pc;
        ASSERT_EQ(Load("!GENERAL\n" + keys + "\n", pc), LoadStatus::kLoaded) << keys;
        EXPECT_EQ(pc.baseTile, 4);
        EXPECT_EQ(pc.baseMoveCap, moveCap) << keys;
        EXPECT_EQ(pc.creatureDef->tile, 9);
        EXPECT_EQ(pc.creatureDef->moveCap, 6);
        // No POS: line is given, so the layer keeps the value 255 found on a default record.
        EXPECT_EQ(pc.creature->layer, 255);  // no POS: line
    }
}

}  // namespace
}  // namespace vantor
