/*
 * Tests ScriptCommand argument slots, ScriptList storage by position and tag, and ResolveValueRef.
 * Slots are created empty by InitArgs and filled, moved in, released or cleared one index at a
 * time. The list fixture stores three tagged commands in a capacity-5 list, and the tests look
 * them up by position, by tag and by search direction.
 */
#include "script/script_command.h"

#include <gtest/gtest.h>

#include "script/command_table.h"

namespace vantor {
namespace {

TEST(ScriptCommand, ArgumentSlots) {
    ScriptCommand cmd(kCmdDef);
    // Creates two empty slots, so GetArg returns an empty optional until a value is set.
    cmd.InitArgs(2);
    EXPECT_EQ(cmd.GetArgCount(), 2);
    EXPECT_FALSE(cmd.GetArg(0));
    EXPECT_TRUE(cmd.SetArg(0, "a"));
    EXPECT_TRUE(cmd.TakeArg(1, std::string("b")));
    EXPECT_EQ(cmd.GetArg(0), "a");
    EXPECT_EQ(cmd.GetArg(1), "b");
    EXPECT_TRUE(cmd.SetArg(0, "replaced"));
    EXPECT_EQ(cmd.GetArg(0), "replaced");
    // Releasing hands back the value and leaves the slot empty.
    EXPECT_EQ(cmd.ReleaseArg(1), "b");
    EXPECT_FALSE(cmd.GetArg(1));
    // Setting nullopt clears a slot, so its value can no longer be read.
    EXPECT_TRUE(cmd.SetArg(0, std::nullopt));
    EXPECT_FALSE(cmd.GetArg(0));
    // Beyond the count every operation fails or gives none.
    for (int i : {-1, 2, 300}) {
        EXPECT_FALSE(cmd.GetArg(i));
        EXPECT_FALSE(cmd.SetArg(i, "x"));
        EXPECT_FALSE(cmd.TakeArg(i, std::string("x")));
        EXPECT_FALSE(cmd.ReleaseArg(i));
    }
    cmd.InitArgs(0);
    EXPECT_EQ(cmd.GetArgCount(), 0);
}

// Lines 0:(tag 5 Def "five"), 1:(tag 7 NOOP), 2:(tag 5 Def "again") in a
// list of capacity 5.
class ScriptListTest : public ::testing::Test {
protected:
    // Tags 5, 7 and 5 go into positions 0 to 2, leaving two positions free.
    void SetUp() override {
        ASSERT_TRUE(list.Init(5));
        Add(5, kCmdDef, "five");
        Add(7, kCmdNoop, nullptr);
        Add(5, kCmdDef, "again");
    }
    void Add(uint16_t tag, uint16_t id, const char* arg) {
        auto cmd = std::make_unique<ScriptCommand>(id);
        // AddArg appends a slot, so commands built here have zero or one argument.
        if (arg) cmd->AddArg(arg);
        ASSERT_TRUE(list.Add(tag, std::move(cmd)));
    }
    ScriptList list;
};

TEST_F(ScriptListTest, LookupsByTag) {
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetCapacity(), 5);
    EXPECT_EQ(list.GetAt(0), list.Get(5));
    EXPECT_EQ(list.Get(5), list.GetAt(0));  // served again from the cache
    EXPECT_EQ(list.GetAt(3), nullptr);
    EXPECT_EQ(list.GetTagAt(1), 7);
    EXPECT_EQ(list.FindPos(7), 1);
    // Searches include the start position. Forward from 1 finds tag 5 at 2, backward from 1 finds
    // 0, and backward from 4 passes the empty positions and finds 2.
    EXPECT_EQ(list.FindForward(5, 1), 2);
    EXPECT_EQ(list.FindBackward(5, 1), 0);
    EXPECT_EQ(list.FindBackward(5, 4), 2);
    // Empty positions carry no tag, not even 0.
    EXPECT_EQ(list.FindPos(0), kNoPosition);
    EXPECT_EQ(list.Get(0), nullptr);
    EXPECT_EQ(list.FindForward(0, 3), kNoPosition);
}

// Once a line is stored with tag 0, both tag lookups find it at position 3.
TEST_F(ScriptListTest, TagZeroIsAnOrdinaryTag) {
    Add(0, kCmdNoop, nullptr);
    EXPECT_EQ(list.Get(0), list.GetAt(3));
    EXPECT_EQ(list.FindPos(0), 3);
}

TEST_F(ScriptListTest, AGrownFullListAppendsAfterItsLines) {
    Add(8, kCmdNoop, nullptr);
    Add(9, kCmdNoop, nullptr);
    EXPECT_FALSE(list.Add(10, std::make_unique<ScriptCommand>(kCmdNoop)));
    // With capacity 5, growing by kMaxScriptCapacity - 4 would reach one past the maximum, so it
    // is refused, as is a negative amount.
    EXPECT_FALSE(list.Grow(kMaxScriptCapacity - 4));
    EXPECT_FALSE(list.Grow(-1));
    ASSERT_TRUE(list.Grow(2));
    Add(10, kCmdNoop, nullptr);
    EXPECT_EQ(list.GetTagAt(0), 5);
    EXPECT_EQ(list.GetTagAt(5), 10);
    EXPECT_EQ(list.GetAt(0)->GetArg(0), "five");
}

TEST_F(ScriptListTest, ValueReferences) {
    const struct {
        const char* text;
        const char* expect;
    } cases[] = {
        {"$5", "five"},   // first Def line with tag 5
        {"$7", "$7"},     // not a Def line
        {"$6", "$6"},     // no such line
        {"5", "5"},       // not a reference
        {"$x", "$x"},
    };
    // Only "$" followed by the tag of a Def line resolves, to that line's first argument. Every
    // other text comes back unchanged.
    for (const auto& c : cases) EXPECT_EQ(ResolveValueRef(list, c.text), c.expect) << c.text;
}

}  // namespace
}  // namespace vantor
