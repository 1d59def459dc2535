#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarvix::tool {

struct Options {
    enum class Mode { Replay, Follow };
    Mode mode = Mode::Replay;
    std::filesystem::path journal;
    std::uint64_t seconds = 0;  // air time to write, when replaying groups
    bool summary = false;       // the receiver's view instead of the groups
};

// The options of a command line (without the program's name); throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace tarvix::tool
