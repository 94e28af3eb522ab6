/*
 * Tests the two treasure loaders and the single-table save and load. The Ex format has a LIST,
 * then TABLE blocks of E, S and A entries, with SELECT tables summing their chances. The simple
 * format has a LIST, then TABLE blocks of E entries. The fixture writes a file with a header line
 * followed by the body and captures the console. Any bad line refuses the whole Ex file and prints
 * its reason and then a final "Failed" line, while the simple loader prints one reason only. The
 * table-level functions are checked for a faithful save and reload inside another data file, and
 * for how far they read after a refused table.
 */
#include "scenario/treasure_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/text_data_file.h"
#include "datafile/text_file_io.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class TreasureTest : public test::TempRootTest {
protected:
    // The file is written with a forward slash, but the loader is given the engine-style backslash
    // path.
    std::unique_ptr<CGTreasureExList> LoadEx(const std::string& body, Lines* printed = nullptr) {
        Write("DATA1/treasureex.dat", "KORVELSTANDARD\n" + body);
        ConsoleCapture console;
        auto list = LoadTreasureExDefs("DATA1\\treasureex.dat");
        if (printed) *printed = console.Lines();
        return list;
    }
    std::unique_ptr<CGTreasureList> LoadSimple(const std::string& body, Lines* printed = nullptr) {
        Write("DATA1/treasure.dat", "KORVELSTANDARD\n" + body);
        ConsoleCapture console;
        auto list = LoadTreasureDefs("DATA1\\treasure.dat");
        if (printed) *printed = console.Lines();
        return list;
    }
};

// Every refused Ex file ends with this line after its specific reason.
const std::string kExFailed = "ERROR (LoadTreasureExDefs): Failed";

// LIST needs a size between 1 and 65535, and each TABLE needs an id from 1 up to the list size
// that has not been used yet. Table sizes 0 and 40000 are refused, and the only types accepted are
// SELECT or a valid number. SELECT entries need a chance above zero, so A entries fail there. Nine
// entries overflow a size-8 table. Chances 20000 + 12767 reach exactly 32767, so the third entry's
// 1 pushes the total over.
TEST_F(TreasureTest, ExLoaderAcceptsOrRefusesWholeFile) {
    struct Case {
        const char* body;
        Lines messages;  // empty: the file loads
    } const cases[] = {
        {"LIST: 2\n# comment\nTABLE: 1 2\nE: 0 5 1 6 0\nX: ignored\nA: 7 3\nTABLE: 2 1 SELECT\nS: 4 1 0 0 0\n"
         "END\nTABLE: 9 9 junk after END\n",
         {}},
        {"TABLE: 1 2\n", {"ERROR (LoadTreasureExDefs): Could not get list", kExFailed}},
        {"LIST: 0\n", {"ERROR (LoadTreasureExDefs): Could not get list", kExFailed}},
        {"LIST: 70000\n", {"ERROR (LoadTreasureExDefs): Could not get list", kExFailed}},
        {"LIST: 2\nE: 0 5 1 6 0\n", {"ERROR (LoadTreasureExDefs): Table not defined", kExFailed}},
        {"LIST: 2\nTABLE: 1 2\nE:\n", {"ERROR (LoadTreasureExDefs): Invalid syntax for entry", kExFailed}},
        {"LIST: 2\nTABLE: 1 2\nA: 70000 1\n", {"ERROR (LoadTreasureExDefs): Invalid syntax for entry", kExFailed}},
        // A value never continues on the next line.
        {"LIST: 2\nTABLE: 1\n2\n", {"ERROR (LoadTreasureExDefs): Could not init table", kExFailed}},
        {"LIST: 2\nTABLE: 1 0\n", {"ERROR (LoadTreasureExDefs): Could not init table", kExFailed}},
        {"LIST: 2\nTABLE: 1 40000\n", {"ERROR (LoadTreasureExDefs): Could not init table", kExFailed}},
        {"LIST: 2\nTABLE: 0 2\n", {"ERROR (LoadTreasureExDefs): Could not add table to list", kExFailed}},
        {"LIST: 2\nTABLE: 3 2\n", {"ERROR (LoadTreasureExDefs): Could not add table to list", kExFailed}},
        {"LIST: 2\nTABLE: 65537 2\n", {"ERROR (LoadTreasureExDefs): Could not add table to list", kExFailed}},
        {"LIST: 2\nTABLE: 1 2\nTABLE: 1 2\n",
         {"ERROR (LoadTreasureExDefs): Could not add table to list", kExFailed}},
        {"LIST: 2\nTABLE: 1 2 WEIRD\n", {"ERROR (LoadTreasureExDefs): Invalid table type: WEIRD", kExFailed}},
        {"LIST: 2\nTABLE: 1 2 0\n", {"ERROR (LoadTreasureExDefs): Invalid table type: 0", kExFailed}},
        {"LIST: 2\nTABLE: 1 2 SELECT\nA: 5 1\n", {"ERROR (Add): Invalid chance for SELECT", kExFailed}},
        {"LIST: 2\nTABLE: 1 2 SELECT\nE: 0 5 0 0 1\n", {"ERROR (Add): Invalid chance for SELECT", kExFailed}},
        {"LIST: 2\nTABLE: 1 8\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\nA: 1 1\n",
         {"ERROR (Add): Too many entries (increase table size)", kExFailed}},
        {"LIST: 2\nTABLE: 1 3 SELECT\nE: 20000 1\nE: 12767 2\nE: 1 3\n",
         {"ERROR (Add): SELECT total exceeds 32767", kExFailed}},
    };
    // A list comes back exactly when the case expects no messages.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        Lines printed;
        const auto list = LoadEx(c.body, &printed);
        EXPECT_EQ(list != nullptr, c.messages.empty());
        EXPECT_EQ(printed, c.messages);
    }
}

