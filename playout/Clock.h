#pragma once

#include <algorithm>
#include <chrono>

namespace tarvix::playout {

// The link's two times: a steady one for what is due (holds, expiry), which no change of the
// system's time moves, and the wall-clock time for showing since when a value stands.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::steady_clock::time_point Steady() const = 0;
    virtual std::chrono::system_clock::time_point Wall() const = 0;
    // How long the link's timer waits, in real time, for Steady() to reach `at`: the time
    // between for a clock that runs by itself; for one moved by hand, a short while after which
    // the timer looks again.
    virtual std::chrono::milliseconds RealWaitUntil(
        std::chrono::steady_clock::time_point at) const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::steady_clock::time_point Steady() const override {
        return std::chrono::steady_clock::now();
    }
    std::chrono::system_clock::time_point Wall() const override {
        return std::chrono::system_clock::now();
    }
    std::chrono::milliseconds RealWaitUntil(
        std::chrono::steady_clock::time_point at) const override {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(at - Steady()));
    }
};

}  // namespace tarvix::playout
