// Triggers in a started game on the town map (12 x 10, open floor around
// (5, 5)): when they fire and when they hold back, REMOVE, zones, their
// progress through a save and a load, the trigger save's checks, the loader
// and the script commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datafile/scanner.h"
#include "scenario/trigger_list.h"
#include "script/script_loader.h"
#include "unit/support/console_capture.h"
#include "unit/world/world_fixture.h"
#include "world/movement/movement_commands.h"
#include "world/scripts/interpreter.h"
#include "world/triggers/triggers.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// A trigger that prints `text` when it fires.
std::string Trigger(int id, const std::string& text, const std::string& keys) {
    // Builds one trigger's text: a header, a one-line internal script that prints `text`, END,
    // then `keys`. For example, Trigger(1, "fired", "P: 5 5\n") gives "T: 1 0 0\nSCRIPT: 1\n1 M
    // \"fired\"\nEND\nP: 5 5\n".
    return "T: " + std::to_string(id) + " 0 0\nSCRIPT: 1\n1 M \"" + text + "\"\nEND\n" + keys;
}

// game_ stays null until Start runs, so every test calls Start, or builds its own list, before
// S(), Step, Pass, Run or At.
class TriggerTest : public test::WorldTest {
protected:
    // Map 1 with trigger list 1 made of `triggers`; the party at (5, 4).
    void Start(const std::string& triggers) {
        Write("DATA1/triglist1.dat", "KORVELSTANDARD DATA V1\n" + triggers);
        // The map data only names trigger list 1, which is the file written just above. endPrompt
        // is set so the first thing a trigger prints stands on its own line.
        game_ = StartPlay(io_, test::kWorldObjDefs, "TRIGGERLIST: 1\n", std::nullopt, true);
        // (5, 4) is just north of (5, 5), so Step(0, 1) lands on the square most tests put a
        // trigger on.
        S().character.x = 5;
        S().character.y = 4;
        io_.lines.clear();
    }
    GameState& S() { return game_->State(); }
    void Step(int dx, int dy) { ASSERT_EQ(movement::MoveCommand(S(), io_, dx, dy, "STEP"), TurnResult::kDone); }
    void Pass() { ASSERT_EQ(game_->Pass(), TurnResult::kDone); }
    // The loaded list is kept in list_ and replaced on the next call. The result is false both
    // when the body fails to load and when the run reports failure.
    bool Run(const std::string& body) {
        Scanner in(body);
        list_ = LoadScriptList(in, 1);
        return list_ && scripts::RunScript(S(), io_, list_.get());
    }
    int Count(const std::string& line) const {
        const Lines said = Said();
        return static_cast<int>(std::count(said.begin(), said.end(), line));
    }
    // 0 means no trigger on the square; removed squares read as 0.
    uint16_t At(int x, int y) { return S().map.objects->GetTrigger(x, y); }
    // What was said, without the prompts and the commands' echoes.
    Lines Said() const {
        Lines said;
        for (std::string line : io_.lines) {
            // A prompt's echo arrives as "CMD: STEP" or "CMD: PASS". With the prefix cut, it is
            // dropped by the check below, while a message printed on the prompt line keeps its
            // text.
            if (line.rfind("CMD: ", 0) == 0) line.erase(0, 5);
            if (!line.empty() && line != "PASS" && line != "STEP") said.push_back(line);
        }
        return said;
    }

    test::ScriptedIO io_;
    std::unique_ptr<CGameContext> game_;
    std::unique_ptr<ScriptList> list_;
};

TEST_F(TriggerTest, FlagsDecideHowOftenATriggerFires) {
    struct Case {
        const char* flags;
        int fired;  // of: the step onto the square, then two turns passed on it
    };
    // No flags fires on the step and on both passes (3). ONCE fires once. DONE never fires.
    // MOVEONLY fires only on the step. Each case restarts the game through Start.
    for (const Case& c : {Case{"", 3}, Case{"ONCE\n", 1}, Case{"DONE\n", 0}, Case{"MOVEONLY\n", 1}}) {
        SCOPED_TRACE(c.flags);
        Start("LIST: 1\n" + Trigger(1, "fired", "P: 5 5\n") + c.flags);
        Step(0, 1);
        Pass();
        Pass();
        EXPECT_EQ(Count("fired"), c.fired);
    }
}

