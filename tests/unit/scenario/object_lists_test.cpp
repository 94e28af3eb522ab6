/*
 * Tests the readers and writers of placed-object lists: creatures, locations, items and vehicles
 * as they appear in map and save files. The fixture fills definition lists for four items and two
 * vehicles, because item types, default charges and vehicle cargo space come from these
 * definitions. Load writes DATA1/map1.dat and calls LoadObjectList<T>, which gives a status and a
 * list. RoundTrip then writes that list back with WriteObjectList, so tests can compare the text.
 * Other tests cover inventory text, TextForLine, missing files and appending sections to a save
 * file.
 */
#include "scenario/object_lists.h"

#include <gtest/gtest.h>

#include "datafile/list_writers.h"

#include <string>
#include <vector>

#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "scenario/inventory_text.h"
#include "scenario/object_defs.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// Item definition ids, given the types vehicle, interactive container, container and tool in
// SetUp.
constexpr uint16_t kVehicleItem = 5, kBagItem = 6, kChestItem = 7, kWandItem = 8;
// Only the wand definition carries charges, so an inventory entry that takes the definition's
// default shows 10.
constexpr uint16_t kWandCharges = 10;

class ObjectListTest : public test::TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        // Capacity 10 holds item ids 5 to 8.
        defs_.items = std::make_unique<DefList<CGItemDef>>(10);
        for (const auto& [id, type] : {std::pair<uint16_t, uint16_t>{kVehicleItem, kItemVehicle},
                                       {kBagItem, kItemIContainer},
                                       {kChestItem, kItemContainer},
                                       {kWandItem, kItemTool}}) {
            auto def = std::make_unique<CGItemDef>();
            def->id = id;
            def->type = type;
            def->charges = id == kWandItem ? kWandCharges : 0;
            defs_.items->Store(std::move(def));
        }
        defs_.vehicles = std::make_unique<DefList<CGVehicleDef>>(4);
        for (uint16_t id : {2, 3}) {
            auto def = std::make_unique<CGVehicleDef>();
            def->id = id;
            // Vehicle definition 2 has cargo space and 3 has none; the writer adds a cargo line
            // only for the first.
            def->cargoCapacity = id == 2 ? 100 : 0;
            defs_.vehicles->Store(std::move(def));
        }
    }

    template <class T>
    ObjectListLoad<T> Load(const std::string& body, Lines* printed = nullptr) {
        // A "DARK:" key comes before the list section, so the loader must look past other keys to
        // find it.
        Write("DATA1/map1.dat", "KORVELSTANDARD\nDARK: 1\n" + body);
        ConsoleCapture console;
        auto result = LoadObjectList<T>("DATA1\\map1.dat", &defs_);
        if (printed) *printed = console.Lines();
        return result;
    }

    // Loads a section and writes it back; gives the text written.
    template <class T>
    std::string RoundTrip(const std::string& section, const Lines& expected = {}) {
        Lines printed;
        const auto result = Load<T>(section, &printed);
        EXPECT_EQ(result.status, LoadStatus::kLoaded);
        EXPECT_EQ(printed, expected);
        TextFileWriter out;
        // defs_ is passed because the written form depends on definitions, such as a vehicle's
        // cargo space.
        WriteObjectList(out, result.list.get(), &defs_);
        return out.Text();
    }

    ObjectDefs defs_;
};

