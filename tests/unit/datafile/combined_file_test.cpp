/*
 * Checks the combined-file format written by CFCombineDirFiles and read by CFUncombineDirFiles,
 * along with the helpers that combine, uncombine or verify every subdirectory. A combined file is
 * a 19-byte header followed by one record per file in the directory: a NUL-terminated name, a
 * 4-byte size and the raw bytes. kHeader and Record build these records by hand. Tests run inside
 * a TempTree whose Write, Read, At and Exists work relative to its root, and ConsoleCapture
 * collects the error lines that failures print.
 */
#include "datafile/combined_file.h"

#include <cstdint>
#include <set>

#include "datafile/dir_utils.h"
#include "temp_tree.h"
#include "unit/support/console_capture.h"

namespace vantor::test {
namespace {

using CombinedFileTest = TempTree;

// The trailing NUL belongs to the header, so the length 19 must be given; a plain C string would
// stop at the NUL.
const std::string kHeader("KORVELSTANDARD CF1\0", 19);

std::string Record(const std::string& name, uint32_t size, const std::string& data) {
    std::string r = name;
    r.push_back('\0');
    // The size is stored least significant byte first, so 3 becomes the bytes 03 00 00 00.
    for (int i = 0; i < 4; ++i) r.push_back(static_cast<char>(size >> (8 * i)));
    return r + data;
}

// Everything under the root, as relative paths.
std::set<std::string> TreeOf(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(root)) names.insert(fs::relative(e.path(), root).string());
    return names;
}

TEST_F(CombinedFileTest, LayoutIsByteExactAndEmptyCasesMakeNothing) {
    Write("src/abcde", "xyz");
    Write("src/z", "");
    ASSERT_TRUE(CFCombineDirFiles(At("src"), At("out.cf")));
    const std::string expected = kHeader + Record("abcde", 3, "xyz") + Record("z", 0, "");
    // 19 header bytes, then 'abcde', NUL, 4 size bytes and 3 data bytes (13), then 'z', NUL and 4
    // size bytes (6): 19 + 13 + 6 = 38.
    ASSERT_EQ(expected.size(), 38u);
    EXPECT_EQ(Read("out.cf"), expected);

    fs::create_directory(At("empty"));
    EXPECT_TRUE(CFCombineDirFiles(At("empty"), At("empty.cf")));
    // An empty directory counts as success but writes no file, and a header-only file unpacks
    // without even creating the destination.
    EXPECT_FALSE(Exists("empty.cf"));

    Write("header.cf", kHeader);
    EXPECT_TRUE(CFUncombineDirFiles(At("header.cf"), At("none")));
    EXPECT_FALSE(Exists("none"));

    ConsoleCapture console;
    EXPECT_FALSE(CFCombineDirFiles(At("missing"), At("missing.cf")));
    EXPECT_FALSE(CFUncombineDirFiles(At("missing.cf"), At("x")));
    EXPECT_EQ(console.Lines(), (std::vector<std::string>{
                                   "ERROR (CFCombineDirFiles): Directory does not exist: " + At("missing"),
                                   "ERROR (CFUncombineDirFiles): Could not open file: " + At("missing.cf")}));
}

TEST_F(CombinedFileTest, BinaryFilesRoundTripAndOtherFilesStay) {
    std::string all;
    for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
    std::string big;
    // big takes the top byte of each step of a 32-bit linear congruential sequence, giving 10000
    // varied but reproducible bytes.
    for (uint32_t i = 0, x = 1; i < 10000; ++i, x = x * 1103515245u + 12345u) big.push_back(static_cast<char>(x >> 24));
    Write("src/all.bin", all);
    Write("src/big.bin", big);
    Write("src/block.bin", std::string(4096, '\0'));
    Write("src/empty.dat", "");
    // Only files directly in the source directory are stored, so sub/ignored must not come back.
    Write("src/sub/ignored", "not stored");
    ASSERT_TRUE(CFCombineDirFiles(At("src"), At("src.cf")));

    // Uncombining leaves files already in the destination as they are.
    Write("dst/keep.txt", "mine");
    ASSERT_TRUE(CFUncombineDirFiles(At("src.cf"), At("dst")));
    EXPECT_EQ(Read("dst/keep.txt"), "mine");
    fs::remove(At("dst/keep.txt"));
    EXPECT_EQ(CompareDirs(At("src"), At("dst")), kCompareEqual);
    EXPECT_EQ(TreeOf(At("dst")), (std::set<std::string>{"all.bin", "big.bin", "block.bin", "empty.dat"}));

    // A new combine replaces the old file completely.
    fs::remove(At("src/big.bin"));
    ASSERT_TRUE(CFCombineDirFiles(At("src"), At("src.cf")));
    ASSERT_TRUE(CFUncombineDirFiles(At("src.cf"), At("again")));
    EXPECT_EQ(CompareDirs(At("src"), At("again")), kCompareEqual);
}

TEST_F(CombinedFileTest, TruncatedRecordsFailAndLeaveNoPartialFile) {
    const std::string whole = kHeader + Record("a", 3, "abc") + Record("b", 5, "hello");
    struct Case {
        const char* what;
        std::string bytes;
        const char* message;
    };
    // 'inside the size' keeps the header, record a (1 + 1 + 4 + 3 = 9 bytes), 'b' with its NUL,
    // and 2 of b's 4 size bytes. A size of 0xFFFFFFFF is taken as a huge unsigned length and fails
    // as the end of the data.
    const Case cases[] = {
        {"inside the data", whole.substr(0, whole.size() - 2), "Unexpected end of data for file: b (from "},
        {"inside the size", whole.substr(0, kHeader.size() + 9 + 2 + 2), "Could not read size of file: b (from "},
        {"inside a name", kHeader + "ab", "Missing internal file name in "},
        {"size read as unsigned", kHeader + Record("a", 0xFFFFFFFFu, "abc"), "Unexpected end of data for file: a"},
        {"header only half", kHeader.substr(0, 10), "Missing header in "},
        {"other header", std::string("KORVELSTANDARD CF2\0", 19) + Record("a", 1, "x"), "Missing header in "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write("t.cf", c.bytes);
        fs::remove_all(At("out"));
        ConsoleCapture console;
        EXPECT_FALSE(CFUncombineDirFiles(At("t.cf"), At("out")));
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].rfind(std::string("ERROR (CFUncombineDirFiles): ") + c.message, 0), 0u)
            << console.Lines()[0];
        // Record a is complete and may have been written; b, cut short, must not exist.
        if (Exists("out")) {
            for (const auto& e : fs::directory_iterator(At("out")))
                EXPECT_EQ(e.path().filename(), "a") << "only complete files are left";
        }
    }
}

