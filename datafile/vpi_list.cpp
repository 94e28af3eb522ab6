/*
 * Keeps records as untyped pointers in one array, each paired with a 16-bit key at the same index
 * in a second array of equal length. Records are placed by index, by an appending cursor that
 * wraps back to a start index, or into the next free slot. Lookup by key scans from index 0, and a
 * one-entry cache holds the last key found with its record. Every write or removal that touches
 * the cached key clears the cache.
 */
#include <new>

#include "console/console.h"
#include "datafile/lists.h"
#include "core/last_error.h"

namespace vantor {

// Both arrays are built in locals and swapped in only after both allocations succeed, so a failed
// Init leaves any earlier contents in place.
bool CVPIList::Init(int capacity, int startIndex) {
    if (!IsValidListCapacity(capacity) || startIndex < 0) {
        SetLastErrorText("CVPIList::Init: Failed to create container list");
        return false;
    }
    std::vector<void*> slots;
    try {
        slots.assign(static_cast<size_t>(capacity), nullptr);
    } catch (const std::bad_alloc&) {
        SetLastErrorText("CVPIList::Init: Failed to create container list");
        return false;
    }
    std::vector<int16_t> keys;
    try {
        keys.assign(static_cast<size_t>(capacity), 0);
    } catch (const std::bad_alloc&) {
        SetLastErrorText("CVPIList::Init: Failed to create ID list");
        return false;
    }
    slots_.swap(slots);
    keys_.swap(keys);
    startIndex_ = startIndex;
    nextIndex_ = startIndex;
    ClearCache();
    return true;
}

void CVPIList::ClearCache() {
    cachedRecord_ = nullptr;
    cachedKey_ = 0;
}

// The cursor never stays at or above capacity. It wraps to startIndex_, not 0, so slots below the
// start index are reached only by index.
void CVPIList::AdvanceNext() {
    ++nextIndex_;
    if (nextIndex_ >= GetCapacity()) nextIndex_ = startIndex_;
}

bool CVPIList::SetAt(int index, int16_t key, void* record) {
    if (!InRange(index)) return false;
    // A write over the cached slot, or one that puts the cached key in front
    // of it, would leave the cache answering with a stale record.
    if (keys_[index] == cachedKey_ || key == cachedKey_) ClearCache();
    slots_[index] = record;
    keys_[index] = key;
    return true;
}

// Writes at the cursor whether or not that slot is occupied, so once the cursor wraps it
// overwrites older records.
bool CVPIList::Append(int16_t key, void* record) {
    if (!SetAt(nextIndex_, key, record)) return false;
    AdvanceNext();
    return true;
}

// Tries at most capacity minus startIndex_ slots, starting at the cursor, and takes the first
// empty one. The cursor always moves past each inspected slot. Example: capacity 4, start 1,
// cursor 3, slot 3 full and slot 1 empty: slot 3 is inspected and the cursor wraps to 1, then slot
// 1 is taken and the cursor moves to 2.
bool CVPIList::AddFree(int16_t key, void* record) {
    if (nextIndex_ >= GetCapacity()) return false;
    const int budget = GetCapacity() - startIndex_;
    for (int inspected = 0; inspected < budget; ++inspected) {
        const int index = nextIndex_;
        AdvanceNext();
        if (InRange(index) && slots_[index] == nullptr) return SetAt(index, key, record);
    }
    return false;
}

int CVPIList::FindPos(int16_t key) const {
    for (int i = 0; i < GetCapacity(); ++i)
        if (keys_[i] == key) return i;
    return kNoPosition;
}

// A miss is not cached. A hit caches whatever the matching slot holds.
void* CVPIList::Get(int16_t key) {
    if (key == cachedKey_) return cachedRecord_;
    const int pos = FindPos(key);
    if (pos == kNoPosition) return nullptr;
    cachedKey_ = key;
    cachedRecord_ = slots_[pos];
    return cachedRecord_;
}

void* CVPIList::GetAt(int index) const { return InRange(index) ? slots_[index] : nullptr; }

int16_t CVPIList::GetKeyAt(int index) const { return InRange(index) ? keys_[index] : 0; }

// A slot that is already empty is reported as removed without touching its key.
bool CVPIList::RemoveAt(int index) {
    if (!InRange(index)) return false;
    if (slots_[index] == nullptr) return true;
    if (keys_[index] == cachedKey_) ClearCache();
    slots_[index] = nullptr;
    keys_[index] = 0;
    return true;
}

// The scan includes startPosition itself.
int CVPIList::FindForward(int16_t key, int startPosition) const {
    if (!InRange(startPosition)) {
        ConsoleDebugPrintfRaw("DBG (CVPIList::GetPosLSForward): Invalid start position %d",
                           startPosition);
        return kNoPosition;
    }
    for (int i = startPosition; i < GetCapacity(); ++i)
        if (keys_[i] == key) return i;
    return kNoPosition;
}

int CVPIList::FindBackward(int16_t key, int startPosition) const {
    if (!InRange(startPosition)) return kNoPosition;
    for (int i = startPosition; i >= 0; --i)
        if (keys_[i] == key) return i;
    return kNoPosition;
}

bool CVPIList::Grow(int n) {
    // The sum is formed in long long, so a large n cannot overflow int before the check. The
    // cursor and start index are left as they are.
    if (n < 0 || !IsValidListCapacity(static_cast<long long>(GetCapacity()) + n)) return false;
    const size_t capacity = slots_.size() + static_cast<size_t>(n);
    try {
        // Reserve both first so that a failure leaves the two arrays the same size.
        slots_.reserve(capacity);
        keys_.reserve(capacity);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Both arrays already reserved the new size, so these resizes do not reallocate.
    slots_.resize(capacity, nullptr);
    keys_.resize(capacity, 0);
    return true;
}

}  // namespace vantor
