// The running copy's bookkeeping of show requests, without a transport: which request Shown()
// answers, and that none is answered once the copy stops.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/ShowAnswers.h"

namespace tarvix {
namespace {

TEST(ShowAnswers, RequestIsAnsweredByShownFromAnotherThread) {
    ShowAnswers answers;
    std::thread window;
    int requests = 0;
    const bool answered = answers.AnswerAfter([&] {
        ++requests;
        window = std::thread([&answers] { answers.Shown(); });
    });
    window.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(requests, 1);
}

TEST(ShowAnswers, ShownForAnEarlierRequestDoesNotAnswerTheNext) {
    ShowAnswers answers;
    ASSERT_TRUE(answers.AnswerAfter([&answers] { answers.Shown(); }));
    answers.Shown();
    EXPECT_FALSE(answers.AnswerAfter([] {}));
}

TEST(ShowAnswers, StoppingWinsOverShown) {
    ShowAnswers answers;
    EXPECT_FALSE(answers.AnswerAfter([&answers] {
        answers.Stop();
        answers.Shown();
    }));
}

TEST(ShowAnswers, StopWakesAWaitingRequestUnanswered) {
    ShowAnswers answers;
    std::promise<void> requested;
    auto waiting = std::async(std::launch::async, [&] {
        return answers.AnswerAfter([&requested] { requested.set_value(); });
    });
    requested.get_future().wait();
    answers.Stop();
    // Well before the wait for Shown() would have run out on its own.
    ASSERT_EQ(waiting.wait_for(ShowAnswers::kAnswerWait / 2), std::future_status::ready);
    EXPECT_FALSE(waiting.get());
}

}  // namespace
}  // namespace tarvix
