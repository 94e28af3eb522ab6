/*
 * Tests ParseWave, which walks the RIFF chunks of a wave image and returns its format along with
 * the offset and size of the sample bytes, or nothing at all. The files are built in memory with
 * the wave builder helpers. The first test places the samples in spots other than byte 44 and
 * checks that the format still reads as plain PCM at 22050 Hz with 2-byte frames. The second test
 * lists images that must be refused.
 */
#include "sound/wave_file.h"

#include <gtest/gtest.h>

#include "unit/sound/wave_builder.h"

namespace vantor {
namespace {

using namespace test;

// The expected offset and size of the sample bytes within the file.
struct LayoutCase {
    const char* name;
    Bytes file;
    size_t offset, size;  // expected; size 0 with offset 0 = refused
};

TEST(WaveFile, FindsTheSamplesByChunks) {
    const Bytes samples{1, 2, 3, 4, 5, 6};
    const Bytes fmt = Chunk("fmt ", FmtBody(22050, 16, 1));
    // Cutting the last 2 of the 6 sample bytes should give a size of 4, the bytes actually there.
    Bytes truncated = Riff({fmt, Chunk("data", samples)});
    truncated.resize(truncated.size() - 2);
    // A WAVE_FORMAT_EXTENSIBLE body: 16 base bytes, a 2-byte extra size, 2 valid bits, a 4-byte
    // mask and the start of the sub-format, padded with zeros to 40. ParseWave must report it as
    // tag 1.
    Bytes extensible = FmtBody(22050, 16, 1, 0xFFFE);
    Put16(extensible, 22);       // extra size
    Put16(extensible, 16);       // valid bits
    Put32(extensible, 4);        // channel mask
    Put16(extensible, 1);        // sub-format: plain PCM
    extensible.resize(40, 0);
    // Offsets: 12 bytes of RIFF header plus each chunk's 8-byte header and body. So list first
    // gives 12+34+24+8=78, the odd junk chunk padded to 4 gives 12+12+24+8=56, data first gives
    // 12+8=20, and the 40-byte fmt gives 12+48+8=68.
    const std::vector<LayoutCase> cases = {
        {"canonical header", Riff({fmt, Chunk("data", samples)}), 44, 6},
        // Samples taken at byte 44 would play the list chunk as noise.
        {"list chunk first", Riff({Chunk("LIST", Bytes(26, 'x')), fmt, Chunk("data", samples)}), 78, 6},
        {"odd chunk padded", Riff({Chunk("junk", Bytes(3, 0)), fmt, Chunk("data", samples)}), 56, 6},
        {"fmt after data", Riff({Chunk("data", samples), fmt}), 20, 6},
        {"extensible fmt", Riff({Chunk("fmt ", extensible), Chunk("data", samples)}), 68, 6},
        // Streaming writers leave the length open.
        {"data length unset", Riff({fmt, Chunk("data", samples, 0xFFFFFFFF)}), 44, 6},
        {"file cut short", truncated, 44, 4},
    };
    for (const auto& c : cases) {
        const auto layout = ParseWave(c.file);
        ASSERT_TRUE(layout) << c.name;
        EXPECT_EQ(layout->dataOffset, c.offset) << c.name;
        EXPECT_EQ(layout->dataSize, c.size) << c.name;
        EXPECT_EQ(layout->format.formatTag, 1) << c.name;
        EXPECT_EQ(layout->format.samplesPerSec, 22050u) << c.name;
        EXPECT_EQ(layout->format.blockAlign, 2) << c.name;
    }
}

TEST(WaveFile, RefusesWhatHoldsNoSound) {
    const Bytes fmt = Chunk("fmt ", FmtBody(22050, 8, 1));
    // A header with an empty data chunk, used only for its first 30 bytes.
    Bytes header = Riff({fmt, Chunk("data", {})});
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"empty", {}},
        {"shorter than a header", Bytes(header.begin(), header.begin() + 30)},
        {"no data chunk", Riff({fmt})},
        {"no fmt chunk", Riff({Chunk("data", Bytes(8, 1))})},
        {"fmt too small", Riff({Chunk("fmt ", Bytes(10, 1)), Chunk("data", Bytes(8, 1))})},
        {"not a wave", Bytes{'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}},
        // A huge length must end the walk, not wrap the position around.
        {"runaway chunk", Riff({Chunk("junk", Bytes(4, 0), 0xFFFFFFF0), fmt, Chunk("data", Bytes(8, 1))})},
    };
    // Every case must give an empty result rather than a layout.
    for (const auto& [name, file] : cases) EXPECT_FALSE(ParseWave(file)) << name;
}

}  // namespace
}  // namespace vantor
