// Saving and loading whole games on the small test scenario: a named save
// brings back exactly the game it was made from, hostile names never reach
// the disk, an operation that fails at any point loses no save, and maps
// keep their state between visits (stack order, memory and group buffers).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "datafile/file_ops.h"
#include "graphics/tile_map.h"
#include "unit/support/console_capture.h"
#include "unit/world/scripted_io.h"
#include "unit/world/world_fixture.h"
#include "world/game_context.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// The 5 x 4 town allows saving; a wolf stands on a loaf at (2, 1), a torch
// lies at (3, 2).
constexpr const char* kMap1 = R"(KORVELSTANDARD DATA V1
SAVE: 1
GROUP: 1
MBUFFER: 1
FBUFFER: 1

CLIST: 4
C: 1 1 2 1
END
ILIST: 4
I: 1 1 2 1; 3 0
I: 2 3 3 2; 1 0
END
)";
constexpr const char* kMap2 = "KORVELSTANDARD DATA V1\nSAVE: 1\nGROUP: 1\n";
constexpr const char* kMap3 = "KORVELSTANDARD DATA V1\nSAVE: 1\nGROUP: 2\n";

// What a player would notice of a game: where the party is, the turn state,
// the map's objects and tiles, the exit stack.
struct Snapshot {
    int x = 0, y = 0;
    uint16_t map = 0;
    int extraTurns = 0, light = 0;
    bool torchOnMap = false;
    uint16_t tile = 0;
    ExitPoint exit1, exit3;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(CGameContext& game) {
    Snapshot s;
    s.x = game.State().character.x;
    s.y = game.State().character.y;
    s.map = game.State().map.id;
    s.extraTurns = game.State().turn.extraTurns;
    s.light = game.State().timers.lightPoints;
    s.torchOnMap = game.State().map.items && game.State().map.items->Get(2) != nullptr;
    s.tile = game.State().map.tiles ? game.State().map.tiles->GetTile(4, 3) : 0;
    s.exit1 = game.State().buffers.exits.Entry(0);
    s.exit3 = game.State().buffers.exits.Entry(2);
    return s;
}

// Every path below the root with its bytes, to see that nothing changed.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        std::string bytes;
        if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            bytes = text.str();
        }
        tree[fs::relative(entry.path(), root).string()] = bytes;
    }
    return tree;
}

class SaveGameTest : public test::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Write("DATA1/map1.dat", kMap1);
        Write("DATA1/map2.dat", kMap2);
        Write("DATA1/map3.dat", kMap3);
        Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\n\n");
    }
    void TearDown() override {
        ArmFileFault(0);
        WorldTest::TearDown();
    }
    std::unique_ptr<CGameContext> Context() {
        auto game = std::make_unique<CGameContext>();
        EXPECT_TRUE(game->InitGameContext(&io_, 1));
        return game;
    }
    std::unique_ptr<CGameContext> NewGame() {
        auto game = Context();
        EXPECT_TRUE(game->NewGameDChar());
        return game;
    }
    // Moves the party, passes turns, takes the torch away, changes a tile and
    // enters nested maps: a game that differs from a new one everywhere a
    // save must look.
    static void Play(CGameContext& game) {
        game.State().character.x = 3, game.State().character.y = 2;
        game.State().turn.extraTurns = 2;
        game.State().timers.lightPoints = 40;
        CurrentMap& map = game.State().map;
        map.objects->RemoveObject(3, 2, kKindItem, 2, true);
        map.items->Take(2);
        map.tiles->SetTile(4, 3, 2);
        game.State().map.tilesChanged = 1;
        for (uint16_t m : {2, 3, 4, 5}) game.State().buffers.exits.Push({m, static_cast<int16_t>(m), 1});
    }
    // The game the working save holds, as a fresh session would load it.
    std::optional<Snapshot> WorkingSave() {
        RecoverSaveDirs(1);
        auto game = Context();
        if (!game->LoadCurrentGame()) return std::nullopt;
        return Take(*game);
    }
    std::optional<Snapshot> NamedSave(const std::string& name) {
        const auto source = FindNamedSave(name);
        if (!source) return std::nullopt;
        auto game = Context();
        if (game->LoadNamedGame(*source) != LoadOutcome::kLoaded) return std::nullopt;
        return Take(*game);
    }
    test::ScriptedIO io_;
};

