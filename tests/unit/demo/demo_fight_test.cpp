// A newcomer's first fights in the demo, played through the game context on
// the built scenario: the creatures of the valley move about, the practice
// dummy falls to arrows, a wolf of Thornwood is shot down and the warden
// reaches level 2, and the bandits of the south-eastern camp give chase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/random.h"
#include "platform/platform.h"
#include "unit/demo/demo_fixture.h"
#include "unit/world/scripted_io.h"
#include "world/commands/command_table.h"
#include "world/creatures/creature_rules.h"
#include "world/game_context.h"
#include "world/inventory/equipment.h"
#include "world/movement/line_of_sight.h"

namespace vantor {
namespace {

constexpr uint16_t kBow = 11, kArrows = 10;
constexpr uint16_t kForestWolf = 4, kBandit = 5, kBanditArcher = 6, kDummy = 8;

class DemoFightTest : public DemoScenarioTest {
protected:
    void SetUp() override {
        DemoScenarioTest::SetUp();
        SeedRandomWith(2026);
        ASSERT_TRUE(game_.InitGameContext(&io_, 1));
        ASSERT_TRUE(game_.NewGameDChar());
        ASSERT_TRUE(game_.StartGame());
        // The overhead view the target cursor moves over.
        s().view.viewWidth = 15;
        s().view.viewHeight = 13;
    }

    GameState& s() { return game_.State(); }
    TurnResult Run(uint8_t command) { return commands::RunCommand(s(), io_, command, commands::PlayMode::kOverhead); }

    uint16_t Entry(uint16_t defId) {
        uint16_t entry = 0;
        s().PC().inventory->ForEach([&](const CGItem& item) {
            if (item.defId == defId) entry = item.id;
        });
        return entry;
    }

    // Where each creature of the map stands, by identifier.
    std::map<uint16_t, std::pair<int, int>> Positions() {
        std::map<uint16_t, std::pair<int, int>> at;
        s().map.creatures->ForEach([&](const CGCreature& c) {
            if (c.stateOff != 1) at[c.id] = {c.x, c.y};
        });
        return at;
    }

    // The nearest creature of the definition that an arrow can reach, none.
    const CGCreature* InSight(uint16_t defId) {
        const CGCreature* best = nullptr;
        s().map.creatures->ForEach([&](const CGCreature& c) {
            const int dx = c.x - s().character.x, dy = c.y - s().character.y;
            if (c.stateOff == 1 || c.defId != defId || Distance(dx, dy) > 6 || std::abs(dx) > 7 || std::abs(dy) > 6)
                return;
            if (movement::CheckLine(s(), s().character.x, s().character.y, c.x, c.y)) best = &c;
        });
        return best;
    }

    // ATTACK with the bow: the cursor back on the character, then to the
    // target's square, and Enter.
    void Shoot(int dx, int dy) {
        io_.keys.push_back(static_cast<int>(plat::vk::Space));
        for (int i = 0; i < std::abs(dx); ++i)
            io_.keys.push_back(static_cast<int>(dx > 0 ? plat::vk::Right : plat::vk::Left));
        for (int i = 0; i < std::abs(dy); ++i)
            io_.keys.push_back(static_cast<int>(dy > 0 ? plat::vk::Down : plat::vk::Up));
        io_.keys.push_back(static_cast<int>(plat::vk::Return));
        Run(commands::kCmdAttack);
    }

    bool Printed(const std::string& text) const {
        return std::any_of(io_.lines.begin(), io_.lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    test::ScriptedIO io_;
    CGameContext game_;
};

TEST_F(DemoFightTest, ANewcomerShootsFightsAWolfLevelsUpAndIsChasedByBandits) {
    // Somebody in the valley moves on every turn.
    for (int turn = 0; turn < 8; ++turn) {
        const auto before = Positions();
        Run(commands::kCmdPass);
        EXPECT_NE(Positions(), before) << "turn " << turn;
    }

    // The bow and the arrows by the practice dummy, readied.
    for (const uint8_t step : {commands::kCmdUp, commands::kCmdUp, commands::kCmdUp}) Run(step);
    Run(commands::kCmdRight);
    Run(commands::kCmdGet);
    Run(commands::kCmdRight);
    Run(commands::kCmdGet);
    Run(commands::kCmdLeft);
    Run(commands::kCmdLeft);
    ASSERT_NE(Entry(kBow), 0);
    ASSERT_NE(Entry(kArrows), 0);
    ASSERT_TRUE(inventory::DoReady(s(), io_, Entry(kBow), inventory::kReadyWeapon));
    ASSERT_TRUE(inventory::DoReady(s(), io_, Entry(kArrows), inventory::kReadyAmmo));
    const int arrows = s().PC().inventory->Get(Entry(kArrows))->quantity;

    // Arrows into the dummy three squares east until it falls.
    for (int shot = 0; shot < 8 && InSight(kDummy); ++shot) Shoot(3, 0);
    EXPECT_TRUE(Printed("DIST: 3"));
    EXPECT_TRUE(Printed("training dummy KILLED!"));
    EXPECT_EQ(s().PC().xp, 30);
    EXPECT_LT(s().PC().inventory->Get(Entry(kArrows))->quantity, arrows);

    // North towards Thornwood until a wolf shows, then shoot it down.
    for (int turn = 0; turn < 80 && !Printed("forest wolf KILLED!") && s().turn.running; ++turn) {
        if (const CGCreature* wolf = InSight(kForestWolf))
            Shoot(wolf->x - s().character.x, wolf->y - s().character.y);
        else if (s().character.y > 22)
            Run(commands::kCmdUp);
        else
            Run(commands::kCmdPass);
    }
    ASSERT_TRUE(s().turn.running) << "the warden fell";
    EXPECT_TRUE(Printed("forest wolf KILLED!"));
    EXPECT_TRUE(Printed("You have reached level 2!"));
    EXPECT_EQ(s().PC().level, 2);
    EXPECT_EQ(s().PC().creatureDef->hp, 36);  // a warden gains six hit points a level

    // At the edge of the bandits' camp: they see the party and come for it.
    s().character.x = 37;
    s().character.y = 34;
    s().PC().creature->hp = s().PC().creatureDef->hp;
    const auto before = Positions();
    for (int turn = 0; turn < 6 && s().turn.running; ++turn) Run(commands::kCmdPass);
    int chasing = 0;
    s().map.creatures->ForEach([&](const CGCreature& c) {
        if (c.defId != kBandit && c.defId != kBanditArcher) return;
        EXPECT_EQ(creatures::StateOf(s(), c), kStateAttack);
        const auto start = before.at(c.id);
        chasing += std::abs(c.y - s().character.y) < std::abs(start.second - s().character.y);
    });
    EXPECT_GE(chasing, 2);
    EXPECT_TRUE(Printed("bandit ATTACKS--") || Printed("bandit archer ATTACKS--"));
    for (const std::string& line : io_.lines) EXPECT_EQ(line.find("ERROR"), std::string::npos) << line;
}

}  // namespace
}  // namespace vantor
