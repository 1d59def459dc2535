#include "settings/Settings.h"

#include <optional>

#include "platform/Registry.h"

namespace tarvix {
namespace {

constexpr const char* kProductKey = "\\Software\\Orvane\\TARVIX ULTRA\\";

std::string SetDataFailed(const std::string& name) {
    return "Failed to set data for '" + name + "'";
}

std::string GetDataFailed(const std::string& name) {
    return "Failed to get data for '" + name + "'";
}

}  // namespace

// A hive that stays busy in another program is reported as the step that met it failing:
// never as a key or value that is not there, and never by dropping the write without a word.

void WriteSetting(const std::string& name, const std::string& section, const std::string& value) {
    const std::string path = kProductKey + section;
    try {
        if (!RegistryKey::Create(path)) throw SettingsError("Failed to create key " + path);
    } catch (const RegistryLookupError&) {
        throw SettingsError("Failed to create key " + path);
    }
    std::optional<RegistryKey> key;
    try {
        // The key is opened once more for the write itself; when it is not there to open,
        // nothing is written and the caller is not told, exactly as the store has always
        // behaved.
        key = RegistryKey::Open(path, RegistryKey::Access::ReadWrite);
    } catch (const RegistryLookupError&) {
        throw SettingsError(SetDataFailed(name));
    }
    if (!key) return;
    if (!key->SetString(name, value)) throw SettingsError(SetDataFailed(name));
}

std::string ReadSetting(const std::string& name, const std::string& defaultValue) {
    try {
        const std::optional<RegistryKey> key = RegistryKey::Open(
            kProductKey + std::string(kSettingsSection), RegistryKey::Access::ReadWrite);
        if (!key) return defaultValue;
        const std::optional<RegistryValueInfo> info = key->QueryValue(name);
        if (!info) return defaultValue;
        if (info->size == 0) return {};
        std::optional<std::string> data = key->ReadValue(name);
        if (!data) throw SettingsReadError(GetDataFailed(name));
        if (info->type != RegistryType::String && info->type != RegistryType::ExpandString) {
            throw SettingsError("Invalid data type for '" + name + "'");
        }
        return data->substr(0, data->find('\0'));
    } catch (const RegistryLookupError&) {
        // Only a value known to be absent gives the default.
        throw SettingsReadError(GetDataFailed(name));
    }
}

}  // namespace tarvix
