// CBArray: a two-dimensional grid of fixed-size elements. Pictures are grids of
// 4-byte pixels (blue, green, red, unused; bottom row first) and tile maps are
// grids of 2-byte tile IDs (top row first). Element (x, y) starts at byte
// (x + y * width) * depth.
//
// An array either owns its block or is a view of memory that belongs to
// someone else (a frame of a frame set); a view never frees what it shows.
//
// Colours are byte strings of the array's depth. Drawing primitives return
// false without drawing when a point they require lies outside the array;
// whatever a primitive derives from its arguments (blocks, scaled positions,
// interpolated points) is clipped to the array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vantor {

// Largest block an array may hold. Sizes read from files are checked against
// it before anything is allocated, and it keeps every index within size_t.
constexpr size_t kMaxByteArrayBytes = size_t{1} << 28;

class CBArray {
public:
    CBArray() = default;
    ~CBArray() = default;
    CBArray(const CBArray&) = delete;
    CBArray& operator=(const CBArray&) = delete;
    CBArray(CBArray&& other) noexcept;
    CBArray& operator=(CBArray&& other) noexcept;

    // ---------------------------------------------------------- storage
    // All three > 0 and within kMaxByteArrayBytes. Refused while the array
    // holds data of a different byte count.
    bool SetDims(int width, int height, int depth);
    // Allocates the block (zeroed) when there is none yet; true when there is
    // one of the right size already.
    bool Alloc();
    bool Create(int width, int height, int depth);
    void GetDims(int& width, int& height, int& depth) const;
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Depth() const { return depth_; }
    size_t ByteCount() const { return size_t(width_) * size_t(height_) * size_t(depth_); }
    uint8_t* GetData() { return data_; }
    const uint8_t* GetData() const { return data_; }
    bool HasData() const { return data_ != nullptr; }
    bool IsView() const { return data_ != nullptr && owned_.empty(); }

    // Takes ownership of a block of exactly ByteCount() bytes; only when the
    // array has no data.
    bool AttachData(std::vector<uint8_t> block);
    // Hands the owned block to the caller (an empty vector for a view) and
    // forgets it; width and height become 0, the depth stays.
    std::vector<uint8_t> DetachData();
    // Makes the array a view of width x height x depth bytes at pixels, which
    // the caller keeps alive and frees. Any data held before is released.
    bool SetView(uint8_t* pixels, int width, int height, int depth);
    // Frees an owned block or forgets a view; the dimensions stay.
    void FreeData();

    // Copies ByteCount() bytes in, allocating first if needed.
    bool CopyData(const uint8_t* bytes);
    // The other array's dimensions and a copy of its data. A block of the same
    // byte count (also a view) is written in place.
    bool InitByCopy(const CBArray& other);
    bool Fill(uint8_t value);
    // The pattern repeated from the first byte to the last.
    bool FillPattern(const uint8_t* pattern, size_t length);
    bool SetElement(int x, int y, const uint8_t* bytes);
    bool GetElement(int x, int y, uint8_t* bytes) const;
    bool Contains(int x, int y) const {
        return data_ && x >= 0 && y >= 0 && x < width_ && y < height_;
    }
    // The element's first byte, or null outside the array.
    uint8_t* ElementAt(int x, int y) { return Contains(x, y) ? data_ + Offset(x, y) : nullptr; }
    const uint8_t* ElementAt(int x, int y) const {
        return Contains(x, y) ? data_ + Offset(x, y) : nullptr;
    }

    // ---------------------------------------------------------- files
    // The byte-array file format; errors go to LastErrorText. A failed load
    // leaves the array as it was.
    bool Load(std::string_view path);
    bool Save(std::string_view path) const;

    // ---------------------------------------------------------- drawing
    bool DrawHLine(const uint8_t* colour, int x1, int x2, int y);
    bool DrawVLine(const uint8_t* colour, int x, int y1, int y2);
    bool FillBox(const uint8_t* colour, int x1, int y1, int x2, int y2);
    bool DrawLine(const uint8_t* colour, int x1, int y1, int x2, int y2);
    bool DrawLineAlt(const uint8_t* colour, int x1, int y1, int x2, int y2, bool truncate);
    // roundingType 1 truncates, anything else rounds; every interpolated
    // coordinate is shifted by the per-step slope times slopeFactor.
    bool DrawCLine(const uint8_t* colour, int x1, int y1, int x2, int y2, int roundingType,
                   double slopeFactor);

