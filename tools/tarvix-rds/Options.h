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
    // RDS Spy's hex lines, the bits of each group, or what a receiver shows.
    enum class Output { Hex, Bits, Summary };
    Output output = Output::Hex;
    std::uint64_t seconds = 0;  // air time to write, when replaying groups
};

// The options of a command line (without the program's name); throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace tarvix::tool