TEST_F(TriggerTest, ADoneTriggerWaitsForSetTriggerAndEveryRunMarksItDone) {
    Start("LIST: 2\n" + Trigger(1, "fired", "P: 5 5\nDONE\n") + Trigger(2, "again", "P: 6 5\n"));
    // Each check skips the line after it when the trigger is done (or missing).
    const std::string check = "7\n1 CheckTriggerDone 1 3\n2 M \"1 open\"\n3 CheckTriggerDone 2 5\n4 M \"2 open\"\n"
                              "5 CheckTriggerDone 9 7\n6 M \"9 open\"\n7 M end\n";
    ASSERT_TRUE(Run(check));
    Step(0, 1);
    EXPECT_EQ(Said(), (Lines{"2 open", "end"}));

    io_.lines.clear();
    // Clearing DONE lets trigger 1 fire on the first pass, since the party already stands on (5,
    // 5). Step(1, 0) then reaches (6, 5), which fires trigger 2.
    ASSERT_TRUE(Run("1\n1 SetTrigger 1 DONE 0\n"));
    Pass();
    Pass();  // DONE is ONCE as well: once is all
    Step(1, 0);
    // Trigger 2 has no ONCE, yet its run marked it done too.
    ASSERT_TRUE(Run(check));
    // All three checks now jump, so after the two messages only "end" prints.
    EXPECT_EQ(Said(), (Lines{"fired", "again", "end"}));
}

TEST_F(TriggerTest, RemoveClearsOnlyTheSquareThatFiredAndOnlyWhenTheScriptCompleted) {
    // Trigger 1 covers (5, 5) and (6, 5). Trigger 2 ends its script with BREAK INC. Trigger 3 puts
    // trigger 2 onto its own square.
    Start("LIST: 3\n" + Trigger(1, "removed", "P: 5 5 6 5\nREMOVE\n") +
          "T: 2 0 0\nSCRIPT: 2\n1 M incomplete\n2 BREAK INC\nEND\nP: 5 7\nREMOVE\n"
          // This one puts another trigger on its own square: that one stays.
          "T: 3 0 0\nSCRIPT: 1\n1 PlaceTriggers 2 7 5\nEND\nP: 7 5\nREMOVE\n");
    Step(0, 1);
    EXPECT_EQ(At(5, 5), 0);
    EXPECT_EQ(At(6, 5), 1) << "the other square of the rectangle keeps it";
    Step(1, 0);
    EXPECT_EQ(At(6, 5), 0);
    EXPECT_EQ(Count("removed"), 2);

    // Setting the position directly moves the party without a step, so only the passes below can
    // fire trigger 2.
    S().character.x = 5;
    S().character.y = 7;
    Pass();
    Pass();
    EXPECT_EQ(Count("incomplete"), 2) << "INC leaves it not done";
    EXPECT_EQ(At(5, 7), 2) << "and on its square";

    S().character.x = 7;
    S().character.y = 4;
    Step(0, 1);
    // REMOVE does not clear the square, because it now holds trigger 2 rather than the trigger
    // that fired.
    EXPECT_EQ(At(7, 5), 2);
}

TEST_F(TriggerTest, ProgressSurvivesASaveAndALoad) {
    Start("LIST: 4\n" + Trigger(1, "once", "P: 5 5\nONCE\n") + Trigger(2, "removed", "P: 6 5 7 5\nREMOVE\n") +
          "ZLIST: 2\n" + Trigger(3, "zone", "ZONE: 5 5 5 5\n") + Trigger(4, "immediate", "ZONE: 5 5 5 5\nIMMEDIATE\n"));
    // Onto (5, 5): "once" fires, along with both zone triggers. Onto (6, 5): "removed" fires and
    // that square is cleared. Back onto (5, 5): ONCE keeps "once" silent.
    Step(0, 1);
    Step(1, 0);
    Step(-1, 0);
    EXPECT_EQ(Count("once"), 1);
    ASSERT_TRUE(game_->SaveCurrentGame());

    game_->ResetForLoad();
    io_.lines.clear();
    // The saved position is (5, 5), inside both zones and on the ONCE trigger's square.
    ASSERT_TRUE(game_->LoadCurrentGame());
    ASSERT_EQ(S().character.x, 5);
    ASSERT_EQ(S().character.y, 5);
    ASSERT_TRUE(game_->StartGame());
    // Arriving from a save only IMMEDIATE triggers fire; the ONCE one stays
    // silent on every turn after.
    EXPECT_EQ(Said(), (Lines{"immediate"}));
    io_.lines.clear();
    Pass();
    EXPECT_EQ(Said(), (Lines{"zone", "immediate"}));
    // The removal from before the save holds, while (7, 5), never stepped on, still carries
    // trigger 2.
    EXPECT_EQ(At(6, 5), 0);
    EXPECT_EQ(At(7, 5), 2);
    io_.lines.clear();
    Step(1, 0);
    Step(1, 0);
    EXPECT_EQ(Said(), (Lines{"removed"}));
}