// Each section must come back character for character, so the writer keeps the reader's key order,
// quoting and nested END lines. This includes quantity 70000, coordinates of -1, and "<NULL>"
// names.
TEST_F(ObjectListTest, EachKindWritesBackWhatItRead) {
    const std::string creatures =
        "CLIST: 8\n"
        "C: 1 3 4 5; 10 2 5\nANCHOR: 4 5\nAIDIST: 6\nRETREAT: 2\nAIDIR: 1\nDELAY: 3\nCONDITION: 1 2 3 4\n"
        "POISON: 2\nGROUPID: 3\nTARGETGROUP: 4\nCREDIT: 500\nATTACKTARGET: 1 0 1 0\nDEFENDER\nAGROLOS\n"
        "PEACEFUL\nNOGROUPREWARDS\nTEMPDEF\nTEMPREPDEF\nMET\nSAVESPC\n"
        "C: 2 3 -1 -1; 0 0 0\nCSTATEOFF\n"
        "END\n";
    const std::string locations =
        "LLIST: 4\n"
        "L: 1 2 3 4; \"Gate of Dawn\" 7 10 11 2\nLTYPE: UP\nENTER\nEXIT\nCHECKTRIGGERS\nVERIFYNM\n"
        "POSTYPE: OFFSET\nDIRTYPE: MAP\nNEXT: 2\nLMESSAGE: \"Hello there\"\nCSHIFT: 3\nDOTRIGGERS\nDOAUTOSAVE\n"
        "SCRIPT: 9\n"
        "L: 2 2 5 5; \"<NULL>\" 4 65535 65535 1\nOBJLINK: 4 9 1\n"
        "L: 3 2 6 6; \"<NULL>\" 0 65535 65535 255\nLSTATEOFF\n"
        "END\n";
    const std::string items =
        "ILIST: 8\n"
        "I: 1 8 2 3; 70000 4\nISTATEOFF\nIREFTYPE: KEY\nIREFID: 12\nIREFID2: 13\nSECCHECK\nUSED\nLOOKSCRIPT\n"
        "IDEFENDER: 2\nBPARAM: 9\n"
        "I: 2 5 4 4; 1 0\nV: 9 2 4 4 30\nVNAME: \"Skiff\"\n"
        "I: 3 6 5 5; 1 0\nINV: 1500; 1 8 2; 2 8 3\nCHARGES: 4\nINVEX: 3 5 1\nV: 4 2 -1 -1 12\nVNAME: \"Raft\"\n"
        "SECCHECK\nINVEX: 5 8 70000\nEND\n"
        "I: 4 7 6 6; 1 0\nTRTAB: 3 SELECT\nE: 10 8 0 0 1\nE: 30 8 1 6 0\nE: 60 8 0 0 2\nEND\n"
        "END\n";
    const std::string vehicles =
        "VLIST: 4\n"
        "V: 1 2 10 11 25\nVDEFENDER: 3\nINV: 0; 1 8 5\nEND\nAMMO: 8\nNAME: \"Swift\"\n"
        "V: 2 3 12 12 0\n"
        "END\n";
    EXPECT_EQ(RoundTrip<CGCreature>(creatures), creatures);
    EXPECT_EQ(RoundTrip<CGLocation>(locations), locations);
    EXPECT_EQ(RoundTrip<CGItem>(items), items);
    EXPECT_EQ(RoundTrip<CGVehicle>(vehicles), vehicles);
}

TEST_F(ObjectListTest, TextsAreWrittenAsTheyCanBeReadBack) {
    // A name cut short at its first NUL byte would be written empty, which
    // does not read back and takes the destination after it along; NUL bytes
    // are dropped instead, and the rest of the line survives.
    using namespace std::string_literals;
    // The reader still says once that the file is not plain text.
    const Lines binary{"WARNING: DATA1\\map1.dat holds binary data (NUL bytes or mostly non-text); it may not read as "
                       "written"};
    // The "s" literal keeps the embedded NUL bytes in the std::string.
    const std::string locations =
        "LLIST: 4\nL: 1 2 3 4; \"\0\0Gate\" 7 10 11 2\nLMESSAGE: \"Hello\0there\"\nEND\n"s;
    EXPECT_EQ(RoundTrip<CGLocation>(locations, binary),
              "LLIST: 4\nL: 1 2 3 4; \"Gate\" 7 10 11 2\nLMESSAGE: \"Hellothere\"\nEND\n");
    const std::string items =
        "ILIST: 4\nI: 1 6 5 5; 1 0\nINV: 1500; 1 8 2; 3 5 1\nV: 4 2 -1 -1 12\nVNAME: \"\0Raft\"\nEND\nEND\n"s;
    EXPECT_EQ(RoundTrip<CGItem>(items, binary),
              "ILIST: 4\nI: 1 6 5 5; 1 0\nINV: 1500; 1 8 2; 3 5 1\nV: 4 2 -1 -1 12\nVNAME: \"Raft\"\nEND\nEND\n");
}

