// Scripts that run scripts and lines: Script with its flag, state and names,
// RunCommands and RunTemplateCommands with their groups, and the depth at
// which lines that run themselves stop; the redraw switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "unit/world/script_fixture.h"
#include "world/scripts/script_values.h"

namespace vantor {
namespace {

using test::ScriptTest;
using Lines = std::vector<std::string>;

TEST_F(ScriptTest, ScriptRunsANestedScriptWithItsOwnFlagAndHandsBackItsState) {
    // The called script prints its flag as a whole line, then sets the flag to 99 and stops with
    // the ABORT state, so the caller must see neither the 99 nor, without -GETSTATE, the ABORT.
    Write("DATA1/script-sub.dat", "KORVELSTANDARD\nSCRIPT: 3\n1 CM -SFLAG -NL\n2 SetSFlag 99\n3 BREAK ABORT\n");
    S().scripts.sflag = 4;
    ASSERT_TRUE(Run("7\n1 Script -sub -SFLAG 7 -GETSTATE\n2 CheckState ABORT 4\n3 GOTO 0\n"
                    "4 Script -sub\n5 Script script-sub.dat -FN -SFLAG C\n6 CM -SFLAG\n"));
    // -SFLAG 7, none (0), C (the caller's 4); the caller's flag is back after each.
    EXPECT_EQ(io_.lines, (Lines{"7", "0", "4"}));
    EXPECT_EQ(io_.Partial(), "4");
    // Without -GETSTATE the called script's state stays its own.
    io_ = test::ScriptedIO();
    // The caller's state stays NORM here, so CheckState NORM 0 ends the script and "M kept" never
    // prints; the last line is the sub-script's flag, 0.
    ASSERT_TRUE(Run("3\n1 Script -sub\n2 CheckState NORM 0\n3 M kept\n"));
    EXPECT_EQ(io_.lines.back(), "0");
}

TEST_F(ScriptTest, ScriptNamesStayPlainNamesInTheScenarioDirectory) {
    Write("script-escape.dat", "KORVELSTANDARD\nSCRIPT: 1\n1 M escaped\n");
    // Each name reaches outside DATA1 through "..", a slash or a backslash, with or without -FN.
    for (const char* command : {"Script /../script-escape.dat -FN", "Script ../script-escape.dat -FN",
                                "Script \\..\\escape", "Script /x/../../escape", "Script .. -FN"}) {
        io_ = test::ScriptedIO();
        ASSERT_FALSE(Run(std::string("1\n1 ") + command + "\n")) << command;
        ASSERT_EQ(io_.lines.size(), 2u) << command;
        // rfind with position 0 checks only for the prefix; the rejected name follows it.
        EXPECT_EQ(io_.lines[0].rfind("SCRIPT ERROR (Script): Invalid script name ", 0), 0u) << io_.lines[0];
    }
    io_ = test::ScriptedIO();
    // A dash name resolves to script-<name>.dat under DATA1, so a missing file gives a load error,
    // then the command's failure, then the line trailer.
    ASSERT_FALSE(Run("1\n1 Script -none\n"));
    EXPECT_EQ(io_.lines, (Lines{"ERROR (RunScriptFP): Could not load script DATA1\\script-none.dat",
                                "SCRIPT ERROR (Script): Failed to run script -none", "SCRIPT ERROR: Line 0"}));
}

TEST_F(ScriptTest, AScriptCallingItselfStopsAtEightEngines) {
    Write("DATA1/script-nest.dat", "KORVELSTANDARD\nSCRIPT: 2\n1 Script -nest\n2 M unreachable\n");
    ASSERT_FALSE(Run("1\n1 Script -nest\n"));
    EXPECT_EQ(io_.lines.front(), "ERROR (RunScript): Too many script engine instances nested (8)");
    EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), "SCRIPT ERROR (Script): Failed to run script -nest"), 8);
    EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), "unreachable"), 0);
    // Unwinding after the failures must bring the depth counter back to zero.
    EXPECT_EQ(S().scripts.depth, 0);
}

