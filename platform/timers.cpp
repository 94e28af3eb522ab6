/*
 * Keeps timers in an unordered vector with at most one entry per id, and scans it for the earliest
 * due time on each query. FireDue fires a single timer per call, so the caller repeats it while it
 * returns an id.
 */
#include "platform/timers.h"

#include <algorithm>

namespace plat::detail {

void TimerTable::Set(int id, unsigned milliseconds, bool oneShot, uint64_t now) {
    Kill(id);
    // Example: Set(id, 0, ...) at now 500 gives period 10 and due 510.
    unsigned period = std::max(milliseconds, kMinimumPeriod);
    timers_.push_back(Timer{id, period, oneShot, now + period});
}

bool TimerTable::Kill(int id) {
    auto it = std::find_if(timers_.begin(), timers_.end(), [id](const Timer& t) { return t.id == id; });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

int TimerTable::Earliest() const {
    int best = -1;
    for (size_t i = 0; i < timers_.size(); ++i) {
        const Timer& t = timers_[i];
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Timer& b = timers_[static_cast<size_t>(best)];
        if (t.due < b.due || (t.due == b.due && t.id < b.id)) best = static_cast<int>(i);
    }
    return best;
}

std::optional<uint64_t> TimerTable::NextDue() const {
    int i = Earliest();
    if (i < 0) return std::nullopt;
    return timers_[static_cast<size_t>(i)].due;
}

bool TimerTable::HasOneShot() const {
    return std::any_of(timers_.begin(), timers_.end(), [](const Timer& t) { return t.oneShot; });
}

std::optional<int> TimerTable::FireDue(uint64_t now) {
    int i = Earliest();
    if (i < 0 || timers_[static_cast<size_t>(i)].due > now) return std::nullopt;
    Timer& timer = timers_[static_cast<size_t>(i)];
    // Copied before a one-shot timer is erased, since erasing invalidates the reference.
    int id = timer.id;
    if (timer.oneShot) {
        timers_.erase(timers_.begin() + i);
    } else {
        timer.due += timer.period;
        // Example: period 100, due 1000, fired at 1350: due becomes 1100, which is still not after
        // now, so it moves to 1450 and the missed firings are skipped.
        if (timer.due <= now) timer.due = now + timer.period;
    }
    return id;
}

}  // namespace plat::detail
