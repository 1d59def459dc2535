/*
 * Reads a file through one descriptor: open, check its type, then read until the end or until the
 * limit is passed. System failures become their errno text, while the size limit alone sets
 * tooLarge.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/SmallFile.h"

namespace tarvix {
namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

SmallFileProblem SystemProblem(int error) {
    return {std::strerror(error)};
}

}  // namespace

std::variant<std::string, SmallFileProblem> ReadSmallFile(const std::filesystem::path& path,
                                                          std::size_t largest) {
    // Non-blocking, so that opening a named pipe without a writer returns at once; no
    // controlling terminal from a terminal device.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return SystemProblem(errno);
    struct stat info {};
    // Checks the opened descriptor, not the path, so a file swapped in meanwhile cannot change
    // what is read.
    if (::fstat(file.get(), &info) != 0) return SystemProblem(errno);
    if (S_ISDIR(info.st_mode)) return SmallFileProblem{"is a folder, not a file"};
    if (!S_ISREG(info.st_mode)) {
        return SmallFileProblem{"is not a regular file (a pipe or a device); it is not read"};
    }
    // The spare byte reveals an oversized file without trusting its reported size: with `largest`
    // 4, a 4-byte file stops at filled 4, and a longer one reaches 5.
    std::string content(largest + 1, '\0');
    std::size_t filled = 0;
    while (filled < content.size()) {
        const ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
        if (got == 0) break;
        if (got < 0) {
            // A signal interrupted the read before any data came; try again.
            if (errno == EINTR) continue;
            return SystemProblem(errno);
        }
        filled += static_cast<std::size_t>(got);
    }
    if (filled > largest) {
        return SmallFileProblem{"is larger than " + std::to_string(largest) + " bytes", true};
    }
    content.resize(filled);
    return content;
}

}  // namespace tarvix
