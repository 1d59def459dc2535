// The start-with-Windows restore and switch on the real window, against the machine's Run key:
// the switch follows the entry found at start, a present entry is written anew with the path of
// the program now running, and the switch writes and deletes the entry.
#include <gmock/gmock.h>
#include <windows.h>

#include <QTest>
#include <optional>

#include "app/controls/TVrCheckLed.h"
#include "platform/ProgramPath.h"
#include "tests/support/PanelFixture.h"
#include "tests/windows/RawRegistry.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr const char* kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const char* kEntryName = "TARVIX ULTRA 3.0";

// The entry's data as the running program writes it: its path quoted, then the zero byte.
std::string CurrentEntryData() {
    return "\"" + ProgramPath().string() + "\"" + '\0';
}

std::optional<test::RawValue> Entry() {
    return test::ReadRawValue(kRunKey, kEntryName);
}

class StartupEntryAtStart : public test::PanelFixture {
protected:
    static void SeedEntry(DWORD type, const std::string& data) {
        ASSERT_TRUE(test::StoreRawValue(kRunKey, kEntryName, type, data));
    }
};

struct EntryCase {
    const char* name;
    std::optional<test::RawValue> entry;  // as found at start; none when absent
    bool switchOn;
    bool rewritten;  // written anew with the current path; otherwise left as found
};

class StartupEntryRestore : public StartupEntryAtStart,
                            public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StartupEntryRestore, SwitchFollowsTheEntryAndAPresentEntryIsWrittenAnew) {
    const EntryCase& c = GetParam();
    if (c.entry) SeedEntry(c.entry->type, c.entry->data);
    Start();
    EXPECT_EQ(window->VrCheckLed4->Checked(), c.switchOn);
    const auto found = Entry();
    if (c.rewritten) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type, static_cast<DWORD>(REG_SZ));
        EXPECT_EQ(found->data, CurrentEntryData());
    } else if (c.entry) {
        ASSERT_TRUE(found);
        EXPECT_EQ(found->type, c.entry->type);
        EXPECT_EQ(found->data, c.entry->data);
    } else {
        EXPECT_FALSE(found);
    }
    EXPECT_THAT(boxes.application, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StartupEntryRestore,
    ::testing::Values(
        EntryCase{"Absent", std::nullopt, false, false},
        EntryCase{"CurrentPath", test::RawValue{REG_SZ, CurrentEntryData()}, true, true},
        EntryCase{"OlderLocation",
                  test::RawValue{REG_SZ, std::string("\"C:\\Old Place\\tarvix-panel.exe\"\0", 32)},
                  true, true},
        EntryCase{"DataIsTheWordEmpty", test::RawValue{REG_SZ, std::string("empty\0", 6)}, false,
                  false},
        EntryCase{"EmptyData", test::RawValue{REG_SZ, std::string(1, '\0')}, true, true},
        EntryCase{"ValueOfSizeZero", test::RawValue{REG_SZ, std::string()}, true, true},
        EntryCase{"Unexpanded",
                  test::RawValue{REG_EXPAND_SZ, std::string("\"%ProgramFiles%\\panel.exe\"\0", 27)},
                  true, true}),
    [](const ::testing::TestParamInfo<EntryCase>& entry) { return entry.param.name; });

TEST_F(StartupEntryAtStart, AnEntryThatHoldsNoTextEndsTheSequenceBeforeTheTrayRestore) {
    SeedEntry(REG_DWORD, std::string(4, '\1'));
    ASSERT_TRUE(test::StoreRawValue("Software\\Orvane\\TARVIX ULTRA\\v2.0", "MoveToTray", REG_SZ,
                                    std::string("Yes\0", 4)));
    Start();
    EXPECT_THAT(boxes.application, ElementsAre("Invalid data type for 'TARVIX ULTRA 3.0'"));
    EXPECT_FALSE(window->VrCheckLed4->Checked());
    EXPECT_FALSE(window->VrCheckLed5->Checked()) << "the tray restore must not have run";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Entry()->type, static_cast<DWORD>(REG_DWORD)) << "the entry is left as found";
}

TEST_F(StartupEntryAtStart, SwitchingStartWithWindowsWritesAndDeletesTheEntry) {
    Start();
    ASSERT_FALSE(Entry());
    QTest::mouseClick(window->VrCheckLed4, Qt::LeftButton);
    const auto written = Entry();
    ASSERT_TRUE(written);
    EXPECT_EQ(written->type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(written->data, CurrentEntryData());
    QTest::mouseClick(window->VrCheckLed4, Qt::LeftButton);
    EXPECT_FALSE(Entry());
    EXPECT_THAT(boxes.application, IsEmpty());
}

}  // namespace
}  // namespace tarvix
