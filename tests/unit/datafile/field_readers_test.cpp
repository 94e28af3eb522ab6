/*
 * Unit tests for the readers that take one field from a line held by a Scanner. Most cases build
 * "KEY:" followed by the text under test and a "NEXT: 1" line. They set the scanner just past the
 * colon, run one reader, and then call ReadLine to show what is left of that line. Each case thus
 * checks both the value read and where the scanner stopped. Further tests cover FindLine's comment
 * rules, FindKeyValue's rewinding, optional string slots and scenario file paths.
 */
#include "datafile/field_readers.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "datafile/scan_format.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;
using Reader = std::function<std::optional<std::string>(Scanner&)>;

// Wraps a text reader so that every reader in the tables returns optional<string>. A failed read
// stays nullopt, and any other result is copied into a std::string.
template <typename F>
Reader Text(F read) {
    return [read](Scanner& s) -> std::optional<std::string> {
        const auto v = read(s);
        if (!v) return std::nullopt;
        return std::string(*v);
    };
}
// Wraps a numeric reader the same way, using std::to_string, so that wrapped or saturated results
// can be written as decimal strings in the tables.
template <typename F>
Reader Number(F read) {
    return [read](Scanner& s) -> std::optional<std::string> {
        const auto v = read(s);
        if (!v) return std::nullopt;
        return std::to_string(*v);
    };
}

const Reader kLine = Text([](Scanner& s) { return ReadLine(s); });
const Reader kWord = Text([](Scanner& s) { return ReadWord(s); });
const Reader kLoose = Text([](Scanner& s) { return ReadWordLoose(s); });
const Reader kSemicolon = Text([](Scanner& s) { return ReadToSemicolon(s); });
// ReadQuotedString already returns optional<string>, so it needs no wrapper.
const Reader kQuoted = [](Scanner& s) { return ReadQuotedString(s); };
const Reader kUShort = Number([](Scanner& s) { return ReadUShort(s); });
const Reader kShort = Number([](Scanner& s) { return ReadShort(s); });
const Reader kInt = Number([](Scanner& s) { return ReadInt(s); });
const Reader kByte = Number([](Scanner& s) { return ReadByteValue(s); });

TEST(FieldReaders, ReadTheirScanFormatsAfterTheKey) {
    struct Case {
        std::string afterKey;
        Reader read;
        std::optional<std::string> expected;
        std::string left;  // what the line still holds afterwards
    };
    const std::nullopt_t none = std::nullopt;
    // Worked numbers: " -1" read as unsigned 16 bits gives 65535, and 70000 gives 70000 - 65536 =
    // 4464. For the signed 16-bit reader, 40000 gives 40000 - 65536 = -25536. For the byte reader,
    // 300 gives 300 - 256 = 44. "99999999999" stops at INT_MAX and leaves the "x". Numbers skip a
    // leading tab, while words do not. A quoted "<NULL>" or an empty quoted string both read as
    // none.
    const Case cases[] = {
        // Only spaces separate a word from its key; tabs belong to the word.
        {" abc def", kWord, "abc", " def"},
        {"\tabc", kWord, none, "\tabc"},
        {"abc", kWord, none, "abc"},
        {"   ", kWord, none, ""},
        {" a\tb c", kWord, "a\tb", " c"},
        {"abc", kLoose, "abc", ""},
        {"  x y", kLoose, "x", " y"},
        {"\tvalue", kLoose, none, "\tvalue"},
        {"\tvalue x", kLine, "\tvalue x", ""},
        {"", kLine, none, ""},
        {" a b;c", kSemicolon, " a b", ";c"},
        {";c", kSemicolon, none, ";c"},
        {" \"Hello there\" 5", kQuoted, "Hello there", " 5"},
        {" \"<NULL>\"", kQuoted, none, ""},
        {" \"\"", kQuoted, none, ""},
        {"\"x\"", kQuoted, none, "\"x\""},
        {" \"unclosed", kQuoted, none, ""},
        // "%hu" wraps, "%hd" and "%d" saturate at 32 bits and are then cut.
        {" -1", kUShort, "65535", ""},
        {" 70000", kUShort, "4464", ""},
        {" 40000", kShort, "-25536", ""},
        {" 99999999999x", kInt, std::to_string(INT_MAX), "x"},
        {"\t-12 3", kInt, "-12", " 3"},
        {" +7", kInt, "7", ""},
        {" 300", kByte, "44", ""},
        {" x", kInt, none, "x"},
        {" -", kInt, none, "-"},
    };
    for (const Case& c : cases) {
        // The following NEXT line is there to show that a reader stops at the end of the key's
        // line.
        const std::string text = "KEY:" + c.afterKey + "\nNEXT: 1\n";
        Scanner s(text);
        // Position 4 is the first character after "KEY:".
        s.SetPos(4);
        EXPECT_EQ(c.read(s), c.expected) << '"' << c.afterKey << '"';
        // value_or turns "nothing left on the line" into an empty string, to match the table.
        EXPECT_EQ(ReadLine(s).value_or(""), c.left) << '"' << c.afterKey << '"';
    }
}

