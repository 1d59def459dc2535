#pragma once

#include <filesystem>

namespace tarvix {

// The full path of the running program's executable file.
std::filesystem::path ProgramPath();

}  // namespace tarvix
