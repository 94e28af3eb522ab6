// The script console: typed commands run one at a time on the base engine,
// each followed by its result state and the tag a jump would have gone to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "unit/world/script_fixture.h"
#include "world/scripts/script_console.h"

namespace vantor {
namespace {

using test::ScriptTest;

class ScriptConsoleTest : public ScriptTest {
protected:
    // Types the lines (an empty line ends the console) and gives what was
    // printed after the banner.
    std::vector<std::string> Type(std::vector<std::string> typed) {
        for (auto& line : typed) io_.lineAnswers.emplace_back(std::move(line));
        io_.lineAnswers.emplace_back("");
        io_.lines.clear();
        EXPECT_TRUE(scripts::ScriptConsole(S(), io_));
        return {io_.lines.begin() + 6, io_.lines.end()};
    }
};

TEST_F(ScriptConsoleTest, CommandsRunAndReportTheirStateAndTheirJump) {
    EXPECT_EQ(Type({"!!", "GOTO 40", "t", "M \"two  words\" ignored", "!!", "BREAK ABORT", "BOGUS 1", " M x"}),
              (std::vector<std::string>{
                  "> !!", "No previous command defined",
                  "> GOTO 40", "Tag: 40",
                  "> t", "Tag: 40",
                  "> M \"two  words\" ignored", "two  words",
                  "> !!", "two  words",
                  "> BREAK ABORT", "Result state: ABORT",
                  "> BOGUS 1", "Invalid command BOGUS",
                  "> " + std::string(" M x"), "Invalid command",
                  "> "}));
}

TEST_F(ScriptConsoleTest, AWorldCommandChangesTheGameQuietly) {
    EXPECT_EQ(Type({"Flag 12 -SET 1", "Flag 12 -DISPLAY", "!!"}),
              (std::vector<std::string>{"> Flag 12 -SET 1", "> Flag 12 -DISPLAY", "1> !!", "1> "}));
    EXPECT_EQ(Flag(12), 1);
}

TEST_F(ScriptConsoleTest, AFailedCommandReportsItsErrorAndTheConsoleGoesOn) {
    const auto lines = Type({"GOTO", "M after"});
    EXPECT_EQ(lines, (std::vector<std::string>{"> GOTO", "SCRIPT ERROR (GOTO): Argument underrun",
                                               "SCRIPT ERROR: Line 0", "Result state: ERROR", "> M after", "after",
                                               "> "}));
}

TEST_F(ScriptConsoleTest, EditStartsTheNextLineWithThePreviousText) {
    Type({"M first", "e", "M second"});
    EXPECT_EQ(io_.asked, (std::vector<std::string>{"", "", "M first", ""}));
}

}  // namespace
}  // namespace vantor
