// Small numeric lists read from data files: bytes addressed by position, and
// a plain array of 16-bit values.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace vantor {

// A count and that many bytes, addressed by positions 1..count; a new list is
// all zeros.
class CByteList {
public:
    // count zero bytes; a count outside 0..kMaxListCapacity fails and leaves
    // the list as it was.
    bool Init(int count);
    // Fail (or give none) outside 1..count.
    std::optional<uint8_t> GetAt(int position) const;
    bool SetAt(int position, uint8_t value);
    int Count() const { return static_cast<int>(bytes_.size()); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// 16-bit values and their count, indexed from 0 like the array they replace.
class CWordList {
public:
    CWordList() = default;
    explicit CWordList(std::vector<uint16_t> values) : values_(std::move(values)) {}
    int Count() const { return static_cast<int>(values_.size()); }
    // 0 outside 0..count-1.
    uint16_t At(int index) const {
        return index >= 0 && index < Count() ? values_[static_cast<size_t>(index)] : 0;
    }
    std::span<const uint16_t> Values() const { return values_; }
    std::vector<uint16_t>& MutableValues() { return values_; }

private:
    std::vector<uint16_t> values_;
};

}  // namespace vantor
