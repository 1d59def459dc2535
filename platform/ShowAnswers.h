#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "platform/SingleInstance.h"

namespace tarvix {

// The running copy's side of other starts' show requests, the same on every system: which
// requests Shown() has answered, and the end after which none is answered any more. The
// transport that carries a request and its answer is the system's.
class ShowAnswers {
public:
    // How long a start waits for the running copy's answer, and the copy for Shown().
    static constexpr std::chrono::seconds kAnswerWait{5};

    // Runs the request and waits for Shown(); false when it did not come within the wait or
    // the copy is ending.
    bool AnswerAfter(const RunningCopy::ShowRequest& onRequest);
    // Answers every request made so far.
    void Shown();
    // Ends answering: a request still waiting for Shown() and every later one go unanswered.
    void Stop();

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    std::uint64_t requests_ = 0;
    std::uint64_t shown_ = 0;
    bool stopping_ = false;
};

}  // namespace tarvix
