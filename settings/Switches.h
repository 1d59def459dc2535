#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// A switch of the panel, stored under its name as "Yes" or "No". Names and texts are those that
// stored data already holds, and never change.
struct SwitchSetting {
    const char* name;
    bool defaultOn;
};

// Every switch the panel stores, each declared once.
inline constexpr SwitchSetting kPowerOnSwitch{"PowerOn", false};
inline constexpr SwitchSetting kStereoSwitch{"Stereo", false};
inline constexpr SwitchSetting kRdsSwitch{"Rds", false};
inline constexpr SwitchSetting kShutDownAtExitSwitch{"ShutDownAtExit", false};
inline constexpr SwitchSetting kMoveToTraySwitch{"MoveToTray", false};
inline constexpr SwitchSetting kPlayoutLinkSwitch{"PlayoutLink", false};
inline constexpr SwitchSetting kScheduleSwitch{"ScheduleOn", false};

// "Yes" or "No".
std::string SwitchText(bool on);
// The switch a stored text holds: "Yes" on, "No" off, any other text (even "yes") none.
std::optional<bool> SwitchValue(std::string_view stored);

// The stored switch; its default where it is absent or holds a text that is no switch. Throws
// as ReadSetting does for a hive that cannot be read.
bool ReadSwitch(const SwitchSetting& setting);
// Stores the switch at once. Throws SettingsError as WriteSetting does.
void WriteSwitch(const SwitchSetting& setting, bool on);

}  // namespace tarvix
