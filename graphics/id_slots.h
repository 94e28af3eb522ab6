// The slot store shared by the frame set and the tile set: a fixed number of
// slots, each holding one owned item under a 16-bit ID, with a fill cursor
// (the next index) that wraps to the start index. Slots before the start
// index are only reached by index.
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace vantor {

// IDs are 16-bit, so a larger set would only hold duplicates. Capacities come
// from data files and are checked against this before anything is allocated.
constexpr int kMaxSetCapacity = 65536;
// What the searches give when nothing matches.
constexpr int kNoSlot = -1;

// Numbers every change of any slot container, so a cache can tell a set it saw
// from the same set changed, or from another set at the same address.
inline uint64_t NextSlotsGeneration() {
    static uint64_t counter = 0;
    return ++counter;
}

template <typename T>
class IdSlots {
public:
    // Changes whenever a slot is filled, emptied or the container is re-made.
    uint64_t Generation() const { return generation_; }

    // capacity empty slots; 1 <= capacity <= kMaxSetCapacity and
    // 0 <= start < capacity. Fails without change otherwise.
    bool Init(int capacity, int start) {
        if (capacity < 1 || capacity > kMaxSetCapacity || start < 0 || start >= capacity) return false;
        std::vector<T> items;
        std::vector<uint16_t> ids;
        try {
            items.resize(size_t(capacity));
            ids.resize(size_t(capacity), 0);
        } catch (const std::bad_alloc&) {
            return false;
        }
        items_.swap(items);
        ids_.swap(ids);
        start_ = next_ = start;
        generation_ = NextSlotsGeneration();
        return true;
    }

    int Capacity() const { return int(items_.size()); }
    int StartIndex() const { return start_; }
    int NextIndex() const { return next_; }
    bool InRange(int index) const { return index >= 0 && index < Capacity(); }
    bool Filled(int index) const { return InRange(index) && IsFilled(items_[size_t(index)]); }
    // The slot's ID; 0 for an empty slot or an index outside the set.
    uint16_t IdAt(int index) const { return Filled(index) ? ids_[size_t(index)] : 0; }
    T* At(int index) { return Filled(index) ? &items_[size_t(index)] : nullptr; }
    const T* At(int index) const { return Filled(index) ? &items_[size_t(index)] : nullptr; }

    // First filled slot with the ID (linear, as the sets are small).
    int Find(uint16_t id) const {
        for (size_t i = 0; i < items_.size(); ++i)
            if (ids_[i] == id && IsFilled(items_[i])) return int(i);
        return kNoSlot;
    }

    // The storing operations move the item in only when they succeed; on
    // failure the caller keeps it.
    //
    // Stores at the next index and advances it. Never overwrites: an occupied
    // next slot (a full set, or a cursor that wrapped onto used slots) fails.
    bool Push(uint16_t id, T&& item) {
        if (!IsFilled(item) || !InRange(next_) || Filled(next_)) return false;
        Put(next_, id, std::move(item));
        Advance();
        return true;
    }

    // Stores in the first empty slot from the next index on, wrapping from the
    // last slot to the start index; the cursor moves past the slot used.
    int AddFree(uint16_t id, T&& item) {
        if (!IsFilled(item)) return kNoSlot;
        for (int inspected = Capacity() - start_; inspected > 0; --inspected) {
            const int index = next_;
            Advance();
            if (!Filled(index)) {
                Put(index, id, std::move(item));
                return index;
            }
        }
        return kNoSlot;
    }

    // Replaces whatever the slot held (the old item is destroyed).
    bool Set(int index, uint16_t id, T&& item) {
        if (!InRange(index) || !IsFilled(item)) return false;
        Put(index, id, std::move(item));
        return true;
    }

    // Empties the slot and hands its item over; fails for an empty slot.
    bool Take(int index, T* taken) {
        if (!Filled(index)) return false;
        T item = std::exchange(items_[size_t(index)], T{});
        ids_[size_t(index)] = 0;
        generation_ = NextSlotsGeneration();
        if (taken) *taken = std::move(item);
        return true;
    }

private:
    static bool IsFilled(const std::vector<uint8_t>& block) { return !block.empty(); }
    template <typename U>
    static bool IsFilled(const std::unique_ptr<U>& p) {
        return p != nullptr;
    }
    void Put(int index, uint16_t id, T&& item) {
        items_[size_t(index)] = std::move(item);
        ids_[size_t(index)] = id;
        generation_ = NextSlotsGeneration();
    }
    void Advance() {
        if (++next_ >= Capacity()) next_ = start_;
    }

    std::vector<T> items_;
    std::vector<uint16_t> ids_;
    int start_ = 0;
    int next_ = 0;
    uint64_t generation_ = NextSlotsGeneration();
};

}  // namespace vantor
