/*
 * Tests the lookup between script command names and their numeric ids. Names and aliases map to
 * the same id, matching is exact and case-sensitive, and unknown names give 0. Every id from 1 to
 * 185 except 99 has a name that maps back to it.
 */
#include "script/command_table.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor {
namespace {

TEST(CommandTable, NamesAndAliasesMapToTheirIdentifiers) {
    const struct {
        const char* name;
        uint16_t id;
    } cases[] = {
        {"NOOP", 1},          {"GOTO", 3},
        {"M", 6},             {"Message", 6},
        {"DoConvInput", 10},  {"Def", 20},
        {"PING", 22},         {"CM", 23},
        {"CMessage", 23},     {"CheckPCTerrainCollision", 41},
        {"ScriptVal", 98},    {"StartCircleIterator", 100},
        {"CheckSPCost", 141}, {"Script", 179},
        {"Party", 185},       {"PartyIterator", 184},
        // Exact and case-sensitive: near misses are not commands.
        {"message", 0},       {"MESSAGE", 0},
        {"Noop", 0},          {"Message ", 0},
        {"", 0},              {"Mess", 0},
    };
    // Streams the name so a failing line shows which input it was.
    for (const auto& c : cases) EXPECT_EQ(GetScriptCommandID(c.name), c.id) << c.name;
}

TEST(CommandTable, EveryIdentifierButNinetyNineHasANameThatMapsBack) {
    for (uint16_t id = 1; id <= 185; ++id) {
        const std::string name(GetScriptCommandName(id));
        if (id == 99) {
            EXPECT_TRUE(name.empty());
            continue;
        }
        ASSERT_FALSE(name.empty()) << id;
        EXPECT_EQ(GetScriptCommandID(name), id) << name;
    }
    // Where an id has aliases, the reverse lookup gives Message for id 6 rather than M.
    EXPECT_EQ(GetScriptCommandName(6), "Message");
    EXPECT_TRUE(GetScriptCommandName(0).empty());
    EXPECT_TRUE(GetScriptCommandName(186).empty());
}

}  // namespace
}  // namespace vantor
