#pragma once

#include <sys/types.h>

#include <filesystem>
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

// A program left running, its standard output going to a file that the test reads as it grows.
class BackgroundProcess {
public:
    BackgroundProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                      std::filesystem::path output);
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;
    ~BackgroundProcess();  // kills the program if it still runs

    std::string Output() const;
    // Waits, up to a generous limit, until the output holds `text` `times` times; false if not.
    bool WaitForOutput(const std::string& text, int times = 1) const;
    // Sends SIGINT and gives the exit status.
    int Interrupt();

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
};

}  // namespace tarvix::test
