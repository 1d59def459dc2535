// Whole-file reading and durable replacement with POSIX calls.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/DurableFile.h"

namespace tarvix {
namespace {

// A single write may take only part of the data, so the loop drops what was accepted and offers
// the rest.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    std::optional<std::string> content;
    // A folder or a pipe gives the empty result, while a regular file of zero bytes gives an empty
    // string, because the content is set before the first read.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        content.emplace();
        std::array<char, 4096> buffer{};
        ssize_t n = 0;
        while ((n = ::read(fd, buffer.data(), buffer.size())) > 0) {
            content->append(buffer.data(), static_cast<std::size_t>(n));
        }
        // A read error drops the part already gathered, so that it is not taken for the whole
        // file.
        if (n < 0) content.reset();
    }
    ::close(fd);
    return content;
}

bool ReplaceFileDurably(const std::filesystem::path& path, std::string_view content) {
    const std::filesystem::path folder = path.parent_path();
    // Beside the target, because rename works only within one file system. For "a/b" the pattern
    // is "a/.b.XXXXXX", whose X's mkstemp replaces.
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) return false;
    // mkstemp creates the file for its owner alone, hence the wider mode. The sync comes before
    // the rename, so that the name does not lead to content still unwritten.
    bool written = ::fchmod(fd, 0644) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
    // The close stands on the left so that it runs even after a failed write.
    written = ::close(fd) == 0 && written;
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // The new name is an entry in the folder, which needs a sync of its own. When this step fails,
    // the result is false although the new content is already in place.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = folderFd >= 0 && ::fsync(folderFd) == 0;
    if (folderFd >= 0) ::close(folderFd);
    return synced;
}

}  // namespace tarvix
