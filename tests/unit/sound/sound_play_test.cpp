/*
 * Tests the play modes of PlaySoundObject on the headless platform, whose clock moves only when
 * the engine waits or sleeps. Each test writes an 8-bit mono wave at 1000 Hz, so one byte lasts
 * one millisecond, and loads it as sound 1. It then plays the sound in the sync, keep, reclaim,
 * wait, async and stop modes. Checks on TickCount and HeaderFlags show when each call returned and
 * whether a playback header is still held. The last test also compares the sound log, read through
 * NewLogLines, with the starts, resets and stops it expects.
 */
#include "sound/sound.h"

#include <gtest/gtest.h>

#include "unit/sound/sound_fixture.h"

namespace vantor {
namespace {

using Lines = std::vector<std::string>;

// Sounds of a known length on the headless virtual clock.
class SoundPlayTest : public test::SoundFixture {
protected:
    // Uses EXPECT rather than ASSERT because a gtest ASSERT cannot return a value from this
    // function; each caller asserts on the pointer it gets back.
    std::unique_ptr<CSound> Load(uint32_t ms) {
        Wave(1, ms);
        auto sound = LoadSound("DATA1\\1.wav", 1);
        EXPECT_TRUE(sound);
        return sound;
    }
};

TEST_F(SoundPlayTest, SynchronousPlayWaitsForTheEnd) {
    auto sound = Load(250);
    ASSERT_TRUE(sound);
    // 250 frames of one byte at 1000 frames a second give 250 bytes and 250 ms.
    EXPECT_EQ(plat::BufferDurationMs(sound->Format(), sound->DataSize()), 250u);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundSync));
    // Checked every 100 ms: the first check after the end is at 300.
    EXPECT_EQ(plat::TickCount(), 300u);
    EXPECT_FALSE(sound->HeaderFlags());
    // Mode 1 waits just as sync did: from 300 to the first check after the end at 550, which is
    // 600.
    EXPECT_TRUE(PlaySoundObject(sound.get(), 1));
    EXPECT_EQ(plat::TickCount(), 600u);
}

TEST_F(SoundPlayTest, SynchronousPlayGivesUpAfterAMinuteAndKeepsPlaying) {
    // 70000 ms is longer than the one-minute limit on a synchronous wait.
    auto sound = Load(70000);
    ASSERT_TRUE(sound);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundSync));
    // The wait stops at 60000 ms while the sound plays on, so the header stays held with
    // kFlagKeep.
    EXPECT_EQ(plat::TickCount(), 60000u);
    EXPECT_EQ(sound->HeaderFlags(), CSound::kFlagKeep);  // still playing
    // Wait blocks until the end at 70000 and then clears the header.
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundWait));
    EXPECT_EQ(plat::TickCount(), 70000u);
    EXPECT_FALSE(sound->HeaderFlags());
}

TEST_F(SoundPlayTest, KeptPlaybackIsReclaimedOnlyWhenDone) {
    auto sound = Load(250);
    ASSERT_TRUE(sound);
    // Reclaim returns true only when a kept playback has finished and its header is given back, so
    // it fails before a keep.
    EXPECT_FALSE(PlaySoundObject(sound.get(), kSoundReclaim));  // nothing kept
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundKeep));
    EXPECT_FALSE(PlaySoundObject(sound.get(), kSoundReclaim));
    // At tick 249 one millisecond is still left to play, so reclaim fails; at 250 it succeeds, and
    // a second reclaim finds no header.
    plat::BlockingSleep(249);
    EXPECT_FALSE(PlaySoundObject(sound.get(), kSoundReclaim));
    plat::BlockingSleep(1);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundReclaim));
    EXPECT_FALSE(PlaySoundObject(sound.get(), kSoundReclaim));

    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundKeep));
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundWait));
    // Keep starts at 250 and the sound ends at 500, but wait checks every 100 ms from 250 (350,
    // 450, 550), so it returns at 550.
    EXPECT_EQ(plat::TickCount(), 550u);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundWait));  // no header: at once
    EXPECT_EQ(plat::TickCount(), 550u);
}

TEST_F(SoundPlayTest, BackgroundPlaybackFreesItselfAndRestartsWhenPlayedAgain) {
    auto sound = Load(250);
    ASSERT_TRUE(sound);
    // Async starts at 0; the second async call at 100 logs a reset and a start, and stop at 300
    // logs a stop and drops the header to nullopt.
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundAsync));
    plat::BlockingSleep(100);
    // Played again while still going: the sound starts over.
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundAsync));
    plat::BlockingSleep(200);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundStop));
    EXPECT_EQ(sound->HeaderFlags(), std::nullopt);
    // Started at 300, the sound ends at 550, which is the tick this sleep reaches, and its header
    // is freed at its end.
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundAsync));
    plat::BlockingSleep(250);
    EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundWait));  // freed at its end: nothing to wait for
    EXPECT_EQ(plat::TickCount(), 550u);
    // The last playback ended by itself, so neither its end nor ReleaseSound adds a line to the
    // log.
    ReleaseSound(std::move(sound));
    EXPECT_EQ(NewLogLines(), (Lines{"start 1 DATA1\\1.wav", "reset 1 DATA1\\1.wav", "start 1 DATA1\\1.wav",
                                    "stop 1 DATA1\\1.wav", "start 1 DATA1\\1.wav"}));
}

}  // namespace
}  // namespace vantor
