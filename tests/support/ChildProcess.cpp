/*
 * Starts test programs with fork and exec and hands back what they print and how they end.
 * RunCapturing waits for the end and then reads two files; BackgroundProcess lets the test poll a
 * growing file; PipedProcess talks over two pipes. In the two classes pid_ above 0 means a child
 * still to be waited for, and a finished wait sets it to -1, so the destructors never signal a
 * process id that the system may have given away again.
 */
#include "tests/support/ChildProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "tests/support/ProcessIdentity.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::test {
namespace {

// A file that does not exist yet gives an empty string, so output can be asked for before the
// child has opened its file.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Follows the shell's convention: exit(3) gives 3, an end by SIGKILL (9) gives 137.
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Moves on by one character per match, so overlapping matches count: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// In a child before its exec: past `limit` bytes a write fails with EFBIG, as on a full disk,
// instead of ending the process (an ignored signal stays ignored across exec).
void LimitFileSize(std::optional<std::uint64_t> limit) {
    if (!limit) return;
    signal(SIGXFSZ, SIG_IGN);
    const rlimit fileSize{*limit, *limit};
    // Ends the child rather than run the program without its limit; _exit leaves out the exit
    // handlers and buffered output copied from the parent.
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) _exit(126);
}

}  // namespace

CapturedRun RunCapturing(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    // Files rather than pipes: nothing to drain while the child runs.
    const TempFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        const int out = open((folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open((folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        ExecProgram(program, args);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The strings are filled before the temporary folder is destroyed on return.
    return {ExitStatus(status), ReadFile(folder / "out"), ReadFile(folder / "err")};
}

BackgroundProcess::BackgroundProcess(const std::filesystem::path& program,
                                     const std::vector<std::string>& args,
                                     std::filesystem::path output,
                                     std::optional<std::uint64_t> fileSizeLimit)
    : output_(std::move(output)) {
    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err =
            open((output_.string() + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        // The limit holds for the redirected output and error files too, since they are regular
        // files.
        LimitFileSize(fileSizeLimit);
        ExecProgram(program, args);
    }
}

BackgroundProcess::~BackgroundProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::string BackgroundProcess::Output() const {
    return ReadFile(output_);
}

std::string BackgroundProcess::Errors() const {
    return ReadFile(output_.string() + ".err");
}

// Counts from the start of the file, not from the last call: to wait for a second "ready", ask for
// 2 times.
bool BackgroundProcess::WaitForOutput(const std::string& text, int times) const {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < limit) {
        if (Count(Output(), text) >= static_cast<std::size_t>(times)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

int BackgroundProcess::Wait() {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        // pid_ is kept here, so the destructor still kills and collects a program that outlasted
        // the limit.
        if (std::chrono::steady_clock::now() > limit) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    pid_ = -1;
    return ExitStatus(status);
}

// Needs a program not waited for yet, and waits without a time limit for it to act on the signal.
int BackgroundProcess::Interrupt() {
    kill(pid_, SIGINT);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return ExitStatus(status);
}

PipedProcess::PipedProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           std::optional<std::uint64_t> fileSizeLimit) {
    std::array<int, 2> input{}, output{};
    if (pipe(input.data()) != 0) throw std::runtime_error("pipe");
    if (pipe(output.data()) != 0) {
        // The destructor does not run when a constructor throws, so the first pipe is closed by
        // hand.
        close(input[0]);
        close(input[1]);
        throw std::runtime_error("pipe");
    }
    pid_ = fork();
    if (pid_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        // The duplicates on standard input and output remain. If the child kept its copy of
        // input[1], it would never see the end of its own input.
        for (const int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        LimitFileSize(fileSizeLimit);
        ExecProgram(program, args);
    }
    // While the parent held output[1], ReadLine would never meet the end of the output.
    close(input[0]);
    close(output[1]);
    toProgram_ = input[1];
    fromProgram_ = output[0];
}

PipedProcess::~PipedProcess() {
    if (pid_ > 0) Kill();
    if (fromProgram_ >= 0) close(fromProgram_);
}

bool PipedProcess::Send(std::string_view text) const {
    return write(toProgram_, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// One read may bring several lines or part of one: after "a\nb\nc" the calls give "a" and "b", and
// "c" stays in pending_ until its line end arrives. Blocks while the program is silent.
std::optional<std::string> PipedProcess::ReadLine() {
    for (;;) {
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        std::array<char, 4096> buffer{};
        const ssize_t got = read(fromProgram_, buffer.data(), buffer.size());
        if (got <= 0) return std::nullopt;
        pending_.append(buffer.data(), static_cast<std::size_t>(got));
    }
}

void PipedProcess::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    Wait();
}

int PipedProcess::Wait() {
    // Closed before waiting, because a program that reads until its input ends would otherwise
    // never finish. fromProgram_ stays open, so lines already printed can still be read.
    if (toProgram_ >= 0) close(toProgram_);
    toProgram_ = -1;
    if (pid_ <= 0) return -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return ExitStatus(status);
}

}  // namespace tarvix::test
