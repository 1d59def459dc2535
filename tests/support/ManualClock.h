#pragma once

#include <chrono>

#include "playout/Clock.h"

namespace tarvix::test {

// A clock that moves only when the test moves it. The link's timer looks at it again every few
// milliseconds while something is due later, so that what falls due when the test moves it is
// done by the timer within the event loop's next turns.
class ManualClock final : public playout::Clock {
public:
    std::chrono::steady_clock::time_point Steady() const override { return steady_; }
    std::chrono::system_clock::time_point Wall() const override { return wall_; }
    std::chrono::milliseconds RealWaitUntil(
        std::chrono::steady_clock::time_point at) const override {
        return at <= steady_ ? std::chrono::milliseconds(0) : std::chrono::milliseconds(10);
    }
    void Advance(std::chrono::steady_clock::duration by) {
        steady_ += by;
        wall_ += std::chrono::duration_cast<std::chrono::system_clock::duration>(by);
    }
    // Moves the wall clock alone, as setting the clock by hand, a time server or a resume from
    // sleep does.
    void SetWall(std::chrono::system_clock::time_point wall) { wall_ = wall; }

private:
    std::chrono::steady_clock::time_point steady_{std::chrono::hours(1000)};
    std::chrono::system_clock::time_point wall_{
        std::chrono::sys_days{std::chrono::year{2026} / 12 / 16}};
};

}  // namespace tarvix::test
