/*
 * Tests CBArray's file format and storage rules. A file holds a header line, then height, width
 * and depth, a <Data> tag and the raw element bytes. Save and Load run under a headless root with
 * engine-style backslash paths, and each load failure is checked for its LastErrorText message and
 * for leaving the array unchanged. Other tests cover views over caller memory, which Load writes
 * through only when the sizes match. They also cover the size checks made by SetDims and
 * AttachData, plus DetachData and InitByCopy.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/last_error.h"
#include "graphics/byte_array.h"
#include "unit/graphics/graphics_fixture.h"

namespace vantor {
namespace {

using ByteArrayFile = test::HeadlessRoot;

std::string Bytes(const CBArray& a) {
    // ByteCount is width x height x depth, e.g. 3 x 2 x 4 = 24 bytes for the first test's array.
    return std::string(reinterpret_cast<const char*>(a.GetData()), a.ByteCount());
}

const std::string kHeader = "KORVELSTANDARD B1 V1\n";

TEST_F(ByteArrayFile, SaveWritesHeightFirstAndLoadReadsItBack) {
    CBArray a;
    ASSERT_TRUE(a.Create(3, 2, 4));
    // The values 0, 11, ..., 253 all fit in a byte and differ, so any misplaced byte would show.
    for (size_t i = 0; i < a.ByteCount(); ++i) a.GetData()[i] = uint8_t(i * 11);
    std::filesystem::create_directories(root_ / "DATA1");
    ASSERT_TRUE(a.Save("DATA1\\pic.til"));
    // "2 3 4" is height 2, width 3, depth 4: the height comes first.
    EXPECT_EQ(Read("DATA1/pic.til"), kHeader + "2 3 4\n<Data>\n" + Bytes(a));

    // Engine paths keep their backslashes and match names ignoring case.
    CBArray b;
    // The directory and file are named in a different case from the one they were saved under, and
    // are still found.
    ASSERT_TRUE(b.Load("data1\\PIC.TIL")) << LastErrorText;
    EXPECT_EQ(b.Width(), 3);
    EXPECT_EQ(b.Height(), 2);
    EXPECT_EQ(b.Depth(), 4);
    EXPECT_EQ(Bytes(b), Bytes(a));
}

TEST_F(ByteArrayFile, LoadSkipsTheRestOfTheHeaderAndWordsBeforeTheTag) {
    // Only the first word of the header line is checked. The words "made by hand" are skipped up
    // to the tag, and 1 x 2 x 2 gives the four bytes ABCD.
    Write("a.map", "KORVELSTANDARD anything at all\n1 2 2\nmade by hand\n<Data>\nABCD");
    CBArray a;
    ASSERT_TRUE(a.Load("a.map")) << LastErrorText;
    EXPECT_EQ(a.Width(), 2);
    EXPECT_EQ(a.Height(), 1);
    EXPECT_EQ(a.Depth(), 2);
    EXPECT_EQ(Bytes(a), "ABCD");
}

TEST_F(ByteArrayFile, LoadErrorsLeaveTheArrayAsItWas) {
    struct Case {
        std::optional<std::string> contents;  // none: no file
        std::string path, message;
    } cases[] = {
        {std::nullopt, "", "CBArray::Load: Empty string invalid file name"},
        {std::nullopt, "DATA1\\none.til", "CBArray::Load: Failed to open file \"DATA1\\none.til\""},
        {"", "f", "CBArray::Load: Failed to load file type header"},
        {"KORVEL B1 V1\n1 1 1\n<Data>\nx", "f", "CBArray::Load: Incorrect header"},
        {kHeader + "1 one 1\n<Data>\nx", "f", "CBArray::Load: Failed to load data header"},
        {kHeader + "1 1 -1\n<Data>\nx", "f", "CBArray::Load: Failed to load data header"},
        {kHeader + "1 0 1\n<Data>\n", "f", "CBArray::Load: Invalid dimensions 1 0 1"},
        // 2^48 bytes: a 32-bit product would wrap to 0.
        {kHeader + "65536 65536 65536\n<Data>\n", "f", "CBArray::Load: Invalid dimensions 65536 65536 65536"},
        {kHeader + "99999999999999999999999 1 1\n<Data>\n", "f",
         "CBArray::Load: Invalid dimensions 18446744073709551615 1 1"},
        {kHeader + "1 1 1\n<Dat>\nx", "f", "CBArray::Load: Failed to find data tag"},
        {kHeader + "2 3 4\n<Data>\n" + std::string(23, 'x'), "f", "CBArray::Load: Failed to load byte data"},
        {kHeader + "1 1 1\n<Data>", "f", "CBArray::Load: Failed to load byte data"},
    };
    // One case gives 23 bytes where 2 x 3 x 4 needs 24. An oversized number reads back as the
    // largest 64-bit value, which the size check then rejects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        if (c.contents) Write("f", *c.contents);
        // Each case starts from a non-empty array, so a failed load that cleared or replaced it
        // would show up in the last check.
        CBArray a = test::FromRows({"zz"});
        // Cleared first, so a message left over from an earlier case cannot satisfy the
        // comparison.
        SetLastErrorText("%s", "");
        EXPECT_FALSE(a.Load(c.path));
        EXPECT_STREQ(LastErrorText, c.message.c_str());
        EXPECT_EQ(test::ToRows(a), test::Rows{"zz"});
    }
}

TEST_F(ByteArrayFile, SaveErrors) {
    CBArray empty;
    EXPECT_FALSE(empty.Save("x.til"));
    EXPECT_STREQ(LastErrorText, "CBArray::Save: No data to save");

    CBArray a = test::FromRows({"ab"});
    // NODIR does not exist under the root, so opening the file fails.
    EXPECT_FALSE(a.Save("NODIR\\x.til"));
    EXPECT_STREQ(LastErrorText, "CBArray::Save: Failed to open file \"NODIR\\x.til\"");
}

TEST_F(ByteArrayFile, LoadIntoAViewWritesThroughOnlyWhenTheSizeMatches) {
    std::vector<uint8_t> frame(4, '.');
    Write("same.til", kHeader + "2 2 1\n<Data>\nWXYZ");
    Write("other.til", kHeader + "1 3 1\n<Data>\nabc");

    CBArray view;
    ASSERT_TRUE(view.SetView(frame.data(), 2, 2, 1));
    // The file's 2 x 2 x 1 matches the view's size, so its bytes go straight into frame and the
    // array stays a view.
    ASSERT_TRUE(view.Load("same.til"));
    EXPECT_EQ(std::string(frame.begin(), frame.end()), "WXYZ");
    EXPECT_TRUE(view.IsView());

    // A 1 x 3 file does not fit the view, so the array drops it and keeps its own copy, leaving
    // frame as it was.
    ASSERT_TRUE(view.Load("other.til"));
    EXPECT_FALSE(view.IsView());
    EXPECT_EQ(Bytes(view), "abc");
    EXPECT_EQ(std::string(frame.begin(), frame.end()), "WXYZ");
}

TEST(ByteArrayStorage, AViewNeverOwnsWhatItShows) {
    std::vector<uint8_t> frame(6, 0);
    {
        CBArray view;
        ASSERT_TRUE(view.SetView(frame.data(), 3, 2, 1));
        ASSERT_TRUE(view.Fill('v'));
        // Detaching from a view hands back an empty block and leaves the array with no data.
        EXPECT_TRUE(view.DetachData().empty());  // nothing to hand over
        EXPECT_FALSE(view.HasData());
        ASSERT_TRUE(view.SetView(frame.data(), 3, 2, 1));
        CBArray moved = std::move(view);
        // Moving a view carries over its view state.
        EXPECT_TRUE(moved.IsView());
    }  // destroying views frees nothing (the sanitizer would see a bad free)
    EXPECT_EQ(std::string(frame.begin(), frame.end()), "vvvvvv");
}

TEST(ByteArrayStorage, BlocksMatchTheirDimensions) {
    CBArray a;
    EXPECT_FALSE(a.SetDims(0, 1, 1));
    // 65536 x 65536 elements is too many, so SetDims refuses it.
    EXPECT_FALSE(a.SetDims(65536, 65536, 1));
    ASSERT_TRUE(a.Create(2, 3, 1));
    EXPECT_FALSE(a.SetDims(3, 3, 1));  // the block holds 6 bytes, not 9
    EXPECT_TRUE(a.SetDims(3, 2, 1));

    const uint8_t pattern[] = {'a', 'b', 'c', 'd'};
    // The 4-byte pattern repeats across the 6 bytes and is cut short at the end: abcd, then ab.
    ASSERT_TRUE(a.FillPattern(pattern, 4));
    EXPECT_EQ(Bytes(a), "abcdab");

    std::vector<uint8_t> block = a.DetachData();
    EXPECT_EQ(std::string(block.begin(), block.end()), "abcdab");
    // After detaching, the array reports width 0 and depth 1.
    EXPECT_EQ(a.Width(), 0);
    EXPECT_EQ(a.Depth(), 1);

    CBArray b;
    ASSERT_TRUE(b.SetDims(2, 2, 1));
    EXPECT_FALSE(b.AttachData(block));  // 6 bytes for a 4-byte array
    ASSERT_TRUE(b.SetDims(2, 3, 1));
    ASSERT_TRUE(b.AttachData(std::move(block)));
    EXPECT_FALSE(b.AttachData(std::vector<uint8_t>(6)));  // already has data
    uint8_t e = 0;
    // Element (1,2) in a 2-wide array is byte 2 x 2 + 1 = 5 of "abcdab", which is b.
    ASSERT_TRUE(b.GetElement(1, 2, &e));
    EXPECT_EQ(e, 'b');
    // x 2 is past the last column of a 2-wide array.
    EXPECT_FALSE(b.GetElement(2, 0, &e));
    EXPECT_FALSE(b.SetElement(0, -1, &e));

    CBArray c;
    // The copy owns its own bytes, so filling b afterwards leaves c unchanged.
    ASSERT_TRUE(c.InitByCopy(b));
    b.Fill('q');
    EXPECT_EQ(Bytes(c), "abcdab");
}

}  // namespace
}  // namespace vantor
