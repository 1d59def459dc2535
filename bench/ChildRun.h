#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarvix::bench {

struct ChildRun {
    int exitStatus = -1;
    long peakKilobytes = 0;  // the child's largest resident set
};

// Runs a program with its output discarded and waits for it.
ChildRun RunChild(const std::filesystem::path& program, const std::vector<std::string>& args);

}  // namespace tarvix::bench
