#pragma once

#include <stdexcept>
#include <string>

namespace tarvix {

// The section below "\Software\Orvane\TARVIX ULTRA\" that holds every setting.
inline constexpr const char* kSettingsSection = "v2.0";

// A settings write or read that failed; the text is the one the operator sees.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value that exists but could not be read: the hive was busy or broken, the value itself
// may be fine.
class SettingsReadError : public SettingsError {
public:
    using SettingsError::SettingsError;
};

// Stores `value` as a REG_SZ named `name` in "\Software\Orvane\TARVIX ULTRA\<section>",
// creating the key and any missing level above it.
// Throws SettingsError "Failed to create key %s" or "Failed to set data for '%s'".
void WriteSetting(const std::string& name, const std::string& section, const std::string& value);

// The stored text of `name` in the settings key, up to its first zero byte, or `defaultValue`
// when the key or the value does not exist (or the key cannot be opened for writing).
// Throws SettingsError "Invalid data type for '%s'", or SettingsReadError "Failed to get data
// for '%s'" when the value could not be read or looked up (a hive kept busy by another
// program).
std::string ReadSetting(const std::string& name, const std::string& defaultValue);

}  // namespace tarvix
