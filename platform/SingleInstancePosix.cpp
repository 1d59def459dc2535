// One running copy per settings hive: a lock file and a local socket in the user's runtime
// folder, both named after the hive's path. The lock is an flock, which the kernel drops with
// the process however it ends; the socket file a killed copy leaves is replaced by the next.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/HivePath.h"
#include "platform/ShowAnswers.h"
#include "platform/SingleInstance.h"

namespace tarvix {
namespace {

using Clock = std::chrono::steady_clock;

// How long a start waits for a copy that did not answer to end.
constexpr auto kEndWait = std::chrono::seconds(10);
constexpr auto kRetryPause = std::chrono::milliseconds(100);
constexpr char kShowRequest = 'S';
constexpr char kShownAnswer = 'K';

[[noreturn]] void ThrowSystemError(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// $XDG_RUNTIME_DIR; without one a folder of the user's own under /tmp, which must be the
// user's alone: another user's folder there could hand this program a socket of theirs.
std::filesystem::path RuntimeFolder() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
        return runtime;
    }
    std::filesystem::path folder = "/tmp/tarvix-panel-" + std::to_string(::geteuid());
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        ThrowSystemError("Cannot create " + folder.string());
    }
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) ThrowSystemError("Cannot read " + folder.string());
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & 077) != 0) {
        throw std::system_error(std::make_error_code(std::errc::permission_denied),
                                folder.string() + " is not a folder of this user's alone");
    }
    return folder;
}

// FNV-1a: a short stable name for a path of any length, since a socket's path is limited.
std::string PathKey(const std::string& path) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

struct CopyPaths {
    std::filesystem::path lock;
    std::filesystem::path socket;
};

CopyPaths PathsForHive() {
    const auto hive = std::filesystem::weakly_canonical(std::filesystem::absolute(HivePath()));
    const std::string name = "tarvix-panel-" + PathKey(hive.string());
    const auto folder = RuntimeFolder();
    return {folder / (name + ".lock"), folder / (name + ".socket")};
}

sockaddr_un SocketAddress(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) {
        throw std::system_error(std::make_error_code(std::errc::filename_too_long),
                                "Socket path " + path.string());
    }
    std::memcpy(address.sun_path, path.c_str(), path.native().size() + 1);
    return address;
}

// The lock, held; empty when another process holds it.
std::optional<Descriptor> TryLock(const std::filesystem::path& path) {
    Descriptor lock(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
    if (!lock) ThrowSystemError("Cannot open " + path.string());
    if (::flock(lock.get(), LOCK_EX | LOCK_NB) == 0) return lock;
    if (errno == EWOULDBLOCK) return std::nullopt;
    ThrowSystemError("Cannot lock " + path.string());
}

// Waits until `fd` can be read or `deadline` passes; false on the deadline.
bool WaitReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) return false;
        pollfd watched{fd, POLLIN, 0};
        const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
    }
}

// Asks the copy listening on `path` to show its window; true once it said it did. A socket
// nobody listens on yet (a copy that is still starting) is tried again until the deadline.
bool AskToShow(const std::filesystem::path& path, Clock::time_point deadline) {
    const sockaddr_un address = SocketAddress(path);
    while (Clock::now() < deadline) {
        Descriptor peer(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!peer) ThrowSystemError("Cannot create a socket");
        char answer = 0;
        if (::connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) ==
                0 &&
            ::send(peer.get(), &kShowRequest, 1, MSG_NOSIGNAL) == 1 &&
            WaitReadable(peer.get(), deadline) && ::recv(peer.get(), &answer, 1, 0) == 1) {
            return answer == kShownAnswer;
        }
        std::this_thread::sleep_for(kRetryPause);
    }
    return false;
}

Descriptor ListenOn(const std::filesystem::path& path) {
    const sockaddr_un address = SocketAddress(path);
    // Only the lock's holder gets here, so a socket file there is one a dead copy left.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        ThrowSystemError("Cannot replace " + path.string());
    }
    Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listener) ThrowSystemError("Cannot create a socket");
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener.get(), 8) != 0) {
        ThrowSystemError("Cannot listen on " + path.string());
    }
    return listener;
}

// Whether the peer runs as this user: a request of anyone else's is not answered.
bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
}

}  // namespace

struct RunningCopy::Impl {
    Impl(Descriptor heldLock, Descriptor socket, std::filesystem::path socketFile)
        : lock(std::move(heldLock)),
          listener(std::move(socket)),
          socketPath(std::move(socketFile)) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) ThrowSystemError("Cannot create a pipe");
        stopRead = Descriptor(ends[0]);
        stopWrite = Descriptor(ends[1]);
    }

    ~Impl() {
        answers.Stop();
        const char stop = 0;
        if (thread.joinable()) {
            while (::write(stopWrite.get(), &stop, 1) < 0 && errno == EINTR) {
            }
            thread.join();
        }
        // Still under the lock, so this is our socket and no later copy's.
        ::unlink(socketPath.c_str());
    }

    void Serve(const ShowRequest& onRequest) {
        for (;;) {
            pollfd watched[2] = {{listener.get(), POLLIN, 0}, {stopRead.get(), POLLIN, 0}};
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[1].revents != 0) return;
            Descriptor peer(::accept4(listener.get(), nullptr, nullptr, SOCK_CLOEXEC));
            if (!peer || !PeerIsThisUser(peer.get())) continue;
            char request = 0;
            if (!WaitReadable(peer.get(), Clock::now() + ShowAnswers::kAnswerWait) ||
                ::recv(peer.get(), &request, 1, 0) != 1 || request != kShowRequest) {
                continue;
            }
            if (answers.AnswerAfter(onRequest)) ::send(peer.get(), &kShownAnswer, 1, MSG_NOSIGNAL);
        }
    }

    Descriptor lock;
    Descriptor listener;
    std::filesystem::path socketPath;
    Descriptor stopRead;
    Descriptor stopWrite;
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
    const CopyPaths paths = PathsForHive();
    const auto become = [&paths](Descriptor lock) -> StartClaim {
        return std::make_unique<RunningCopy>(std::make_unique<RunningCopy::Impl>(
            std::move(lock), ListenOn(paths.socket), paths.socket));
    };
    if (auto lock = TryLock(paths.lock)) return become(std::move(*lock));
    if (AskToShow(paths.socket, Clock::now() + ShowAnswers::kAnswerWait))
        return ShowedRunningCopy{};
    const auto deadline = Clock::now() + kEndWait;
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(kRetryPause);
        if (auto lock = TryLock(paths.lock)) return become(std::move(*lock));
    }
    return RunningCopyNotAnswering{
        "A running copy (lock " + paths.lock.string() +
        ") did not answer the request to show its window and did not end within 10 s"};
}

}  // namespace tarvix