TEST(FieldReaders, NothingCrossesALineEnd) {
    const std::string text = "KEY:\n5 \"quoted\" word\n";
    // The key's line is empty after the colon. Every reader must fail and leave the position at 4,
    // never taking the 5 or the words from the next line.
    for (const Reader& read : {kWord, kLoose, kLine, kSemicolon, kQuoted, kInt, kUShort}) {
        Scanner s(text);
        s.SetPos(4);
        EXPECT_EQ(read(s), std::nullopt);
        EXPECT_EQ(s.Pos(), 4u);
    }
    // An unclosed quote ends with its line: the next line is still there.
    Scanner s("NAME: \"never closed\nHP: 5\n");
    s.SetPos(5);
    bool malformed = false;
    // An unclosed quote sets the malformed flag. The loop below shows that "<NULL>" and an empty
    // quoted string, which also return none, do not set it.
    EXPECT_EQ(ReadQuotedString(s, &malformed), std::nullopt);
    EXPECT_TRUE(malformed);
    // After the failed quote the scanner still finds HP: at the start of the next line.
    ASSERT_TRUE(FindLine(s, "HP:"));
    EXPECT_EQ(ReadInt(s), 5);
    for (const char* wellFormed : {" \"<NULL>\"", " \"\"", " \"x\""}) {
        Scanner q(wellFormed);
        ReadQuotedString(q, &malformed);
        EXPECT_FALSE(malformed) << wellFormed;
    }
}

TEST(FieldReaders, LongFieldsAreCutAtTheirBuffers) {
    const std::string word(3000, 'w');
    const std::string text = "KEY: " + word + " tail\n";
    Scanner s(text);
    s.SetPos(4);
    // Only 2047 of the 3000 characters are kept. The rest of the over-long word is dropped rather
    // than left behind, because the next read returns "tail". The quoted case behaves the same
    // way.
    EXPECT_EQ(ReadWord(s), word.substr(0, 2047));
    EXPECT_EQ(ReadWord(s), "tail");
    const std::string quoted = " \"" + word + "\" end";
    Scanner q(quoted);
    EXPECT_EQ(ReadQuotedString(q), word.substr(0, 2047));
    EXPECT_EQ(ReadWord(q), "end");
}

TEST(FieldReaders, FindLineHonoursCommentsAndStartsWhereItIs) {
    const std::string text =
        "KORVELSTANDARD DATA V1\n"
        "/* LIST: 1\n"
        "*/\n"
        "#LIST: 2\n"
        "LIST: 3\n"
        "X: LIST: 4\n"
        "# LIST: 5\n"
        "  LIST: 6\n";
    Scanner s(text);
    // The key is matched against the first token of a line, so this two-word key does not match
    // the header line.
    EXPECT_FALSE(FindLine(s, "KORVELSTANDARD DATA"));
    // The failed search consumed the text, so the scanner is sent back to the start.
    s.Rewind();
    EXPECT_TRUE(FindLine(s, "KORVELSTANDARD"));  // the header is not special here
    // "LIST: 1" is inside a block comment, "#LIST:" is a different token, and "LIST: 3" is the
    // first match.
    ASSERT_TRUE(FindLine(s, "LIST:"));
    EXPECT_EQ(ReadInt(s), 3);
    // The search resumes after the 3. "X: LIST: 4" does not start with the key and "# LIST: 5" is
    // a comment, so the indented "LIST: 6" is next.
    ASSERT_TRUE(FindLine(s, "LIST:"));  // the rest of "LIST: 3" is finished first
    EXPECT_EQ(ReadInt(s), 6);
    EXPECT_FALSE(FindLine(s, "LIST:"));
    // Inside a block comment only a token of exactly "*/" ends it.
    Scanner stars("/*\n* LIST: 1\n*/LIST: 2\n  */ LIST: 3\nLIST: 4\n");
    ASSERT_TRUE(FindLine(stars, "LIST:"));
    EXPECT_EQ(ReadInt(stars), 4);
    // A first token of exactly "#" is a comment; "#LIST:" is a token of its own.
    Scanner hash("#LIST: 2\n");
    EXPECT_TRUE(FindLine(hash, "#LIST:"));
    Scanner bare("# x\n");
    EXPECT_FALSE(FindLine(bare, "#"));
}

