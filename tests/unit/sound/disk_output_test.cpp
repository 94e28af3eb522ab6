// A real wave file, made by sox, played through the window backend's audio
// output into SDL's disk driver, which writes the mixed stream to a file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sound/sound.h"
#include "unit/sound/wave_builder.h"

namespace vantor {
namespace {

namespace fs = std::filesystem;

// The stream the output asks the device for: float stereo at 48 kHz.
constexpr double kStreamRate = 48000;

// Reads the file as raw native floats, four bytes at a time. A trailing partial float fails the
// read and is dropped, and a missing file gives an empty vector.
std::vector<float> ReadFloats(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<float> samples;
    for (float f; in.read(reinterpret_cast<char*>(&f), sizeof f);) samples.push_back(f);
    return samples;
}

TEST(DiskOutput, RealWaveFilesPlayAsTones) {
    // The wave files are made with sox, so the test is skipped where sox cannot be found.
    if (std::system("command -v sox >/dev/null 2>&1") != 0) GTEST_SKIP() << "sox is not installed";
    char tmpl[] = "/tmp/vantor_disk_XXXXXX";
    // mkdtemp replaces the XXXXXX in tmpl in place, so tmpl then names the new directory.
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;

    // 440 Hz for 0.4 s in two formats the engine meets: 16-bit mono and
    // 8-bit stereo, at rates that both need resampling.
    struct Format {
        const char* name;
        const char* sox;
    } formats[] = {{"s16", "-r 22050 -b 16 -c 1 -e signed-integer"}, {"u8", "-r 11025 -b 8 -c 2 -e unsigned-integer"}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        const fs::path wave = dir / (std::string(format.name) + ".wav");
        const fs::path stream = dir / (std::string(format.name) + ".raw");
        // -n gives sox no input, and synth makes 0.4 s of a 440 Hz sine, 3 dB down, written in the
        // format's rate, width and channels.
        const std::string make = std::string("sox -q -n ") + format.sox + " " + wave.string() + " synth 0.4 sine 440 gain -3";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;

        // Set before plat::Init so that SDL opens the disk driver, which writes to this
        // iteration's own stream file.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
        plat::Options options;
        std::string error;
        ASSERT_TRUE(plat::Init(options, error)) << error;
        auto sound = LoadSound(wave.string());
        ASSERT_TRUE(sound);
        // Sync mode waits for the end, so the whole tone is in the stream before Shutdown closes
        // the device.
        EXPECT_TRUE(PlaySoundObject(sound.get(), kSoundSync));
        sound.reset();
        plat::Shutdown();

        // Left channel: loud, and crossing zero 880 times a second.
        const std::vector<float> samples = ReadFloats(stream);
        double energy = 0;
        size_t loud = 0, crossings = 0, first = 0, last = 0;
        // The stream is interleaved stereo, so the even indices hold the left channel.
        for (size_t i = 0; i + 1 < samples.size(); i += 2) {
            const float s = samples[i];
            energy += s * s;
            if (std::fabs(s) > 0.05f) {
                // loud++ is zero only on the first loud sample, which sets first once; last
                // follows each loud frame.
                if (!loud++) first = i / 2;
                last = i / 2;
            }
            // A 440 Hz sine changes sign twice a cycle, 880 times a second; each sign change
            // between neighbouring left samples counts.
            if (i >= 2 && (samples[i - 2] < 0) != (s < 0)) ++crossings;
        }
        // The span from the first to the last loud frame, inclusive: 19200 frames at 48000 a
        // second is 0.4 s.
        const double loudSeconds = static_cast<double>(last - first + 1) / kStreamRate;
        ASSERT_GT(loud, 0u) << "the output is silent";
        // A sine 3 dB down peaks near 0.71 with an RMS near 0.5, so a value above 0.3 shows the
        // tone is not faint.
        EXPECT_GT(std::sqrt(energy / static_cast<double>(loud)), 0.3);
        EXPECT_NEAR(loudSeconds, 0.4, 0.02);
        // The crossing rate must fall within 3%, that is 880 ± 26.4 a second.
        EXPECT_NEAR(static_cast<double>(crossings) / loudSeconds, 880, 880 * 0.03);
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(dir);
}

TEST(DiskOutput, WithoutADeviceSoundsAreDroppedAfterOneWarning) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // No device can open with this driver, yet plat::Init must still succeed.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    plat::Options options;
    std::string error;
    ASSERT_TRUE(plat::Init(options, error)) << error;
    char tmpl[] = "/tmp/vantor_disk_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const fs::path wave = fs::path(tmpl) / "a.wav";
    // 8000 frames at 8000 Hz make one second of sound.
    test::WriteFile(wave, test::SimpleWave(8000, 8000));  // one second

    // Stderr is captured from loading through Shutdown, so every warning these calls print is
    // caught.
    testing::internal::CaptureStderr();
    auto a = LoadSound(wave.string());
    auto b = LoadSound(wave.string());
    ASSERT_TRUE(a && b);
    const uint64_t start = plat::TickCount();
    EXPECT_TRUE(PlaySoundObject(a.get(), kSoundSync));
    EXPECT_TRUE(PlaySoundObject(b.get(), kSoundLoop));
    EXPECT_TRUE(PlaySoundObject(b.get(), kSoundStop));
    // Under 500 ms shows the sync play did not wait out its second of sound.
    EXPECT_LT(plat::TickCount() - start, 500u);  // the second of sound was not waited for
    a.reset();
    b.reset();
    plat::Shutdown();
    const std::string warnings = testing::internal::GetCapturedStderr();
    // The warning must start the output, and its only newline must be the last character, so
    // exactly one line was printed.
    EXPECT_EQ(warnings.find("Sound is off: no audio device could be opened"), 0u) << warnings;
    EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << warnings;
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_VIDEODRIVER");
    fs::remove_all(tmpl);
}

}  // namespace
}  // namespace vantor
