// Every setting holding something it should not, started against the real window: each
// gives its one reaction (an error box at its step, clamping, no selection, the default)
// and never a crash.
#include <gmock/gmock.h>

#include <QTest>

#include "app/controls/TVrMatrix.h"
#include "app/controls/TVrMediaButton.h"
#include "platform/Registry.h"
#include "tests/support/PanelFixture.h"
#include "tests/support/PanelSteps.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds one test case for each pair of a stored setting and a bad value: 55 settings by 7 values,
// so 385 starts of the window. The setting's kind and the value together decide which box
// ExpectedError() foresees; the test compares the boxes of the real start with that. The value has
// to be in the registry before Start(), because the settings are read while the window starts.
enum class Kind { Number, Colour, Switch, Text, Frequency };

struct SettingKind {
    std::string name;
    Kind kind;
};

struct BadValue {
    std::string label;
    std::string text;
    RegistryType type = RegistryType::String;
};

std::vector<SettingKind> AllSettings() {
    std::vector<SettingKind> settings{
        {"Freq", Kind::Frequency},    {"PowerOn", Kind::Switch},
        {"Power", Kind::Number},      {"Stereo", Kind::Switch},
        {"Rds", Kind::Switch},        {"ShutDownAtExit", Kind::Switch},
        {"MoveToTray", Kind::Switch}, {"Color", Kind::Colour},
        {"EndColor", Kind::Colour},   {"RT", Kind::Text}};
    for (int n = 0; n <= 16; ++n) {
        // Numbers below ten get a leading zero: 7 gives PS07 and PD07, 16 gives PS16 and PD16, 34
        // settings in all.
        const std::string number = (n < 10 ? "0" : "") + std::to_string(n);
        settings.push_back({"PS" + number, Kind::Text});
        settings.push_back({"PD" + number, Kind::Number});
    }
    for (const char* list :
         {"PTY", "PIC", "PIA", "PIP", "ECC", "TP", "TA", "DID0", "DID2", "MS", "AF1"}) {
        settings.push_back({list, Kind::Number});
    }
    return settings;
}

// The value of another type holds four raw bytes, the number 5 with its low byte first. Its length
// is given because a string built from the bare literal would end at the first zero byte.
std::vector<BadValue> BadValues() {
    return {{"NotANumber", "abc"},
            {"Negative", "-5"},
            {"OutOfRange", "99999"},
            {"Empty", ""},
            {"TenThousandCharacters", std::string(10000, '7')},
            {"HighBytes", "\x80\xC4\xFF"},
            {"AnotherType", std::string("\x05\0\0\0", 4), RegistryType::DWord}};
}

// The one error box the start shows for that value in that setting, if any.
std::optional<std::string> ExpectedError(const SettingKind& setting, const BadValue& value) {
    // The box adds no "." after the closing quote, which sorts below it.
    if (value.type != RegistryType::String) return "Invalid data type for '" + setting.name + "'";
    // These two texts convert to an integer, so no box is due even where the number is out of
    // range. Ten thousand sevens are digits too but fit no integer, so they bring the conversion
    // message.
    const bool integer = value.text == "-5" || value.text == "99999";
    const std::string conversion = "'" + value.text + "' is not a valid integer value.";
    switch (setting.kind) {
        case Kind::Number:
        case Kind::Colour:
            return integer ? std::nullopt : std::optional(conversion);
        case Kind::Switch:
        case Kind::Text:
        case Kind::Frequency:
            return std::nullopt;
    }
    return std::nullopt;
}

void PrintTo(const SettingKind& setting, std::ostream* out) {
    *out << setting.name;
}
// GoogleTest prints the label through this, which keeps raw bytes and ten thousand characters out
// of its messages.
void PrintTo(const BadValue& value, std::ostream* out) {
    *out << value.label;
}

using KindAndValue = std::tuple<SettingKind, BadValue>;

class BadStoredData : public test::PanelFixture,
                      public ::testing::WithParamInterface<KindAndValue> {};

TEST_P(BadStoredData, GivesItsOneReactionAndNoCrash) {
    const auto& [setting, value] = GetParam();
    {
        auto key = RegistryKey::Create("Software\\Orvane\\TARVIX ULTRA\\v2.0");
        ASSERT_TRUE(key);
        // A string is stored with its closing zero; the DWORD must stay at exactly four bytes.
        const std::string data =
            value.type == RegistryType::String ? value.text + '\0' : value.text;
        ASSERT_TRUE(key->SetValue(setting.name, value.type, data));
    }
    Start();
    const auto expected = ExpectedError(setting, value);
    if (expected) {
        EXPECT_THAT(boxes.application, ElementsAre(*expected));
    } else {
        EXPECT_THAT(boxes.application, IsEmpty());
    }
    // Whatever happened at start, the controls still work: a step is shown and stored.
    QTest::mouseClick(window->VrMediaButton3, Qt::LeftButton);
    // This must hold even when Freq was the damaged setting: the step replaces the bad text with
    // the frequency shown.
    EXPECT_EQ(test::Stored("Freq"), window->VrMatrix1->Text().toStdString());
    Close();
}

INSTANTIATE_TEST_SUITE_P(EverySetting, BadStoredData,
                         ::testing::Combine(::testing::ValuesIn(AllSettings()),
                                            ::testing::ValuesIn(BadValues())),
                         [](const ::testing::TestParamInfo<KindAndValue>& param) {
                             // GoogleTest needs these names unique and made of letters, digits and
                             // underscores, as in PS07_Empty.
                             return std::get<0>(param.param).name + "_" +
                                    std::get<1>(param.param).label;
                         });

}  // namespace
}  // namespace tarvix
