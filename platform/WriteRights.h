#pragma once

#include <filesystem>

namespace tarvix {

// Whether this process may write an existing file, or add and remove entries in an existing
// folder; false when it does not exist. For an ordinary user the kernel decides, with the
// effective ids, so that owner, group, supplementary groups and access control lists all
// count. The kernel lets root write every file (a read-only file system aside), so for root
// the permission bits decide as well, read for root's ids as for anyone else's: a hive or
// folder made read-only must refuse the program's writes as it would refuse an operator
// without rights.
bool MayWrite(const std::filesystem::path& path);

// The folder itself when it exists, else its nearest existing ancestor ("." when no level of a
// relative path exists).
std::filesystem::path NearestExistingFolder(std::filesystem::path folder);

}  // namespace tarvix
