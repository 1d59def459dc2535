#pragma once

#include <string>
#include <vector>

namespace tarvix {

// The link's setting names, stored beside the panel's own settings; the switch is
// kPlayoutLinkSwitch (settings/Switches.h).
inline constexpr const char* kPlayoutFileSetting = "PlayoutFile";
inline constexpr const char* kPlayoutTemplateSetting = "PlayoutTemplate";
inline constexpr const char* kPlayoutPortSetting = "PlayoutPort";
inline constexpr const char* kPlayoutAllowSetting = "PlayoutAllow";
inline constexpr const char* kPlayoutHoldSetting = "PlayoutHold";
inline constexpr const char* kPlayoutExpirySetting = "PlayoutExpiry";

// How the station's playout reaches the panel. Only the link's own configuration: what playout
// sends is never stored.
struct PlayoutSettings {
    bool link = false;
    std::string file;  // the now-playing file; empty: none
    std::string textTemplate = "%s";
    int port = 0;           // TCP and UDP; 0: no listening
    std::string allow;      // addresses and networks let in besides this machine
    int holdSeconds = 10;   // shortest time a radiotext stays before the next
    int expirySeconds = 0;  // 0: a playout value never expires by age
};

// The stored settings, each with its default where it is absent, of the wrong type or makes
// no sense; `problems` says which were replaced, one line each, for the link's status. A bad
// stored value never throws; a hive that cannot be read (another program keeps it locked)
// throws SettingsReadError or RegistryError, as every other read of it does.
struct PlayoutSettingsRead {
    PlayoutSettings settings;
    std::vector<std::string> problems;
};
PlayoutSettingsRead ReadPlayoutSettings();

// Stores one of the link's settings at once. Throws SettingsError as WriteSetting does.
void WritePlayoutSetting(const char* name, const std::string& value);

// The text form stored for the numbers.
std::string PlayoutNumberText(int value);

}  // namespace tarvix