TEST_F(SaveGameTest, ANamedSaveBringsBackTheGameAsADirectoryAndAsACombinedFile) {
    for (const char* name : {"slot.cf", "slot"}) {
        SCOPED_TRACE(name);
        auto game = NewGame();
        const Snapshot fresh = Take(*game);
        Play(*game);
        const Snapshot played = Take(*game);
        ASSERT_NE(played, fresh);
        ASSERT_TRUE(game->SaveNamedGameAs(name));
        EXPECT_EQ(game->State().options.lastSaveName, name);
        EXPECT_EQ(fs::is_directory(root_ / "save" / name), std::string(name) == "slot");

        // A new game in between replaces the working save; the named one stays.
        game = NewGame();
        EXPECT_EQ(Take(*game), fresh);
        auto loaded = NamedSave(name);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(*loaded, played);
        EXPECT_EQ(loaded->exit3.map, 5);  // the fourth push overwrote the third entry
        // The load became the working save.
        EXPECT_EQ(WorkingSave(), played);
    }
}

TEST_F(SaveGameTest, LoadingResetsWhatTheRunningGameHadBeforeReadingTheSave) {
    auto game = NewGame();
    ASSERT_TRUE(game->SaveNamedGameAs("plain.cf"));
    Play(*game);
    ConsoleCapture console;
    const auto source = FindNamedSave("plain.cf");
    ASSERT_TRUE(source);
    ASSERT_EQ(game->LoadNamedGame(*source), LoadOutcome::kLoaded);
    EXPECT_EQ(game->State().buffers.exits.Top().map, 0);
    EXPECT_EQ(game->State().turn.extraTurns, 0);
    EXPECT_EQ(game->State().timers.lightPoints, 0);
    EXPECT_TRUE(game->State().map.items->Get(2));
}

TEST_F(SaveGameTest, ADamagedSaveFailsTheLoadByNameAndKeepsTheWorkingSave) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
        LoadOutcome outcome;  // damage found before or only after the swap
    };
    const Case cases[] = {
        {"save.dat", "KORVELSTANDARD DATA V1\n\nEXITMAP: x\n",
         "ERROR (PromptSetupLoad): save\\bad holds no loadable game (save.dat)", LoadOutcome::kFailed},
        {"pc.dat", "KORVELSTANDARD DATA V1\n\nNAME: nobody\n",
         "ERROR (PromptSetupLoad): save\\bad holds no loadable game (pc.dat)", LoadOutcome::kFailed},
        {"map1.dat", "KORVELSTANDARD DATA V1\nSAVE: x\n", "ERROR: Could not create map game data",
         LoadOutcome::kFailedAfterReset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write("DATA1/scenario1.dat", "KORVELSTANDARD DATA V1\n\nCFSAVE: 0\n");
        auto game = NewGame();
        ASSERT_TRUE(game->SaveNamedGameAs("bad"));
        Write(std::string("save/bad/") + c.file, c.text);
        Play(*game);
        ASSERT_TRUE(game->SaveCurrentGame());
        auto before = Tree(root_ / "save");
        ConsoleCapture console;
        ASSERT_EQ(game->LoadNamedGame(*FindNamedSave("bad")), c.outcome);
        const auto lines = console.Lines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.message), lines.end()) << testing::PrintToString(lines);
        // Both saves as they were (group buffers are dropped by any load that
        // got as far as giving up the running game); before the swap the
        // running game is untouched, too.
        auto after = Tree(root_ / "save");
        if (c.outcome == LoadOutcome::kFailedAfterReset)
            std::erase_if(before, [](const auto& e) { return e.first.starts_with("Buffer"); });
        EXPECT_EQ(after, before);
        if (c.outcome == LoadOutcome::kFailed) {
            EXPECT_EQ(Take(*game).x, 3);
        }
    }
}

