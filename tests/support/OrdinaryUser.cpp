/*
 * Makes a real account with a primary and a supplementary group for one test and removes them
 * afterwards. The constructor does not throw for a missing condition but puts the reason in
 * unavailable_, and an empty reason means that the identity can be used. What was made is noted
 * step by step, so the destructor also cleans up after a partly failed Make().
 */
#include "tests/support/OrdinaryUser.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace tarvix::test {
namespace {

// An account tool from the system's administration folders; empty when it is not installed.
std::filesystem::path AccountTool(const std::string& name) {
    for (const char* folder : {"/usr/sbin", "/sbin"}) {
        const std::filesystem::path tool = std::filesystem::path(folder) / name;
        if (::access(tool.c_str(), X_OK) == 0) return tool;
    }
    return {};
}

// Runs an account tool as this process; true when it ran and succeeded.
bool RunAccountTool(const std::string& name, const std::vector<std::string>& args) {
    const std::filesystem::path tool = AccountTool(name);
    return !tool.empty() && RunProcess(tool, args, "/").exitStatus == 0;
}

}  // namespace

OrdinaryUser::OrdinaryUser() {
    // The process id keeps test processes that run at the same time from making the same names.
    const std::string unique = std::to_string(::getpid());
    userName_ = "tarvix-test-u" + unique;
    primaryGroupName_ = "tarvix-test-p" + unique;
    supplementaryGroupName_ = "tarvix-test-s" + unique;
    if (::geteuid() != 0) {
        unavailable_ = "only root can make an ordinary user for the test and switch to it";
    } else if (AccountTool("groupadd").empty() || AccountTool("useradd").empty()) {
        unavailable_ = "groupadd or useradd is not installed, so no user can be made";
    } else if (!Make()) {
        unavailable_ = "groupadd or useradd failed to make the user " + userName_;
    } else if (RunProcessAs(identity_, "/bin/sh", {"-c", "exit 0"}, "/").exitStatus ==
               kIdentityRefused) {
        unavailable_ = "this machine does not let a child process switch to the user " + userName_;
    }
}

bool OrdinaryUser::Make() {
    for (const std::string& name : {primaryGroupName_, supplementaryGroupName_}) {
        if (!RunAccountTool("groupadd", {name})) return false;
        // Noted at once: if the second groupadd fails, the destructor still removes the first
        // group.
        groupsMade_.push_back(name);
    }
    userMade_ = RunAccountTool(
        "useradd", {"--no-create-home", "--gid", primaryGroupName_, "--groups",
                    supplementaryGroupName_, "--shell", "/usr/sbin/nologin", userName_});
    if (!userMade_) return false;
    const passwd* account = ::getpwnam(userName_.c_str());
    const group* supplementary = ::getgrnam(supplementaryGroupName_.c_str());
    if (!account || !supplementary) return false;
    identity_.user = account->pw_uid;
    identity_.group = account->pw_gid;
    supplementaryGroup_ = supplementary->gr_gid;
    // Every group the user belongs to, as a login would set them.
    std::vector<gid_t>& groups = identity_.supplementaryGroups;
    // When the room is too small, getgrouplist returns -1 and sets count to the number needed:
    // with 20 groups the first call fails at 16 and the second fits. On success count is the real
    // number, so the resize below drops the unused places.
    int count = 16;
    do {
        groups.resize(static_cast<std::size_t>(count));
    } while (::getgrouplist(userName_.c_str(), account->pw_gid, groups.data(), &count) < 0);
    groups.resize(static_cast<std::size_t>(count));
    return true;
}

OrdinaryUser::~OrdinaryUser() {
    // The user goes first, because groupdel refuses to remove a group that is still some user's
    // primary group.
    if (userMade_ && !RunAccountTool("userdel", {userName_})) {
        ADD_FAILURE() << "userdel could not remove the test's user " << userName_;
    }
    for (const std::string& name : groupsMade_) {
        if (!RunAccountTool("groupdel", {name})) {
            ADD_FAILURE() << "groupdel could not remove the test's group " << name;
        }
    }
}

}  // namespace tarvix::test
