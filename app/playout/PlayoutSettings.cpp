/*
 * Turns the link's stored settings into one PlayoutSettings and writes single settings back.
 * Reading goes through a Reader, which fetches each setting as text; numbers and the switch are
 * then parsed from it. Text that does not parse gives way to the default and adds one line to the
 * problem list, which the caller receives beside the settings. The defaults come from a
 * default-constructed PlayoutSettings, except the switch's, which its SwitchSetting carries.
 */
#include "app/playout/PlayoutSettings.h"

#include <charconv>
#include <optional>

#include "settings/Settings.h"
#include "settings/Switches.h"

namespace tarvix {
namespace {

constexpr int kHighestPort = 65535;
// A day: longer holds or expiries are typing mistakes, not choices.
constexpr int kLongestSeconds = 24 * 60 * 60;

// A decimal number in [low, high], nothing else around it.
std::optional<int> NumberIn(const std::string& text, int low, int high) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blank or plus sign and reports a number too big for int as an
    // error. It stops quietly at a tail, so "10s" parses as 10 and is refused only by stop != end.
    if (error != std::errc{} || stop != end || text.empty() || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

class Reader {
public:
    explicit Reader(std::vector<std::string>& problems) : problems_(problems) {}

    // The stored text, or the default when it is of the wrong type. A value that could not be
    // read at all is no reason to switch the link to its defaults: that error goes on.
    std::string Text(const char* name, const std::string& defaultValue) {
        try {
            return ReadSetting(name, defaultValue);
        } catch (const SettingsReadError&) {
            throw;
        } catch (const SettingsError& error) {
            problems_.push_back(std::string(error.what()) + "; \"" + defaultValue +
                                "\" is used instead");
            return defaultValue;
        }
    }

    int Number(const char* name, int defaultValue, int low, int high) {
        const std::string defaultText = PlayoutNumberText(defaultValue);
        // The default travels as text too, so a setting replaced in Text() parses here without
        // trouble and adds no second problem line. That holds while defaultValue itself lies in
        // [low, high].
        const std::string stored = Text(name, defaultText);
        if (const std::optional<int> value = NumberIn(stored, low, high)) return *value;
        Unusable(name, stored, defaultText);
        return defaultValue;
    }

    bool Switch(const SwitchSetting& setting) {
        const std::string defaultText = SwitchText(setting.defaultOn);
        const std::string stored = Text(setting.name, defaultText);
        if (const std::optional<bool> on = SwitchValue(stored)) return *on;
        Unusable(setting.name, stored, defaultText);
        return setting.defaultOn;
    }

private:
    void Unusable(const char* name, const std::string& stored, const std::string& defaultText) {
        problems_.push_back("'" + std::string(name) + "' holds \"" + stored +
                            "\", which makes no sense; \"" + defaultText + "\" is used instead");
    }

    // Refers to the caller's list, which must outlive the Reader.
    std::vector<std::string>& problems_;
};

}  // namespace

PlayoutSettingsRead ReadPlayoutSettings() {
    PlayoutSettingsRead read;
    const PlayoutSettings defaults;
    Reader reader(read.problems);
    PlayoutSettings& settings = read.settings;
    settings.link = reader.Switch(kPlayoutLinkSwitch);
    settings.file = reader.Text(kPlayoutFileSetting, defaults.file);
    settings.textTemplate = reader.Text(kPlayoutTemplateSetting, defaults.textTemplate);
    // Zero is allowed because it means no listening. A stored "70000" is above kHighestPort, so
    // the default 0 is used and the port stays closed.
    settings.port = reader.Number(kPlayoutPortSetting, defaults.port, 0, kHighestPort);
    settings.allow = reader.Text(kPlayoutAllowSetting, defaults.allow);
    settings.holdSeconds =
        reader.Number(kPlayoutHoldSetting, defaults.holdSeconds, 0, kLongestSeconds);
    settings.expirySeconds =
        reader.Number(kPlayoutExpirySetting, defaults.expirySeconds, 0, kLongestSeconds);
    return read;
}

void WritePlayoutSetting(const char* name, const std::string& value) {
    WriteSetting(name, kSettingsSection, value);
}

std::string PlayoutNumberText(int value) {
    return std::to_string(value);
}

}  // namespace tarvix
