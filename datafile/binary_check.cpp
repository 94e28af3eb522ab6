#include "datafile/binary_check.h"

#include <cstddef>

namespace vantor {

bool LooksBinary(std::string_view text) {
    size_t odd = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0) return true;
        const bool space = byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v';
        // Accented letters of a code page are fine in small numbers.
        if ((byte < 0x20 && !space) || byte == 0x7F || byte >= 0x80) ++odd;
    }
    return odd * 2 > text.size();
}

}  // namespace vantor
