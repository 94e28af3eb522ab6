#include "sound/wave_file.h"

#include <algorithm>
#include <cstring>

namespace vantor {

namespace {

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
constexpr size_t kChunkHeader = 8;
constexpr size_t kBasicFmtSize = 16;
constexpr size_t kExtensibleFmtSize = 40;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
bool Is(const uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

plat::WaveFormat ReadFormat(const uint8_t* body, size_t size) {
    plat::WaveFormat f;
    f.formatTag = U16(body);
    f.channels = U16(body + 2);
    f.samplesPerSec = U32(body + 4);
    f.avgBytesPerSec = U32(body + 8);
    f.blockAlign = U16(body + 12);
    f.bitsPerSample = U16(body + 14);
    // The extensible form names its real format by a sub-format whose first
    // two bytes are the plain tag.
    if (f.formatTag == kTagExtensible && size >= kExtensibleFmtSize && U16(body + 24) == kTagPcm)
        f.formatTag = kTagPcm;
    return f;
}

}  // namespace

std::optional<WaveLayout> ParseWave(std::span<const uint8_t> file) {
    const size_t size = file.size();
    if (size < 12 || !Is(file.data(), "RIFF") || !Is(file.data() + 8, "WAVE")) return std::nullopt;
    std::optional<plat::WaveFormat> format;
    std::optional<WaveLayout> layout;
    // Each step moves forward by at least a chunk header, so the walk ends.
    for (size_t pos = 12; size - pos >= kChunkHeader;) {
        const uint8_t* header = file.data() + pos;
        const size_t body = pos + kChunkHeader;
        const size_t available = size - body;
        const uint64_t length = U32(header + 4);
        if (Is(header, "fmt ") && !format) {
            if (length < kBasicFmtSize || available < kBasicFmtSize) return std::nullopt;
            format = ReadFormat(file.data() + body, static_cast<size_t>(std::min<uint64_t>(length, available)));
        } else if (Is(header, "data") && !layout) {
            // Writers that stream often leave the length unset: the samples
            // then run to the end of the file.
            layout = WaveLayout{{}, body, static_cast<size_t>(std::min<uint64_t>(length, available))};
        }
        if (format && layout) break;
        const uint64_t next = body + length + (length & 1);
        if (next > size) break;
        pos = static_cast<size_t>(next);
    }
    if (!format || !layout) return std::nullopt;
    layout->format = *format;
    return layout;
}

}  // namespace vantor
