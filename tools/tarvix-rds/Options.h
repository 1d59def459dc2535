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
    // RDS Spy's hex lines, the bits of each group, what a receiver shows, or the FM multiplex.
    enum class Output { Hex, Bits, Summary, Multiplex };
    Output output = Output::Hex;
    std::string multiplex;      // a WAV file, or "-" for raw samples on standard output
    std::uint64_t seconds = 0;  // air time to write, when replaying groups
    // The Windows number of the code page the journal's texts are in. By default this system's
    // own, the one its panel writes: a journal is mostly read where its card ran.
    unsigned codePage = 0;
};

// The options of a command line (without the program's name); throws UsageError.
Options ParseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace tarvix::tool
