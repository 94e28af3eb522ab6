/*
 * Tests the readers and writers for the three list values on a character line: morale categories,
 * point counter mods and resistances. Each reader runs on a Scanner placed just after "KEY:", with
 * a second line after it that the reader must not consume, and its console output is captured so
 * each case can expect exact error lines. Each writer fills a TextFileWriter, and its line, with
 * the key and the final newline cut off, is read back and must equal the input. The last test
 * checks the entry limit shared by the two tagged lists and how each refuses a null scanner.
 */
#include "persist/pc_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;
using Words = std::vector<uint16_t>;

// Runs a reader on the value of "KEY:<afterKey>" (followed by another line,
// which it must leave alone) and collects what it printed.
template <typename F>
auto Read(const std::string& afterKey, F read, Lines& printed) {
    // SetPos(4) starts just past "KEY:", which is four characters long.
    const std::string text = "KEY:" + afterKey + "\nNEXT: 1\n";
    Scanner s(text);
    s.SetPos(4);
    ConsoleCapture console;
    auto result = read(&s);
    printed = console.Lines();
    // The reader may stop just past the newline ending its own line and no further. For " 7",
    // lineEnd is 2, so the limit is 7, the position after the newline at index 6.
    const size_t lineEnd = std::min(afterKey.find('\n'), afterKey.size());
    EXPECT_LE(s.Pos(), 5 + lineEnd) << "read past its line: " << afterKey;
    return result;
}

// Writes with `write`, then reads the line back after its key.
template <typename W>
std::string Written(W write) {
    TextFileWriter w;
    // Written requires the write to succeed, so writers that refuse are tested apart, with their
    // own capture.
    EXPECT_TRUE(write(w));
    return w.Text();
}

TEST(PCMorale, ReadsCountedCategories) {
    struct Case {
        std::string afterKey;
        bool ok;
        uint32_t total;
        Words categories;
        Lines printed;
    };
    const std::string e = "ERROR (LoadPCMoraleOpenFile): ";
    const Case cases[] = {
        {" 10 2 4 6", true, 10, {4, 6}, {}},
        {" 10 3 4", true, 10, {4, 0, 0}, {}},
        {" 10 1 4 5 6", true, 10, {4}, {}},  // at most n values are kept
        {" 7 0", false, 0, {}, {e + "PC morale requires at least 1 category"}},
        {" 7 -1 3", false, 0, {}, {e + "Failed to init morale categories object"}},
        {" 7 65536 3", false, 0, {}, {e + "Failed to init morale categories object"}},
        {" 7", false, 0, {}, {e + "Missing parameter(s)"}},
        {"\n 7 1 2", false, 0, {}, {e + "Missing parameter(s)"}},
    };
    for (const Case& c : cases) {
        uint32_t total = 0;
        std::optional<Words> categories;
        Lines printed;
        const bool ok = Read(c.afterKey, [&](Scanner* s) { return LoadPCMoraleOpenFile(s, total, categories); },
                             printed);
        EXPECT_EQ(ok, c.ok) << c.afterKey;
        EXPECT_EQ(printed, c.printed) << c.afterKey;
        if (c.ok) {
            EXPECT_EQ(total, c.total) << c.afterKey;
            EXPECT_EQ(categories, c.categories) << c.afterKey;
        } else {
            // A failed read leaves categories unset, so a caller can tell failure from a list of
            // zeros.
            EXPECT_EQ(categories, std::nullopt) << c.afterKey;
        }
    }
}

TEST(PCMorale, WriterRoundTripAndItsRefusals) {
    const std::string text = Written([](TextFileWriter& w) {
        return SavePCMoraleOpenFile(&w, "MORALE", 12, Words{5, 0, 7});
    });
    EXPECT_EQ(text, "MORALE: 12 3 5 0 7\n");
    uint32_t total = 0;
    std::optional<Words> categories;
    Lines printed;
    // The substr drops "MORALE:", seven characters, and the final newline: "MORALE: 12 3 5 0 7\n"
    // becomes " 12 3 5 0 7".
    EXPECT_TRUE(Read(text.substr(7, text.size() - 8), [&](Scanner* s) { return LoadPCMoraleOpenFile(s, total, categories); },
                     printed));
    EXPECT_EQ(total, 12u);
    EXPECT_EQ(categories, (Words{5, 0, 7}));

    // No categories writes no line and still reports success, since Written expects true.
    EXPECT_EQ(Written([](TextFileWriter& w) { return SavePCMoraleOpenFile(&w, "MORALE", 3, std::nullopt); }), "");
    ConsoleCapture console;
    TextFileWriter w;
    // An empty list and a null writer are both refused; neither writes anything, and each prints
    // its own line.
    EXPECT_FALSE(SavePCMoraleOpenFile(&w, "MORALE", 3, Words{}));
    EXPECT_FALSE(SavePCMoraleOpenFile(nullptr, "MORALE", 3, Words{1}));
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (SavePCMoraleOpenFile): Categories list size invalid",
                                      "ERROR (SavePCMoraleOpenFile): Missing parameter(s)"}));
    EXPECT_EQ(w.Text(), "");
}

