#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace tarvix {

// The program runs once per card and settings: on Windows once per machine, elsewhere once per
// settings hive. The running copy holds a RunningCopy; a later start finds it, asks it to show
// its window and ends.
class RunningCopy {
public:
    // Runs on a thread of the lock's own, once per request of another start to show the window.
    // The request is answered once Shown() is called, or not at all when it is not called within
    // a few seconds.
    using ShowRequest = std::function<void()>;

    struct Impl;
    explicit RunningCopy(std::unique_ptr<Impl> impl);
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;
    // Stops listening and lets the next start be the running copy. Call on the thread that
    // claimed it.
    ~RunningCopy();

    // Starts answering other starts' requests. Call once.
    void Listen(ShowRequest onRequest);
    // Tells the start that asked that the window is shown now. Any thread.
    void Shown();

private:
    std::unique_ptr<Impl> impl_;
};

// A copy runs already and has shown its window on this start's request.
struct ShowedRunningCopy {};
// A copy runs in another user session (or under another account), out of this one's reach.
struct RunningInAnotherSession {};
// A copy runs, did not answer, and did not end within the wait; `reason` says so in words.
struct RunningCopyNotAnswering {
    std::string reason;
};

using StartClaim = std::variant<std::unique_ptr<RunningCopy>, ShowedRunningCopy,
                                RunningInAnotherSession, RunningCopyNotAnswering>;

// Makes this start the running copy, or, when one runs already, asks it to show its window.
// A copy that does not answer within a few seconds is given up to ten more to end, after which
// this start becomes the running copy. A copy that ended without cleaning up (killed, crashed)
// stops nothing. Throws std::system_error when the lock itself cannot be made.
StartClaim ClaimRunningCopy();

}  // namespace tarvix
