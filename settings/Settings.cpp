#include "settings/Settings.h"

#include <optional>

#include "platform/Registry.h"

namespace tarvix {
namespace {

constexpr const char* kProductKey = "\\Software\\Orvane\\TARVIX ULTRA\\";

}  // namespace

void WriteSetting(const std::string& name, const std::string& section, const std::string& value) {
    const std::string path = kProductKey + section;
    if (!RegistryKey::Create(path)) throw SettingsError("Failed to create key " + path);
    // The key is opened once more for the write itself; when that fails nothing is written,
    // and the caller is not told, exactly as the store has always behaved.
    std::optional<RegistryKey> key = RegistryKey::Open(path, RegistryKey::Access::ReadWrite);
    if (!key) return;
    if (!key->SetString(name, value)) throw SettingsError("Failed to set data for '" + name + "'");
}

std::string ReadSetting(const std::string& name, const std::string& defaultValue) {
    const std::optional<RegistryKey> key = RegistryKey::Open(
        kProductKey + std::string(kSettingsSection), RegistryKey::Access::ReadWrite);
    if (!key) return defaultValue;
    const std::optional<RegistryValueInfo> info = key->QueryValue(name);
    if (!info) return defaultValue;
    if (info->size == 0) return {};
    std::optional<std::string> data = key->ReadValue(name);
    if (!data) throw SettingsError("Failed to get data for '" + name + "'");
    if (info->type != RegistryType::String && info->type != RegistryType::ExpandString) {
        throw SettingsError("Invalid data type for '" + name + "'");
    }
    return data->substr(0, data->find('\0'));
}

}  // namespace tarvix
