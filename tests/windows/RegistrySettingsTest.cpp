// The settings store on the real Win32 registry, checked with the Win32 API alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "settings/Settings.h"
#include "tests/windows/RawRegistry.h"

namespace tarvix {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

// Parent of the settings key, so deleting this one tree also removes every value that the tests
// write.
constexpr const char* kMakerKey = "Software\\Orvane";
constexpr const char* kSettingsKey = "Software\\Orvane\\TARVIX ULTRA\\v2.0";

using test::RawValue;

std::optional<RawValue> ReadRaw(const char* name) {
    return test::ReadRawValue(kSettingsKey, name);
}

// ASSERT_TRUE returns from the function it stands in, which must be void: a store that fails marks
// the test as failed, but the calling test's next lines still run.
void StoreRaw(const char* name, DWORD type, const std::string& data) {
    ASSERT_TRUE(test::StoreRawValue(kSettingsKey, name, type, data));
}

DWORD ValueCount() {
    return test::RawValueCount(kSettingsKey);
}

// Every test starts and ends without the maker's key in the machine's registry.
class SettingsInTheWindowsRegistry : public ::testing::Test {
protected:
    void SetUp() override { RemoveMakerKey(); }
    void TearDown() override { RemoveMakerKey(); }

private:
    static void RemoveMakerKey() {
        const LONG status = RegDeleteTreeA(HKEY_LOCAL_MACHINE, kMakerKey);
        // ERROR_FILE_NOT_FOUND is a normal result: the key is absent before a first run and after
        // a test that wrote nothing.
        ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << status;
    }
};

TEST_F(SettingsInTheWindowsRegistry, AbsentKeyOrValueGivesTheCallersDefault) {
    EXPECT_EQ(ReadSetting("Power", "2"), "2");
    EXPECT_EQ(ReadSetting("Power", "0"), "0");
    HKEY key = nullptr;
    // Opened with the plain call, which creates nothing. The expected failure hands out no handle,
    // so there is none to close.
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, kMakerKey, 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND)
        << "reading must not create the key";
    // Another value brings the key into being, so the next read meets a present key without
    // "Power", where the reads above met no key at all.
    WriteSetting("Freq", kSettingsSection, "95.000MHz");
    EXPECT_EQ(ReadSetting("Power", "2"), "2");
}

TEST_F(SettingsInTheWindowsRegistry, WritesARegSzWithItsZeroByteCreatingEveryLevel) {
    WriteSetting("PowerOn", kSettingsSection, "Yes");
    const auto stored = ReadRaw("PowerOn");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, static_cast<DWORD>(REG_SZ));
    // The length is given because a string built from the bare literal would stop at the zero
    // byte: three letters and the zero make 4.
    EXPECT_EQ(stored->data, std::string("Yes\0", 4));
    EXPECT_EQ(ReadSetting("PowerOn", "No"), "Yes");
}

TEST_F(SettingsInTheWindowsRegistry, EmptyTextIsStoredAndIsNotTheDefault) {
    WriteSetting("PS03", kSettingsSection, "");
    const auto stored = ReadRaw("PS03");
    ASSERT_TRUE(stored);
    // Empty text still has its terminator, so the value holds one byte. The store further down has
    // no bytes at all, and both must read as "" and not as the default.
    EXPECT_EQ(stored->data, std::string("\0", 1));
    EXPECT_EQ(ReadSetting("PS03", "PC RADIO"), "");

    StoreRaw("PS04", REG_SZ, "");
    EXPECT_EQ(ReadSetting("PS04", "PC RADIO"), "") << "a value with no data at all";
}

TEST_F(SettingsInTheWindowsRegistry, StringsReadBackUnexpandedUpToTheirFirstZeroByte) {
    struct Case {
        DWORD type;
        std::string data;
        std::string read;
    };
    // The data covers both types with and without a closing zero byte. "abc\0def\0" has 8 bytes
    // and reads as the 3 before the first zero. The %...% names must come back as written,
    // although REG_EXPAND_SZ marks them for expansion.
    for (const Case& c : {Case{REG_EXPAND_SZ, std::string("%TEMP%\0", 7), "%TEMP%"},
                          Case{REG_EXPAND_SZ, "%SystemRoot%\\x", "%SystemRoot%\\x"},
                          Case{REG_SZ, std::string("abc\0def\0", 8), "abc"},
                          Case{REG_SZ, "no zero byte", "no zero byte"}}) {
        StoreRaw("RT", c.type, c.data);
        EXPECT_EQ(ReadSetting("RT", "default"), c.read) << "type " << c.type;
    }
}

TEST_F(SettingsInTheWindowsRegistry, ValuesOfOtherTypesAreInvalidData) {
    // The type alone must decide: "Yes" as REG_BINARY would pass for text if only its bytes were
    // looked at. The first element spells out the pair type, from which the type of the whole list
    // is deduced.
    for (const auto& [type, data] : {std::pair<DWORD, std::string>{REG_DWORD, std::string(4, '\2')},
                                     {REG_BINARY, "Yes"},
                                     {REG_MULTI_SZ, std::string("2\0\0", 3)}}) {
        StoreRaw("Power", type, data);
        EXPECT_THAT([] { ReadSetting("Power", "2"); },
                    ThrowsMessage<SettingsError>(StrEq("Invalid data type for 'Power'")))
            << "type " << type;
    }
}

TEST_F(SettingsInTheWindowsRegistry, NamesMatchWithoutRegardToCase) {
    StoreRaw("freq", REG_SZ, std::string("95.000MHz\0", 10));
    EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "95.000MHz");

    // Both the value name and the section differ in case from what is stored, so the count of 1
    // below shows that the write reached the existing "freq" and made no second value.
    WriteSetting("FREQ", "V2.0", "101.000MHz");
    EXPECT_EQ(ReadSetting("Freq", "100.000MHz"), "101.000MHz");
    EXPECT_EQ(ValueCount(), 1u) << "one value, whatever the case of its name or its key";
}

TEST_F(SettingsInTheWindowsRegistry, EightBitTextsPassUnchanged) {
    // Bytes above 0x7F, a blank and a control byte: a conversion between character sets or a trim
    // on the way would show in the raw data, which must be these five bytes and a zero.
    const std::string text = "\xC4\xE9\xFF \x01";
    WriteSetting("PS01", kSettingsSection, text);
    const auto stored = ReadRaw("PS01");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->data, text + '\0');
    EXPECT_EQ(ReadSetting("PS01", "PC RADIO"), text);
}

TEST_F(SettingsInTheWindowsRegistry, ANewWriteReplacesTheOldText) {
    WriteSetting("Color", kSettingsSection, "clBlue");
    WriteSetting("Color", kSettingsSection, "clRed");
    EXPECT_EQ(ReadSetting("Color", "clBlack"), "clRed");
    EXPECT_EQ(ValueCount(), 1u);
}

}  // namespace
}  // namespace tarvix
