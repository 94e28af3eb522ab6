/*
 * Keeps a vector of record pointers addressed by 1-based position, where null marks a free slot.
 * AddFirstFree reuses the lowest free slot, and AddGrow falls back to Resize when none is free.
 */
#include <algorithm>
#include <new>

#include "console/console.h"
#include "datafile/lists.h"

namespace vantor {

bool CVPList::Init(int capacity) {
    if (!IsValidListCapacity(capacity)) return false;
    try {
        // Built whole before the swap, so on bad_alloc the old slots stay.
        std::vector<void*> fresh(static_cast<size_t>(capacity), nullptr);
        slots_.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

bool CVPList::SetAt(int position, void* record) {
    if (position < 1 || position > GetCapacity()) return false;
    slots_[position - 1] = record;
    return true;
}

void* CVPList::Get(int position) const {
    if (position < 1 || position > GetCapacity()) {
        // 64-bit so that the zero-based index of INT_MIN cannot overflow.
        ConsolePrintf("ERROR (CVPList::Get): Position out of range: %lld",
                      static_cast<long long>(position) - 1);
        return nullptr;
    }
    return slots_[position - 1];
}

bool CVPList::AddFirstFree(void* record, int* position) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] == nullptr) {
            slots_[i] = record;
            if (position) *position = static_cast<int>(i) + 1;
            return true;
        }
    }
    return false;
}

bool CVPList::AddGrow(void* record, int* position, int grow) {
    if (AddFirstFree(record, position)) return true;
    if (grow < 1) return false;
    const int oldCapacity = GetCapacity();
    // The sum is formed in 64 bits and capped at kMaxListCapacity + 1, so a large grow cannot
    // overflow int before Resize checks it.
    if (!Resize(static_cast<int>(std::min<long long>(
            static_cast<long long>(oldCapacity) + grow, kMaxListCapacity + 1LL))))
        return false;
    // AddFirstFree found no free slot, so the first new slot is used: a full list of 10 grown by 5
    // gets the record at index 10, position 11.
    slots_[oldCapacity] = record;
    if (position) *position = oldCapacity + 1;
    return true;
}

bool CVPList::Resize(int capacity) {
    if (!IsValidListCapacity(capacity)) return false;
    try {
        // Shrinking drops the records beyond the new capacity; shrink_to_fit then asks the vector
        // to release the spare memory.
        slots_.resize(static_cast<size_t>(capacity), nullptr);
        slots_.shrink_to_fit();
    } catch (const std::bad_alloc&) {
        return false;  // resize gives the strong guarantee: the list is unchanged
    }
    return true;
}

int CVPList::CountUsed() const {
    int used = 0;
    for (void* slot : slots_)
        if (slot) ++used;
    return used;
}

}  // namespace vantor
