// The test environment on Windows: temporary folders, the CRT's environment, child processes.
// The machine's stored data is its registry: IsolatedMachineWin32.cpp.
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "platform/ProgramPath.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::test {
namespace {

// Sets a variable in the CRT's environment, which msvcrt.dll shares with every library of the
// process and which it also passes on to the system's, so child processes inherit it.
// An empty value removes the variable.
void PutEnv(const std::string& name, const std::string& value) {
    const std::string assignment = name + "=" + value;
    if (_putenv(assignment.c_str()) != 0) throw std::runtime_error("_putenv failed: " + name);
}

// One argument as the CRT's start-up code splits a command line: between double quotes, with
// backslashes doubled where a double quote follows them.
std::string QuoteArgument(const std::string& arg) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : arg) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + '"';
}

// The CRT writes text streams with CR LF line ends; the tests compare plain LF lines.
std::string WithoutCarriageReturns(std::string text) {
    std::erase(text, '\r');
    return text;
}

class OwnedHandle {
public:
    explicit OwnedHandle(HANDLE handle = nullptr) : handle_(handle) {}
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;
    ~OwnedHandle() { Close(); }
    void Close() {
        if (handle_) CloseHandle(handle_);
        handle_ = nullptr;
    }
    HANDLE get() const { return handle_; }
    HANDLE* out() { return &handle_; }

private:
    HANDLE handle_;
};

}  // namespace

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        const auto candidate = base / ("tarvix-test-" + std::to_string(GetCurrentProcessId()) +
                                       "-" + std::to_string(counter++));
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedEnv::ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    PutEnv(name_, value);
}

ScopedEnv::~ScopedEnv() {
    PutEnv(name_, previous_.value_or(""));
}

std::filesystem::path BinaryFolder() {
    return ProgramPath().parent_path();
}

bool LibraryLoaded(const std::filesystem::path& path) {
    return GetModuleHandleW(path.wstring().c_str()) != nullptr;
}

ProcessResult RunProcess(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const std::filesystem::path& workingFolder,
                         const std::vector<std::pair<std::string, std::string>>& env) {
    // The child inherits this process's environment, changed for the time of the start.
    std::vector<std::unique_ptr<ScopedEnv>> settings;
    for (const auto& [name, value] : env)
        settings.push_back(std::make_unique<ScopedEnv>(name, value));

    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    OwnedHandle readEnd;
    OwnedHandle writeEnd;
    if (!CreatePipe(readEnd.out(), writeEnd.out(), &inheritable, 0)) {
        throw std::runtime_error("CreatePipe failed");
    }
    SetHandleInformation(readEnd.get(), HANDLE_FLAG_INHERIT, 0);

    std::string commandLine = QuoteArgument(program.string());
    for (const auto& arg : args) commandLine += " " + QuoteArgument(arg);

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd.get();
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(program.string().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                        nullptr, workingFolder.string().c_str(), &startup, &process)) {
        throw std::runtime_error("CreateProcess failed for " + program.string());
    }
    OwnedHandle processHandle(process.hProcess);
    OwnedHandle threadHandle(process.hThread);
    writeEnd.Close();  // so that reading ends when the child's end closes

    ProcessResult result;
    std::array<char, 4096> buffer{};
    DWORD got = 0;
    while (
        ReadFile(readEnd.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr) &&
        got > 0) {
        result.output.append(buffer.data(), got);
    }
    WaitForSingleObject(processHandle.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(processHandle.get(), &exitCode);
    result.exitStatus = static_cast<int>(exitCode);
    result.output = WithoutCarriageReturns(std::move(result.output));
    return result;
}

}  // namespace tarvix::test
