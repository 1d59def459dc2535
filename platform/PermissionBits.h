#pragma once

#include <filesystem>

namespace tarvix {

// Whether the permission bits of an existing file or folder let this process write it; false
// when it does not exist. Judged by the bits alone, not by access(): root may write every file,
// yet a hive or folder made read-only must refuse the program's writes as it would refuse an
// operator without rights.
bool WritableByBits(const std::filesystem::path& path);

// The folder itself when it exists, else its nearest existing ancestor ("." when no level of a
// relative path exists).
std::filesystem::path NearestExistingFolder(std::filesystem::path folder);

}  // namespace tarvix