TEST_F(SaveGameTest, HostileNamesAreRefusedBeforeAnythingTouchesTheDisk) {
    auto game = NewGame();
    ASSERT_TRUE(game->SaveNamedGameAs("good"));
    const auto before = Tree(root_);
    for (const std::string& name : {std::string(".."), std::string("../x"), std::string("a/b"), std::string("a\\b"),
                                    std::string("Default1"), std::string("game.dat"), std::string(200, 'n'),
                                    std::string(".hidden"), std::string("c:x")}) {
        SCOPED_TRACE(name);
        ConsoleCapture console;
        EXPECT_FALSE(game->SaveNamedGameAs(name));
        EXPECT_FALSE(game->SaveNamedGameAs(name + ".cf"));
        EXPECT_FALSE(FindNamedSave(name));
        EXPECT_EQ(Tree(root_), before);
    }
}

// Every write, rename and directory operation of a named save and of a load
// is made to fail in turn. Afterwards the named save and the working save
// must each load and hold either the game before or the game after.
TEST_F(SaveGameTest, NoInterruptedSaveOrLoadLosesASave) {
    int points = 0;
    for (const char* name : {"keep.cf", "keep"}) {
        SCOPED_TRACE(name);
        fs::remove_all(root_ / "save");
        auto game = NewGame();
        ASSERT_TRUE(game->SaveNamedGameAs(name));
        const Snapshot before = Take(*game);
        const fs::path snapshot = root_ / "snapshot";
        fs::remove_all(snapshot);
        fs::copy(root_ / "save", snapshot, fs::copy_options::recursive);
        Play(*game);
        const Snapshot after = Take(*game);

        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            fs::remove_all(root_ / "save");
            fs::copy(snapshot, root_ / "save", fs::copy_options::recursive);
            ConsoleCapture console;
            ArmFileFault(n);
            const bool saved = game->SaveNamedGameAs(name);
            const bool fired = FileFaultFired();
            ArmFileFault(0);
            const auto working = WorkingSave();
            const auto named = NamedSave(name);
            ASSERT_TRUE(working);
            ASSERT_TRUE(named);
            EXPECT_TRUE(*working == before || *working == after);
            EXPECT_TRUE(*named == before || *named == after);
            if (!fired) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(*named, after);
                break;
            }
            ++points;
        }

        // Loads: the working save holds the played game, the named one the old.
        for (int n = 1;; ++n) {
            SCOPED_TRACE(n);
            fs::remove_all(root_ / "save");
            fs::copy(snapshot, root_ / "save", fs::copy_options::recursive);
            game = NewGame();
            Play(*game);
            ASSERT_TRUE(game->SaveCurrentGame());
            ConsoleCapture console;
            auto loader = Context();
            const auto source = FindNamedSave(name);
            ASSERT_TRUE(source);
            ArmFileFault(n);
            const LoadOutcome outcome = loader->LoadNamedGame(*source);
            const bool fired = FileFaultFired();
            ArmFileFault(0);
            const auto working = WorkingSave();
            ASSERT_TRUE(working);
            EXPECT_TRUE(*working == before || *working == after);
            EXPECT_EQ(NamedSave(name), before);
            if (!fired) {
                EXPECT_EQ(outcome, LoadOutcome::kLoaded);
                break;
            }
            ++points;
        }
    }
    EXPECT_GT(points, 20);
    RecordProperty("interruption_points", points);
    std::printf("interruption points tried: %d\n", points);
}

TEST_F(SaveGameTest, AFullDiskIsNamedAsTheReasonAWriteFailed) {
    auto game = NewGame();
    std::vector<std::string> lines;
    for (int n = 1;; ++n) {
        ConsoleCapture console;
        ArmFileFault(n, ENOSPC);
        game->SaveNamedGameAs("slot");
        const bool fired = FileFaultFired();
        ArmFileFault(0);
        for (const std::string& line : console.Lines()) lines.push_back(line);
        if (!fired) break;
    }
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "ERROR (SaveGameDat): Could not open file: save\\.save-Default1\\save.dat (No space left on "
                        "device)"),
              lines.end());
    for (const std::string& line : lines) {
        if (line.find("Could not open file") != std::string::npos) {
            EXPECT_NE(line.find("(No space left on device)"), std::string::npos) << line;
        }
    }
}

