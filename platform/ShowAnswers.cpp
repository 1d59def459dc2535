/*
 * Numbers the requests and keeps the highest one answered: with requests_ at 3, one Shown()
 * releases waiters 1 to 3.
 */
#include "platform/ShowAnswers.h"

namespace tarvix {

bool ShowAnswers::AnswerAfter(const RunningCopy::ShowRequest& onRequest) {
    std::uint64_t request = 0;
    {
        std::lock_guard guard(mutex_);
        request = ++requests_;
    }
    // Called unlocked, so it may call Shown() itself; the number is already taken.
    onRequest();
    std::unique_lock guard(mutex_);
    return answered_.wait_for(guard, kAnswerWait, [&] { return stopping_ || shown_ >= request; }) &&
           !stopping_;
}

void ShowAnswers::Shown() {
    {
        std::lock_guard guard(mutex_);
        shown_ = requests_;
    }
    answered_.notify_all();
}

void ShowAnswers::Stop() {
    {
        std::lock_guard guard(mutex_);
        stopping_ = true;
    }
    answered_.notify_all();
}

}  // namespace tarvix
