#include "tests/support/HiveLock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <stdexcept>
#include <string>

#include "tests/support/ProcessIdentity.h"

namespace tarvix::test {

HiveLock::HiveLock(const std::filesystem::path& hive) {
    std::array<int, 2> input{}, output{};
    if (pipe(input.data()) != 0 || pipe(output.data()) != 0) throw std::runtime_error("pipe");
    pid_ = fork();
    if (pid_ == 0) {
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        for (const int fd : {input[0], input[1], output[0], output[1]}) close(fd);
        ExecProgram(BinaryFolder() / "hive_locker", {hive.string()});
    }
    close(input[0]);
    close(output[1]);
    toLocker_ = input[1];
    std::string said;
    std::array<char, 256> buffer{};
    for (ssize_t got = 0; (got = read(output[0], buffer.data(), buffer.size())) > 0;) {
        said.append(buffer.data(), static_cast<std::size_t>(got));
        if (said.find('\n') != std::string::npos) break;
    }
    close(output[0]);
    if (said != "locked\n") {
        Release();
        throw std::runtime_error("hive_locker could not lock " + hive.string() + ": " + said);
    }
}

HiveLock::~HiveLock() {
    Release();
}

void HiveLock::Release() {
    if (pid_ <= 0) return;
    close(toLocker_);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace tarvix::test
