#pragma once

#include <chrono>

namespace tarvix::playout {

// The link's two times: a steady one for what is due (holds, expiry), which no change of the
// system's time moves, and the wall-clock time for showing since when a value stands.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::steady_clock::time_point Steady() const = 0;
    virtual std::chrono::system_clock::time_point Wall() const = 0;
};

class SystemClock final : public Clock {
public:
    std::chrono::steady_clock::time_point Steady() const override {
        return std::chrono::steady_clock::now();
    }
    std::chrono::system_clock::time_point Wall() const override {
        return std::chrono::system_clock::now();
    }
};

}  // namespace tarvix::playout
