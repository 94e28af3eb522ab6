#include "graphics/frame_set.h"

#include <utility>

#include "core/last_error.h"

namespace vantor {

bool CBArraySet::Init(int width, int height, int depth, int capacity, int startIndex) {
    // A probe array checks the frame size the way every array is checked,
    // without allocating anything.
    CBArray probe;
    if (!probe.SetDims(width, height, depth)) {
        SetLastErrorText("ERROR (CBArraySet::Init): Invalid frame size %d x %d x %d", width, height, depth);
        return false;
    }
    if (capacity < 1 || capacity > kMaxSetCapacity || startIndex < 0 || startIndex >= capacity) {
        SetLastErrorText("ERROR (CBArraySet::Init): Invalid capacity %d or start index %d", capacity, startIndex);
        return false;
    }
    if (!slots_.Init(capacity, startIndex)) {
        SetLastErrorText("ERROR (CBArraySet::Init): Failed to create container array");
        return false;
    }
    width_ = width;
    height_ = height;
    depth_ = depth;
    return true;
}

void CBArraySet::GetFrameSize(int& width, int& height, int& depth) const {
    width = width_;
    height = height_;
    depth = depth_;
}

bool CBArraySet::Fits(const CBArray& array) const {
    return array.HasData() && array.Width() == width_ && array.Height() == height_ && array.Depth() == depth_;
}

uint8_t* CBArraySet::GetAt(int index) {
    auto* block = slots_.At(index);
    return block ? block->data() : nullptr;
}

bool CBArraySet::Append(uint16_t id, std::vector<uint8_t> pixels) {
    return pixels.size() == FrameBytes() && slots_.Push(id, std::move(pixels));
}

bool CBArraySet::AddFrame(uint16_t id, CBArray& array, bool append) {
    // Every user of the set draws frames at its declared size; a bigger
    // block would be read short, a smaller one past its end.
    if (!Fits(array) || Capacity() == 0) return false;
    const bool view = array.IsView();
    std::vector<uint8_t> block =
        view ? std::vector<uint8_t>(array.GetData(), array.GetData() + FrameBytes()) : array.DetachData();
    const bool stored = append ? slots_.Push(id, std::move(block)) : slots_.AddFree(id, std::move(block)) != kNoSlot;
    if (!stored && !view) {
        // The slots did not take the block: give it back.
        array.SetDims(width_, height_, depth_);
        array.AttachData(std::move(block));
    }
    return stored;
}

bool CBArraySet::SetAt(int index, uint16_t id, std::vector<uint8_t> pixels) {
    return pixels.size() == FrameBytes() && slots_.Set(index, id, std::move(pixels));
}

bool CBArraySet::RemoveByID(uint16_t id, std::vector<uint8_t>* taken) {
    return RemoveAt(FindIndex(id), taken);
}

bool CBArraySet::RemoveAt(int index, std::vector<uint8_t>* taken) { return slots_.Take(index, taken); }

bool CBArraySet::ViewFrame(int index, CBArray& array) {
    uint8_t* pixels = GetAt(index);
    return pixels && array.SetView(pixels, width_, height_, depth_);
}

}  // namespace vantor
