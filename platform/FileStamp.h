#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <system_error>

namespace tarvix {

// What tells a file's versions apart without reading it: which file a path leads to (its
// device and number there: a file put in its place by a rename or a new file of the same name
// is another file), its size and when it was last written.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // in the system's own units
    bool SameFile(const FileStamp& other) const {
        return device == other.device && file == other.file;
    }
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file a path leads to; empty when there is no such file. Throws
// std::system_error when the path cannot be looked at.
std::optional<FileStamp> StampOf(const std::filesystem::path& path);

}  // namespace tarvix
