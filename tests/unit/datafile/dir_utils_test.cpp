/*
 * Unit tests for the directory helpers, run inside the temporary tree that the TempTree fixture
 * provides. Each test lays out files with Write, passes absolute paths built by At to a helper,
 * and then checks the result with Read and Exists. The cases pin down how copying, deleting and
 * comparing treat symbolic links, missing sources and path limits. They also fix the exact text a
 * failure leaves in LastErrorText.
 */
#include "datafile/dir_utils.h"

#include <cstring>

#include "core/last_error.h"
#include "temp_tree.h"

namespace vantor::test {
namespace {

using DirUtilsTest = TempTree;

TEST_F(DirUtilsTest, CopyDirCopiesTheTreeAndFailsOnAnUnlistableSource) {
    Write("src/a.dat", "a");
    Write("src/sub/b.dat", "b");
    Write("dst/a.dat", "old");
    Write("outside.txt", "untouched");
    fs::create_symlink(At("outside.txt"), At("dst/link.dat"));
    Write("src/link.dat", "new");
    ASSERT_TRUE(ACopyDir(At("src"), At("dst")));
    EXPECT_EQ(Read("dst/a.dat"), "a");
    EXPECT_EQ(Read("dst/sub/b.dat"), "b");
    EXPECT_EQ(Read("dst/link.dat"), "new");
    EXPECT_EQ(Read("outside.txt"), "untouched") << "a link in the destination is replaced, not written through";

    // Nothing copied is not a success, and nothing is created for it.
    for (const char* source : {"missing", "src/a.dat"}) {
        SCOPED_TRACE(source);
        // Clearing the text first makes sure the message checked below comes from this call, not
        // from an earlier one.
        LastErrorText[0] = '\0';
        // A missing path and a regular file both count as a missing directory and give the same
        // message. The destination "never" must not be created in either case.
        EXPECT_FALSE(ACopyDir(At(source), At("never")));
        EXPECT_EQ(std::string(LastErrorText), "ERROR (ACopyDir): Directory does not exist: " + At(source));
        EXPECT_FALSE(Exists("never"));
    }
}

TEST_F(DirUtilsTest, DeleteDirRemovesLinksButNotWhatTheyPointAt) {
    Write("outside/keep.dat", "keep");
    Write("tree/a.dat", "a");
    Write("tree/sub/b.dat", "b");
    // Three kinds of link sit inside the tree: one to a directory, one to a file and one to
    // nothing. Deleting the tree must remove each link without following it into outside.
    fs::create_directory_symlink(At("outside"), At("tree/sub/dirlink"));
    fs::create_symlink(At("outside/keep.dat"), At("tree/filelink"));
    fs::create_symlink(At("nowhere"), At("tree/dangling"));
    EXPECT_TRUE(ADeleteDir(At("tree")));
    EXPECT_FALSE(Exists("tree"));
    EXPECT_EQ(Read("outside/keep.dat"), "keep");

    // Asked to delete a link itself: the link goes, the target stays.
    fs::create_directory_symlink(At("outside"), At("alias"));
    EXPECT_TRUE(ADeleteDir(At("alias")));
    EXPECT_FALSE(Exists("alias"));
    EXPECT_EQ(Read("outside/keep.dat"), "keep");

    // Deleting a directory that is not there fails, and the message names the _rmdir call.
    EXPECT_FALSE(ADeleteDir(At("missing")));
    EXPECT_STREQ(LastErrorText, "ERROR (ADeleteDir): _rmdir system function failed");
}

TEST_F(DirUtilsTest, Comparisons) {
    const std::string big(5000, 'x');
    std::string late = big;
    // Byte 4500 lies in bytes 4096 to 6143, the third 2048-byte block. The comparison therefore
    // has to read past two equal blocks before it finds the difference.
    late[4500] = 'y';  // in the third 2048-byte block
    Write("a/f", big);
    Write("b/f", big);
    Write("c/f", late);
    Write("d/f", big);
    // d matches a except for one extra empty file. a/sub checks that nested directories are left
    // out of the comparison.
    Write("d/extra", "");
    Write("a/sub/ignored", "subdirectories are not compared");

    EXPECT_EQ(CcmpareFiles(At("a/f"), At("b/f")), kCompareEqual);
    EXPECT_EQ(CcmpareFiles(At("a/f"), At("c/f")), kCompareDiffer);
    EXPECT_EQ(CcmpareFiles(At("a/f"), At("d/extra")), kCompareDiffer);
    EXPECT_EQ(CcmpareFiles(At("a/f"), At("missing")), kCompareError);
    EXPECT_EQ(CcmpareFiles(At("a"), At("b")), kCompareError) << "directories are not files";

    EXPECT_EQ(CompareDirs(At("a"), At("b")), kCompareEqual);
    EXPECT_EQ(CompareDirs(At("a"), At("c")), kCompareDiffer);
    // An extra file on either side is a difference. A missing first directory is an error, but a
    // missing second directory is only a difference.
    EXPECT_EQ(CompareDirs(At("a"), At("d")), kCompareDiffer) << "b has a file a lacks";
    EXPECT_EQ(CompareDirs(At("d"), At("a")), kCompareDiffer);
    EXPECT_EQ(CompareDirs(At("missing"), At("a")), kCompareError);
    EXPECT_EQ(CompareDirs(At("a"), At("missing")), kCompareDiffer);
}

TEST_F(DirUtilsTest, CopyMissingFilesNeverReplaces) {
    Write("src/new.dat", "new");
    Write("src/both.dat", "from source");
    Write("dst/both.dat", "kept");
    Write("outside.txt", "untouched");
    fs::create_symlink(At("outside.txt"), At("dst/link.dat"));
    Write("src/link.dat", "would overwrite");
    EXPECT_TRUE(CopyMissingFiles(At("src"), At("dst")));
    EXPECT_EQ(Read("dst/new.dat"), "new");
    EXPECT_EQ(Read("dst/both.dat"), "kept");
    EXPECT_EQ(Read("outside.txt"), "untouched");
    // A missing destination or a missing source makes the call fail.
    EXPECT_FALSE(CopyMissingFiles(At("src"), At("missing")));
    EXPECT_FALSE(CopyMissingFiles(At("missing"), At("dst")));
}

TEST_F(DirUtilsTest, JoinsAreBoundedAndNamesArePlain) {
    std::string out = "unchanged";
    // 509 characters, plus one separator, plus one name character, gives 511, the longest path
    // accepted. With 510 the result would be 512, so the call is refused and out keeps its earlier
    // 511-character value.
    EXPECT_TRUE(JoinEnginePath(std::string(509, 'd'), "n", out));
    EXPECT_EQ(out.size(), 511u);
    EXPECT_FALSE(JoinEnginePath(std::string(510, 'd'), "n", out));
    EXPECT_EQ(out.size(), 511u);
    // With an empty directory the name is returned alone, with no separator added.
    EXPECT_TRUE(JoinEnginePath("", "n", out));
    EXPECT_EQ(out, "n") << "an empty directory is here, not the root";
    // A directory that already ends in a backslash gets no second one.
    EXPECT_TRUE(JoinEnginePath("save\\", "n", out));
    EXPECT_EQ(out, "save\\n");

    // Empty and dot-only names, either kind of separator and a tab are refused, while "..." is
    // accepted. The second argument is a length limit, so eleven characters fail against 10.
    for (const char* bad : {"", ".", "..", "a/b", "a\\b", "\t"}) EXPECT_FALSE(IsPlainFileName(bad, 10)) << bad;
    EXPECT_TRUE(IsPlainFileName("...", 10));
    EXPECT_FALSE(IsPlainFileName("elevenchars", 10));
}

}  // namespace
}  // namespace vantor::test
