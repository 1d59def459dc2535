// The running copy's listener thread, reached by later starts in the same process: the lock is
// an flock per open file, so a second claim here meets the first as another program would.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <variant>
#include <vector>

#include "platform/SingleInstance.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

class RunningCopyTest : public ::testing::Test {
protected:
    RunningCopyTest() { std::filesystem::create_directory(folder_ / "run"); }

    test::TempFolder folder_;
    test::ScopedEnv registry_{"TARVIX_REGISTRY", (folder_ / "hive.sqlite").string()};
    test::ScopedEnv runtime_{"XDG_RUNTIME_DIR", (folder_ / "run").string()};
};

std::unique_ptr<RunningCopy> ClaimAsRunningCopy() {
    StartClaim claim = ClaimRunningCopy();
    auto* copy = std::get_if<std::unique_ptr<RunningCopy>>(&claim);
    if (!copy) return nullptr;
    return std::move(*copy);
}

TEST_F(RunningCopyTest, LaterStartsAreAnsweredFromTheListenerThread) {
    auto copy = ClaimAsRunningCopy();
    ASSERT_NE(copy, nullptr);
    std::atomic<int> requests = 0;
    // The window's thread answers in the program; here a thread of its own does, so that the
    // request, the answer and the listener meet on three threads.
    // Guarded: the starts learn of the answer through a socket, which orders nothing for the
    // sanitizer's view of this vector.
    std::mutex answersGuard;
    std::vector<std::thread> answers;
    copy->Listen([&] {
        ++requests;
        const std::lock_guard lock(answersGuard);
        answers.emplace_back([&copy] { copy->Shown(); });
    });

    std::vector<std::thread> starts;
    std::atomic<int> showed = 0;
    for (int start = 0; start < 3; ++start) {
        starts.emplace_back([&showed] {
            if (std::holds_alternative<ShowedRunningCopy>(ClaimRunningCopy())) ++showed;
        });
    }
    for (auto& start : starts) start.join();
    {
        const std::lock_guard lock(answersGuard);
        for (auto& answer : answers) answer.join();
    }

    EXPECT_EQ(showed, 3);
    EXPECT_EQ(requests, 3);
}

TEST_F(RunningCopyTest, TheNextStartIsTheRunningCopyOnceTheFirstHasStopped) {
    auto first = ClaimAsRunningCopy();
    ASSERT_NE(first, nullptr);
    first->Listen([&first] { first->Shown(); });
    ASSERT_TRUE(std::holds_alternative<ShowedRunningCopy>(ClaimRunningCopy()));

    first.reset();
    auto second = ClaimAsRunningCopy();
    EXPECT_NE(second, nullptr);
}

}  // namespace
}  // namespace tarvix
