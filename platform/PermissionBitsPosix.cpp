/*
 * Judges write permission from a file's mode bits and climbs from a missing folder to one that
 * exists.
 */
#include <sys/stat.h>
#include <unistd.h>

#include "PermissionBits.h"

namespace tarvix {

bool WritableByBits(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    // Only the first matching class counts: with mode 0466 the owner gets false, though group and
    // others may write.
    if (info.st_uid == geteuid()) return (info.st_mode & S_IWUSR) != 0;
    if (info.st_gid == getegid()) return (info.st_mode & S_IWGRP) != 0;
    return (info.st_mode & S_IWOTH) != 0;
}

std::filesystem::path NearestExistingFolder(std::filesystem::path folder) {
    std::error_code ignored;
    while (!folder.empty() && !std::filesystem::exists(folder, ignored)) {
        // The root is its own parent, so the climb would otherwise never end.
        if (folder == folder.parent_path()) break;
        folder = folder.parent_path();
    }
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace tarvix
