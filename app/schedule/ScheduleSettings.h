#pragma once

#include <string>

namespace tarvix {

// The schedule's text, stored as one value beside the panel's settings and switched by
// kScheduleSwitch (settings/Switches.h). Its bytes are the system's code page, as every text
// the panel stores.
inline constexpr const char* kScheduleSetting = "Schedule";

// The stored text; empty where none is stored. Throws as ReadSetting does.
std::string ReadScheduleText();
// Stores the text at once. Throws SettingsError as WriteSetting does.
void WriteScheduleText(const std::string& text);

}  // namespace tarvix