TEST_F(TriggerTest, AZoneFiresWhileThePartyIsInsideIt) {
    // The zone takes in the squares x 2–4, y 4–5. Starting at (5, 4), the pass and the steps to
    // (4, 4), (3, 4) and (4, 4) make three turns inside; the step back to (5, 4) and the last pass
    // are outside.
    Start("LIST: 1\nZLIST: 1\n" + Trigger(1, "in the zone", "ZONE: 2 4 4 5\n"));
    Pass();
    Step(-1, 0);
    Step(-1, 0);
    Step(1, 0);
    Step(1, 0);
    Pass();
    EXPECT_EQ(Count("in the zone"), 3);
}

TEST_F(TriggerTest, AFailedRedrawLeavesTheTriggerReadyToFire) {
    Start("LIST: 1\n" + Trigger(1, "fired", "P: 5 5\n"));
    io_.redrawFails = true;
    // While io_.redrawFails is set, the Trigger command runs trigger 1 but reports failure.
    EXPECT_FALSE(Run("1\n1 Trigger 1\n"));
    EXPECT_EQ(Said(), (Lines{"SCRIPT ERROR (Trigger): Trigger 1 failed to run normally", "SCRIPT ERROR: Line 0"}));
    io_.redrawFails = false;
    io_.lines.clear();
    Step(0, 1);
    Pass();
    // Trigger 1 was not marked done, so it still fires both on the step and on the pass.
    EXPECT_EQ(Said(), (Lines{"fired", "fired"}));
}

TEST_F(TriggerTest, ASavedStateThatDoesNotFitIsRejectedWhole) {
    const std::string triggers = "LIST: 2\n" + Trigger(1, "one", "P: 5 5\nONCE\n") + Trigger(2, "two", "P: 6 5\n");
    const std::string head = "KORVELSTANDARD DATA V1\n\nTRIGGERS: 2\nT: 0 1 1\n";
    const std::string failed = "ERROR (LoadSavedTriggerList): Trigger load of save file failed";
    struct Case {
        std::string file;
        Lines errors;
    };
    // Only the first case fits: trigger 1 done, trigger 2 marked REMOVE, and the saved positions
    // putting trigger 2 at (7, 7). Every other case is rejected, leaving the list and the map as
    // loaded.
    const std::vector<Case> cases = {
        {head + "T: 1 2 0\nREMOVE\n\nPOSITIONS: 12 10\nP: 7 7 2\n", {}},
        {"KORVELSTANDARD DATA V1\n\nTRIGGERS: 3\nT: 0 1 1\n\nPOSITIONS: 12 10\n",
         {"ERROR (LoadSavedTriggerList): Size 3 of saved list mismatch, 2 expected", failed}},
        {head + "T: 1 1 0\n\nPOSITIONS: 12 10\n", {failed}},         // position 1 holds trigger 2
        {head + "\nPOSITIONS: 12 10\nP: 12 0 1\n", {failed}},        // off the map
        {head + "\nPOSITIONS: 11 10\n", {failed}},                   // another map's size
        {head, {failed}},                                            // cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Start(triggers);
        Write("save/Default1/trigsave1.dat", c.file);
        ConsoleCapture console;
        // SetupMapTriggers returns true even when the save is rejected; only the console tells the
        // cases apart.
        EXPECT_EQ(triggers::SetupMapTriggers(S(), io_), true);
        EXPECT_EQ(console.Lines(), c.errors);
        const bool applied = c.errors.empty();
        EXPECT_EQ((S().map.triggers->Get(1)->flags & kTrigDone) != 0, applied);
        EXPECT_EQ((S().map.triggers->Get(2)->flags & kTrigRemove) != 0, applied);
        // When the save applies, its positions replace the loaded placement, so (5, 5) loses
        // trigger 1.
        EXPECT_EQ(At(5, 5), applied ? 0 : 1);
        EXPECT_EQ(At(7, 7), applied ? 2 : 0);
    }
}