TEST(PCPointCounter, ReadsEntriesAndRefusesBadTokens) {
    using M = CPointCounterMod;
    struct Case {
        std::string afterKey;
        std::optional<CPointCounterModList> list;
        Lines printed;
    };
    const std::string e = "ERROR (LoadPCMListOpenFile";
    const Case cases[] = {
        {" MT AC GR 3 PTS -2 UM 1; MT ALL PTS 5", CPointCounterModList{{kPCMAc, 3, -2, 1}, {kPCMAll, 0, 5, 0}}, {}},
        // A ";" right after a keyword or a value ends the entry there.
        {" MT WILL; GR 4", CPointCounterModList{M{kPCMWill}, M{0, 4}}, {}},
        {" MT AC GR 3; PTS 5", CPointCounterModList{M{kPCMAc, 3}, M{0, 0, 5}}, {}},
        {" MT REF;GR 2;;PTS 1", CPointCounterModList{M{kPCMRef}, M{0, 2}, M{0, 0, 1}}, {}},
        {" MT 9 UM 300", CPointCounterModList{M{9, 0, 0, 44}}, {}},
        {"", CPointCounterModList{}, {}},
        {" MT", std::nullopt, {e + " MT): Missing parameter"}},
        {" MT ; GR 1", std::nullopt, {e + " MT): Missing parameter"}},
        {" GR x", std::nullopt, {e + " GR): Missing parameter"}},
        {" MT AC PTS;", std::nullopt, {e + " PTS): Missing parameter"}},
        {" UM", std::nullopt, {e + " UM): Missing parameter"}},
        {" MT AC XP 3", std::nullopt, {e + " MT): Invalid token: XP"}},
    };
    for (const Case& c : cases) {
        Lines printed;
        EXPECT_EQ(Read(c.afterKey, [](Scanner* s) { return LoadPCMListOpenFile(s); }, printed), c.list) << c.afterKey;
        EXPECT_EQ(printed, c.printed) << c.afterKey;
    }
}

TEST(PCPointCounter, WrittenListsReadBackEqual) {
    const CPointCounterModList lists[] = {
        {{kPCMAc, 3, -2, 1}, {kPCMAll, 0, 5, 0}, {kPCMFort, 65535, -32768, 255}},
        {{kPCMAb, 7, 0, 0}, {0, 0, 9, 0}},  // entries that end on a value and on a keyword
        {{200, 1, 1, 1}},
    };
    for (const auto& list : lists) {
        const std::string text = Written([&](TextFileWriter& w) { return SavePCMListOpenFile(&w, "POINTCM", &list); });
        // The rfind from position 0 checks that the text starts with the key, so the substr below
        // removes only "POINTCM:".
        ASSERT_EQ(text.rfind("POINTCM:", 0), 0u) << text;
        Lines printed;
        EXPECT_EQ(Read(text.substr(8, text.size() - 9), [](Scanner* s) { return LoadPCMListOpenFile(s); }, printed),
                  list)
            << text;
        EXPECT_EQ(printed, Lines{});
    }
    // Writing this list gives no line at all.
    const CPointCounterModList empty{{}};
    EXPECT_EQ(Written([&](TextFileWriter& w) { return SavePCMListOpenFile(&w, "POINTCM", &empty); }), "");
}

TEST(PCResistances, ReadsEntriesAndRefusesBadTokens) {
    // The fields are type, RI, CH, I, REP, UC, TR, CRG, PT and REF; PT and UPT both fill the ninth
    // field, as the pool and user entries show.
    CPCResEntry item{kPCResItem, 3, 50, 12, 13, 0, 0, 4, 0, 0};
    CPCResEntry pool{kPCResPPool, 2, 0, 0, 0, 1, 5, 0, 20, 0};
    CPCResEntry user{kPCResPDef, 2, 0, 0, 0, 0, 1, 0, 5, 2};
    struct Case {
        std::string afterKey;
        std::optional<CPCResList> list;
        Lines printed;
    };
    const std::string e = "ERROR (LoadPCResListOpenFile";
    const std::string badRef = e + " REF): Missing or invalid parameter";
    const Case cases[] = {
        {" ITEM RI 3 CH 50 I 12 REP 13 CRG 4; PPOOL RI 2 UC 1 TR 5 PT 20; PDEF RI 2 TR 1 UPT 5 REF 2",
         CPCResList{item, pool, user}, {}},
        {" NONE;NONE RI 1", CPCResList{{}, {kPCResNone, 1}}, {}},
        {"", CPCResList{}, {}},
        {" FIRE RI 1", std::nullopt, {e + "): Invalid token: FIRE"}},
        {" ITEM UC 3", std::nullopt, {e + "): Invalid token: UC"}},  // a tag of another kind
        {" PDEF I 4", std::nullopt, {e + "): Invalid token: I"}},
        {" ITEM RI", std::nullopt, {e + " RI): Missing parameter"}},
        {" PPOOL PT; ITEM", std::nullopt, {e + " PT): Missing parameter"}},
        // References name another entry of the list, in range, without a loop.
        {" PDEF REF 2; PDEF REF 3; PPOOL PT 9", CPCResList{{kPCResPDef, 0, 0, 0, 0, 0, 0, 0, 0, 2},
                                                           {kPCResPDef, 0, 0, 0, 0, 0, 0, 0, 0, 3},
                                                           {kPCResPPool, 0, 0, 0, 0, 0, 0, 0, 9, 0}},
         {}},
        {" PDEF REF 1", std::nullopt, {badRef}},
        {" PDEF REF 3; PPOOL", std::nullopt, {badRef}},
        {" PDEF REF 2; PDEF REF 3; PDEF REF 1", std::nullopt, {badRef}},
        {" PPOOL; PDEF REF 3; PDEF REF 2", std::nullopt, {badRef}},
        {" PDEF REF 0", std::nullopt, {badRef}},
        {" PDEF REF", std::nullopt, {badRef}},
    };
    for (const Case& c : cases) {
        Lines printed;
        EXPECT_EQ(Read(c.afterKey, [](Scanner* s) { return LoadPCResListOpenFile(s); }, printed), c.list)
            << c.afterKey;
        EXPECT_EQ(printed, c.printed) << c.afterKey;
    }
}

