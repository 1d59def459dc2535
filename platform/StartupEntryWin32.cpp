// The start-up entry on Windows: a value of the machine's Run key, read by the shell at logon.
#include <optional>

#include "platform/ProgramPath.h"
#include "platform/Registry.h"
#include "platform/StartupEntry.h"
#include "platform/StartupEntryNames.h"

namespace tarvix {

void SetStartWithWindows(bool on) {
    if (on) {
        std::optional<RegistryKey> key = RegistryKey::Create(kRunKey);
        if (!key) throw StartupEntryError(std::string("Failed to create key ") + kRunKey);
        if (!key->SetString(kValueName, '"' + ProgramPath().string() + '"')) {
            throw StartupEntryError(std::string("Failed to set data for '") + kValueName + "'");
        }
        return;
    }
    // Switching off without the right to change the Run key leaves the entry as it is, and
    // a value that is not there is the state wanted anyway: neither is reported.
    if (std::optional<RegistryKey> key =
            RegistryKey::Open(kRunKey, RegistryKey::Access::ReadWrite)) {
        key->DeleteValue(kValueName);
    }
}

std::string ReadStartWithWindows() {
    const std::optional<RegistryKey> key =
        RegistryKey::Open(kRunKey, RegistryKey::Access::ReadWrite);
    if (!key) return "empty";
    const std::optional<RegistryValueInfo> info = key->QueryValue(kValueName);
    if (!info) return "empty";
    if (info->size == 0) return {};
    if (info->type != RegistryType::String && info->type != RegistryType::ExpandString) {
        throw StartupEntryError(std::string("Invalid data type for '") + kValueName + "'");
    }
    const std::optional<std::string> data = key->ReadValue(kValueName);
    if (!data) return "empty";
    return data->substr(0, data->find('\0'));
}

}  // namespace tarvix