TEST(FieldReaders, FindKeyValueSearchesLineStartsAndRewinds) {
    const std::string text = "A: 1\n B: indented\nB:nospace\nB:   \nB:  two words \nC: 3\n";
    Scanner s(text);
    // Position 5 is the start of the indented B line. The search skips that line, "B:nospace" and
    // the all-space value, then returns the next value with its leading spaces removed and its
    // trailing space kept.
    s.SetPos(5);
    EXPECT_EQ(FindKeyValue(s, "B"), "two words ");
    // The scanner is rewound to 0 after the search, so the A lookup that follows can succeed.
    EXPECT_EQ(s.Pos(), 0u);
    EXPECT_EQ(FindKeyValue(s, "A"), "1");
    s.SetPos(5);
    // The search only looks from the current position onward. It still rewinds when it fails.
    EXPECT_EQ(FindKeyValue(s, "A"), std::nullopt);  // before the current position
    EXPECT_EQ(s.Pos(), 0u);
}

TEST(FieldReaders, AtoiConvertsTheLeadingNumber) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading spaces are skipped and conversion stops at the first non-digit. A bare sign gives 0,
    // and values outside int range stop at INT_MAX or INT_MIN.
    for (const Case c : {Case{" 12x", 12}, Case{"x", 0}, Case{"-", 0}, Case{"+7", 7}, Case{"-0012", -12},
                         Case{"99999999999", INT_MAX}, Case{"-99999999999", INT_MIN}})
        EXPECT_EQ(AtoiValue(c.text), c.value) << c.text;
}

TEST(FieldReaders, AllocStrings) {
    EXPECT_EQ(AllocString(std::nullopt), std::nullopt);
    EXPECT_EQ(AllocString("abc"), "abc");
    std::optional<std::string> slot;
    EXPECT_TRUE(UpdateAllocString(&slot, "first"));
    EXPECT_TRUE(UpdateAllocString(&slot, "x"));
    EXPECT_EQ(slot, "x");
    // Capturing starts here, so only the two failures below are recorded.
    ConsoleCapture console;
    // Both a missing value and a missing slot return false and print the same error. The slot
    // keeps "x".
    EXPECT_FALSE(UpdateAllocString(&slot, std::nullopt));
    EXPECT_FALSE(UpdateAllocString(nullptr, "y"));
    EXPECT_EQ(slot, "x");
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (UpdateAllocString): Missing parameter(s)",
                                      "ERROR (UpdateAllocString): Missing parameter(s)"}));
}

TEST(FieldReaders, ScenarioFilePathsStayInTheDirectory) {
    // The number becomes part of a DATA directory name followed by a backslash. The largest 16-bit
    // value and a name containing a space are both accepted.
    EXPECT_EQ(ScenarioFilePath(3, "objdefs.dat"), "DATA3\\objdefs.dat");
    EXPECT_EQ(ScenarioFilePath(65535, "a b.dat"), "DATA65535\\a b.dat");
    // Empty and dot names, paths with either separator, absolute paths and a 510-character name
    // all give none.
    for (const std::string& bad :
         std::vector<std::string>{"", ".", "..", "../x", "a\\b", "a/b", "/etc/passwd", std::string(510, 'n')})
        EXPECT_EQ(ScenarioFilePath(1, bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace vantor
