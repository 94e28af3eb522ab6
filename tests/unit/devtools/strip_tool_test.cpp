/*
 * Checks the text-file stripper against small files in a temporary tree. Each table case writes
 * in.dat, strips it to out.dat and compares the bytes written. The failure cases check that a bad
 * line leaves one console error and no output file. The directory case checks that only .dat
 * files, in either letter case, are stripped into the target and counted.
 */
#include <set>

#include "devtools/file_tools.h"
#include "unit/datafile/temp_tree.h"
#include "unit/support/console_capture.h"

namespace vantor::test {
namespace {

using StripToolTest = TempTree;

// One stripping case: `what` labels the case in the failure trace, `in` is the file as written and
// `out` is the exact text expected after stripping.
struct StripCase {
    const char* what;
    const char* in;
    const char* out;
};

// Readers decide by the first token, the classic rule by the first
// characters; where they disagree the lines stay so the file reads the same.
const StripCase kCases[] = {
    {"header kept, empty line dropped", "KORVELSTANDARD DATA V1\n\nNAME: x\n", "KORVELSTANDARD DATA V1\nNAME: x\n"},
    {"carriage returns", "A: 1\r\n\r\nB: 2\r\n", "A: 1\nB: 2\n"},
    {"comment lines", "# c\nA: 1\n#x\n", "A: 1\n"},
    {"indented comment is kept", "  # c\nA: 1\n", "  # c\nA: 1\n"},
    {"block", "/* start\nA: 1\n# in\n*/\nB: 2\n", "B: 2\n"},
    {"one-line block ends at the next */ line", "/* note */\n*/ end\nA: 1\n", "A: 1\n"},
    {"one-line block runs on", "/* note */\nA: 1\n*/\nB: 2\n", "B: 2\n"},
    {"open block runs to the end", "A: 1\n/*\nB: 2\n", "A: 1\n"},
    {"/*note*/ is a key line to readers", "/*note*/\nA: 1\n*/\nB: 2\n", "/*note*/\nA: 1\n*/\nB: 2\n"},
    {"*/x does not end the block", "/*\nA: 1\n*/x\nB: 2\n*/\nC: 3\n", "/*\nA: 1\n*/x\nB: 2\n*/\nC: 3\n"},
    {"indented /* opens a block", "  /*\nA: 1\n\n/* inner\n*/\nB: 2\n", "  /*\nA: 1\n/* inner\n*/\nB: 2\n"},
    {"indented */ closes it", "/*\nA: 1\n  */\nB: 2\n", "/*\nA: 1\n  */\nB: 2\n"},
    {"last line without a line end", "A: 1\n# c\nB: 2", "A: 1\nB: 2"},
    {"*/ outside a block is a key line", "*/\nA: 1\n", "*/\nA: 1\n"},
};

// Every case reuses the same two file names, so SCOPED_TRACE is what tells which case failed.
TEST_F(StripToolTest, LineRule) {
    for (const StripCase& c : kCases) {
        SCOPED_TRACE(c.what);
        Write("in.dat", c.in);
        ASSERT_TRUE(StripTextFile(At("in.dat"), At("out.dat")));
        EXPECT_EQ(Read("out.dat"), c.out);
    }
}

// The two-argument std::string constructor keeps the embedded NUL that a plain literal would end
// at. In "A: 1\n\0x\n" (8 bytes) the NUL opens a line and is reported as length 0. A NUL inside
// "B" or a 3003-character line is reported as a missing line feed.
TEST_F(StripToolTest, BadLinesFailWithoutOutput) {
    const struct {
        std::string in;
        const char* message;
    } cases[] = {
        {std::string("A: 1\n\0x\n", 8), "ERROR (StripTextFile): Line length is 0"},
        {std::string("A: 1\nB\0\n", 8), "ERROR (StripTextFile): Missing line feed"},
        {"A: " + std::string(3000, 'v') + "\n", "ERROR (StripTextFile): Missing line feed"},
    };
    for (const auto& c : cases) {
        Write("in.dat", c.in);
        ConsoleCapture console;
        EXPECT_FALSE(StripTextFile(At("in.dat"), At("out.dat")));
        EXPECT_EQ(console.Lines(), std::vector<std::string>{c.message});
        EXPECT_FALSE(Exists("out.dat"));
    }
    // An input that cannot be opened is reported with its full path rather than failing silently.
    ConsoleCapture console;
    EXPECT_FALSE(StripTextFile(At("missing.dat"), At("out.dat")));
    EXPECT_EQ(console.Lines(),
              std::vector<std::string>{"ERROR (StripTextFile): Could not open file: " + At("missing.dat")});
}

// B.DAT is stripped while notes.txt is not, so the extension test ignores case. The return value
// counts the files written, and -1 marks a missing source directory.
TEST_F(StripToolTest, DirectoryStripsDataFilesOnly) {
    Write("src/a.dat", "# c\nA: 1\n");
    Write("src/B.DAT", "B: 2\n\n");
    Write("src/notes.txt", "# kept out\n");
    // The destination directory is created here, before the call.
    fs::create_directories(At("dst"));
    EXPECT_EQ(StripTextFileDir(At("src"), At("dst")), 2);
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(At("dst"))) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"a.dat", "B.DAT"}));
    EXPECT_EQ(Read("dst/a.dat"), "A: 1\n");
    EXPECT_EQ(StripTextFileDir(At("missing"), At("dst")), -1);
}

}  // namespace
}  // namespace vantor::test
