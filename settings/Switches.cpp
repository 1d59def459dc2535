/*
 * Converts the panel's switches to and from their stored texts and passes them through the
 * settings store.
 */
#include "settings/Switches.h"

#include "settings/Settings.h"

namespace tarvix {

std::string SwitchText(bool on) {
    return on ? "Yes" : "No";
}

std::optional<bool> SwitchValue(std::string_view stored) {
    if (stored == "Yes") return true;
    if (stored == "No") return false;
    return std::nullopt;
}

bool ReadSwitch(const SwitchSetting& setting) {
    // An absent value comes back as the default's own text; value_or covers a stored text that is
    // neither.
    return SwitchValue(ReadSetting(setting.name, SwitchText(setting.defaultOn)))
        .value_or(setting.defaultOn);
}

void WriteSwitch(const SwitchSetting& setting, bool on) {
    WriteSetting(setting.name, kSettingsSection, SwitchText(on));
}

}  // namespace tarvix
