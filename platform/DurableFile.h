#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// The whole file; empty when it is missing or cannot be read as a file.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// Replaces the file in one step: a new file is written and synced beside it, then renamed over
// it, so that a reader never finds half a file and a write that returned is on the disk.
bool ReplaceFileDurably(const std::filesystem::path& path, std::string_view content);

}  // namespace tarvix
