// The running copy's request socket asked by another user: the socket file is given to anyone
// (as a lax file mode mask would make it), so that only the running copy's own check of who asks
// stands between another user and this user's window. The same request from this user is
// answered, so the refusal is the check's and not a socket that could not be reached.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "platform/SingleInstance.h"
#include "tests/support/OrdinaryUser.h"
#include "tests/support/ProcessIdentity.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix {
namespace {

using std::filesystem::perms;

// Connects to the socket named by its argument, asks to be shown ('S') and prints the one byte
// that answers within 3 s, or "none".
constexpr const char* kAsk = R"(import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.settimeout(3)
try:
    s.connect(sys.argv[1])
    s.sendall(b"S")
    answer = s.recv(1)
    print(answer.decode() if answer else "none")
except (socket.timeout, OSError) as error:
    print("none", error)
)";

class RunningCopyRequests : public ::testing::Test {
protected:
    void SetUp() override {
        if (!user.unavailable().empty()) {
            GTEST_SKIP() << "Needs an ordinary user made for the test: " << user.unavailable();
        }
        if (!std::filesystem::exists("/usr/bin/python3")) GTEST_SKIP() << "Needs python3";
        std::filesystem::permissions(folder.path(), perms::all);
        std::filesystem::create_directory(runtime);
        std::filesystem::permissions(runtime, perms::all);
    }

    std::filesystem::path Socket() const {
        for (const auto& entry : std::filesystem::directory_iterator(runtime)) {
            if (entry.path().extension() == ".socket") return entry.path();
        }
        return {};
    }

    test::OrdinaryUser user;
    test::TempFolder folder;
    std::filesystem::path runtime = folder / "runtime";
    test::ScopedEnv runtimeEnv{"XDG_RUNTIME_DIR", runtime.string()};
    test::ScopedEnv hiveEnv{"TARVIX_REGISTRY", (folder / "hive.sqlite").string()};
};

TEST_F(RunningCopyRequests, AnotherUsersRequestIsNotAnswered) {
    StartClaim claim = ClaimRunningCopy();
    auto* copy = std::get_if<std::unique_ptr<RunningCopy>>(&claim);
    ASSERT_NE(copy, nullptr);
    std::atomic<int> requests{0};
    (*copy)->Listen([&] {
        ++requests;
        (*copy)->Shown();
    });
    const std::filesystem::path socket = Socket();
    ASSERT_FALSE(socket.empty());
    std::filesystem::permissions(socket, perms::all);

    const test::ProcessResult other = test::RunProcessAs(
        user.identity(), "/usr/bin/python3", {"-c", kAsk, socket.string()}, folder.path());
    EXPECT_EQ(other.output.substr(0, 4), "none") << other.output << other.errors;
    EXPECT_EQ(requests.load(), 0);

    const test::ProcessResult own =
        test::RunProcess("/usr/bin/python3", {"-c", kAsk, socket.string()}, folder.path());
    EXPECT_EQ(own.output, "K\n") << own.errors;
    EXPECT_EQ(requests.load(), 1);
}

}  // namespace
}  // namespace tarvix