TEST_F(TreasureTest, ExEntriesAndSelectSums) {
    // Chances 10, 30 and 60 are stored as running totals 10, 40 and 100. Dice 257 is kept as 1
    // because only the low byte survives.
    const auto list = LoadEx(
        "LIST: 3\nTABLE: 2 4 SELECT\nE: 10 5 257 6 3\nS: 30 1 1 4 0\nE: 60 7\n"
        "TABLE: 3 2 1\nA: 9 12\n");
    ASSERT_TRUE(list);
    // The LIST has room for three tables, but id 1 was never defined.
    EXPECT_EQ(list->Get(1), nullptr);
    const CGTreasureTableEx* t = list->Get(2);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->TableType(), kTreasureSelect);
    EXPECT_EQ(t->TableSize(), 4);
    EXPECT_EQ(t->SelectTotal(), 100);
    const auto& e = t->Entries();
    ASSERT_TRUE(e[0] && e[1] && e[2]);
    // Three entries fill a size-4 table, so the last slot stays empty.
    EXPECT_EQ(e[3], nullptr);
    EXPECT_EQ(e[0]->chance, 10);
    EXPECT_EQ(e[1]->chance, 40);
    EXPECT_EQ(e[2]->chance, 100);
    EXPECT_EQ(e[0]->dice, 1);  // only the low 8 bits are kept
    EXPECT_EQ(e[0]->sides, 6);
    EXPECT_EQ(e[0]->amount, 3);
    EXPECT_EQ(e[1]->entryKind, kTreasureSubTable);
    EXPECT_EQ(e[2]->entryKind, kTreasureItem);
    // Select(n) returns the first entry whose running total is at least n. So 10 picks the first
    // entry, 11 to 40 the second, and 41 to 100 the third. Values outside 1 to 100 give no entry.
    EXPECT_EQ(t->Select(10), e[0].get());
    EXPECT_EQ(t->Select(11), e[1].get());
    EXPECT_EQ(t->Select(41), e[2].get());
    EXPECT_EQ(t->Select(100), e[2].get());
    EXPECT_EQ(t->Select(0), nullptr);
    EXPECT_EQ(t->Select(101), nullptr);

    const CGTreasureTableEx* fixed = list->Get(3);
    ASSERT_TRUE(fixed && fixed->Entries()[0]);
    // A numeric type of 1 gives an IND table, and its A entry is a fixed one with no chance.
    EXPECT_EQ(fixed->TableType(), kTreasureInd);
    EXPECT_EQ(fixed->Entries()[0]->entryKind, kTreasureFixed);
    EXPECT_EQ(fixed->Entries()[0]->refId, 9);
    EXPECT_EQ(fixed->Entries()[0]->amount, 12);
    EXPECT_EQ(fixed->Entries()[0]->chance, 0);
}

