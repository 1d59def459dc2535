// The last two steps of the start on the real window: the start-with-Windows restore from the
// machine's start-up entry, and the tray restore from "MoveToTray". Offscreen there is no
// notification area, so "To tray at start" starts the window minimised.
#include <gmock/gmock.h>

#include <QTest>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrTrayIcon.h"
#include "platform/ProgramPath.h"
#include "platform/StartupEntry.h"
#include "settings/Settings.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives nullopt when the file cannot be opened and an empty string when it is there but holds
// nothing. The tests need the two apart: nullopt compares equal to a case whose entry is absent.
std::optional<std::string> FileContent(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// Puts `exec` into the Exec line as it stands, so a caller that wants a quoted path has to pass
// the quotes along.
std::string EntryWithData(const std::string& exec) {
    return "[Desktop Entry]\nType=Application\nName=TARVIX ULTRA 3.0\nExec=" + exec + "\n";
}

// The entry's data as the running program writes it.
std::string CurrentEntryData() {
    return "\"" + ProgramPath().string() + "\"";
}

class TrayRestore : public test::PanelFixture {
protected:
    std::filesystem::path AutostartFolder() const { return configDirs.path() / "autostart"; }
    std::filesystem::path EntryFile() const { return AutostartFolder() / "tarvix-panel.desktop"; }

    // Call it before Start(), which reads the entry. The stream is a temporary, so the file is
    // written out and closed by the end of the statement.
    void SeedEntry(const std::string& content) const {
        std::filesystem::create_directories(AutostartFolder());
        std::ofstream(EntryFile(), std::ios::binary) << content;
    }

    static std::string StoredMoveToTray() { return ReadSetting("MoveToTray", "<absent>"); }

    // Shown: visible, restored to its normal size and active; no icon.
    void ExpectShown() const {
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isActiveWindow());
        EXPECT_FALSE(window->VrTrayIcon2->Shown());
    }

    // Where no notification area exists, "in the tray" is minimised on the task bar.
    void ExpectMinimisedForLackOfATray() const {
        EXPECT_TRUE(window->isVisible()) << "hidden without an icon to come back from";
        EXPECT_TRUE(window->isMinimized());
        EXPECT_FALSE(window->VrTrayIcon2->Shown());
    }

    test::TempFolder configDirs;
    // Must stay below configDirs: members are initialised in the order of their declaration, and
    // this one reads configDirs.path(). It is also destroyed first.
    test::ScopedEnv configDirsEnv{"XDG_CONFIG_DIRS", configDirs.path().string()};
};

struct EntryCase {
    const char* name;
    std::optional<std::string> entry;  // the file as found at start; none when absent
    bool switchOn;
    bool rewritten;  // written anew with the current path; otherwise left as found
};

class StartupEntryRestore : public TrayRestore, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(StartupEntryRestore, SwitchFollowsTheEntryAndAPresentEntryIsWrittenAnew) {
    const EntryCase& c = GetParam();
    // The entry has to be in place before Start(). With nullopt not even the folder is made here.
    if (c.entry) SeedEntry(*c.entry);
    Start();
    EXPECT_EQ(window->VrCheckLed4->Checked(), c.switchOn);
    // A rewritten entry is compared by its data alone, an untouched one by the whole file. For
    // "Absent" both sides are nullopt, which proves that the start creates no entry of its own.
    if (c.rewritten) {
        EXPECT_EQ(ReadStartWithWindows(), CurrentEntryData());
    } else {
        EXPECT_EQ(FileContent(EntryFile()), c.entry);
    }
    EXPECT_THAT(boxes.application, IsEmpty());
}

// "OlderLocation" shows that a foreign path still switches on and is replaced by the current one.
// The word "empty" as data counts as off and the file stays as it is. "ValueOfSizeZero" is a file
// without content, unlike "Absent", where there is no file.
INSTANTIATE_TEST_SUITE_P(
    Entries, StartupEntryRestore,
    ::testing::Values(EntryCase{"Absent", std::nullopt, false, false},
                      EntryCase{"CurrentPath", EntryWithData(CurrentEntryData()), true, true},
                      EntryCase{"OlderLocation", EntryWithData("\"/opt/old place/tarvix-panel\""),
                                true, true},
                      EntryCase{"DataIsTheWordEmpty", EntryWithData("empty"), false, false},
                      EntryCase{"EmptyData", EntryWithData(""), true, true},
                      EntryCase{"ValueOfSizeZero", std::string(), true, true}),
    [](const ::testing::TestParamInfo<EntryCase>& entry) { return entry.param.name; });

