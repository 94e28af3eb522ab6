/*
 * Keeps a fixed number of 1-based positions. Each position holds a record pointer and a 16-bit key
 * in two parallel vectors indexed by position minus one, and a null record marks a free position.
 */
#include <new>

#include "datafile/lists.h"

namespace vantor {

bool CVPKeyList::Init(int capacity) {
    if (!IsValidListCapacity(capacity)) return false;
    try {
        // Both vectors are built before either is swapped in, so a failed allocation leaves the
        // old contents in place.
        std::vector<void*> slots(static_cast<size_t>(capacity), nullptr);
        std::vector<int16_t> keys(static_cast<size_t>(capacity), 0);
        slots_.swap(slots);
        keys_.swap(keys);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CVPKeyList::SetAt(int position, void* record, int16_t key) {
    if (!InRange(position)) return false;
    slots_[position - 1] = record;
    keys_[position - 1] = key;
    return true;
}

bool CVPKeyList::AddFirstFree(void* record, int16_t key, int* position) {
    for (int p = 1; p <= GetCapacity(); ++p) {
        if (slots_[p - 1] == nullptr) {
            SetAt(p, record, key);
            if (position) *position = p;
            return true;
        }
    }
    return false;
}

int16_t CVPKeyList::GetKeyAt(int position) const {
    // Out of range gives 0, the same as a stored key of 0.
    return InRange(position) ? keys_[position - 1] : 0;
}

void* CVPKeyList::GetAt(int position) const {
    return InRange(position) ? slots_[position - 1] : nullptr;
}

}  // namespace vantor
