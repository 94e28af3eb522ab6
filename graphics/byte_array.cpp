// CBArray storage: dimensions, owned blocks and views, element access, and
// showing a picture in the window.
#include "graphics/byte_array.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "platform/platform.h"

namespace vantor {

namespace {

// Accepts only positive dimensions whose total byte count stays within kMaxByteArrayBytes; for
// example, 2 x 2 x 4 gives a row of 8 bytes and a total of 16.
bool ValidDims(int width, int height, int depth) {
    if (width <= 0 || height <= 0 || depth <= 0) return false;
    // Each factor is at most the limit, so the products cannot overflow.
    const size_t limit = kMaxByteArrayBytes;
    if (size_t(width) > limit || size_t(height) > limit || size_t(depth) > limit) return false;
    const size_t row = size_t(width) * size_t(depth);
    return row <= limit && row * size_t(height) <= limit;
}

// Has no overflow check of its own, so it is only called on dimensions that ValidDims has
// accepted.
size_t BytesOf(int width, int height, int depth) {
    return size_t(width) * size_t(height) * size_t(depth);
}

}  // namespace

// Leaves the source empty: null pointer, zero dimensions and a cleared owned_, since a moved-from
// vector is only valid but unspecified.
CBArray::CBArray(CBArray&& other) noexcept
    : owned_(std::move(other.owned_)),
      data_(std::exchange(other.data_, nullptr)),
      width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      depth_(std::exchange(other.depth_, 0)) {
    other.owned_.clear();
}

// Self-move is skipped. The pointer moves together with owned_, whose buffer goes along with the
// vector, so data_ stays valid for owned blocks and views alike.
CBArray& CBArray::operator=(CBArray&& other) noexcept {
    if (this != &other) {
        owned_ = std::move(other.owned_);
        other.owned_.clear();
        data_ = std::exchange(other.data_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        depth_ = std::exchange(other.depth_, 0);
    }
    return *this;
}

// Without a block any valid shape is taken; with a block the new shape must have the same byte
// count, e.g. 4 x 2 x 4 may become 2 x 4 x 4 (32 bytes each).
bool CBArray::SetDims(int width, int height, int depth) {
    if (!ValidDims(width, height, depth)) return false;
    // The block must always match the dimensions, or indexing would leave it.
    if (data_ && BytesOf(width, height, depth) != ByteCount()) return false;
    width_ = width;
    height_ = height;
    depth_ = depth;
    return true;
}

// An existing block or view counts as success and is never replaced; new blocks are zero-filled,
// and an allocation failure returns false instead of throwing.
bool CBArray::Alloc() {
    if (data_) return true;
    if (!ValidDims(width_, height_, depth_)) return false;
    try {
        owned_.assign(ByteCount(), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    data_ = owned_.data();
    return true;
}

bool CBArray::Create(int width, int height, int depth) {
    return SetDims(width, height, depth) && Alloc();
}

void CBArray::GetDims(int& width, int& height, int& depth) const {
    width = width_;
    height = height_;
    depth = depth_;
}

// Takes the block only when none is present and its size matches the current dimensions exactly.
bool CBArray::AttachData(std::vector<uint8_t> block) {
    if (data_ || !ValidDims(width_, height_, depth_) || block.size() != ByteCount()) return false;
    owned_ = std::move(block);
    data_ = owned_.data();
    return true;
}

// A view yields an empty vector here, because FreeData left owned_ empty. depth_ is kept.
std::vector<uint8_t> CBArray::DetachData() {
    std::vector<uint8_t> block = std::move(owned_);
    owned_.clear();
    data_ = nullptr;
    width_ = 0;
    height_ = 0;
    return block;
}

// The array does not own pixels, so they must outlive every use of the view; any owned block is
// released first.
bool CBArray::SetView(uint8_t* pixels, int width, int height, int depth) {
    if (!pixels || !ValidDims(width, height, depth)) return false;
    FreeData();
    data_ = pixels;
    width_ = width;
    height_ = height;
    depth_ = depth;
    return true;
}

// Assigning a fresh vector frees the storage, where clear() would keep its capacity.
void CBArray::FreeData() {
    owned_ = std::vector<uint8_t>();
    data_ = nullptr;
}

// A block of a different size is adopted, turning a view into an owned copy. The dimensions are
// taken as given, unchecked.
bool CBArray::ReplaceBlock(std::vector<uint8_t> block, int width, int height, int depth) {
    if (data_ && block.size() == ByteCount()) {
        // Same size: write in place, so a view keeps showing its owner's memory.
        std::memcpy(data_, block.data(), block.size());
    } else {
        owned_ = std::move(block);
        data_ = owned_.data();
    }
    width_ = width;
    height_ = height;
    depth_ = depth;
    return true;
}

// Allocates if needed; memmove tolerates a source that overlaps this array's own block.
bool CBArray::CopyData(const uint8_t* bytes) {
    if (!bytes || !Alloc()) return false;
    std::memmove(data_, bytes, ByteCount());
    return true;
}

// The copy is made before anything is replaced, so a failed allocation leaves this array
// unchanged.
bool CBArray::InitByCopy(const CBArray& other) {
    if (&other == this) return data_ != nullptr;
    if (!other.data_) return false;
    std::vector<uint8_t> copy;
    try {
        copy.assign(other.data_, other.data_ + other.ByteCount());
    } catch (const std::bad_alloc&) {
        return false;
    }
    return ReplaceBlock(std::move(copy), other.width_, other.height_, other.depth_);
}

bool CBArray::Fill(uint8_t value) {
    if (!data_) return false;
    std::memset(data_, value, ByteCount());
    return true;
}

// Tiles the pattern over the block and cuts the last copy short: a length of 3 over 8 bytes writes
// 3, 3, then 2.
bool CBArray::FillPattern(const uint8_t* pattern, size_t length) {
    if (!data_ || !pattern || length == 0) return false;
    const size_t total = ByteCount();
    for (size_t at = 0; at < total; at += length) std::memcpy(data_ + at, pattern, std::min(length, total - at));
    return true;
}

bool CBArray::SetElement(int x, int y, const uint8_t* bytes) {
    if (!bytes || !Contains(x, y)) return false;
    Put(x, y, bytes);
    return true;
}

bool CBArray::GetElement(int x, int y, uint8_t* bytes) const {
    if (!bytes || !Contains(x, y)) return false;
    std::memcpy(bytes, Pixel(x, y), size_t(depth_));
    return true;
}

// Neither Is nor Put checks bounds or data, unlike SetElement and GetElement; callers keep x and y
// inside the block.
bool CBArray::Is(int x, int y, const uint8_t* colour) const {
    return std::memcmp(Pixel(x, y), colour, size_t(depth_)) == 0;
}

void CBArray::Put(int x, int y, const uint8_t* colour) { std::memcpy(Pixel(x, y), colour, size_t(depth_)); }

// Shows only 4-byte pixels at a scale of 1 or more.
bool CBArray::DisplayScaled(int x, int y, int scale) const {
    if (!data_ || depth_ != 4 || scale < 1) return false;
    return plat::DisplayScaledBitmap(x, y, data_, width_, height_, scale);
}

}  // namespace vantor
