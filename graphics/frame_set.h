// CBArraySet: a frame set. Frames are small pictures of one fixed size and
// depth (4-byte pixels, bottom row first), each stored in a slot under a
// 16-bit frame ID. The set owns the pixel blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics/byte_array.h"
#include "graphics/id_slots.h"

namespace vantor {

class CBArraySet {
public:
    // Frames of width x height x depth in capacity empty slots (at most
    // kMaxSetCapacity); the free-slot search wraps to startIndex. Every size
    // must be > 0, the frame no larger than a byte array may be, and
    // 0 <= startIndex < capacity. Errors go to LastErrorText.
    bool Init(int width, int height, int depth, int capacity, int startIndex);

    void GetFrameSize(int& width, int& height, int& depth) const;
    size_t FrameBytes() const { return size_t(width_) * size_t(height_) * size_t(depth_); }
    // True when the array holds data of exactly the set's frame size.
    bool Fits(const CBArray& array) const;

    int Capacity() const { return slots_.Capacity(); }
    int StartIndex() const { return slots_.StartIndex(); }
    int NextIndex() const { return slots_.NextIndex(); }

    // Slot of the first frame with the ID, or kNoSlot.
    int FindIndex(uint16_t id) const { return slots_.Find(id); }
    // Changes whenever a frame is stored or removed, or the set is re-made.
    uint64_t Generation() const { return slots_.Generation(); }
    // The ID of the frame in the slot; 0 for an empty slot.
    uint16_t GetIDAt(int index) const { return slots_.IdAt(index); }

    // The pixel block of the first frame with the ID (or in the slot); null
    // when there is none. Valid until that frame is replaced or removed.
    uint8_t* GetByID(uint16_t id) { return GetAt(FindIndex(id)); }
    uint8_t* GetAt(int index);

    // Stores pixels (exactly FrameBytes()) at the next index and advances it;
    // false when that slot is taken (the set is full).
    bool Append(uint16_t id, std::vector<uint8_t> pixels);
    // Takes the frame out of a loaded array (which is left empty; a view is
    // copied instead) and stores it by Append, or, when append is false, in
    // the first free slot from the next index on. An array of another size or
    // depth than the set's is refused; on any failure the array is unchanged.
    bool AddFrame(uint16_t id, CBArray& array, bool append);
    // Stores pixels (exactly FrameBytes()) in the slot, freeing what it held.
    bool SetAt(int index, uint16_t id, std::vector<uint8_t> pixels);

    // Empties the slot of the first frame with the ID (or the given slot).
    // The pixels go to *taken when it is given, else they are freed. False
    // when there is no such frame.
    bool RemoveByID(uint16_t id, std::vector<uint8_t>* taken = nullptr);
    bool RemoveAt(int index, std::vector<uint8_t>* taken = nullptr);

    // Makes the array a view of the stored frame (no copy), with the set's
    // frame size. The view is valid until the frame is replaced or removed.
    bool ViewFrame(int index, CBArray& array);

private:
    IdSlots<std::vector<uint8_t>> slots_;
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
};

}  // namespace vantor
