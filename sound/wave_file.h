// Where the format and the samples of a wave file are. The chunks are walked
// rather than assuming the common 44-byte header, so files with extra chunks
// (lists, cues, facts) play their samples and not their metadata, and a short
// or truncated file is refused instead of read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/audio.h"

namespace vantor {

// Larger files are refused before they are read.
constexpr size_t kMaxWaveFileSize = size_t{256} << 20;

struct WaveLayout {
    plat::WaveFormat format;
    size_t dataOffset = 0;  // first sample byte
    size_t dataSize = 0;    // cut to what the file really holds
};

// A RIFF "WAVE" file with a "fmt " chunk (PCM, also in its extensible form)
// and a "data" chunk. The format is not checked for playability here.
std::optional<WaveLayout> ParseWave(std::span<const uint8_t> file);

}  // namespace vantor
