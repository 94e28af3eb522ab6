// A SCRIPT power runs its script with the pair (target, user) as the
// script's target object and gives the previous target object back.
#include <gtest/gtest.h>

#include <algorithm>

#include "unit/world/script_fixture.h"
#include "world/effects/powers.h"

namespace vantor::test {
namespace {

using PowerScriptTest = ScriptTest;

TEST_F(PowerScriptTest, ScriptSeesThePairAndTheTargetComesBack) {
    CGPowerDef p;
    p.powerType = kPowerScript;
    p.powerName = "Hex";
    // Index 1 is the user; there is no index 2.
    p.script = Load("2\n1 ScriptVal -GETARRAYVAL 1\n2 ScriptVal -GETARRAYVAL 2\n");
    ASSERT_TRUE(p.script);
    const ScriptObjectRef before{ScriptObjectKind::kItem, 4, S().scripts.mapGeneration};
    S().scripts.target = before;
    CGCreature* body = S().PC().creature.get();
    EXPECT_EQ(effects::DoPower(S(), io_, p, body), effects::kPowerDone);
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(),
                        "SCRIPT ERROR (ScriptVal -GETARRAYVAL): Invalid index 2 (array of 2)"),
              io_.lines.end());
    EXPECT_EQ(S().scripts.target, before);
    EXPECT_EQ(S().scripts.array.size(), 2u);
    EXPECT_EQ(S().scripts.array[1].kind, ScriptObjectKind::kCharacter);
}

}  // namespace
}  // namespace vantor::test
