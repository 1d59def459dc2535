#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <variant>

namespace tarvix {

// Why a small file was not read.
struct SmallFileProblem {
    std::string text;  // in words, for the station: "is not a regular file", the system's reason
    bool tooLarge = false;  // the file holds more than the caller's largest
};

// Reads a regular file of at most `largest` bytes whole, without ever waiting: it is opened so
// that a named pipe or a device in its place does not hold the caller (a writer that never
// comes, a pipe held open), and anything but a regular file is refused once opened, before a
// byte is read. A file larger than `largest` is a problem, not a part of it.
std::variant<std::string, SmallFileProblem> ReadSmallFile(const std::filesystem::path& path,
                                                          std::size_t largest);

}  // namespace tarvix
