/*
 * Builds a file's stamp from one stat call, which follows symbolic links, so the stamp is that of
 * the link's target.
 */
#include <sys/stat.h>

#include <cerrno>

#include "platform/FileStamp.h"

namespace tarvix {

std::optional<FileStamp> StampOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return std::nullopt;
        throw std::system_error(errno, std::generic_category(), path.string());
    }
    // The time is in nanoseconds: 2 s and 5 ns give 2000000005.
    return FileStamp{
        static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
        static_cast<std::uint64_t>(info.st_size),
        static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace tarvix