TEST_F(ScriptTest, RunCommandsRunsLinesOnceAndTheirJumpsMoveTheScript) {
    ASSERT_TRUE(Run("6\n1 RunCommands 5 6\n2 M after\n3 GOTO 0\n5 M five\n6 M six\n"));
    EXPECT_EQ(io_.lines, (Lines{"five", "six", "after"}));
    io_ = test::ScriptedIO();
    ASSERT_TRUE(Run("5\n1 RunCommands 5\n2 M skipped\n3 M landed\n4 GOTO 0\n5 GOTO 3\n"));
    EXPECT_EQ(io_.lines, (Lines{"landed"}));
    io_ = test::ScriptedIO();
    ASSERT_FALSE(Run("1\n1 RunCommands 8\n"));
    EXPECT_EQ(io_.lines, (Lines{"SCRIPT ERROR (Command): Invalid tag 8", "SCRIPT ERROR: Line 0"}));
    io_ = test::ScriptedIO();
    ASSERT_FALSE(Run("1\n1 RunCommands -X\n"));
    EXPECT_EQ(io_.lines, (Lines{"SCRIPT ERROR (Command): Invalid option: -X", "SCRIPT ERROR: Line 0"}));
}

TEST_F(ScriptTest, LinesThatRunThemselvesStopAtDepthEight) {
    const char* const selfCalls[] = {
        "RunCommands 1",
        "RunTemplateCommands -COMMAND 1",
    };
    for (const char* line : selfCalls) {
        io_ = test::ScriptedIO();
        ASSERT_FALSE(Run(std::string("2\n1 ") + line + "\n2 M after\n")) << line;
        // Index 3 is 'C' only in "RunCommands"; in "RunTemplateCommands" it is 'T'.
        const std::string failed = line[3] == 'C' ? "SCRIPT ERROR (Command): Called command failed"
                                                  : "SCRIPT ERROR (RunTemplateCommands): Called command failed";
        // The ninth call fails; each of the eight around it reports in turn.
        EXPECT_EQ(std::count(io_.lines.begin(), io_.lines.end(), failed), 9) << line;
        EXPECT_EQ(io_.lines.size(), 18u) << line;
        // The command depth must be zero again after every level has unwound.
        EXPECT_EQ(S().scripts.commandDepth, 0);
    }
}

