/*
 * Unit tests for the readers and writers of numeric lists in data files. The Read helper builds a
 * "KEY:" line, runs one reader on the text after the colon and returns what was read, while
 * handing back the console lines it printed. Most cases check the value and the exact error text
 * together. The file covers sized word and byte arrays, word arrays with a maximum, byte lists
 * given by position or in order, and a round trip through the writers. It also covers the LIST:
 * lines that size CVPList and CVPIList.
 */
#include "datafile/list_readers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datafile/field_readers.h"
#include "datafile/list_writers.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;
using Words = std::vector<uint16_t>;
using Bytes = std::vector<uint8_t>;

// Runs a reader on the value of "KEY:<afterKey>" and collects what it printed.
template <typename F>
auto Read(const std::string& afterKey, F read, Lines& printed) {
    const std::string text = "KEY:" + afterKey + "\nNEXT: 1\n";
    Scanner s(text);
    s.SetPos(4);
    // Capturing starts just before the call, so printed holds only this reader's output and is
    // replaced on every use.
    ConsoleCapture console;
    // The readers take a pointer, so a lambda can pass nullptr instead of s to test the parameter
    // check.
    auto result = read(&s);
    printed = console.Lines();
    return result;
}

TEST(ListReaders, SizedArraysAtTheirLimits) {
    struct Case {
        std::string afterKey;
        std::optional<Words> values;
        Lines printed;
    };
    const std::string e = "ERROR (ReadSizedWordArray): ";
    // With a limit of 10, sizes from 1 to 9 are accepted. Missing values pad with 0, and extra
    // values are dropped with a warning. Values wrap like the unsigned 16-bit reader, so -1 gives
    // 65535 and 70000 gives 4464. A tab or the end of the line stops the reading, so the slot
    // after it stays 0.
    const Case cases[] = {
        {" 9 1 2 3", Words{1, 2, 3, 0, 0, 0, 0, 0, 0}, {}},
        {" 10 1", std::nullopt, {e + "Invalid list size 10"}},
        {" 0", std::nullopt, {e + "Invalid list size 0"}},
        {" -1 5", std::nullopt, {e + "Invalid list size -1"}},
        {" 65537 5", std::nullopt, {e + "Invalid list size 65537"}},  // refused, not wrapped to 1
        {"", std::nullopt, {e + "Invalid list size 0"}},
        {" 3 1 2 3 4 5", Words{1, 2, 3}, {e + "Allocation size 3 too small"}},
        {" 2 -1 70000", Words{65535, 4464}, {}},
        {" 2 7\t8", Words{7, 0}, {}},  // a tab does not separate values
        {" 2 5\n 6", Words{5, 0}, {}},
    };
    for (const Case& c : cases) {
        Lines printed;
        EXPECT_EQ(Read(c.afterKey, [](Scanner* s) { return ReadSizedWordArray(s, 10); }, printed), c.values)
            << c.afterKey;
        EXPECT_EQ(printed, c.printed) << c.afterKey;
    }
    Lines printed;
    // Size 2 fits under the limit of 3, 300 wraps to 44, and the third value triggers the "too
    // small" warning. Size 3 is refused because it is not below 3.
    EXPECT_EQ(Read(" 2 300 5 6", [](Scanner* s) { return ReadSizedByteArray(s, 3); }, printed), (Bytes{44, 5}));
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedByteArray): Allocation size 2 too small"}));
    EXPECT_EQ(Read(" 3 1", [](Scanner* s) { return ReadSizedByteArray(s, 3); }, printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedByteArray): Invalid list size 3"}));
    EXPECT_EQ(Read(" 1 1", [](Scanner*) { return ReadSizedWordArray(nullptr, 10); }, printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedWordArray): Missing or invalid parameter(s)"}));
}

TEST(ListReaders, SizedWordArraySWTakesTheCallersSizeOrReadsIt) {
    Lines printed;
    // A size of 0 makes the reader take the size from the line, while a positive size is used as
    // given. count holds how many values were actually present, for example 2 of 3 for " 3 7 8".
    auto sw = [](int size) { return [size](Scanner* s) { return ReadSizedWordArraySW(s, size); }; };
    auto r = Read(" 3 7 8", sw(0), printed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->values, (Words{7, 8, 0}));
    EXPECT_EQ(r->count, 2);
    // With a caller size of 2, the leading 1 is read as a value, not as a size, and the leftover 3
    // produces the warning.
    r = Read(" 1 2 3", sw(2), printed);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->values, (Words{1, 2}));
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedWordArraySW): Allocation size 2 too small"}));
    EXPECT_EQ(Read(" 0 1", sw(0), printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedWordArraySW): Invalid list size 0"}));
    // A size of 70000 is refused rather than wrapped, unlike the values. A negative caller size
    // counts as an invalid parameter.
    EXPECT_EQ(Read(" 70000 1", sw(0), printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedWordArraySW): Invalid list size 70000"}));
    EXPECT_EQ(Read(" 1", sw(-1), printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (ReadSizedWordArraySW): Missing or invalid parameter(s)"}));

    // Builds a word list from the same format: a declared size of 4 with one value gives 9
    // followed by three zeros.
    auto list = Read(" 4 9", [](Scanner* s) { return LoadCreateWListSWOpenFile(s, 0); }, printed);
    ASSERT_TRUE(list);
    EXPECT_EQ(Words(list->Values().begin(), list->Values().end()), (Words{9, 0, 0, 0}));
}

TEST(ListReaders, WordArraysUpToAMaximum) {
    Lines printed;
    // This reader takes values with no size in front, up to the maximum. Extra values are dropped
    // with a warning, and an empty line gives an empty array with no message. A maximum of 0 is
    // refused.
    auto words = [](int max) { return [max](Scanner* s) { return LoadCreateWORDArrayOpenFile(s, max); }; };
    EXPECT_EQ(Read(" 1 2 3", words(2), printed), (Words{1, 2}));
    EXPECT_EQ(printed, (Lines{"ERROR (LoadCreateWORDArrayOpenFile): Array exceeds max size (2)"}));
    EXPECT_EQ(Read("", words(2), printed), Words{});
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(Read(" 1", words(0), printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (LoadCreateWORDArrayOpenFile): Max size out of range (0)"}));
    EXPECT_EQ(Read(" 1", [](Scanner*) { return LoadCreateWORDArrayOpenFile(nullptr, 3); }, printed), std::nullopt);
    EXPECT_EQ(printed, (Lines{"ERROR (LoadCreateWORDArrayOpenFile): Missing param(s)"}));
    // The list reader keeps the two values read. At(1) is the second one, and At(2) gives 0.
    auto list = Read(" 5 6", [](Scanner* s) { return LoadCreateWORDListOpenFile(s, 8); }, printed);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Count(), 2);
    EXPECT_EQ(list->At(1), 6);
    EXPECT_EQ(list->At(2), 0);
}

Bytes Contents(const CByteList& list) { return Bytes(list.Bytes().begin(), list.Bytes().end()); }

TEST(ListReaders, ByteListsByPositionAndInOrder) {
    Lines printed;
    const auto positions = [](Scanner* s) { return LoadCreateBListOpenFile(s); };
    // The size is followed by "position value" pairs separated by semicolons, with positions
    // counted from 1. Position 3 lies beyond size 2, so it is reported and skipped, and the list
    // is still returned.
    auto list = Read(" 2; 1 5; 3 7", positions, printed);
    ASSERT_TRUE(list);
    EXPECT_EQ(Contents(*list), (Bytes{5, 0}));
    EXPECT_EQ(printed, (Lines{"ERROR (LoadCreateBListOpenFile): Could not load 3"}));
    // The pair "2 300" stores 44 at position 2. The unreadable and blank entries leave their slots
    // at 0.
    list = Read(" 3 ;2 300;x;  ;", positions, printed);
    ASSERT_TRUE(list);
    EXPECT_EQ(Contents(*list), (Bytes{0, 44, 0}));
    // A negative, very large, non-numeric or missing size gives no list at all.
    for (const char* bad : {" -5", " 2000000", " x", ""}) EXPECT_EQ(Read(bad, positions, printed), nullptr) << bad;

    const auto inOrder = [](Scanner* s) { return LoadCreateBListExOpenFile(s); };
    // This reader takes the values in order after the size, padding the rest with 0.
    list = Read(" 3 1 2", inOrder, printed);
    ASSERT_TRUE(list);
    EXPECT_EQ(Contents(*list), (Bytes{1, 2, 0}));
    const std::string e = "ERROR (LoadCreateBListExOpenFile): ";
    struct Case {
        const char* afterKey;
        std::string message;
    };
    // Sizes from 1 to 255 are accepted. Unlike the sized word reader, more values than the
    // declared size make the whole read fail.
    for (const Case& c : {Case{" 256 1", e + "Size out of range (256)"}, Case{" 0", e + "Size out of range (0)"},
                         Case{" 65537 1", e + "Size out of range (65537)"},
                         Case{" 3 1 2 3 4", e + "List exceeds declared size"}, Case{"", e + "Could not get list"}}) {
        EXPECT_EQ(Read(c.afterKey, inOrder, printed), nullptr) << c.afterKey;
        EXPECT_EQ(printed, (Lines{c.message})) << c.afterKey;
    }
}

TEST(ListReaders, WrittenListsReadBack) {
    TextFileWriter out;
    const Words words{3, 0, 65535};
    ASSERT_TRUE(WriteSizedWordArray(&out, words));
    CByteList bytes;
    ASSERT_TRUE(bytes.Init(4));
    bytes.SetAt(2, 9);
    // Byte list positions count from 1, so 4 is the last slot of a list of size 4.
    bytes.SetAt(4, 255);
    ASSERT_TRUE(SaveByteList(&out, "FLAGS", &bytes));
    const CWordList spells(Words{4, 5});
    ASSERT_TRUE(WriteSizedWordArraySW(&out, &spells, "SPELLS: "));
    const CWordList none;
    ASSERT_TRUE(WriteSizedWordArraySW(&out, &none, "EMPTY: "));
    // The sized writer writes the count and then each value followed by a space. The byte list
    // writer names only non-zero positions. The prefixed writer writes no count, and an empty list
    // writes nothing.
    EXPECT_EQ(out.Text(), "3 3 0 65535 \nFLAGS: 4; 2 9; 4 255\nSPELLS: 4 5 \n");

    // The "WORDS: " prefix gives the first line a key, so FindLine can leave the scanner at the
    // count.
    const std::string text = "WORDS: " + out.Text();
    Scanner in(text);
    ASSERT_TRUE(FindLine(in, "WORDS:"));
    EXPECT_EQ(ReadSizedWordArray(&in, 10), words);
    ASSERT_TRUE(FindLine(in, "FLAGS:"));
    const auto readBytes = LoadCreateBListOpenFile(&in);
    ASSERT_TRUE(readBytes);
    EXPECT_EQ(Contents(*readBytes), Contents(bytes));
    ASSERT_TRUE(FindLine(in, "SPELLS:"));
    // The SPELLS line has no count, so it is read back with the reader that takes values up to a
    // maximum.
    EXPECT_EQ(LoadCreateWORDArrayOpenFile(&in, 10), (Words{4, 5}));

    ConsoleCapture console;
    // An empty array and a missing writer are both refused with an error line.
    EXPECT_FALSE(WriteSizedWordArray(&out, {}));
    EXPECT_FALSE(WriteSizedWordArraySW(nullptr, &spells, "X: "));
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (WriteSizedWordArray): Missing or invalid parameter(s)",
                                      "ERROR (WriteSizedWordArraySW): Missing or invalid parameter(s)"}));
}

TEST(ListReaders, ListLinesMakeListsOfValidCapacity) {
    const char* text = "# LIST: 9\nLIST: 3\nCLIST: 2\nLIST: -1\nLIST: 1000001\nLIST:\n";
    Scanner in(text);
    // The commented "# LIST: 9" is skipped, and the first real LIST: line gives a capacity of 3.
    const auto list = LoadCreateVPList(in);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetCapacity(), 3);
    ASSERT_TRUE(FindLine(in, "CLIST:"));
    // FindLine has already consumed the CLIST: key, so the reader starts at the number. The start
    // index 1 becomes the list's next index.
    const auto keyed = LoadCreateVPIList(in, 1, ListKey::kConsumed);
    ASSERT_TRUE(keyed);
    EXPECT_EQ(keyed->GetCapacity(), 2);
    EXPECT_EQ(keyed->GetNextIndex(), 1);
    EXPECT_EQ(LoadCreateVPList(in), nullptr);  // -1
    // The next LIST: line holds 1000001, which is refused as a count.
    EXPECT_EQ(ReadListCount(in), std::nullopt);  // 1000001
    CVPList resized;
    // The last LIST: line has no number, so the resize fails.
    EXPECT_FALSE(LoadResizeVPList(in, resized));  // no number
    in.Rewind();
    // After the rewind, the reader searches for the given key itself and resizes to 2.
    EXPECT_TRUE(LoadResizeVPList(in, resized, ListKey::kFind, "CLIST:"));
    EXPECT_EQ(resized.GetCapacity(), 2);
}

}  // namespace
}  // namespace vantor