TEST_F(TreasureTest, SelectItemTableSavesAndLoadsBack) {
    auto list = LoadEx("LIST: 1\nTABLE: 1 4 SELECT\nE: 10 5 2 6 3\nS: 30 1 0 0 0\nE: 60 7 0 0 2\n");
    ASSERT_TRUE(list && list->Get(1));
    TextFileWriter out;
    ASSERT_TRUE(SaveTreasureExTable(&out, list->Get(1), "TRTAB"));
    // Saving writes the key, the size and the type word, then each entry with its own chance
    // rather than the running total, then END. The table id is not written.
    EXPECT_EQ(out.Text(), "TRTAB: 4 SELECT\nE: 10 5 2 6 3\nS: 30 1 0 0 0\nE: 60 7 0 0 2\nEND\n");

    // A NEXT key after the table checks that loading stops right after END.
    Write("DATA1/objs.dat", "KORVELSTANDARD\n" + out.Text() + "NEXT: 1\n");
    CTextDataFile f;
    ASSERT_TRUE(f.Open("DATA1\\objs.dat"));
    // The caller reads the key itself, so LoadTreasureExTable starts at the key's value.
    ASSERT_EQ(f.NextKey(), "TRTAB:");
    const auto back = LoadTreasureExTable(&f);
    ASSERT_TRUE(back);
    EXPECT_EQ(f.NextKey(), "NEXT:");
    EXPECT_EQ(back->TableType(), kTreasureSelect);
    EXPECT_EQ(back->SelectTotal(), 100);
    TextFileWriter again;
    ASSERT_TRUE(SaveTreasureExTable(&again, back.get(), "TRTAB"));
    // A second save of the reloaded table matches the first byte for byte, so the chance totals
    // convert back losslessly.
    EXPECT_EQ(again.Text(), out.Text());

    // An IND table with a fixed entry, and the default key.
    auto ind = LoadEx("LIST: 1\nTABLE: 1 2\nA: 9 12\nE: 0 3 1 4 0\n");
    ASSERT_TRUE(ind);
    TextFileWriter plain;
    ASSERT_TRUE(SaveTreasureExTable(&plain, ind->Get(1)));
    // With no key argument the key is TABLE, an IND table writes no type word, and its E entry
    // keeps chance 0.
    EXPECT_EQ(plain.Text(), "TABLE: 2\nA: 9 12\nE: 0 3 1 4 0\nEND\n");

    ConsoleCapture console;
    EXPECT_FALSE(SaveTreasureExTable(nullptr, back.get()));
    EXPECT_FALSE(SaveTreasureExTable(&plain, nullptr));
    // Each call with a missing writer or table fails and prints one error.
    EXPECT_EQ(console.Lines(), Lines(2, "ERROR (SaveTreasureExTable): Missing parameter(s)"));
}