TEST_F(ScriptTest, TemplatesRunOncePerArgumentGroup) {
    const std::string tmpl = "10 CM $COUNT : $ARG1 $ARG2 -NL\n";
    struct Case {
        std::string line;
        Lines printed;
    };
    const std::vector<Case> cases = {
        {"RunTemplateCommands -SETCOMMAND 10 -ARGS 2 a b c d", {"1:ab", "2:cd"}},
        {"RunTemplateCommands -SETCOMMAND 10 -ARGS 2 a b -ARGS 2 c d", {"1:ab", "1:cd"}},  // -ARGS counts anew
        {"RunTemplateCommands -COMMAND 10", {"SCRIPT ERRR (RunTemplateCommands): Arg 1 out of range", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND 10 -ARGS 2 a b c", {"1:ab", "SCRIPT ERROR (RunTemplateCommands): Argument underrun", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND 10 -ARGS 2 a -X", {"SCRIPT ERROR (RunTemplateCommands): Argument underrun", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands a", {"SCRIPT ERRR (RunTemplateCommands): Command undefined", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND 11", {"SCRIPT ERROR (RunTemplateCommands): Invalid tag 11", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND 10 -ARGS 2147483647 a", {"SCRIPT ERROR (RunTemplateCommands): Argument underrun", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -ARGS 0", {"SCRIPT ERROR (RunTemplateCommands -ARGS): Invalid number of args 0", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND 10 -PROMPT Which?", {"SCRIPT ERROR (RunTemplateCommands -PROMPT): Preceding -ARGS command not set", "SCRIPT ERROR: Line 0"}},
        {"RunTemplateCommands -SETCOMMAND", {"SCRIPT ERROR (RunTemplateCommands -SETCOMMAND): Argument underrun", "SCRIPT ERROR: Line 0"}},
    };
    for (const Case& c : cases) {
        io_ = test::ScriptedIO();
        Run("3\n1 " + c.line + "\n2 GOTO 0\n" + tmpl);
        EXPECT_EQ(io_.lines, c.printed) << c.line;
    }
    // $ARG3 of a group of two.
    io_ = test::ScriptedIO();
    ASSERT_FALSE(Run("3\n1 RunTemplateCommands -SETCOMMAND 10 -ARGS 2 a b\n2 GOTO 0\n10 CM $ARG3\n"));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERRR (RunTemplateCommands): Arg 3 out of range");
    // -PROMPT runs the group chosen by number; a number outside does nothing.
    io_ = test::ScriptedIO();
    io_.numbers = {2};
    ASSERT_TRUE(Run("3\n1 RunTemplateCommands -SETCOMMAND 10 -ARGS 2 -PROMPT \"Which? \" a b c d\n2 GOTO 0\n" + tmpl));
    EXPECT_EQ(io_.lines, (Lines{"Which? 2", "2:cd"}));
    io_ = test::ScriptedIO();
    io_.numbers = {3};
    ASSERT_TRUE(Run("3\n1 RunTemplateCommands -SETCOMMAND 10 -ARGS 2 -PROMPT \"Which? \" a b c d\n2 GOTO 0\n" + tmpl));
    EXPECT_EQ(io_.lines, (Lines{"Which? 3"}));
}

TEST_F(ScriptTest, TemplatesTakeTheirGroupFromACommandHeldAsTheTarget) {
    auto list = Load("4\n1 RunTemplateCommands -SETCOMMAND 10 -ARGS 2 -GETARGCOMMAND\n2 GOTO 0\n20 Def x y z\n" +
                     std::string("10 CM $ARG1 $ARG2\n"));
    ASSERT_TRUE(list);
    S().scripts.target = {ScriptObjectKind::kCommand, 20, list->Serial()};
    // Arguments are read from the target line from position 1: with x y z that leaves y and z, one
    // group of two, printed as "yz" with no newline.
    S().scripts.numberValue = 1;
    ASSERT_TRUE(scripts::RunScript(S(), io_, list.get()));
    EXPECT_EQ(io_.lines, Lines{});
    EXPECT_EQ(io_.Partial(), "yz");
    // A handle to a line of another list is not taken.
    auto other = Load("1\n20 Def x y z\n");
    // Same tag but another list's serial, so the target counts as unset.
    S().scripts.target = {ScriptObjectKind::kCommand, 20, other->Serial()};
    io_ = test::ScriptedIO();
    ASSERT_FALSE(scripts::RunScript(S(), io_, list.get()));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (RunTemplateCommands -GETARGCOMMAND): Script target object not set");
    // A start beyond the line's arguments.
    S().scripts.target = {ScriptObjectKind::kCommand, 20, list->Serial()};
    // From position 2 only z remains, too few for a group of two.
    S().scripts.numberValue = 2;
    io_ = test::ScriptedIO();
    ASSERT_FALSE(scripts::RunScript(S(), io_, list.get()));
    EXPECT_EQ(io_.lines.front(), "SCRIPT ERROR (RunTemplateCommands): Argument underrun");
}

TEST_F(ScriptTest, RedrawSwitches) {
    const int before = io_.redrawRequests;
    ASSERT_TRUE(Run("3\n1 NeedRedraw\n2 NeedRedraw 0\n3 SetRedraw 1 -SETNEED\n"));
    EXPECT_EQ(io_.redrawRequests - before, 2);
    // Script keeps the caller's auto-redraw setting across the run it starts.
    Write("DATA1/script-sub.dat", "KORVELSTANDARD\nSCRIPT: 1\n1 SetRedraw 1\n");
    auto list = Load("2\n1 SetRedraw 0\n2 Script -sub\n");
    // The engine is bound by hand so that lines can be run one at a time by index, and the redraw
    // setting can be checked between them.
    ScriptEngine engine;
    BindEngine(engine, list.get());
    ASSERT_TRUE(scripts::RunSingleLine(S(), io_, engine, 0, false));
    EXPECT_EQ(S().scripts.autoRedraw, 0);
    // Index 1 is Script -sub, whose SetRedraw 1 must not outlast the call; the caller's 0 from
    // index 0 comes back.
    ASSERT_TRUE(scripts::RunSingleLine(S(), io_, engine, 1, false));
    EXPECT_EQ(S().scripts.autoRedraw, 0);
}

}  // namespace
}  // namespace vantor
