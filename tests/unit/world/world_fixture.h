// A small playable scenario for the world tests: the graphics test tiles and
// maps with definitions and a default character added. Each test writes its
// own rules and map files on top.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/message_loop.h"
#include "unit/support/temp_root.h"
#include "unit/world/scripted_io.h"
#include "world/game_context.h"

namespace vantor::test {

inline constexpr const char* kWorldObjDefs = R"(KORVELSTANDARD DATA V1
CLIST: 4
C: 1 "wolf" 4 0 ALL HOSTILE 10 2 1 1 4 0 5 0
END
ILIST: 4
I: 1 "bread" 1 FOOD 1
I: 2 "gold coin" 1 CURRENCY 0
I: 3 "torch" 1 LIGHT 1
END
)";

inline constexpr const char* kWorldPcTemplate = R"(KORVELSTANDARD DATA V1

!GENERAL
BDEF: 4 LAND
DEF: 4 LAND
POS: 1 1 1 255

!CHARACTER
NAME: Tamsin
ATTRIB: 5 6 7 8 9 10
BCSTATS: 1 2 1 4 0
HP: 30 50
FLAGS: 32

!INVENTORY
INV: 4; 1 1 2; 2 2 120
)";

class WorldTest : public TempRootTest {
protected:
    void SetUp() override {
        TempRootTest::SetUp();
        ResetFrameState();
        std::filesystem::copy(std::filesystem::path(VANTOR_TEST_DATA_DIR) / "gfx_scenario" / "DATA1",
                              root_ / "DATA1", std::filesystem::copy_options::recursive);
        Write("DATA1/objdefs.dat", kWorldObjDefs);
        Write("DATA1/pc.dat", kWorldPcTemplate);
    }
    void TearDown() override {
        ResetFrameState();
        TempRootTest::TearDown();
    }
    // A new game of the default character on map 1, with these definitions,
    // map data and (when given) rules; io starts afresh and keeps only what
    // comes after the start. endPrompt: the prompt play started with is
    // ended, so the next line stands alone.
    std::unique_ptr<CGameContext> StartPlay(ScriptedIO& io, const std::string& defs, const std::string& mapData,
                                            const std::optional<std::string>& rules = std::nullopt,
                                            bool endPrompt = false) {
        Write("DATA1/objdefs.dat", defs);
        if (rules) Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\n" + *rules);
        Write("DATA1/map1.dat", "KORVELSTANDARD DATA V1\n" + mapData);
        auto game = std::make_unique<CGameContext>();
        io = ScriptedIO();
        EXPECT_TRUE(game->InitGameContext(&io, 1));
        EXPECT_TRUE(game->NewGameDChar());
        EXPECT_TRUE(game->StartGame());
        if (endPrompt) io.NewLine();
        io.lines.clear();
        return game;
    }
};

}  // namespace vantor::test