TEST(PCResistances, WrittenListsReadBackEqual) {
    // The entries cover a negative CRG, a negative PT, and an ITEM entry that refers back to entry
    // 1.
    const CPCResList list{
        {kPCResItem, 3, 50, 12, 13, 0, 0, -4, 0, 0},
        {kPCResPPool, 2, 100, 0, 0, 1, 5, 0, 20, 0},
        {kPCResPDef, 2, 0, 0, 0, 0, 1, 0, 5, 2},  // shares entry 2's pool: written as UPT
        {kPCResPDef, 9, 1, 0, 0, 0, 0, 0, -7, 0},
        {kPCResItem, 0, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    const std::string text = Written([&](TextFileWriter& w) { return SavePCResListOpenFile(&w, "RESIST", &list); });
    // The PDEF entry uses a pool value with a reference, so it is written with UPT rather than PT,
    // keeping the same ninth field.
    EXPECT_NE(text.find("PDEF RI 2 TR 1 UPT 5 REF 2;"), std::string::npos) << text;
    Lines printed;
    EXPECT_EQ(Read(text.substr(7, text.size() - 8), [](Scanner* s) { return LoadPCResListOpenFile(s); }, printed),
              list)
        << text;
    EXPECT_EQ(printed, Lines{});

    // A list the reader would refuse never reaches the file.
    const CPCResList looped{{kPCResPDef, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    ConsoleCapture console;
    TextFileWriter w;
    EXPECT_FALSE(SavePCResListOpenFile(&w, "RESIST", &looped));
    EXPECT_EQ(w.Text(), "");
    EXPECT_EQ(console.Lines(), Lines{"ERROR (SavePCResListOpenFile): Invalid reference"});
}

// Both tagged lists end at the same entry count and refuse a missing file
// the same way, each naming itself.
TEST(PCTaggedLists, RefuseTheEntryAfterTheLastAndAMissingFile) {
    struct Case {
        const char* reader;
        std::string entry;
        std::optional<size_t> (*read)(Scanner*);
    };
    const Case cases[] = {
        {"LoadPCMListOpenFile", " MT AC;",
         [](Scanner* s) {
             const auto list = LoadPCMListOpenFile(s);
             return list ? std::optional<size_t>(list->size()) : std::nullopt;
         }},
        {"LoadPCResListOpenFile", " ITEM RI 1;",
         [](Scanner* s) {
             const auto list = LoadPCResListOpenFile(s);
             return list ? std::optional<size_t>(list->size()) : std::nullopt;
         }},
    };
    // Both readers are filled to exactly kMaxPCListEntries entries, the most they accept.
    const size_t most = static_cast<size_t>(kMaxPCListEntries);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        std::string full;
        for (size_t i = 0; i < most; ++i) full += c.entry;
        Lines printed;
        EXPECT_EQ(Read(full, c.read, printed), most);
        EXPECT_EQ(printed, Lines{});
        // A separator alone starts nothing; a word after it would.
        EXPECT_EQ(Read(full + " ;", c.read, printed), most);
        // One entry past the limit fails the whole read, and the reader prints its own name in the
        // message.
        EXPECT_EQ(Read(full + c.entry, c.read, printed), std::nullopt);
        EXPECT_EQ(printed, Lines{"ERROR (" + std::string(c.reader) + "): Failed to create list"});

        ConsoleCapture console;
        // A null scanner fails without reading, with the message naming the reader.
        EXPECT_EQ(c.read(nullptr), std::nullopt);
        EXPECT_EQ(console.Lines(), Lines{"ERROR (" + std::string(c.reader) + "): Missing parameter(s)"});
    }
}

}  // namespace
}  // namespace vantor
