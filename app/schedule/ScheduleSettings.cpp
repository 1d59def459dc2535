/*
 * Reads and writes the schedule's text as one setting, with an empty string as default.
 */
#include "app/schedule/ScheduleSettings.h"

#include "settings/Settings.h"

namespace tarvix {

std::string ReadScheduleText() {
    return ReadSetting(kScheduleSetting, std::string());
}

void WriteScheduleText(const std::string& text) {
    WriteSetting(kScheduleSetting, kSettingsSection, text);
}

}  // namespace tarvix
