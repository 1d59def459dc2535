// One running copy per machine: a mutex in the global namespace, owned by the running copy,
// which the system releases however the copy ends. Requests go through named events of the
// copy's session (local sockets, named pipes on Windows, never connect under emulated 32-bit
// Wine); a start that finds the mutex held but no events of its own session is in another
// session than the running copy.
#include <windows.h>
#include <wtsapi32.h>

#include <chrono>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/ShowAnswers.h"
#include "platform/SingleInstance.h"

namespace tarvix {
namespace {

using Clock = std::chrono::steady_clock;

// How long a start waits for a copy that did not answer to end.
constexpr DWORD kEndWaitMilliseconds = 10000;
constexpr DWORD kRetryPauseMilliseconds = 100;

constexpr const wchar_t* kRunningName = L"Global\\TarvixPanel.RunningCopy";

// The names of a session's request, answer and asking turn.
std::wstring ShowName(DWORD session) {
    return L"Global\\TarvixPanel.Show." + std::to_wstring(session);
}
std::wstring ShownName(DWORD session) {
    return L"Global\\TarvixPanel.Shown." + std::to_wstring(session);
}
std::wstring AskingName(DWORD session) {
    return L"Global\\TarvixPanel.Asking." + std::to_wstring(session);
}

[[noreturn]] void ThrowLastError(const std::string& what) {
    throw std::system_error(static_cast<int>(GetLastError()), std::system_category(), what);
}

class Handle {
public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Handle& operator=(Handle&& other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle() {
        if (handle_) CloseHandle(handle_);
    }
    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    HANDLE handle_ = nullptr;
};

DWORD ThisSession() {
    DWORD session = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) {
        ThrowLastError("ProcessIdToSessionId");
    }
    return session;
}

bool Acquired(DWORD wait) {
    // An abandoned mutex is one whose owner ended without releasing it: ours now.
    return wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
}

// Whether a named object exists, also one this account may not open.
bool EventExists(const std::wstring& name) {
    const Handle event(OpenEventW(SYNCHRONIZE, FALSE, name.c_str()));
    return event || GetLastError() == ERROR_ACCESS_DENIED;
}

// Whether the running copy answers requests in a session other than `mine`.
bool RunningInOtherSession(DWORD mine) {
    WTS_SESSION_INFOW* sessions = nullptr;
    DWORD count = 0;
    if (!WTSEnumerateSessionsW(WTS_CURRENT_SERVER_HANDLE, 0, 1, &sessions, &count)) return false;
    bool found = false;
    for (DWORD i = 0; i < count && !found; ++i) {
        found = sessions[i].SessionId != mine && EventExists(ShowName(sessions[i].SessionId));
    }
    WTSFreeMemory(sessions);
    return found;
}

// Asks the running copy of this session to show its window; true once it said it did. One
// start asks at a time, so that each gets its own answer.
bool AskToShow(HANDLE show, DWORD session, Clock::time_point deadline) {
    const Handle shown(OpenEventW(SYNCHRONIZE, FALSE, ShownName(session).c_str()));
    const Handle asking(CreateMutexW(nullptr, FALSE, AskingName(session).c_str()));
    if (!shown || !asking) return false;
    const auto left = [deadline] {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        return static_cast<DWORD>(ms > 0 ? ms : 0);
    };
    if (!Acquired(WaitForSingleObject(asking.get(), left()))) return false;
    // This start is the one the user just launched, so it may hand the foreground on.
    AllowSetForegroundWindow(ASFW_ANY);
    const bool answered =
        SetEvent(show) && WaitForSingleObject(shown.get(), left()) == WAIT_OBJECT_0;
    ReleaseMutex(asking.get());
    return answered;
}

Handle SessionEvent(const std::wstring& name) {
    Handle event(CreateEventW(nullptr, FALSE, FALSE, name.c_str()));
    if (!event) ThrowLastError("CreateEvent");
    return event;
}

}  // namespace

struct RunningCopy::Impl {
    Impl(Handle heldMutex, DWORD session)
        : running(std::move(heldMutex)),
          show(SessionEvent(ShowName(session))),
          shownEvent(SessionEvent(ShownName(session))),
          stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        if (!stop) ThrowLastError("CreateEvent");
    }

    ~Impl() {
        answers.Stop();
        if (thread.joinable()) {
            SetEvent(stop.get());
            thread.join();
        }
        ReleaseMutex(running.get());
    }

    void Serve(const ShowRequest& onRequest) {
        const HANDLE watched[2] = {show.get(), stop.get()};
        while (WaitForMultipleObjects(2, watched, FALSE, INFINITE) == WAIT_OBJECT_0) {
            if (answers.AnswerAfter(onRequest)) SetEvent(shownEvent.get());
        }
    }

    Handle running;
    Handle show;
    Handle shownEvent;
    Handle stop;
    std::thread thread;
    ShowAnswers answers;
};

RunningCopy::RunningCopy(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

RunningCopy::~RunningCopy() = default;

void RunningCopy::Listen(ShowRequest onRequest) {
    impl_->thread = std::thread(
        [impl = impl_.get(), onRequest = std::move(onRequest)] { impl->Serve(onRequest); });
}

void RunningCopy::Shown() {
    impl_->answers.Shown();
}

StartClaim ClaimRunningCopy() {
    const DWORD session = ThisSession();
    Handle running(CreateMutexW(nullptr, FALSE, kRunningName));
    // Another account's copy holds it, and this account may not even open it.
    if (!running && GetLastError() == ERROR_ACCESS_DENIED) return RunningInAnotherSession{};
    if (!running) ThrowLastError("CreateMutex");
    const auto become = [&running, session]() -> StartClaim {
        return std::make_unique<RunningCopy>(
            std::make_unique<RunningCopy::Impl>(std::move(running), session));
    };
    if (Acquired(WaitForSingleObject(running.get(), 0))) return become();
    const auto deadline = Clock::now() + ShowAnswers::kAnswerWait;
    while (Clock::now() < deadline) {
        const Handle show(OpenEventW(EVENT_MODIFY_STATE, FALSE, ShowName(session).c_str()));
        if (show && AskToShow(show.get(), session, deadline)) return ShowedRunningCopy{};
        if (!show && RunningInOtherSession(session)) return RunningInAnotherSession{};
        Sleep(kRetryPauseMilliseconds);
    }
    if (Acquired(WaitForSingleObject(running.get(), kEndWaitMilliseconds))) return become();
    return RunningCopyNotAnswering{
        "A running copy did not answer the request to show its window and did not end within "
        "10 s"};
}

}  // namespace tarvix