TEST_F(CombinedFileTest, NamesThatLeaveTheDirectoryAreRefused) {
    // Each of these names is refused. The empty name is reported as missing, all the others as
    // invalid.
    const std::string names[] = {"..",  ".", "../x", "..\\x", "/x", "\\x", "a/b", "sub\\..\\..\\x", "\x01",
                                 std::string(300, 'n'), ""};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::remove_all(At("box"));
        fs::create_directories(At("box/out"));
        Write("t.cf", kHeader + Record("ok", 2, "ok") + Record(name, 4, "evil"));
        // The whole tree is compared before and after. The only change allowed is the first
        // record, ok, which may be written before the bad name is reached.
        const std::set<std::string> before = TreeOf(root_);
        ConsoleCapture console;
        EXPECT_FALSE(CFUncombineDirFiles(At("t.cf"), At("box/out")));
        EXPECT_EQ(console.Lines(), std::vector<std::string>{"ERROR (CFUncombineDirFiles): " +
                                                            std::string(name.empty() ? "Missing" : "Invalid") +
                                                            " internal file name in " + At("t.cf")});
        std::set<std::string> after = TreeOf(root_);
        after.erase("box/out/ok");
        EXPECT_EQ(after, before);
    }
}

TEST_F(CombinedFileTest, FailedCombineKeepsTheOldFile) {
    Write("old.cf", "OLD");
    Write("src/a", "first record gets written");
    // Too big for a 32-bit size; sparse, so it costs no disk.
    fs::resize_file((Write("src/big", ""), At("src/big")), (uint64_t{1} << 32) + 1);
    ConsoleCapture console;
    EXPECT_FALSE(CFCombineDirFiles(At("src"), At("old.cf")));
    EXPECT_EQ(console.Lines(),
              std::vector<std::string>{"ERROR (CFCombineDirFiles): File too large: " + At("src") + "\\big"});
    // The combine fails on big after a was already read, yet old.cf still holds 'OLD'.
    EXPECT_EQ(Read("old.cf"), "OLD");

    // A directory in the way: the rename fails and the directory stays as it was.
    fs::remove(At("src/big"));
    Write("dir.cf/inside", "x");
    EXPECT_FALSE(CFCombineDirFiles(At("src"), At("dir.cf")));
    EXPECT_EQ(Read("dir.cf/inside"), "x");
    // After the failed rename the tree holds exactly what was there before, so no temporary output
    // is left.
    EXPECT_EQ(TreeOf(root_), (std::set<std::string>{"old.cf", "src", "src/a", "dir.cf", "dir.cf/inside"}));

    // Emptied since the last combine: the old contents must not survive.
    fs::remove(At("src/a"));
    EXPECT_TRUE(CFCombineDirFiles(At("src"), At("old.cf")));
    // An existing target is replaced by the bare header, whereas earlier an empty directory with
    // no target produced no file.
    EXPECT_EQ(Read("old.cf"), kHeader);
}

