/*
 * Tests the script loader. The loader reads a "SCRIPT: size" key, then lines made of a numeric
 * tag, a command name and arguments, skipping comments until END. Plain includes are read in
 * place. "-SCRIPT" includes bring their own size, which grows the list. The fixture writes
 * DATA1\script1.dat, loads it with LoadScriptByID and keeps the printed lines in a member for the
 * checks. The last tests read a body from a data file already opened by the caller, and confirm
 * that missing files fail without a message.
 */
#include "script/script_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/command_table.h"
#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

class ScriptLoaderTest : public test::TempRootTest {
protected:
    // Loads DATA1\script1.dat holding `text`; printed lines go to `printed`.
    std::unique_ptr<ScriptList> Load(const std::string& text) {
        Write("DATA1/script1.dat", text);
        ConsoleCapture console;
        auto list = LoadScriptByID(1, 1);
        printed = console.Lines();
        return list;
    }
    static std::vector<std::string> Args(const ScriptCommand& cmd) {
        std::vector<std::string> args;
        for (int i = 0; i < cmd.GetArgCount(); ++i) args.emplace_back(cmd.GetArg(i).value_or("<none>"));
        return args;
    }
    Lines printed;
};

TEST_F(ScriptLoaderTest, LoadsASmallFile) {
    const auto list = Load(
        "# a script\n"
        "SCRIPT: 10\n"
        "10 Message \"Hello there\" world\n"
        "REM 11 Message skipped\n"
        "//  also skipped\n"
        "/*\n"
        "12 NOOP\n"
        "*/ 13 NOOP\n"
        "20   Def    7   \"a  b\"\n"
        "\n"
        "#12 NOOP\n"
        "30 M x\ty \"unclosed\n"
        "END\n"
        "40 NOOP\n");
    ASSERT_TRUE(list) << (printed.empty() ? "" : printed[0]);
    EXPECT_TRUE(printed.empty());
    // Capacity comes from the SCRIPT value, while the count is the three lines actually stored.
    EXPECT_EQ(list->GetCapacity(), 10);
    ASSERT_EQ(list->GetCount(), 3);
    for (int pos = 3; pos < 10; ++pos) EXPECT_EQ(list->GetAt(pos), nullptr);

    EXPECT_EQ(list->GetTagAt(0), 10);
    EXPECT_EQ(list->GetAt(0)->GetCommandId(), kCmdMessage);
    EXPECT_EQ(Args(*list->GetAt(0)), (std::vector<std::string>{"Hello there", "world"}));
    EXPECT_EQ(list->GetTagAt(1), 20);
    EXPECT_EQ(list->GetAt(1)->GetCommandId(), kCmdDef);
    EXPECT_EQ(Args(*list->GetAt(1)), (std::vector<std::string>{"7", "a  b"}));
    EXPECT_EQ(list->GetAt(2)->GetCommandId(), kCmdMessage);
    EXPECT_EQ(Args(*list->GetAt(2)), (std::vector<std::string>{"x\ty"}));
}

// More lines than the size is an error, while exactly filling it without END is fine. The size may
// sit on a later line, after a blank one. A tab after the tag, a tag with no command, or a
// non-numeric size fail without any message. Only -1 and 32768 are reported as bad sizes, and 0
// loads.
TEST_F(ScriptLoaderTest, SizeAndCommandErrors) {
    const struct {
        const char* text;
        Lines messages;  // empty with ok: loads; empty without: fails silently
        bool ok;
    } cases[] = {
        {"SCRIPT: 3\n1 NOOP\n2 NOOP\n3 NOOP\n4 NOOP\nEND\n",
         {"ERROR (SCRIPT LOADER): Too few lines (3)"}, false},
        {"SCRIPT: 3\n1 NOOP\n2 NOOP\n3 NOOP\n", {}, true},
        {"SCRIPT:\n\n  3\n1 NOOP\n", {}, true},
        {"SCRIPT: 5\n1 message hi\n", {"ERROR (SCRIPT LOADER): Invalid command \"message\""}, false},
        {"SCRIPT: 5\n1\tNOOP\n", {}, false},
        {"SCRIPT: 5\n1\n2 NOOP\n", {}, false},
        {"SCRIPT: many\n1 NOOP\n", {}, false},
        {"SCRIPT: 0\nEND\n", {}, true},
        {"SCRIPT: -1\n", {"ERROR (SCRIPT LOADER): Invalid buffer size (-1)"}, false},
        {"SCRIPT: 32768\n", {"ERROR (SCRIPT LOADER): Invalid buffer size (32768)"}, false},
        {"no key here\n", {}, false},
    };
    for (const auto& c : cases) {
        const auto list = Load(c.text);
        EXPECT_EQ(list != nullptr, c.ok) << c.text;
        // The two checks together separate a silent refusal from a silent success.
        EXPECT_EQ(printed, c.messages) << c.text;
    }
}

TEST_F(ScriptLoaderTest, ArgumentsStopAtTwoHundredFiftySix) {
    std::string line = "1 NOOP";
    for (int i = 0; i < 300; ++i) line += " " + std::to_string(i);
    // Of the 300 arguments only the first 256 are kept. The line after them still loads as its own
    // command.
    const auto list = Load("SCRIPT: 2\n" + line + "\n2 PING\n");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetAt(0)->GetArgCount(), 256);
    EXPECT_EQ(list->GetAt(0)->GetArg(255), "255");
    EXPECT_EQ(list->GetTagAt(1), 2);
}

