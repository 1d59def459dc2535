#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/ProcessIdentity.h"

namespace tarvix::test {

// An ordinary user made for one test with groupadd and useradd, and removed with the object.
// It has a primary group of its own and belongs to one more group, as a supplementary group
// only. Making it needs root; the tests run as root and drop to this user in a child process.
class OrdinaryUser {
public:
    OrdinaryUser();
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;
    ~OrdinaryUser();

    // Why no user could be made, or why a child process cannot become it; empty when it can.
    const std::string& unavailable() const { return unavailable_; }
    // Its user, primary group and every group it belongs to.
    const ProcessIdentity& identity() const { return identity_; }
    gid_t primaryGroup() const { return identity_.group; }
    gid_t supplementaryGroup() const { return supplementaryGroup_; }

private:
    bool Make();

    std::string userName_;
    std::string primaryGroupName_;
    std::string supplementaryGroupName_;
    std::vector<std::string> groupsMade_;
    bool userMade_ = false;
    gid_t supplementaryGroup_ = 0;
    ProcessIdentity identity_;
    std::string unavailable_;
};

}  // namespace tarvix::test