TEST_F(SaveGameTest, ACombinedSaveRemovesTheTemporariesAKilledOneLeft) {
    auto game = NewGame();
    fs::create_directories(root_ / "save");
    for (const char* name : {"keep.cf.~7", "keep.cf.~12", "keep.cf.~x", "other.cf.~3"})
        Write("save/" + std::string(name), "x");
    ASSERT_TRUE(game->SaveNamedGameAs("keep.cf"));
    EXPECT_FALSE(fs::exists(root_ / "save" / "keep.cf.~7"));
    EXPECT_FALSE(fs::exists(root_ / "save" / "keep.cf.~12"));
    // Only the temporaries of the file written go.
    EXPECT_TRUE(fs::exists(root_ / "save" / "keep.cf.~x"));
    EXPECT_TRUE(fs::exists(root_ / "save" / "other.cf.~3"));
    EXPECT_TRUE(fs::exists(root_ / "save" / "keep.cf"));
}

TEST_F(SaveGameTest, StackOrderSurvivesASaveAndOnlyReordersWhatIsInTheStack) {
    auto game = NewGame();
    // Bring the loaf above the wolf at (2, 1).
    ASSERT_TRUE(game->State().map.objects->MoveToTop(2, 1, kKindItem, 1));
    ASSERT_TRUE(game->SaveCurrentGame());
    EXPECT_TRUE(fs::exists(root_ / "save/Default1/qmstack1.dat"));

    auto loaded = Context();
    ASSERT_TRUE(loaded->LoadCurrentGame());
    const CGObjectMap& objects = *loaded->State().map.objects;
    ASSERT_TRUE(objects.GetTop(2, 1, 0));
    EXPECT_EQ(objects.GetTop(2, 1, 0)->kind, kKindItem);

    // Pairs that are not in that stack, or named twice, change nothing.
    Write("save/Default1/qmstack1.dat",
          "KORVELSTANDARD DATA V1\n\nSTACK: 2 1\nE: 4 2 0\nE: 1 1 0\nE: 1 1 0\nE: 3 9 0\n");
    auto other = Context();
    ConsoleCapture console;
    ASSERT_TRUE(other->LoadCurrentGame());
    EXPECT_EQ(other->State().map.objects->GetTop(2, 1, 0)->kind, kKindCreature);
    EXPECT_EQ(other->State().map.objects->GetTop(3, 2, 0)->kind, kKindItem);  // the torch stayed where it lies

    // Back to a single-element order: the file goes away.
    ASSERT_TRUE(other->State().map.objects->MoveToTop(2, 1, kKindCreature, 1));
    other->State().map.objects->RemoveObject(2, 1, kKindItem, 1, true);
    ASSERT_TRUE(other->SaveCurrentGame());
    EXPECT_FALSE(fs::exists(root_ / "save/Default1/qmstack1.dat"));
}

