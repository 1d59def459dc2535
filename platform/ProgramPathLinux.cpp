/*
 * Reads the kernel's link to the running executable, throwing filesystem_error on failure.
 */
#include <filesystem>

#include "platform/ProgramPath.h"

namespace tarvix {

std::filesystem::path ProgramPath() {
    return std::filesystem::read_symlink("/proc/self/exe");
}

}  // namespace tarvix
