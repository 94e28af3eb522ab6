// Loading everything a scenario defines in one call: each table that is
// there is read, each missing optional file is reported and skipped.
#include "scenario/scenario_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "unit/support/console_capture.h"
#include "unit/support/temp_root.h"

namespace vantor {
namespace {

class ScenarioTablesTest : public test::TempRootTest {};

TEST_F(ScenarioTablesTest, LoadsWhatIsThereAndWarnsAboutTheRest) {
    Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\n\nSTARTMAP: 2\n");
    Write("DATA1/objdefs.dat", "CLIST: 2\nC: 1 \"rat\" 3 0 LAND HOSTILE 4 1 0 1 2 0 1 0\nEND\n");
    Write("DATA1/classes.dat", "LIST: 2\nC: 1 Ranger 40 100\n");
    ConsoleCapture console;
    ScenarioTables tables;
    ASSERT_TRUE(LoadScenarioTables(1, tables));
    EXPECT_EQ(tables.config.startMap, 2);
    ASSERT_NE(tables.defs.Creature(1), nullptr);
    EXPECT_EQ(tables.defs.Creature(1)->name, "rat");
    ASSERT_NE(tables.classes, nullptr);
    EXPECT_NE(tables.classes->Find(1), nullptr);
    EXPECT_EQ(tables.defs.items, nullptr);  // no section: no list, no message
    EXPECT_EQ(tables.effects, nullptr);
    EXPECT_EQ(tables.treasure, nullptr);
    const auto lines = console.Lines();
    const auto printed = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(printed("WARNING (LoadEffectTable): Could not open file: DATA1\\effects.dat"));
}

TEST_F(ScenarioTablesTest, AnEmptyScenarioIsAFailure) {
    ConsoleCapture console;
    ScenarioTables tables;
    EXPECT_FALSE(LoadScenarioTables(3, tables));
}

}  // namespace
}  // namespace vantor
