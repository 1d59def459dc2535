/*
 * Runs hive_locker as a child, takes its line "locked" as the sign that the hive is held, and lets
 * go by closing the child's input and waiting for its end.
 */
#include "tests/support/HiveLock.h"

#include <stdexcept>
#include <string>

#include "tests/support/TestEnvironment.h"

namespace tarvix::test {

HiveLock::HiveLock(const std::filesystem::path& hive) {
    locker_.emplace(BinaryFolder() / "hive_locker", std::vector<std::string>{hive.string()});
    const std::optional<std::string> said = locker_->ReadLine();
    if (said != "locked") {
        Release();
        throw std::runtime_error("hive_locker could not lock " + hive.string() + ": " +
                                 said.value_or("(nothing)"));
    }
}

HiveLock::~HiveLock() {
    Release();
}

void HiveLock::Release() {
    // Makes a second call harmless, such as the destructor's after an explicit Release.
    if (!locker_) return;
    locker_->Wait();
    locker_.reset();
}

}  // namespace tarvix::test