// CFCombineAllSubDirs writes one name.cf per non-empty subdirectory. CFVerifyAllSubDirs unpacks
// each into cf/_TMP_name and compares it with the source. The temporary directory is removed after
// a match and kept after a difference.
TEST_F(CombinedFileTest, VerifyAllSubDirs) {
    Write("saves/one/pc.dat", "pc");
    Write("saves/one/map1.dat", "map");
    fs::create_directories(At("saves/empty"));
    fs::create_directories(At("cf"));
    ASSERT_TRUE(CFCombineAllSubDirs(At("saves"), At("cf")));
    EXPECT_TRUE(Exists("cf/one.cf"));
    EXPECT_FALSE(Exists("cf/empty.cf"));
    EXPECT_EQ(CFVerifyAllSubDirs(At("saves"), At("cf")), kCompareEqual);
    EXPECT_EQ(TreeOf(At("cf")), (std::set<std::string>{"one.cf"}));

    Write("saves/one/pc.dat", "PC");
    EXPECT_EQ(CFVerifyAllSubDirs(At("saves"), At("cf")), kCompareDiffer);
    EXPECT_EQ(Read("cf/_TMP_one/pc.dat"), "pc") << "left for inspection";
    // The leftover directory does not spoil the next run.
    Write("cf/_TMP_one/stale.dat", "x");
    Write("saves/one/pc.dat", "pc");
    EXPECT_EQ(CFVerifyAllSubDirs(At("saves"), At("cf")), kCompareEqual);

    // saves/two has no two.cf, so its uncombine fails, the result is kCompareError, and the
    // message names both paths.
    Write("saves/two/a", "a");
    ConsoleCapture console;
    EXPECT_EQ(CFVerifyAllSubDirs(At("saves"), At("cf")), kCompareError) << "two.cf is missing";
    EXPECT_EQ(console.Lines().back(), "ERROR (CFVerifyAllSubDirs): Failed to uncombine " + At("cf") + "\\two.cf to " +
                                          At("cf") + "\\_TMP_two");
    EXPECT_EQ(CFVerifyAllSubDirs(At("nosuch"), At("cf")), kCompareError);
}

// Only names ending in lower-case '.cf' are unpacked, each into a directory named by the rest of
// the name, so notes.txt and upper.CF are passed over.
TEST_F(CombinedFileTest, UncombineAllSubDirs) {
    Write("saves/one/pc.dat", "pc");
    fs::create_directories(At("cf"));
    ASSERT_TRUE(CFCombineAllSubDirs(At("saves"), At("cf")));
    Write("cf/notes.txt", "not combined");
    Write("cf/upper.CF", "not combined either");
    fs::create_directories(At("back"));
    ASSERT_TRUE(CFUncombineAllSubDirs(At("cf"), At("back")));
    EXPECT_EQ(TreeOf(At("back")), (std::set<std::string>{"one", "one/pc.dat"}));

    // "...cf" would name the parent of the destination.
    fs::copy_file(At("cf/one.cf"), At("cf/...cf"));
    fs::remove_all(At("back/one"));
    // Removing '.cf' from '...cf' leaves '..', which is refused. The call fails and no pc.dat
    // appears in the parent of back.
    EXPECT_FALSE(CFUncombineAllSubDirs(At("cf"), At("back")));
    EXPECT_FALSE(Exists("pc.dat"));
}

}  // namespace
}  // namespace vantor::test
