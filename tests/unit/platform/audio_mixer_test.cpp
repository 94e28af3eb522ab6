#include "platform/audio_mixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace plat::detail {
namespace {

WaveFormat Pcm(uint32_t rate, uint16_t bits, uint16_t channels) {
    const auto align = static_cast<uint16_t>(channels * bits / 8);
    return WaveFormat{1, channels, rate, rate * align, align, bits};
}

std::vector<float> Mix(AudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2, 0.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

std::vector<uint64_t> Tags(AudioMixer& mixer) {
    std::vector<VoiceCompletion> done;
    mixer.TakeCompletions(done);
    std::vector<uint64_t> tags;
    for (const auto& c : done) tags.push_back(c.tag);
    return tags;
}

TEST(AudioMixer, ConvertsEachSampleFormatToStereo) {
    AudioMixer mixer(100);
    // 16-bit stereo: left 16384, right -32768.
    const uint8_t s16[] = {0x00, 0x40, 0x00, 0x80};
    // 8-bit mono: 0 (full negative), 128 (zero), 192 (half).
    const uint8_t u8[] = {0, 128, 192};
    ASSERT_TRUE(mixer.Open(1, Pcm(100, 16, 2)));
    ASSERT_TRUE(mixer.Open(2, Pcm(100, 8, 1)));
    ASSERT_TRUE(mixer.Queue(1, s16, sizeof s16, false, 11));
    ASSERT_TRUE(mixer.Queue(2, u8, sizeof u8, false, 22));
    const auto out = Mix(mixer, 4);
    // Both voices add up in the first frame; the second voice alone after it.
    EXPECT_EQ(out, (std::vector<float>{0.5f - 1.0f, -1.0f - 1.0f, 0.0f, 0.0f, 0.5f, 0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(Tags(mixer), (std::vector<uint64_t>{11, 22}));
}

TEST(AudioMixer, ResamplesLinearly) {
    // A ramp at 1000 Hz played into a 2000 Hz stream: every second output
    // frame lies halfway between two input frames, and it lasts twice as many.
    AudioMixer up(2000);
    const uint8_t ramp[] = {128, 160, 192};
    ASSERT_TRUE(up.Open(1, Pcm(1000, 8, 1)));
    ASSERT_TRUE(up.Queue(1, ramp, sizeof ramp, false, 1));
    auto out = Mix(up, 5);
    const std::vector<float> left = {out[0], out[2], out[4], out[6], out[8]};
    EXPECT_EQ(left, (std::vector<float>{0.0f, 0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_TRUE(Tags(up).empty());
    Mix(up, 1);
    EXPECT_EQ(Tags(up), std::vector<uint64_t>{1});

    // Down by three: every third input frame.
    AudioMixer down(1000);
    const uint8_t steps[] = {128, 129, 130, 160, 161, 162, 192};
    ASSERT_TRUE(down.Open(1, Pcm(3000, 8, 1)));
    ASSERT_TRUE(down.Queue(1, steps, sizeof steps, false, 1));
    out = Mix(down, 3);
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4]}), (std::vector<float>{0.0f, 0.25f, 0.5f}));
    EXPECT_EQ(Tags(down), std::vector<uint64_t>{1});
}

TEST(AudioMixer, QueuesLoopsAndResets) {
    AudioMixer mixer(1000);
    const uint8_t a[] = {160, 160}, b[] = {192};
    ASSERT_TRUE(mixer.Open(7, Pcm(1000, 8, 1)));
    EXPECT_FALSE(mixer.Open(7, Pcm(1000, 8, 1)));
    EXPECT_FALSE(mixer.Open(8, Pcm(1000, 24, 1)));
    // Back to back without a gap.
    ASSERT_TRUE(mixer.Queue(7, a, sizeof a, false, 1));
    ASSERT_TRUE(mixer.Queue(7, b, sizeof b, false, 2));
    auto out = Mix(mixer, 4);
    EXPECT_EQ((std::vector<float>{out[0], out[2], out[4], out[6]}), (std::vector<float>{0.25f, 0.25f, 0.5f, 0.0f}));
    EXPECT_EQ(Tags(mixer), (std::vector<uint64_t>{1, 2}));

    // A loop repeats without end; time passing without output does the same.
    ASSERT_TRUE(mixer.Queue(7, b, sizeof b, true, 3));
    mixer.Mix(nullptr, 1000000);
    out = Mix(mixer, 2);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[2], 0.5f);
    EXPECT_TRUE(Tags(mixer).empty());
    // A reset drops it without a completion; the voice then plays afresh.
    ASSERT_TRUE(mixer.Reset(7));
    EXPECT_EQ(Mix(mixer, 1)[0], 0.0f);
    ASSERT_TRUE(mixer.Queue(7, a, sizeof a, false, 4));
    EXPECT_EQ(Mix(mixer, 1)[0], 0.25f);
    mixer.Close(7);
    EXPECT_FALSE(mixer.Queue(7, a, sizeof a, false, 5));
    EXPECT_TRUE(Tags(mixer).empty());
}

}  // namespace
}  // namespace plat::detail
