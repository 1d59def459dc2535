#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvix::test {

struct CapturedRun {
    int exitStatus = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// Runs a program with extra environment settings and waits for it, keeping both outputs.
CapturedRun RunCapturing(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env = {});

// A program left running, its standard output going to a file that the test reads as it grows,
// its standard error to the same file's name with ".err" added.
class BackgroundProcess {
public:
    // `fileSizeLimit`, when given, is the largest file the program may write (RLIMIT_FSIZE): a
    // write beyond it fails as on a full disk (EFBIG, without the signal).
    BackgroundProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::filesystem::path output,
                      std::optional<std::uint64_t> fileSizeLimit = std::nullopt);
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    ~BackgroundProcess();  // kills the program if it still runs

    std::string Output() const;
    std::string Errors() const;
    // Waits, up to a generous limit, until the output holds `text` `times` times; false if not.
    bool WaitForOutput(const std::string& text, int times = 1) const;
    // Sends SIGINT and gives the exit status.
    int Interrupt();
    // Waits, up to a generous limit, for the program to end by itself and gives its exit
    // status; -1 when it did not end.
    int Wait();

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
};

}  // namespace tarvix::test
