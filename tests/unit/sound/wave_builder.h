// Builds wave files in memory for the sound tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vantor::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutId(Bytes& b, const char* id) { b.insert(b.end(), id, id + 4); }

inline Bytes Chunk(const char* id, const Bytes& body, uint32_t declared = UINT32_MAX) {
    Bytes b;
    PutId(b, id);
    Put32(b, declared == UINT32_MAX ? static_cast<uint32_t>(body.size()) : declared);
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() % 2) b.push_back(0);
    return b;
}

inline Bytes FmtBody(uint32_t rate, uint16_t bits, uint16_t channels, uint16_t tag = 1) {
    Bytes b;
    const uint16_t align = static_cast<uint16_t>(channels * bits / 8);
    Put16(b, tag);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * align);
    Put16(b, align);
    Put16(b, bits);
    return b;
}

// "RIFF" + size + "WAVE" + the chunks as given.
inline Bytes Riff(const std::vector<Bytes>& chunks) {
    Bytes b;
    PutId(b, "RIFF");
    size_t size = 4;
    for (const auto& c : chunks) size += c.size();
    Put32(b, static_cast<uint32_t>(size));
    PutId(b, "WAVE");
    for (const auto& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

// The canonical 44-byte header followed by `frames` frames of 8-bit mono
// silence-plus-one at the rate (one byte per millisecond at 1000 Hz).
inline Bytes SimpleWave(uint32_t rate, uint32_t frames) {
    return Riff({Chunk("fmt ", FmtBody(rate, 8, 1)), Chunk("data", Bytes(frames, 129))});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vantor::test