TEST_F(TriggerTest, TheLoaderNumbersTriggersAndRefusesWhatDoesNotFit) {
    Write("DATA1/script12.dat", "KORVELSTANDARD DATA V1\nSCRIPT: 1\n1 M twelve\n");
    // AUTOID 5 numbers the two "T: 0" entries 5 and 6; both use script 12. ZLIST: 1 leaves room
    // for one zone, so trigger 65535's second ZONE is refused. Its broken script is skipped, but
    // "P: 1 2" still places it.
    Write("DATA1/triglist2.dat",
          "KORVELSTANDARD DATA V1\nLIST: 4\nAUTOID: 5\nT: 0 12 0\nT: 0 12 0\nZLIST: 1\n"
          "T: 65535 0 0\nZONE: 0 0 1 1\nZONE: 2 2 3 3\n"
          // A broken body is skipped to its END; the keys after it still count.
          "SCRIPT: 2\n1 Bogus\n2 M x\nEND\nP: 1 2\n");
    Write("DATA1/triglist3.dat", "KORVELSTANDARD DATA V1\nLIST: 3\nAUTOID: 65535\nT: 0 0 0\nP: 2 2\nT: 0 0 0\n");
    CGObjectMap objects;
    ASSERT_TRUE(objects.Init(4, 4, 8));
    ConsoleCapture console;
    std::unique_ptr<CGTriggerList> list = LoadTriggerList(1, 2, &objects);
    ASSERT_TRUE(list);
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (Trigger loader): Zone list full (trigger 65535)",
                                      "ERROR (SCRIPT LOADER): Invalid command \"Bogus\"",
                                      "ERROR (Trigger loader): Could not load internal script (trigger 65535)"}));
    ASSERT_TRUE(list->Get(5) && list->Get(6));
    ASSERT_TRUE(list->Get(5)->script && list->Get(6)->script);
    // Each trigger gets its own script object even though both name script 12.
    EXPECT_NE(list->Get(5)->script.get(), list->Get(6)->script.get());
    EXPECT_EQ(list->Zones().size(), 1u);
    EXPECT_EQ(objects.GetTrigger(1, 2), 65535);

    // 65535 was the last automatic identifier: the next would have been 0.
    EXPECT_FALSE(LoadTriggerList(1, 3, &objects));
    EXPECT_EQ(console.Lines().back(), "ERROR (Trigger loader): Could not add trigger ID 0");
    EXPECT_EQ(objects.GetTrigger(2, 2), 0) << "nothing of a failed load stays on the map";
}

TEST_F(TriggerTest, CommandsReportTheirErrors) {
    Start("LIST: 1\n" + Trigger(1, "fired", "P: 5 5\n"));
    struct Case {
        const char* line;
        const char* error;
    };
    for (const Case& c : {Case{"Trigger 9", "SCRIPT ERROR (Trigger): Invalid trigger 9"},
                          Case{"PlaceTriggers 1 2 3 4", "SCRIPT ERROR (PlaceTriggers): Argument underrun"},
                          Case{"PlaceTriggers 1 40 3",
                               "SCRIPT ERROR (PlaceTriggers): Setting ID 1 onto qualities map failed (40 3 -1 -1)"},
                          Case{"SetTrigger 1 OPEN 1", "SCRIPT ERROR (SetTrigger): Unknown type: OPEN"},
                          Case{"SetTrigger 7 DONE 1", "SCRIPT ERROR (SetTrigger): Invalid trigger"}}) {
        io_.lines.clear();
        EXPECT_FALSE(Run(std::string("1\n1 ") + c.line + "\n"));
        EXPECT_EQ(Said(), (Lines{c.error, "SCRIPT ERROR: Line 0"}));
    }
    // With the trigger list gone, RemoveTrigger fails before it looks at its argument.
    S().map.triggers.reset();
    io_.lines.clear();
    EXPECT_FALSE(Run("1\n1 RemoveTrigger PC\n"));
    EXPECT_EQ(Said(), (Lines{"SCRIPT ERROR (RemoveTrigger): Trigger list undefined", "SCRIPT ERROR: Line 0"}));
}

}  // namespace
}  // namespace vantor