TEST_F(ScriptLoaderTest, PlainIncludeReadsInPlaceUntilItsEnd) {
    Write("DATA1/part.inc", "2 NOOP\nEND\n9 NOOP\n");
    // An option other than -SCRIPT makes a plain include. Its lines stop at its own END, so tag 9
    // is skipped and loading resumes in the main file.
    const auto list = Load("SCRIPT: 3\n1 NOOP\nINCLUDE: part.inc -OTHER\n3 NOOP\n");
    ASSERT_TRUE(list) << (printed.empty() ? "" : printed[0]);
    ASSERT_EQ(list->GetCount(), 3);
    for (int pos = 0; pos < 3; ++pos) EXPECT_EQ(list->GetTagAt(pos), pos + 1);
}

TEST_F(ScriptLoaderTest, ScriptIncludeAddsItsOwnSize) {
    Write("DATA1/more.dat", "SCRIPT: 5\n15 NOOP\n16 NOOP\n17 NOOP\n18 NOOP\n19 NOOP\nEND\n");
    const auto list = Load(
        "SCRIPT: 4\n1 NOOP\n2 NOOP\n3 NOOP\n4 NOOP\nINCLUDE: more.dat -SCRIPT\nEND\n");
    ASSERT_TRUE(list) << (printed.empty() ? "" : printed[0]);
    EXPECT_EQ(list->GetCapacity(), 9);
    ASSERT_EQ(list->GetCount(), 9);
    // The grown list appends after the stored lines, never over the first ones.
    const uint16_t tags[] = {1, 2, 3, 4, 15, 16, 17, 18, 19};
    for (int pos = 0; pos < 9; ++pos) EXPECT_EQ(list->GetTagAt(pos), tags[pos]);
}

TEST_F(ScriptLoaderTest, IncludeErrors) {
    Write("DATA1/nested.inc", "INCLUDE: part.inc\n");
    Write("DATA1/part.inc", "2 NOOP\n");
    Write("DATA1/nokey.dat", "2 NOOP\n");
    Write("DATA1/zero.dat", "SCRIPT: 0\n");
    Write("DATA1/huge.dat", "SCRIPT: 40000\n");
    Write("DATA1/max.dat", "SCRIPT: 32767\n");
    // Written one level above DATA1, to show that a "../" include name cannot reach it.
    Write("outside.inc", "2 NOOP\n");
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"INCLUDE: nested.inc", "ERROR (SCRIPT LOADER): Cannot include from an include"},
        {"INCLUDE:", "ERROR (SCRIPT LOADER): Include filename missing"},
        {"INCLUDE:   ", "ERROR (SCRIPT LOADER): Include filename missing"},
        {"INCLUDE: gone.inc", "ERROR (SCRIPT LOADER): Could not open include file DATA1\\gone.inc"},
        {"INCLUDE: ../outside.inc",
         "ERROR (SCRIPT LOADER): Could not open include file DATA1\\../outside.inc"},
        {"INCLUDE: nokey.dat -SCRIPT",
         "ERROR (SCRIPT LOADER): SCRIPT command missing in include file DATA1\\nokey.dat"},
        {"INCLUDE: zero.dat -SCRIPT",
         "ERROR (SCRIPT LOADER): Missing or invalid buffer size in include file DATA1\\zero.dat"},
        {"INCLUDE: huge.dat -SCRIPT",
         "ERROR (SCRIPT LOADER): Missing or invalid buffer size in include file DATA1\\huge.dat"},
        // Its own size is valid, but the script with it would pass 32767 lines.
        {"INCLUDE: max.dat -SCRIPT",
         "ERROR (SCRIPT LOADER): Could not increase buffers by 32767 for include file DATA1\\max.dat"},
    };
    for (const auto& c : cases) {
        // Each include sits between two lines of a size-5 script, and every case must fail with
        // exactly its one message.
        const auto list = Load(std::string("SCRIPT: 5\n1 NOOP\n") + c.line + "\n3 NOOP\n");
        EXPECT_FALSE(list) << c.line;
        EXPECT_EQ(printed, Lines{c.message}) << c.line;
    }
}

TEST_F(ScriptLoaderTest, BodyEmbeddedInADefinitionFile) {
    Write("DATA1/triggers.dat", "NAME: door\nSCRIPT: 2\n5 NOOP\nEND\nNAME: after\n");
    CTextDataFile file;
    ASSERT_TRUE(file.Open("DATA1\\triggers.dat"));
    std::unique_ptr<ScriptList> list;
    while (const auto key = file.NextKey())
        if (*key == "SCRIPT:") break;
    // The caller has already consumed the SCRIPT: key, so LoadScriptList reads the size and the
    // body.
    list = LoadScriptList(file, 1);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetTagAt(0), 5);
    // Reading goes on after the body's END.
    const auto next = file.NextKey();
    ASSERT_TRUE(next);
    EXPECT_EQ(*next, "NAME:");
    // The file is left just after the body's END, so the rest of the definition reads normally.
    EXPECT_EQ(file.ReadWord(), "after");
}

TEST_F(ScriptLoaderTest, MissingFilesGiveNoneQuietly) {
    ConsoleCapture console;
    // Neither a missing script id nor a missing file name prints anything.
    EXPECT_FALSE(LoadScriptByID(1, 77));
    EXPECT_FALSE(LoadScriptFile("DATA1\\nothing.dat", 1));
    EXPECT_TRUE(console.Lines().empty());
}

}  // namespace
}  // namespace vantor