TEST(TextForLineTest, KeepsOnlyWhatALineAndItsQuotesCanHold) {
    using namespace std::string_literals;
    // With true, quotes, CR, LF and NUL are all removed: "Say \"hi\"\r\nnow\0!" becomes "Say
    // hinow!". With false, only the line breaks and NUL go.
    EXPECT_EQ(TextForLine("Say \"hi\"\r\nnow\0!"s, true), "Say hinow!");
    EXPECT_EQ(TextForLine("Say \"hi\"\r\nnow\0!"s, false), "Say \"hi\"now!");
}

TEST_F(ObjectListTest, QuantitiesKeepAllThirtyTwoBits) {
    // Both the item quantity and the inventory entry's quantity are 70000, which does not fit in
    // 16 bits.
    const auto result = Load<CGItem>("ILIST:\nI: 1 6 0 0; 70000 1\nINV: 0; 1 8 70000\nEND\nEND\n");
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    EXPECT_EQ(result.list->Capacity(), 64u);  // no capacity after the key
    const CGItem* bag = result.list->Get(1);
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->quantity, 70000);
    ASSERT_NE(bag->Contents(), nullptr);
    ASSERT_EQ(bag->Contents()->items.size(), 1u);
    EXPECT_EQ(bag->Contents()->items[0]->quantity, 70000);
    EXPECT_EQ(bag->Contents()->items[0]->charges, kWandCharges);  // the definition's default
}

TEST_F(ObjectListTest, AutomaticIdentifiersAndDefaults) {
    // Traced: the two "C: 0" lines get ids 1 and 2. "DEFAULT:" opens a template, and its DELAY 3
    // goes to explicit id 7. The next "C: 0" follows with 8, and its own DELAY is 1. "DEFAULT:
    // DEL" drops the template, and "AUTOID: 20" sets the next automatic id, giving 20 with delay
    // 0.
    const auto result = Load<CGCreature>(
        "CLIST: 30\n"
        "C: 0 1 0 0\nC: 0 1 0 0\nDEFAULT:\nDELAY: 3\nC: 7 1 0 0\nC: 0 1 0 0\nDELAY: 1\n"
        "DEFAULT: DEL\nAUTOID: 20\nC: 0 1 0 0\nEND\n");
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    std::vector<std::pair<int, int>> idDelay;
    result.list->ForEach([&](const CGCreature& c) { idDelay.emplace_back(c.id, c.delay); });
    EXPECT_EQ(idDelay, (std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {7, 3}, {8, 1}, {20, 0}}));
}

TEST_F(ObjectListTest, NextChainsToTheFollowingLocation) {
    const auto result = Load<CGLocation>(
        "LLIST: 8\nL: 0 1 0 0; \"A\"\nNEXT: 0\nL: 0 1 1 1; \"B\"\nL: 0 1 2 2; \"C\"\nEND\n");
    ASSERT_EQ(result.status, LoadStatus::kLoaded);
    // "NEXT: 0" links location 1 to the location read after it, id 2. Only that target reads as
    // off.
    EXPECT_EQ(result.list->Get(1)->next, 2);
    EXPECT_EQ(result.list->Get(1)->stateOff, 0);
    EXPECT_EQ(result.list->Get(2)->stateOff, 1);
    EXPECT_EQ(result.list->Get(3)->stateOff, 0);
    EXPECT_EQ(result.list->Get(1)->name, "A");
}

