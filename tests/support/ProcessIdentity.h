#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/TestEnvironment.h"

namespace tarvix::test {

// The user and groups a child process takes before it starts its program.
struct ProcessIdentity {
    uid_t user = 0;
    gid_t group = 0;
    std::vector<gid_t> supplementaryGroups;
};

// The exit status of a child that could not take the identity it was given.
inline constexpr int kIdentityRefused = 125;

// Replaces this process with `program` and its arguments; a program that cannot start ends it
// with status 127, as a shell would.
[[noreturn]] void ExecProgram(const std::filesystem::path& program,
                              const std::vector<std::string>& args);

// As RunProcess, the child taking `identity` first; that needs root.
ProcessResult RunProcessAs(const ProcessIdentity& identity, const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& workingFolder,
                           const std::vector<std::pair<std::string, std::string>>& env = {});

}  // namespace tarvix::test
