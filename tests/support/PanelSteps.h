#pragma once

#include <string>

#include "settings/Settings.h"

namespace tarvix::test {

// Stores a setting as the panel would.
inline void Store(const std::string& name, const std::string& value) {
    WriteSetting(name, kSettingsSection, value);
}

// A setting's stored text, or "<absent>".
inline std::string Stored(const std::string& name) {
    return ReadSetting(name, "<absent>");
}

}  // namespace tarvix::test
