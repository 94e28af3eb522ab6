/*
 * Implements the byte list: positions run from 1, so position 1 is the first stored byte, and an
 * out-of-range position fails without reading or writing.
 */
#include "datafile/byte_word_lists.h"

#include <new>

#include "datafile/lists.h"

namespace vantor {

bool CByteList::Init(int count) {
    if (!IsValidListCapacity(count)) return false;
    // An allocation failure becomes a false return instead of an exception.
    try {
        bytes_.assign(static_cast<size_t>(count), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

std::optional<uint8_t> CByteList::GetAt(int position) const {
    if (position < 1 || position > Count()) return std::nullopt;
    return bytes_[static_cast<size_t>(position - 1)];
}

bool CByteList::SetAt(int position, uint8_t value) {
    if (position < 1 || position > Count()) return false;
    bytes_[static_cast<size_t>(position - 1)] = value;
    return true;
}

}  // namespace vantor
