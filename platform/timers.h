// Per-window timers on a millisecond clock supplied by the caller, so the
// headless backend can run them on its virtual clock and the window backend on
// the real one.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace plat::detail {

class TimerTable {
public:
    // Like the system this engine grew up on, shorter periods are raised to this,
    // which also keeps a zero period from firing without end.
    static constexpr unsigned kMinimumPeriod = 10;

    // Replaces a timer with the same id.
    void Set(int id, unsigned milliseconds, bool oneShot, uint64_t now);
    bool Kill(int id);
    void Clear() { timers_.clear(); }

    // Due time of the earliest timer (ties go to the lower id).
    std::optional<uint64_t> NextDue() const;
    bool HasOneShot() const;
    // Fires the earliest timer if it is due at `now`: a one-shot timer is removed,
    // a periodic one rescheduled (at most one firing is owed per id, so a long
    // stall does not cause a burst). Returns its id.
    std::optional<int> FireDue(uint64_t now);

private:
    struct Timer {
        int id;
        unsigned period;
        bool oneShot;
        uint64_t due;
    };
    // Index of the earliest timer, or -1.
    int Earliest() const;
    std::vector<Timer> timers_;
};

}  // namespace plat::detail
