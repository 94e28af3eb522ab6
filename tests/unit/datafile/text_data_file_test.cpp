/*
 * Exercises CTextDataFile, the reader of key-per-line scenario data files, against files written
 * into a temporary root. Tests open a file by its engine path, then step through it with NextKey
 * and read each key's value with ReadLine, ReadInt or SkipLine. They cover which lines count as
 * keys, how overlong fields are cut, how INCLUDE: pulls in another file, the SharedTextFiles scope
 * that reads a file only once, the binary-data warning, and how long returned text views stay
 * valid.
 */
#include "datafile/text_data_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "datafile/field_readers.h"
#include "datafile/shared_text_files.h"
#include "platform/platform.h"
#include "unit/support/temp_root.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A scenario root in a temporary directory, with the headless platform
// mapping engine paths into it.
class TextDataFileTest : public test::TempRootTest {
protected:
    // Every key of DATA1\t.dat with the rest of its line ("KEY|value", or
    // "KEY" when the line ends after the key). INCLUDE: lines are followed.
    Lines Keys(const std::string& text) {
        // The file is written with a slash under the root but opened by its backslash engine path,
        // which the platform maps into the root.
        Write("DATA1/t.dat", text);
        CTextDataFile file;
        EXPECT_TRUE(file.Open("DATA1\\t.dat"));
        Lines keys;
        // NextKey yields nullopt at the end of the file, which ends the loop.
        while (const auto key = file.NextKey()) {
            if (key == "INCLUDE:") {
                // The INCLUDE: key itself is not recorded; the next NextKey calls return the
                // included file's keys, then those after the INCLUDE: line.
                file.IncludeFromLine(1);
                continue;
            }
            // The value keeps its leading blank (" 1"); when the line ends right after the key it
            // is nullopt, so the entry is the bare key, as with "B:".
            const auto value = file.ReadLine();
            keys.push_back(std::string(*key) + (value ? "|" + std::string(*value) : ""));
        }
        return keys;
    }

};

TEST_F(TextDataFileTest, LineKindsFollowTheFirstToken) {
    struct Case {
        const char* name;
        std::string text;
        Lines keys;
    };
    const Case cases[] = {
        {"header", "KORVELSTANDARD DATA V1\n\nA: 1\nB: 2\n", {"A:| 1", "B:| 2"}},
        {"no header", "A: 1\nB: 2\n", {"A:| 1", "B:| 2"}},
        {"blank lines and indentation", "\n\n   A: 1\n\t\n  \n\tB:\n", {"A:| 1", "B:"}},
        {"# comments, # inside a value", "#c\n#\nA: x # y\n  #x B: 2\n", {"A:| x # y"}},
        {"block comment closed by a first token only",
         "/* a */\nA: 1\nx */\n*/ tail\nB: 2\n", {"B:| 2"}},
        {"# and header inside a block comment", "/*\n# x\nKORVELSTANDARD\n*/\nC: 3", {"C:| 3"}},
        {"flag keys", "FEARLESS\nDEFENDER\n", {"FEARLESS", "DEFENDER"}},
        {"CRLF reads as LF", "KORVELSTANDARD DATA V1\r\n\r\nA: 1\r\nB: two words\r\n",
         {"A:| 1", "B:| two words"}},
        {"last line without a line end", "A: 1\nLAST: x", {"A:| 1", "LAST:| x"}},
        {"comments only", "# a\n/*\nA: 1\n", {}},
        {"empty", "", {}},
    };
    // The case name labels any failing comparison.
    for (const Case& c : cases) EXPECT_EQ(Keys(c.text), c.keys) << c.name;
}

// After ReadInt takes the 1, the next NextKey drops " 2 FAKE:" instead of returning FAKE: as a
// key.
TEST_F(TextDataFileTest, AnUnreadRestOfLineNeverBecomesAKey) {
    Write("DATA1/t.dat", "A: 1 2 FAKE:\nB: 2\n\nC: 3\n");
    CTextDataFile file;
    ASSERT_TRUE(file.Open("DATA1\\t.dat"));
    EXPECT_EQ(file.NextKey(), "A:");
    EXPECT_EQ(file.ReadInt(), 1);
    EXPECT_EQ(file.NextKey(), "B:");
    file.SkipLine();  // an explicit skip does not skip a second line
    EXPECT_EQ(file.NextKey(), "C:");
    // Key() repeats the key the last NextKey returned.
    EXPECT_EQ(file.Key(), "C:");
    EXPECT_EQ(file.NextKey(), std::nullopt);
}

