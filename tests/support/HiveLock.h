#pragma once

#include <filesystem>
#include <optional>

#include "tests/support/ChildProcess.h"

namespace tarvix::test {

// The hive locked by another process (hive_locker) that holds an exclusive transaction open:
// nobody else reads or writes it until the lock is released. The constructor returns once
// the lock is held; destroying the object releases it as well.
class HiveLock {
public:
    explicit HiveLock(const std::filesystem::path& hive);
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock();

    // Ends the other process's transaction, unchanged, and waits for the process to end.
    void Release();

private:
    std::optional<PipedProcess> locker_;
};

}  // namespace tarvix::test