    // Fills each column from the line towards row 0 (or the last row) until
    // the edge or an element of the stop colour.
    bool FillVertical(const uint8_t* colour, const uint8_t* stop, int x1, int y1, int x2, int y2,
                      bool towardsRow0, bool truncate);
    // The same per row, towards column 0 (or the last column).
    bool FillHorizontal(const uint8_t* colour, const uint8_t* stop, int x1, int y1, int x2, int y2,
                        bool towardsColumn0, bool truncate);
    // Mode 0 towards the last column, 1 towards column 0, 2 both (right first).
    bool FillFromVerticalLine(const uint8_t* colour, const uint8_t* stop, int x, int y1, int y2,
                              int mode);

    // Draws source with its element (j, i) as a block of max(1, trunc(scale))
    // at (x + trunc(scaleX * j), y + trunc(scaleY * i)); elements equal to
    // transparent (null: none) are left out. Depths must match.
    bool BlitImage(const CBArray& source, int x, int y, double scaleX, double scaleY,
                   const uint8_t* transparent);
    // The same with each source row read from its last element to its first.
    bool BlitImageMirrored(const CBArray& source, int x, int y, double scaleX, double scaleY,
                           const uint8_t* transparent);

    // Every (gap + 1)-th row and column of the box from the offsets on.
    bool PatternBox(int x, int y, int width, int height, const uint8_t* colour, int xGap, int yGap,
                    int xOffset, int yOffset);
    bool PatternBoxScaled(int x, int y, int width, int height, const uint8_t* colour, int xGap,
                          int yGap, int xOffset, int yOffset, double scaleX, double scaleY);

    // Copies the source rectangle between the corners (in either order) to
    // (destX, destY), clipped to both arrays. Depths must match.
    bool CopyRegion(const CBArray& source, int destX, int destY, int x1, int y1, int x2, int y2);
    // Every element of source that differs from key replaces the element at
    // the same place; source must have the same dimensions.
    bool ApplyTransparencyMap(const CBArray& source, const uint8_t* key);
    bool ReplaceColor(const uint8_t* oldColour, const uint8_t* newColour);
    // Types 1..7: transposes, mirrors and turns (see byte_array_mirror.cpp).
    // Types that swap the axes need a square array.
    bool Mirror(int type);

    // ---------------------------------------------------------- screen
    // Draws a 4-byte picture at (x, y) in the window, enlarged scale times.
    bool DisplayScaled(int x, int y, int scale) const;

private:
    size_t Offset(int x, int y) const { return (size_t(x) + size_t(y) * size_t(width_)) * size_t(depth_); }
    uint8_t* Pixel(int x, int y) { return data_ + Offset(x, y); }
    const uint8_t* Pixel(int x, int y) const { return data_ + Offset(x, y); }
    bool Is(int x, int y, const uint8_t* colour) const;
    void Put(int x, int y, const uint8_t* colour);
    // Inclusive rectangle, clipped to the array.
    void FillClipped(int64_t x1, int64_t y1, int64_t x2, int64_t y2, const uint8_t* colour);
    bool PlotLine(const uint8_t* colour, int x1, int y1, int x2, int y2, bool truncate,
                  double shiftFactor);
    // Paints (x, y), then steps by (dx, dy) while inside and not on stop.
    void Run(int x, int y, int dx, int dy, const uint8_t* colour, const uint8_t* stop);
    bool Blit(const CBArray& source, int x, int y, double scaleX, double scaleY,
              const uint8_t* transparent, bool mirrored);
    bool ReplaceBlock(std::vector<uint8_t> block, int width, int height, int depth);

    std::vector<uint8_t> owned_;
    uint8_t* data_ = nullptr;  // owned_.data(), a view, or null
    int width_ = 0;
    int height_ = 0;
    int depth_ = 0;
};

}  // namespace vantor