// The key is cut to 511 characters and the value to 2047, counting its leading blank. The file
// still yields exactly four keys, so none of the dropped text turns into a key.
TEST_F(TextDataFileTest, OverlongFieldsAreCutAndTheFileReadsOn) {
    const std::string longKey(600, 'K');
    const std::string longValue(3000, 'v');
    const auto keys = Keys(longKey + " x\nLINE: " + longValue + "\nWORD:\n" + "NEXT: 1\n");
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0], std::string(511, 'K') + "| x");
    EXPECT_EQ(keys[1], "LINE:|" + (" " + longValue).substr(0, 2047));
    EXPECT_EQ(keys[3], "NEXT:| 1");
}

// Open reports why it failed: kMissing for an absent file and kUnreadable for a directory. The
// status is not checked for the empty or overlong name.
TEST_F(TextDataFileTest, OpenNeedsAReadableFile) {
    CTextDataFile file;
    FileStatus status;
    EXPECT_FALSE(file.Open("", &status));
    EXPECT_FALSE(file.Open("DATA1\\missing.dat", &status));
    EXPECT_EQ(status, FileStatus::kMissing);
    fs::create_directories(root_ / "DATA1" / "dir.dat");
    EXPECT_FALSE(file.Open("DATA1\\dir.dat", &status));
    EXPECT_EQ(status, FileStatus::kUnreadable);
    EXPECT_FALSE(file.Open("DATA1\\" + std::string(600, 'x'), &status));
    // Names are matched case-insensitively through the platform's mapping.
    Write("DATA1/ObjDefs.DAT", "A: 1\n");
    ASSERT_TRUE(file.Open("data1\\objdefs.dat", &status));
    EXPECT_EQ(status, FileStatus::kOk);
    EXPECT_EQ(file.NextKey(), "A:");
    // After Close, File() is null and every read returns nullopt.
    file.Close();
    EXPECT_EQ(file.File(), nullptr);
    EXPECT_EQ(file.NextKey(), std::nullopt);
    EXPECT_EQ(file.ReadLine(), std::nullopt);
}

// The nested INCLUDE: in inner.dat is refused with one console error. Its file is never read, and
// reading goes on with I2:. Blanks after "inner.dat" are ignored.
TEST_F(TextDataFileTest, IncludeReadsInPlaceOneLevelDeep) {
    Write("DATA1/inner.dat", "I1: a\nINCLUDE: deeper.dat\nI2: b");
    Write("DATA1/deeper.dat", "D: never\n");
    ConsoleCapture console;
    EXPECT_EQ(Keys("A: 1\nINCLUDE: inner.dat   \nB: 2\n"), (Lines{"A:| 1", "I1:| a", "I2:| b", "B:| 2"}));
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (Include): Cannot include from an include"}));
}

TEST_F(TextDataFileTest, IncludeNamesStayInTheScenarioDirectory) {
    Write("secret.dat", "S: 1\n");
    Write("DATA1/sub/x.dat", "X: 1\n");
    ConsoleCapture console;
    EXPECT_EQ(Keys("INCLUDE: ../secret.dat\nINCLUDE: sub/x.dat\nINCLUDE: " + (root_ / "secret.dat").string() +
                   "\nINCLUDE: ..\nINCLUDE:\nINCLUDE: gone.dat\nB: 2\n"),
              (Lines{"B:| 2"}));
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (Include): Could not open file ../secret.dat",
                                      "ERROR (Include): Could not open file sub/x.dat",
                                      "ERROR (Include): Could not open file " + (root_ / "secret.dat").string(),
                                      "ERROR (Include): Could not open file ..",
                                      "ERROR (Include): Could not open file",
                                      "ERROR (Include): Could not open file DATA1\\gone.dat"}));
}