// Even a refused table is read through its END, so the caller's next key is the one after the
// table. A size of 0 or no size at all is refused without a message. A TABLE line inside a table
// is skipped after an earlier error, but is reported as "List not defined" otherwise. No "Failed"
// line follows these messages.
TEST_F(TreasureTest, RefusedItemTableConsumesThroughItsEnd) {
    struct Case {
        const char* text;
        Lines messages;
    } const cases[] = {
        {"TRTAB: 0\nE: 1 2\nEND\n", {}},
        {"TRTAB:\nE: 1 2\nEND\n", {}},
        {"TRTAB: 2 BAD\nE: 1 2\nEND\n", {"ERROR (LoadTreasureExDefs): Invalid table type: BAD"}},
        {"TRTAB: 2 SELECT\nE: 5 2\nA: 3 1\nE: 1 2\nTABLE: 1 1\nEND\n", {"ERROR (Add): Invalid chance for SELECT"}},
        {"TRTAB: 2\nTABLE: 1 1\nE: 1 2\nEND\n", {"ERROR (LoadTreasureExDefs): List not defined"}},
        {"TRTAB: 1\nE: 1 2\nE: 1 3\nEND\n", {"ERROR (Add): Too many entries (increase table size)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Write("DATA1/objs.dat", std::string("KORVELSTANDARD\n") + c.text + "NEXT: 1\n");
        CTextDataFile f;
        ASSERT_TRUE(f.Open("DATA1\\objs.dat"));
        ASSERT_EQ(f.NextKey(), "TRTAB:");
        ConsoleCapture console;
        EXPECT_EQ(LoadTreasureExTable(&f), nullptr);
        EXPECT_EQ(console.Lines(), c.messages);
        EXPECT_EQ(f.NextKey(), "NEXT:");
    }
    ConsoleCapture console;
    // A null file is refused with a message rather than read.
    EXPECT_EQ(LoadTreasureExTable(nullptr), nullptr);
    EXPECT_EQ(console.Lines(), Lines{"ERROR (LoadTreasureExTable): Missing parameter(s)"});
}

TEST_F(TreasureTest, SimpleLoaderReadsTablesOrNothing) {
    // E lines give chance, a second number, the item id, dice, sides and bonus, with the last
    // three optional. Text after a TABLE size is ignored.
    const auto list = LoadSimple("LIST: 2\n# note\nTABLE: 2 2 trailing\nE: 50 0 7 1 6 2\nE: 100 9 8\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Get(1), nullptr);
    ASSERT_TRUE(list->Get(2));
    const auto& e = list->Get(2)->Entries();
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].chance, 50);
    EXPECT_EQ(e[0].itemDefId, 7u);
    EXPECT_EQ(e[0].dice, 1);
    EXPECT_EQ(e[0].sides, 6);
    EXPECT_EQ(e[0].bonus, 2);
    EXPECT_EQ(e[1].itemDefId, 8u);
    // The second entry stops after its item id, so its dice default to zero.
    EXPECT_EQ(e[1].dice, 0);

    // Each body is refused with one reason, and a size-1 table refuses its second entry.
    const std::pair<const char*, const char*> errors[] = {
        {"LIST:\n", "Invalid syntax in LIST command"},
        {"LIST: 0\n", "Could not init list"},
        {"LIST: 70000\n", "Could not init list"},
        {"TABLE: 1 2\n", "List not defined"},
        {"LIST: 2\nTABLE: 1\n", "Invalid syntax in TABLE command"},
        {"LIST: 2\nTABLE: 1 0\n", "Could not init table"},
        {"LIST: 2\nTABLE: 3 2\n", "Could not add table to list"},
        {"LIST: 2\nTABLE: 0 2\n", "Could not add table to list"},
        {"LIST: 2\nE: 50 0 7 1 6 2\n", "Table not defined"},
        {"LIST: 2\nTABLE: 1 1\nE: 50 0\n", "Could not read entry"},
        {"LIST: 2\nTABLE: 1 1\nE: 50 0 7\nE: 50 0 7\n", "Could not add entry to table"},
    };
    for (const auto& [body, message] : errors) {
        SCOPED_TRACE(body);
        Lines printed;
        EXPECT_EQ(LoadSimple(body, &printed), nullptr);
        EXPECT_EQ(printed, Lines{std::string("ERROR (LoadTreasureDefs): ") + message});
    }
}

TEST_F(TreasureTest, MissingFilesLeaveNoList) {
    // Passing true also records DBG lines, where the only report of a missing file appears.
    ConsoleCapture console(true);
    EXPECT_EQ(LoadTreasureDefs("DATA1\\treasure.dat"), nullptr);
    EXPECT_EQ(LoadTreasureExDefs("DATA1\\treasureex.dat"), nullptr);
    EXPECT_EQ(console.Lines(), (Lines{"DBG: Loading treasure definitions",
                                      "DBG: WARNING: Could not open file: DATA1\\treasure.dat",
                                      "DBG: Loading treasure (Ex) definitions",
                                      "DBG: WARNING: Could not open file: DATA1\\treasureex.dat"}));
}

}  // namespace
}  // namespace vantor