TEST_F(TrayRestore, WithoutTheRightToChangeTheStartUpListTheSwitchShowsOffAndOnFails) {
    SeedEntry(EntryWithData(CurrentEntryData()));
    const auto seeded = FileContent(EntryFile());
    // Locked only after the entry was seeded and read, and held until the test ends, so both the
    // start and the click meet the read-only folder.
    test::ReadOnly locked(AutostartFolder());
    Start();
    // The switch is off although the entry holds the current path, and the start shows no message.
    // Only the click below reports the failure.
    EXPECT_FALSE(window->VrCheckLed4->Checked());
    EXPECT_THAT(boxes.application, IsEmpty());

    QTest::mouseClick(window->VrCheckLed4, Qt::LeftButton);
    EXPECT_THAT(
        boxes.application,
        ElementsAre("Failed to create key Software\\Microsoft\\Windows\\CurrentVersion\\Run."));
    // The switch stays on after the failed write, while the entry keeps its seeded content.
    EXPECT_TRUE(window->VrCheckLed4->Checked());
    EXPECT_EQ(FileContent(EntryFile()), seeded);
}

TEST_F(TrayRestore, SwitchingStartWithWindowsWritesAndDeletesTheEntry) {
    Start();
    QTest::mouseClick(window->VrCheckLed4, Qt::LeftButton);
    EXPECT_EQ(ReadStartWithWindows(), CurrentEntryData());
    // Switching off removes the file itself; an entry left with empty data would fail the next
    // check.
    QTest::mouseClick(window->VrCheckLed4, Qt::LeftButton);
    EXPECT_FALSE(std::filesystem::exists(EntryFile()));
    EXPECT_THAT(boxes.application, IsEmpty());
}

struct MoveToTrayCase {
    const char* name;
    std::optional<std::string> stored;
    bool toTray;
};

class MoveToTrayRestore : public TrayRestore,
                          public ::testing::WithParamInterface<MoveToTrayCase> {};

TEST_P(MoveToTrayRestore, OnlyTheExactTextYesStartsInTheTray) {
    ASSERT_FALSE(TVrTrayIcon::Available()) << "the offscreen desktop should have no tray";
    const MoveToTrayCase& c = GetParam();
    // Stored before Start(), because the setting is read during the start.
    if (c.stored) WriteSetting("MoveToTray", kSettingsSection, *c.stored);
    Start();
    ProcessEvents(50);
    EXPECT_EQ(window->VrCheckLed5->Checked(), c.toTray);
    if (c.toTray) {
        ExpectMinimisedForLackOfATray();
    } else {
        ExpectShown();
    }
    // The switch's handler stores "Yes" again when it switches on; otherwise nothing changes.
    EXPECT_EQ(StoredMoveToTray(), c.stored.value_or("<absent>"));
    EXPECT_THAT(boxes.application, IsEmpty());
}

// "yes", "YES" and "Yes " with its trailing blank all stay out of the tray, so the comparison
// neither ignores case nor trims.
INSTANTIATE_TEST_SUITE_P(StoredTexts, MoveToTrayRestore,
                         ::testing::Values(MoveToTrayCase{"Absent", std::nullopt, false},
                                           MoveToTrayCase{"No", "No", false},
                                           MoveToTrayCase{"LowerCase", "yes", false},
                                           MoveToTrayCase{"UpperCase", "YES", false},
                                           MoveToTrayCase{"TrailingBlank", "Yes ", false},
                                           MoveToTrayCase{"Yes", "Yes", true}),
                         [](const ::testing::TestParamInfo<MoveToTrayCase>& stored) {
                             return stored.param.name;
                         });

TEST_F(TrayRestore, ToTrayAtStartTakesEffectAtTheNextStartOnly) {
    Start();
    QTest::mouseClick(window->VrCheckLed5, Qt::LeftButton);
    EXPECT_EQ(StoredMoveToTray(), "Yes");
    ProcessEvents(50);
    // The click has only stored the setting; the running window must not minimise.
    ExpectShown();

    // The first window is closed and destroyed before the second Start(), so the new one can know
    // of the choice only from the stored setting.
    Close();
    window.reset();
    Start();
    ProcessEvents(50);
    EXPECT_TRUE(window->VrCheckLed5->Checked());
    ExpectMinimisedForLackOfATray();

    // The click is delivered straight to the control, so it works although the window is
    // minimised. Switching off stores "No" and does not delete the setting.
    QTest::mouseClick(window->VrCheckLed5, Qt::LeftButton);
    EXPECT_EQ(StoredMoveToTray(), "No");
    EXPECT_THAT(boxes.application, IsEmpty());
}

}  // namespace
}  // namespace tarvix
