/*
 * Tests loading a scenario's sound set from DATA1\SSET.dat, and lookup, playback and removal by
 * sound ID. In the set file, SS gives the capacity, S gives a range of IDs whose DATA1\<id>.wav
 * files are loaded, and ALIAS maps a new ID onto a sound already loaded. LoadSoundSetForScenario
 * reads the file. GetSound and PlaySoundByID look sounds up by ID, RemoveSound drops a sound
 * together with its aliases, and DeleteSoundSet releases the whole set. Playback is checked in the
 * sound log through NewLogLines, and load errors on the console through ConsoleCapture.
 */
#include "sound/sound_set.h"

#include <gtest/gtest.h>

#include "unit/sound/sound_fixture.h"
#include "unit/support/console_capture.h"

namespace vantor {
namespace {

using test::Bytes;
using Lines = std::vector<std::string>;

class SoundSetTest : public test::SoundFixture {};

TEST_F(SoundSetTest, LoadsRangesAndAliasesAndLogsPlayback) {
    for (int id : {5, 6, 7}) Wave(id, 250);
    // "S: 5 7" covers 5, 6 and 7, while "S: 9 8" starts past its end and adds nothing. The comment
    // line and the UNKNOWN key do not stop the load.
    SoundSet("KORVELSTANDARD DATA V1\n# sounds\nSS: 10\nS: 5 7\nS: 9 8\nALIAS: 12 5\nUNKNOWN: 1\n");
    auto set = LoadSoundSetForScenario(1);
    ASSERT_TRUE(set);
    for (uint16_t id : {5, 6, 7}) ASSERT_TRUE(GetSound(set.get(), id)) << id;
    EXPECT_FALSE(GetSound(set.get(), 8));  // "S: 9 8" loads nothing
    EXPECT_FALSE(GetSound(set.get(), 9));
    // An alias yields the very same sound object as its target.
    EXPECT_EQ(GetSound(set.get(), 12), GetSound(set.get(), 5));

    // Each log line names the ID used to play and the file of the sound it reached, hence "start
    // 12 DATA1\5.wav".
    EXPECT_TRUE(PlaySoundByID(set.get(), 12, kSoundAsync));
    EXPECT_TRUE(PlaySoundByID(set.get(), 6, kSoundLoop));
    plat::BlockingSleep(5000);  // a loop never finishes by itself
    EXPECT_EQ(GetSound(set.get(), 6)->HeaderFlags(), CSound::kFlagLoop);
    EXPECT_TRUE(PlaySoundByID(set.get(), 6, kSoundStop));
    EXPECT_FALSE(GetSound(set.get(), 6)->HeaderFlags());
    EXPECT_TRUE(PlaySoundByID(set.get(), 6, kSoundStop));  // not playing: nothing to stop
    EXPECT_TRUE(PlaySoundByID(set.get(), 7, kSoundAsync));
    // Deleting the set stops sound 7, which is still playing, and this shows in the log as "reset
    // 7".
    DeleteSoundSet(std::move(set));  // 7 is still playing
    EXPECT_EQ(NewLogLines(), (Lines{"start 12 DATA1\\5.wav", "loop 6 DATA1\\6.wav", "stop 6 DATA1\\6.wav",
                                    "start 7 DATA1\\7.wav", "reset 7 DATA1\\7.wav"}));
}

// The set file here has no header line and still loads.
TEST_F(SoundSetTest, IdZeroUnknownIdsAndNoSet) {
    Wave(5, 100);
    SoundSet("SS: 4\nS: 5\n");
    auto set = LoadSoundSetForScenario(1);
    ASSERT_TRUE(set);
    // For every mode from 0 to 8, ID 0 is accepted with or without a set. An unknown ID, or a real
    // ID with no set, is refused.
    for (int mode = 0; mode <= 8; ++mode) {
        EXPECT_TRUE(PlaySoundByID(set.get(), 0, mode)) << mode;
        EXPECT_TRUE(PlaySoundByID(nullptr, 0, mode)) << mode;
        EXPECT_FALSE(PlaySoundByID(set.get(), 6, mode)) << mode;
        EXPECT_FALSE(PlaySoundByID(nullptr, 5, mode)) << mode;
    }
    EXPECT_FALSE(GetSound(set.get(), 0));
    // A null sound is accepted even in sync mode and returns at once: the clock stays at 0 and
    // nothing is logged.
    EXPECT_TRUE(PlaySoundObject(nullptr, kSoundSync));
    EXPECT_EQ(plat::TickCount(), 0u);
    EXPECT_TRUE(NewLogLines().empty());
}

TEST_F(SoundSetTest, RemovingASoundTakesItsAliasesAlong) {
    Wave(5, 300);
    Wave(6, 100);
    SoundSet("SS: 5\nS: 5 6\nALIAS: 12 5\nALIAS: 13 5\n");
    auto set = LoadSoundSetForScenario(1);
    ASSERT_TRUE(set);
    EXPECT_TRUE(PlaySoundByID(set.get(), 13, kSoundLoop));
    // Removing alias 12 takes target 5 with it, and the other alias 13 goes too.
    EXPECT_TRUE(RemoveSound(set.get(), 12));
    for (uint16_t id : {5, 12, 13}) {
        EXPECT_FALSE(GetSound(set.get(), id)) << id;
        EXPECT_FALSE(PlaySoundByID(set.get(), id, kSoundAsync)) << id;
    }
    // 5 is already gone, so a second removal fails, while 6 in the same range stays.
    EXPECT_FALSE(RemoveSound(set.get(), 5));
    EXPECT_TRUE(GetSound(set.get(), 6));
    // The loop was stopped before its sound was released.
    EXPECT_EQ(NewLogLines(), (Lines{"loop 13 DATA1\\5.wav", "reset 5 DATA1\\5.wav"}));
}

// One bad wave used to drop the whole set without a word.
TEST_F(SoundSetTest, AWaveThatCannotBeLoadedIsNamedAndTheRestLoads) {
    Wave(5, 100);
    Wave(7, 100);
    // A RIFF/WAVE header that breaks off inside the first chunk ID, so this file cannot be parsed.
    test::WriteFile(root_ / "DATA1" / "6.wav", Bytes{'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm'});
    // The range 5 to 8 meets the broken 6.wav and the missing 8.wav, and each is left out with an
    // error. Alias 12 then points at a left-out sound and is absent without a message of its own,
    // while alias 13 to 7 works.
    SoundSet("SS: 8\nS: 5 8\nALIAS: 12 6\nALIAS: 13 7\n");
    ConsoleCapture console;
    auto set = LoadSoundSetForScenario(1);
    ASSERT_TRUE(set);
    EXPECT_EQ(console.Lines(), (Lines{"ERROR (LoadCreateSoundSet): Could not load DATA1\\6.wav; sound 6 left out",
                                      "ERROR (LoadCreateSoundSet): Could not load DATA1\\8.wav; sound 8 left out"}));
    for (uint16_t id : {5, 7, 13}) EXPECT_TRUE(GetSound(set.get(), id)) << id;
    for (uint16_t id : {6, 8, 12}) EXPECT_FALSE(GetSound(set.get(), id)) << id;
}

// One set file that must fail to load: a name for the failure message, the file text, and the
// console lines expected, which are empty where the failure is silent.
struct FailedLoad {
    const char* name;
    const char* sset;
    Lines messages;
};

TEST_F(SoundSetTest, FailedLoadsGiveNoSet) {
    Wave(5, 100);
    // A wave file too short to hold even a header.
    test::WriteFile(root_ / "DATA1" / "3.wav", Bytes{'R', 'I', 'F', 'F', 36, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm'});
    // Errors in ALIAS lines are reported; S before SS, an S past the capacity and a capacity that
    // is not a number fail without a message.
    const std::vector<FailedLoad> cases = {
        {"alias before the set", "ALIAS: 6 5\nSS: 4\n",
         {"ERROR (LoadCreateSoundSet, Alias): The soundset has not been created"}},
        {"alias without target", "SS: 4\nS: 5\nALIAS: 6\n", {"ERROR (LoadCreateSoundSet, Alias): Argument underrun"}},
        {"alias to an ID not loaded", "SS: 4\nS: 5\nALIAS: 6 7\n",
         {"ERROR (LoadCreateSoundSet, Alias): Could not get target 7 for alias 6"}},
        {"alias into a full set", "SS: 1\nS: 5\nALIAS: 6 5\n",
         {"ERROR (LoadCreateSoundSet, Alias): Could not add object for alias 6"}},
        {"sound before the set", "S: 5\nSS: 4\n", {}},
        {"sound into a full set", "SS: 1\nS: 5\nS: 5\n", {}},
        {"invalid capacity", "SS: many\nS: 5\n", {}},
    };
    // Each case rewrites SSET.dat and starts a fresh capture, so no messages carry over between
    // cases.
    for (const auto& c : cases) {
        SoundSet(c.sset);
        ConsoleCapture console;
        EXPECT_FALSE(LoadSoundSetForScenario(1)) << c.name;
        EXPECT_EQ(console.Lines(), c.messages) << c.name;
    }
    // The truncated 3.wav also fails when loaded directly.
    EXPECT_FALSE(LoadSound("DATA1\\3.wav"));

    std::filesystem::remove(root_ / "DATA1" / "SSET.dat");
    // With debug messages on, a missing set file gives no set and only the debug line that loading
    // began.
    ConsoleCapture debug(true);
    EXPECT_FALSE(LoadSoundSetForScenario(1));
    EXPECT_EQ(debug.Lines(), Lines{"DBG: Loading sound definitions"});
}

}  // namespace
}  // namespace vantor