TEST_F(SaveGameTest, MapsWaitInMemoryAndInTheGroupBufferUntilTheGroupChanges) {
    auto game = NewGame();
    ConsoleCapture console(/*debug=*/true);
    game->State().map.objects->RemoveObject(3, 2, kKindItem, 2, true);
    game->State().map.items->Take(2);
    ASSERT_TRUE(game->LeaveMap(false));
    EXPECT_EQ(game->State().buffers.memory.size(), 1u);
    EXPECT_TRUE(fs::exists(root_ / "save/Buffer1/map1.dat"));
    ASSERT_TRUE(game->LoadMap(2));
    ASSERT_TRUE(game->LeaveMap(false));
    ASSERT_TRUE(game->LoadMap(1));
    EXPECT_TRUE(game->State().buffers.loadedFromMemory);
    EXPECT_FALSE(game->State().map.items->Get(2));  // the taken torch stays taken
    EXPECT_EQ(game->State().buffers.memory.size(), 0u);

    // Another group drops the buffers of the old one.
    ASSERT_TRUE(game->LeaveMap(false));
    ASSERT_TRUE(game->LoadMap(3));
    EXPECT_EQ(game->State().buffers.memory.size(), 0u);
    EXPECT_FALSE(fs::exists(root_ / "save/Buffer1"));
    EXPECT_EQ(game->State().buffers.currentGroup, 2);
    const auto lines = console.Lines();
    for (const char* line : {"DBG: Memory buffering map 1", "DBG: Loading from memory buffer map 1",
                             "DBG: Group buffer: 2", "DBG: Deleting group buffer 1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // The saved game kept the torch taken, too (the map was saved on leaving).
    auto loaded = Context();
    ASSERT_TRUE(loaded->LoadCurrentGame());
    ASSERT_TRUE(loaded->LoadMap(1));
    EXPECT_FALSE(loaded->State().map.items->Get(2));
}

TEST_F(SaveGameTest, CBufferingBuffersWithoutSavingAndSkipsOneGroupCheck) {
    Write("DATA1/map1.dat", std::string(kMap1).replace(std::string(kMap1).find("SAVE: 1"), 7, "SAVE: 1\nUSECBUFFERING: 1"));
    auto game = NewGame();
    ASSERT_TRUE(game->SaveCurrentGame());
    const auto before = Tree(root_ / "save/Default1");
    game->State().character.x = 3, game->State().character.y = 3;
    game->State().buffers.cBuffering = 1;
    ASSERT_TRUE(game->LeaveMap(false));
    EXPECT_EQ(Tree(root_ / "save/Default1"), before);  // buffered, not saved
    EXPECT_EQ(game->State().buffers.memory.size(), 1u);
    ASSERT_TRUE(game->LoadMap(3));  // another group, but entered by c-buffering
    EXPECT_FALSE(game->State().buffers.cBuffering);
    EXPECT_EQ(game->State().buffers.currentGroup, 1);
    EXPECT_EQ(game->State().buffers.memory.size(), 1u);
}

TEST_F(SaveGameTest, MapStartStringRemovesCreaturesOnlyForTheMatchingEntry) {
    struct Case {
        const char* text;
        uint8_t direction;
        bool creaturesRemain;
        const char* message;  // the last line printed, or empty
    };
    const Case cases[] = {
        {"CRA", 0, false, ""},
        {"N CRA", 2, true, ""},
        {"S W CRA", 3, false, ""},
        {"N O CRA", 255, false, ""},
        {"TD", 0, true, "ERROR (ProcessMapStartString TD): Missing param"},
        {"TD 7 CRA", 0, false, "ERROR (ProcessMapStartString TD): Invalid trigger 7"},
        {"XYZ CRA", 0, true, "ERROR (ProcessMapStartString): Invalid option: XYZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto game = NewGame();
        ConsoleCapture console;
        game->ProcessMapStartString(c.text, c.direction);
        EXPECT_EQ(game->State().map.creatures->Get(1) != nullptr, c.creaturesRemain);
        EXPECT_EQ(game->State().map.objects->GetTop(2, 1, kKindCreature) != nullptr, c.creaturesRemain);
        const auto lines = console.Lines();
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.message);
    }
}

TEST_F(SaveGameTest, QuickSaveIsRefusedWhereTheMapForbidsItWithItsViewTypeText) {
    struct Case {
        uint8_t save, viewType;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, nullptr}, {0, 1, "SAVE: ONLY OUTDOORS!"}, {0, 2, "SAVE: NOT HERE!"}, {0, 3, "SAVE: NOT HERE!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.viewType);
        auto game = NewGame();
        game->State().map.data->save = c.save;
        game->State().map.tiles->viewType = c.viewType;
        ConsoleCapture console;
        EXPECT_EQ(game->QuickSave(), 1);
        const auto lines = console.Lines();
        EXPECT_EQ(lines.size(), c.line ? 1u : 0u);
        if (c.line && !lines.empty()) {
            EXPECT_EQ(lines[0], c.line);
        }
        EXPECT_FALSE(fs::exists(root_ / "save/Default1/save.dat"));
    }
}

TEST_F(SaveGameTest, SavesAskThroughTheBoundaryAndDoNothingWithoutAYes) {
    auto game = NewGame();
    io_.yesNo = {false};
    EXPECT_EQ(game->QuickSave(), 1);
    EXPECT_FALSE(fs::exists(root_ / "save/Default1/save.dat"));
    io_.yesNo = {true};
    EXPECT_EQ(game->QuickSave(), 1);
    EXPECT_TRUE(fs::exists(root_ / "save/Default1/save.dat"));

    // The named save offers the last name and asks before replacing a save.
    io_.lineAnswers = {std::string("slot")};
    ASSERT_TRUE(game->SaveNamedGame());
    EXPECT_TRUE(fs::exists(root_ / "save/slot.cf"));
    io_.lineAnswers = {std::string("slot")};
    io_.yesNo = {false};
    EXPECT_FALSE(game->SaveNamedGame());
    EXPECT_EQ(io_.asked, (std::vector<std::string>{"", "slot.cf"}));
    EXPECT_EQ(io_.lines.back(), "Save exists, overwrite? NO");
    // No answer at all cancels.
    EXPECT_FALSE(game->SaveNamedGame());
    EXPECT_EQ(io_.lines.back(), "Cancelled");
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// Darkness follows the map a load arrives on, whatever the game in memory
// had: a dark map without light is dark at once and says so when play starts.
TEST_F(SaveGameTest, AfterALoadDarknessFollowsTheLoadedMap) {
    Write("DATA1/map1.dat", std::string("KORVELSTANDARD DATA V1\nDARK: 1\n") + (kMap1 + 23));
    auto dark = NewGame();
    ASSERT_TRUE(dark->SaveNamedGameAs("cave"));
    Write("DATA1/map1.dat", kMap1);
    auto lit = NewGame();
    ASSERT_TRUE(lit->SaveNamedGameAs("field"));

    auto game = Context();
    ASSERT_EQ(game->LoadNamedGame(*FindNamedSave("cave")), LoadOutcome::kLoaded);
    EXPECT_EQ(game->State().turn.darkness, 1);
    ASSERT_TRUE(game->StartGame());
    EXPECT_NE(std::find(io_.lines.begin(), io_.lines.end(), "IT'S DARK!"), io_.lines.end());

    ASSERT_EQ(game->LoadNamedGame(*FindNamedSave("field")), LoadOutcome::kLoaded);
    EXPECT_EQ(game->State().turn.darkness, 0);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A new game is built beside the working save and swapped in: stopped at any
// file operation, the working save is the played game or the whole new one,
// never missing and never a mixture.
TEST_F(SaveGameTest, ANewGameInterruptedAnywhereLeavesAWholeWorkingSave) {
    const Snapshot fresh = Take(*NewGame());
    auto game = NewGame();
    Play(*game);
    ASSERT_TRUE(game->SaveCurrentGame());
    const Snapshot played = Take(*game);
    ASSERT_NE(played, fresh);
    const fs::path snapshot = root_ / "snapshot";
    fs::copy(root_ / "save", snapshot, fs::copy_options::recursive);

    int points = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        fs::remove_all(root_ / "save");
        fs::copy(snapshot, root_ / "save", fs::copy_options::recursive);
        ConsoleCapture console;
        auto next = Context();
        ArmFileFault(n);
        const bool started = next->NewGameDChar();
        const bool fired = FileFaultFired();
        ArmFileFault(0);
        const auto working = WorkingSave();
        ASSERT_TRUE(working);
        EXPECT_TRUE(*working == played || *working == fresh);
        if (!fired) {
            EXPECT_TRUE(started);
            EXPECT_EQ(*working, fresh);
            break;
        }
        ++points;
    }
    EXPECT_GT(points, 3);
}

}  // namespace
}  // namespace vantor
