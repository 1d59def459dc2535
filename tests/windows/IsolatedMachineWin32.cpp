// The program's stored data on Windows: its settings key and its Run-key entry in the machine's
// registry, which every test shares, so each test starts and ends without them.
#include "tests/support/TestEnvironment.h"
#include "tests/windows/RawRegistry.h"

namespace tarvix::test {
namespace {

constexpr const char* kSettingsKey = "Software\\Orvane\\TARVIX ULTRA\\v2.0";
constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntryName = "TARVIX ULTRA 3.0";

}  // namespace

void IsolatedMachine::ForgetStoredData() {
    DeleteRawKey(kSettingsKey);
    DeleteRawValue(kRunKey, kEntryName);
}

bool IsolatedMachine::AnythingStored() const {
    return RawKeyExists(kSettingsKey);
}

std::string IsolatedMachine::StoredState() const {
    return RawKeyContent(kSettingsKey);
}

}  // namespace tarvix::test