// Passes over one file inside a SharedTextFiles scope see the bytes (and the
// missing status) of the first read, even if the file changes in between;
// without a scope, or in a later one, the file is read again.
TEST_F(TextDataFileTest, SharedScopeReadsEachFileOnce) {
    // A new CTextDataFile for every call, so anything seen twice comes from the scope, not from
    // the object.
    auto firstKey = [](const char* path) {
        CTextDataFile file;
        if (!file.Open(path)) return std::string("(none)");
        const auto key = file.NextKey();
        return key ? std::string(*key) : std::string("(empty)");
    };
    Write("DATA1/t.dat", "FIRST: 1\n");
    {
        SharedTextFiles once;
        EXPECT_EQ(firstKey("DATA1\\t.dat"), "FIRST:");
        EXPECT_EQ(firstKey("DATA1\\gone.dat"), "(none)");
        Write("DATA1/t.dat", "SECOND: 2\n");
        Write("DATA1/gone.dat", "THERE: 3\n");
        EXPECT_EQ(firstKey("DATA1\\t.dat"), "FIRST:");
        EXPECT_EQ(firstKey("DATA1\\gone.dat"), "(none)");
    }
    EXPECT_EQ(firstKey("DATA1\\t.dat"), "SECOND:");
    // A scope opened after the file appeared reads it afresh.
    SharedTextFiles later;
    EXPECT_EQ(firstKey("DATA1\\gone.dat"), "THERE:");
}

// Random bytes used to read as an empty file of unknown keys without a word.
TEST_F(TextDataFileTest, BinaryDataIsNamedOnceAndTextIsNot) {
    // The top byte of a linear congruential generator's state fills 600 bytes of noise, seeded so
    // the bytes are the same on every run.
    std::string random(600, '\0');
    uint32_t x = 12345;
    for (char& c : random) {
        x = x * 1103515245u + 12345u;
        c = static_cast<char>(x >> 24);
    }
    std::string highBytes(300, '\xE9');  // no NUL, but hardly a letter of text
    highBytes += "\nSCALE: 2\n";
    const std::string warning = "WARNING: DATA1\\t.dat holds binary data (NUL bytes or mostly non-text); it may not read as written";
    const struct {
        const char* name;
        std::string text;
        Lines messages;
    } cases[] = {
        {"random bytes", random, {warning}},
        {"one NUL in text", std::string("A: 1\n\0B: 2\n", 11), {warning}},
        {"mostly high bytes", highBytes, {warning}},
        {"text with accents", "NAME: Andr\xE9 of Cr\xE8ve\t# comment\r\nX: 1\n", {}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write("DATA1/t.dat", c.text);
        ConsoleCapture console;
        {
            SharedTextFiles once;  // several passes over one file warn once
            for (int pass = 0; pass < 2; ++pass) {
                CTextDataFile file;
                EXPECT_TRUE(file.Open("DATA1\\t.dat"));
            }
        }
        // A single warning for each binary case despite two opens, and none for accented text or
        // for an empty file.
        EXPECT_EQ(console.Lines(), c.messages);
    }
}

// A view returned by ReadLine inside an included file must survive reading past that file's end,
// until Close.
TEST_F(TextDataFileTest, TextsStayValidUntilClose) {
    Write("DATA1/inner.dat", "I: from include\n");
    Write("DATA1/t.dat", "INCLUDE: inner.dat\nA: after\n");
    CTextDataFile file;
    ASSERT_TRUE(file.Open("DATA1\\t.dat"));
    ASSERT_EQ(file.NextKey(), "INCLUDE:");
    ASSERT_TRUE(file.IncludeFromLine(1));
    ASSERT_EQ(file.NextKey(), "I:");
    const std::string_view fromInclude = *file.ReadLine();
    ASSERT_EQ(file.NextKey(), "A:");  // the included file is finished here
    EXPECT_EQ(fromInclude, " from include");
    // Path() names the outer file even after an include was read.
    EXPECT_EQ(file.Path(), "DATA1\\t.dat");
}

}  // namespace
}  // namespace vantor
