#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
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

// A program left running with a pipe to its standard input and one from its standard output,
// for tests that talk with it line by line; its standard error stays the test's.
class PipedProcess {
public:
    // `fileSizeLimit` as for BackgroundProcess.
    PipedProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                 std::optional<std::uint64_t> fileSizeLimit = std::nullopt);
    PipedProcess(const PipedProcess&) = delete;
    PipedProcess& operator=(const PipedProcess&) = delete;
    ~PipedProcess();  // kills the program if it still runs

    // Writes `text` to the program's input; false when it could not be written whole.
    bool Send(std::string_view text) const;
    // The next line the program printed, without its line end; none at the end of its output
    // (a line cut short by the program's end included).
    std::optional<std::string> ReadLine();
    // Ends the program at once, wherever it is, and waits for it.
    void Kill();
    // Closes the program's input and waits for it to end; the exit status, or 128 + the signal;
    // -1 when it was waited for before.
    int Wait();

private:
    pid_t pid_ = -1;
    int toProgram_ = -1;
    int fromProgram_ = -1;
    std::string pending_;
};

}  // namespace tarvix::test