TEST_F(ObjectListTest, ItemContentIsDecidedByItsKeyAndType) {
    // Content tags: 0 none, 1 vehicle, 2 inventory, 3 treasure table. A content that does not fit
    // its item is reported and gives tag 0. A second content on an item that already has one keeps
    // the first.
    const std::string kV = "V: 9 2 1 1 5\n", kInv = "INV: 0; 1 8 1\nEND\n",
                      kTable = "TRTAB: 1\nA: 8 2\nEND\n";
    struct Case {
        uint16_t def;
        std::string keys;
        size_t tag;  // index of the content alternative
        Lines messages;
    } const cases[] = {
        {kVehicleItem, kV + "VNAME: \"Ark\"\n", 1, {}},
        {kBagItem, kInv, 2, {}},
        {kChestItem, kTable, 3, {}},
        {kChestItem, kInv, 0, {"ERROR (LoadObjectList): INV: does not fit item type 12"}},
        {kBagItem, kV, 0, {"ERROR (LoadObjectList): V: does not fit item type 16"}},
        {kVehicleItem, kV + kTable, 1, {"ERROR (LoadObjectList): Object reference already in use"}},
        {kWandItem, "VNAME: \"Ark\"\n", 0, {"ERROR (LoadObjectList): No vehicle for VNAME:"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Lines printed;
        // The item after the content shows that a dropped content's lines
        // were still consumed as its own.
        const auto result = Load<CGItem>("ILIST: 4\nI: 1 " + std::to_string(c.def) + " 0 0; 1 0\n" + c.keys +
                                             "I: 2 8 0 0; 3 0\nEND\n",
                                         &printed);
        ASSERT_EQ(result.status, LoadStatus::kLoaded);
        EXPECT_EQ(printed, c.messages);
        EXPECT_EQ(result.list->Get(1)->content.index(), c.tag);
        ASSERT_NE(result.list->Get(2), nullptr);
        EXPECT_EQ(result.list->Get(2)->quantity, 3);
    }
    const auto named = Load<CGItem>("ILIST: 4\nI: 1 5 0 0; 1 0\n" + kV + "VNAME: \"Ark\"\nEND\n");
    // VNAME names the vehicle read by the preceding V line.
    EXPECT_EQ(named.list->Get(1)->Vehicle()->vName, "Ark");
}

TEST_F(ObjectListTest, BadLinesAreReported) {
    const std::string kInvalid = "ERROR (LoadObjectList): Invalid syntax: ";
    struct Case {
        std::string body;  // the kind read is the letter it starts with
        LoadStatus status;
        Lines messages;
    } const cases[] = {
        {"CLIST: 0\nEND\n", LoadStatus::kFailed, {"ERROR (LoadObjectList): Invalid list size: 0"}},
        {"CLIST: 70000\nEND\n", LoadStatus::kFailed, {"ERROR (LoadObjectList): Invalid list size: 70000"}},
        {"CLIST: x\nEND\n", LoadStatus::kFailed, {"ERROR (LoadObjectList): Invalid list size: x"}},
        {"CLIST: 4\nC: 1 2\nEND\n", LoadStatus::kFailed, {kInvalid + "C: 1 2"}},
        {"CLIST: 4\nC: 1 2 3\n4\nEND\n", LoadStatus::kFailed, {kInvalid + "C: 1 2 3"}},
        {"CLIST: 4\nC: 1 0 2 2\nEND\n", LoadStatus::kFailed, {"ERROR: Must define type ID"}},
        {"CLIST: 4\nDELAY: 3\nEND\n", LoadStatus::kFailed, {"ERROR (LoadObjectList): No entry for DELAY:"}},
        // After the template is discarded there is no record to change.
        {"CLIST: 4\nDEFAULT:\nDEFAULT: DEL\nDELAY: 3\nEND\n", LoadStatus::kFailed,
         {"ERROR (LoadObjectList): No entry for DELAY:"}},
        {"CLIST: 4\nC: 1 1 0 0\nCONDITION: x\nEND\n", LoadStatus::kFailed, {kInvalid + "CONDITION: x"}},
        // Refused entries: the list loads, and their keys change nothing kept.
        {"CLIST: 4\nC: 5 1 0 0\nDELAY: 3\nC: 1 1 0 0\nC: 1 1 2 2\nDELAY: 4\nEND\n", LoadStatus::kLoaded,
         {"ERROR (LoadObjectList): Could not load creature 5", "ERROR (LoadObjectList): Could not load creature 1"}},
        {"CLIST: 4\nAUTOID: 99999999999\nC: 0 1 0 0\nC: 0 1 0 0\nEND\n", LoadStatus::kLoaded,
         {"ERROR (LoadObjectList): Could not load creature 65536",
          "ERROR (LoadObjectList): Could not load creature 65537"}},
        {"ILIST: 4\nI: 1 7 0 0; 1 0\nIREFTYPE: KEY\nTRAP: 4\nEND\n", LoadStatus::kFailed,
         {"ERROR (LoadObjectList/TRAP): Reference field in use (KEY)"}},
        {"ILIST: 4\nI: 1 7 0 0; 1 0\nCONSCRIPT: 2\nCONKEY: 4\nEND\n", LoadStatus::kFailed,
         {"ERROR (LoadObjectList/CONKEY): Reference field in use (SCRIPT)"}},
        {"ILIST: 4\nI: 1 5 0 0; 1 0\nV: 1 0 0 0 0\nEND\n", LoadStatus::kFailed, {"ERROR: Must define type ID"}},
        {"ILIST: 4\nI: 1 6 0 0; 1 0\nINV: 0\nCHARGES: 3\nSECCHECK\nEND\nEND\n", LoadStatus::kLoaded,
         {"ERROR (LoadLLInventoryEntry): No entry for CHARGES:",
          "ERROR (LoadLLInventoryEntry): No entry for SECCHECK"}},
        {"ILIST: 4\nI: 1 6 0 0; 1 0\nINV: 0; 1 0 3\nCHARGES: 3\nEND\nEND\n", LoadStatus::kFailed,
         {"ERROR (LoadLLInventoryEntry): Must define type ID"}},
        {"ILIST: 4\nI: 1 6 0 0; 1 0\nINV: 0; 1 x\nEND\nEND\n", LoadStatus::kFailed,
         {"ERROR (LoadLLInventoryEntry): Invalid syntax: 1 x"}},
        {"VLIST: 4\nV: 1 2 0 0 1\nINV: 0\nEND\nINV: 0\nEND\nEND\n", LoadStatus::kLoaded,
         {"ERROR (LoadObjectList): Object reference already in use"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Lines printed;
        LoadStatus status;
        // Only "C" and "I" are told apart; every other body is read as vehicles.
        switch (c.body[0]) {
            case 'C': status = Load<CGCreature>(c.body, &printed).status; break;
            case 'I': status = Load<CGItem>(c.body, &printed).status; break;
            default: status = Load<CGVehicle>(c.body, &printed).status; break;
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(printed, c.messages);
    }
    // Reloaded without capture, to show that the refused duplicate's x of 2 and the DELAY lines
    // never reach creature 1.
    const auto refused = Load<CGCreature>("CLIST: 4\nC: 5 1 0 0\nDELAY: 3\nC: 1 1 0 0\nC: 1 1 2 2\nDELAY: 4\nEND\n");
    EXPECT_EQ(refused.list->Get(1)->delay, 0);
    EXPECT_EQ(refused.list->Get(1)->x, 0);
}

TEST_F(ObjectListTest, InventoryKeysAfterARefusedEntryChangeNothingKept) {
    // The second inventory entry has type 0, which fails the read. The following CHARGES and
    // SECCHECK belong to the refused entry.
    Write("DATA1/pc.dat", "KORVELSTANDARD\nINV: 250; 2 8 1; 1 0 3\nCHARGES: 3\nSECCHECK\nEND\nNEXT:\n");
    CTextDataFile f;
    ASSERT_TRUE(f.Open("DATA1\\pc.dat"));
    ASSERT_EQ(f.NextKey(), "INV:");
    CGInventory inventory;
    ConsoleCapture console;
    EXPECT_FALSE(ReadInventoryText(f, inventory, &defs_));
    EXPECT_EQ(console.Lines(), Lines{"ERROR (LoadLLInventoryEntry): Must define type ID"});
    // The reader still consumes the lines up to its END, so the next key is NEXT:.
    EXPECT_EQ(f.NextKey(), "NEXT:");  // read through its END
    EXPECT_EQ(inventory.totalWeight, 250);
    ASSERT_EQ(inventory.items.size(), 1u);
    // The first entry keeps the definition's charges and no flags; the refused entry's keys did
    // not fall back onto it.
    EXPECT_EQ(inventory.items[0]->charges, kWandCharges);
    EXPECT_EQ(inventory.items[0]->itemFlags, 0);
}

TEST_F(ObjectListTest, MissingAndUnreadableFilesDiffer) {
    ConsoleCapture console;
    EXPECT_EQ(LoadObjectList<CGItem>("DATA1\\none.dat", &defs_).status, LoadStatus::kMissing);
    Write("DATA1/map2.dat", "KORVELSTANDARD\nCLIST: 4\nEND\n");
    // A file without the requested section counts as missing, the same as no file.
    EXPECT_EQ(LoadObjectList<CGItem>("DATA1\\map2.dat", &defs_).status, LoadStatus::kMissing);
    Write("DATA1/dir.dat/x", "");
    // A path that is a directory cannot be read, and that counts as failed.
    EXPECT_EQ(LoadObjectList<CGItem>("DATA1\\dir.dat", &defs_).status, LoadStatus::kFailed);
}

TEST_F(ObjectListTest, SavedSectionsAppendAndReadBack) {
    const std::string creatures = "CLIST: 4\nC: 1 3 4 5; 10 0 3\nEND\n";
    const std::string items = "ILIST: 4\nI: 2 8 1 1; 70000 3\nEND\n";
    // A vehicle whose definition has cargo space gets an (empty) cargo line.
    const std::string vehicles = "VLIST: 2\nV: 1 2 3 3 9\nEND\n";
    const auto c = Load<CGCreature>(creatures);
    const auto i = Load<CGItem>(items);
    const auto v = Load<CGVehicle>(vehicles);
    const std::string path = "save\\Buffer1\\map1.dat";
    Write("save/Buffer1/map1.dat", "old contents\n");
    ConsoleCapture console;
    // Creating the save file replaces the old contents with kSaveFileHeader. Each SaveObjectList
    // then appends one section, in call order. A null list appends nothing and still succeeds.
    ASSERT_TRUE(CreateOLSaveFile(path));
    ASSERT_TRUE(SaveObjectList(path, c.list.get(), &defs_));
    ASSERT_TRUE(SaveObjectList(path, v.list.get(), &defs_));
    ASSERT_TRUE(SaveObjectList(path, i.list.get(), &defs_));
    ASSERT_TRUE(SaveObjectList<CGLocation>(path, nullptr, &defs_));
    std::string text;
    ASSERT_EQ(ReadTextFile(path, text), FileStatus::kOk);
    EXPECT_EQ(text, std::string(kSaveFileHeader) + creatures + "VLIST: 2\nV: 1 2 3 3 9\nINV: 0\nEND\nEND\n" + items);
    EXPECT_EQ(LoadObjectList<CGItem>(path, &defs_).list->Get(2)->quantity, 70000);
    EXPECT_EQ(LoadObjectList<CGCreature>(path, &defs_).list->Get(1)->state, 3);
    EXPECT_NE(LoadObjectList<CGVehicle>(path, &defs_).list->Get(1)->cargo, nullptr);
    // The location list was null when saved, so reading it back finds no section.
    EXPECT_EQ(LoadObjectList<CGLocation>(path, &defs_).status, LoadStatus::kMissing);
}

}  // namespace
}  // namespace vantor
