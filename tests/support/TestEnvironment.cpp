/*
 * Gives tests private folders, temporary changes to the environment and to file permissions, and
 * child processes whose output and exit status come back as values. The scoped objects save the
 * old state in their constructor and put it back in their destructor, so overlapping ones must end
 * in reverse order. RunProcess and RunProcessAs both go through RunChild, where the forked child
 * prepares itself and ends in ExecProgram while the parent collects what it prints.
 */
#include "tests/support/TestEnvironment.h"

#include <dlfcn.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "platform/ProgramPath.h"
#include "tests/support/ProcessIdentity.h"

namespace tarvix::test {

TempFolder::TempFolder() {
    // mkdtemp writes the chosen name over the X's, so path_ can take the string only after the
    // call.
    std::string pattern = (std::filesystem::temp_directory_path() / "tarvix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error_code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ignored;
    // A test may have left the folder without write permission, and then its entries could not be
    // removed.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    // Copied before setenv, which may invalidate the pointer. A variable that was not set leaves
    // previous_ empty, which differs from one set to an empty string.
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    setenv(name_.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv() {
    if (previous_) {
        setenv(name_.c_str(), previous_->c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

void IsolatedMachine::ForgetStoredData() {
    // The hive and the autostart folder live in the machine's own fresh folder.
}

bool IsolatedMachine::AnythingStored() const {
    return std::filesystem::exists(hive());
}

std::string IsolatedMachine::StoredState() const {
    // With no hive file the stream fails to open and the result is an empty string.
    std::ifstream file(hive(), std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

std::filesystem::path BinaryFolder() {
    return ProgramPath().parent_path();
}

bool LibraryLoaded(const std::filesystem::path& path) {
    // RTLD_NOLOAD loads nothing, but a handle it finds counts as one more reference, which dlclose
    // gives back.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// path_ is declared before previous_ and so is ready when the permissions are read; the parameter
// has been moved from by then.
ReadOnly::ReadOnly(std::filesystem::path path)
    : path_(std::move(path)), previous_(std::filesystem::status(path_).permissions()) {
    using std::filesystem::perms;
    std::filesystem::permissions(path_,
                                 perms::owner_write | perms::group_write | perms::others_write,
                                 std::filesystem::perm_options::remove);
}

ReadOnly::~ReadOnly() {
    std::error_code ignored;
    // Without an option the saved bits replace the present ones, so other permission changes made
    // meanwhile are undone too.
    std::filesystem::permissions(path_, previous_, ignored);
}

namespace {

// How long a child may run before SIGALRM ends it (exit status 128 + 14).
constexpr unsigned kProcessSecondsLimit = 120;

// A null identity keeps the user and groups of this process.
ProcessResult RunChild(const std::filesystem::path& program, const std::vector<std::string>& args,
                       const std::filesystem::path& workingFolder,
                       const std::vector<std::pair<std::string, std::string>>& env,
                       const ProcessIdentity* identity) {
    std::array<int, 2> pipeEnds{};
    if (pipe(pipeEnds.data()) != 0) throw std::runtime_error("pipe failed");
    // Standard error goes to a file rather than a second pipe, so that a child filling one
    // while this process waits on the other cannot stall.
    const std::unique_ptr<FILE, int (*)(FILE*)> errors(std::tmpfile(), &std::fclose);
    if (!errors) throw std::runtime_error("tmpfile failed");
    const pid_t child = fork();
    if (child == 0) {
        // The copies on the standard descriptors survive exec; the pipe's own two are no longer
        // needed.
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(fileno(errors.get()), STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // Groups first: once the user is no longer root, it may not change them.
        if (identity && (setgroups(identity->supplementaryGroups.size(),
                                   identity->supplementaryGroups.data()) != 0 ||
                         setgid(identity->group) != 0 || setuid(identity->user) != 0)) {
            // _exit skips the exit handlers and stream buffers that fork copied from the test
            // process.
            _exit(kIdentityRefused);
        }
        // Entered as the new user, who therefore needs access to the folder.
        if (chdir(workingFolder.c_str()) != 0) _exit(126);
        // A program that hangs, say on a box that waits for an operator, is ended long after
        // any of them should have finished, so that its test fails instead of stalling.
        alarm(kProcessSecondsLimit);
        // Changes only the child's copy of the environment. For a name given twice the last value
        // wins.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        // A relative program path is looked up from workingFolder, since chdir came first.
        ExecProgram(program, args);
    }
    // While this process held a write end, the read below would never see the end of the output.
    close(pipeEnds[1]);
    ProcessResult result;
    std::array<char, 4096> buffer{};
    // Read to the end before waitpid: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(pipeEnds[0], buffer.data(), buffer.size())) > 0;) {
        result.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // The child shares this file's offset, which its writing has moved to the end.
    std::rewind(errors.get());
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), errors.get())) > 0;) {
        result.errors.append(buffer.data(), n);
    }
    // Passed on, so that the child's messages still show in the test's own log.
    std::fwrite(result.errors.data(), 1, result.errors.size(), stderr);
    // An exit with 3 gives 3; an end by signal 9 gives 137.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    return RunChild(program, args, workingFolder, env, nullptr);
}

void ExecProgram(const std::filesystem::path& program, const std::vector<std::string>& args) {
    std::vector<std::string> argvStorage{program.string()};
    argvStorage.insert(argvStorage.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken once argvStorage is complete, because growing it could move the strings.
    for (auto& arg : argvStorage) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails; 127 is also the shell's status for a command not found.
    _exit(127);
}

ProcessResult RunProcessAs(const ProcessIdentity& identity, const std::filesystem::path& program,
                           const std::vector<std::string>& args,
                           const std::filesystem::path& workingFolder,
                           const std::vector<std::pair<std::string, std::string>>& env) {
    return RunChild(program, args, workingFolder, env, &identity);
}

}  // namespace tarvix::test
