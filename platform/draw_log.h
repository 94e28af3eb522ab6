// A short memory of which framebuffer areas changed, so a display that keeps
// its own picture on screen can tell whether someone else drew over it since
// it last looked, and the window can present only what changed.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

namespace plat::detail {

class DrawLog {
public:
    // Records a drawn area (already clipped, non-empty) under the next number.
    void Add(int x, int y, int width, int height);
    // Everything changed (clear, resize): older numbers can no longer be answered.
    void AddAll(int width, int height);
    uint64_t Sequence() const { return sequence_; }
    // Areas recorded after `since`; false when they have dropped out of the log.
    bool Since(uint64_t since, std::vector<Rect>& out) const;

private:
    struct Entry {
        Rect area;
        uint64_t sequence = 0;
    };
    // Enough for a screenful of row-wise drawing between two looks; runs along
    // one band of rows merge, so a row of cells is one entry.
    static constexpr size_t kEntries = 512;
    std::array<Entry, kEntries> entries_{};
    size_t count_ = 0;    // valid entries, newest at (next_ - 1)
    size_t next_ = 0;
    uint64_t sequence_ = 0;
    uint64_t horizon_ = 0;  // questions about numbers below this cannot be answered
};

}  // namespace plat::detail
