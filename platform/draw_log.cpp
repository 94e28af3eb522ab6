#include "platform/draw_log.h"

#include <algorithm>

namespace plat::detail {

void DrawLog::Add(int x, int y, int width, int height) {
    ++sequence_;
    if (count_ > 0) {
        // Continuing the last area along the same band of rows (a row of cells,
        // a run of text): widen it. The merged entry may report the earlier
        // part as newer than it is, never an area as older.
        Entry& last = entries_[(next_ + kEntries - 1) % kEntries];
        Rect& a = last.area;
        if (y == a.y && height == a.height && x <= a.x + a.width && x + width >= a.x) {
            const int right = std::max(a.x + a.width, x + width);
            a.x = std::min(a.x, x);
            a.width = right - a.x;
            last.sequence = sequence_;
            return;
        }
    }
    if (count_ == kEntries) horizon_ = entries_[next_].sequence;
    entries_[next_] = Entry{Rect{x, y, width, height}, sequence_};
    next_ = (next_ + 1) % kEntries;
    if (count_ < kEntries) ++count_;
}

void DrawLog::AddAll(int width, int height) {
    ++sequence_;
    horizon_ = sequence_;
    count_ = 0;
    if (width > 0 && height > 0) Add(0, 0, width, height);
}

bool DrawLog::Since(uint64_t since, std::vector<Rect>& out) const {
    out.clear();
    if (since < horizon_) return false;
    for (size_t i = 0; i < count_; ++i) {
        const Entry& e = entries_[(next_ + kEntries - 1 - i) % kEntries];
        if (e.sequence <= since) break;
        out.push_back(e.area);
    }
    return true;
}

}  // namespace plat::detail
