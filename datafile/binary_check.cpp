#include "datafile/binary_check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vantor {

bool LooksBinary(std::string_view text) {
    if (text.empty()) return false;
    if (std::memchr(text.data(), 0, text.size())) return true;
    // Counted branch-free in blocks, so the compiler compares many bytes per
    // step: data files are read whole through here before they are parsed.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    size_t odd = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t end = std::min(text.size(), i + 65536);
        uint32_t n = 0;
        for (; i < end; ++i) {
            const unsigned char byte = bytes[i];
            // Control bytes other than \t \n \v \f \r, DEL and everything above
            // ASCII; accented letters of a code page are fine in small numbers.
            n += static_cast<uint32_t>((byte < 0x20 && static_cast<unsigned char>(byte - '\t') > 4) | (byte >= 0x7F));
        }
        odd += n;
    }
    return odd * 2 > text.size();
}

}  // namespace vantor
