// The real panel on an X display under a window manager: minimising into the notification area,
// a real double click on the icon to come back, and the start in the notification area. The
// window manager's own view is read with the X utilities: its list of client windows (the task
// bar), each window's ICCCM state and the active window.
//
// Run by scripts/test-desktop.sh: the suite DesktopWithTray on a desktop that has a notification
// area, the suite DesktopWithoutTray on one that has none.
#include <gmock/gmock.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <regex>

#include "app/controls/TVrArrow.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrScrollText.h"
#include "app/controls/TVrTrayIcon.h"
#include "settings/Settings.h"
#include "tests/support/PanelFixture.h"

namespace tarvix {
namespace {

using ::testing::IsEmpty;

std::string RunXTool(const std::string& tool, const std::vector<std::string>& args) {
    const auto result = test::RunProcess("/usr/bin/" + tool, args, test::BinaryFolder());
    EXPECT_EQ(result.exitStatus, 0) << tool << " failed";
    return result.output;
}

// Every window id that the X utility prints in `text`.
std::vector<unsigned long> WindowIds(const std::string& text) {
    static const std::regex hex("0x[0-9a-fA-F]+");
    std::vector<unsigned long> ids;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), hex);
         it != std::sregex_iterator(); ++it) {
        ids.push_back(std::stoul(it->str(), nullptr, 16));
    }
    return ids;
}

class Desktop : public test::PanelFixture {
protected:
    // Processes events until `done` holds or fifteen seconds have passed; returns `done()`. The
    // window manager and the X server answer in their own time, which a busy machine (the CI's
    // other lane compiling) stretches to seconds.
    template <typename Condition>
    static bool WaitUntil(Condition done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 15000) ProcessEvents(10);
        return done();
    }

    unsigned long Id() const { return static_cast<unsigned long>(window->winId()); }

    // Whether the window manager lists the window among its clients, as a task bar shows them.
    bool OnTaskBar() const {
        const auto ids = WindowIds(RunXTool("xprop", {"-root", "-notype", "_NET_CLIENT_LIST"}));
        return std::find(ids.begin(), ids.end(), Id()) != ids.end();
    }

    // The window's ICCCM state as the window manager keeps it: "Normal", "Iconic", ...
    std::string ManagerState() const {
        const std::string text =
            RunXTool("xprop", {"-id", std::to_string(Id()), "-notype", "WM_STATE"});
        std::smatch match;
        static const std::regex state("window state: (\\w+)");
        if (!std::regex_search(text, match, state)) return {};
        return match[1].str();
    }

    bool ActiveOnDesktop() const {
        const auto ids = WindowIds(RunXTool("xprop", {"-root", "-notype", "_NET_ACTIVE_WINDOW"}));
        return !ids.empty() && ids.front() == Id();
    }

    // Minimises the window through the window manager, as its title-bar button does.
    void MinimiseByWindowManager() const {
        RunXTool("xdotool", {"windowminimize", std::to_string(Id())});
    }

    // Stores "MoveToTray" as the switch "To tray at start" does.
    static void StoreMoveToTray(const std::string& value) {
        WriteSetting("MoveToTray", kSettingsSection, value);
    }

    // Puts the window into its expanded view, so that a restore can be seen to keep it.
    void Expand() const {
        QTest::mouseClick(window->VrArrow1, Qt::LeftButton);
        ASSERT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Left);
    }

    test::TempFolder autostart;
    test::ScopedEnv autostartDirs{"XDG_CONFIG_DIRS", autostart.path().string()};
};

class DesktopWithTray : public Desktop {
protected:
    void SetUp() override {
        // The window manager may still be setting its notification area up.
        ASSERT_TRUE(WaitUntil([] { return TVrTrayIcon::Available(); }))
            << "this desktop has no notification area";
    }

    // The toolkit's own window for the icon (its XEmbed client), while the icon is shown.
    static QWidget* DockedIcon() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0 &&
                widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    // Whether the notification area has taken the icon's window in: an embedded window's parent
    // is the tray's window, no longer the screen's root.
    static bool Embedded(const QWidget* icon) {
        const std::string tree =
            RunXTool("xwininfo", {"-tree", "-id", std::to_string(icon->winId())});
        std::smatch root;
        std::smatch parent;
        static const std::regex rootLine("Root window id: (0x[0-9a-f]+)");
        static const std::regex parentLine("Parent window id: (0x[0-9a-f]+)");
        return std::regex_search(tree, root, rootLine) &&
               std::regex_search(tree, parent, parentLine) && parent[1].str() != root[1].str();
    }

    // The window is gone from the screen and the task bar, and the icon sits in the tray.
    void ExpectInTray() const {
        ASSERT_TRUE(WaitUntil([this] { return !window->isVisible() && DockedIcon(); }))
            << "visible " << window->isVisible() << ", icon docked " << (DockedIcon() != nullptr);
        EXPECT_TRUE(window->VrTrayIcon2->Shown());
        EXPECT_TRUE(WaitUntil([] { return DockedIcon() && Embedded(DockedIcon()); }))
            << "the icon's window is not inside the notification area";
        EXPECT_TRUE(WaitUntil([this] { return !OnTaskBar(); })) << "still on the task bar";
    }

    // Clicks the docked icon `count` times with X button `button` (1 left, 2 middle, 3 right).
    static void ClickIcon(int button, int count) {
        QWidget* icon = DockedIcon();
        ASSERT_NE(icon, nullptr);
        RunXTool("xdotool",
                 {"mousemove", "--window", std::to_string(icon->winId()),
                  std::to_string(icon->width() / 2), std::to_string(icon->height() / 2), "click",
                  "--repeat", std::to_string(count), "--delay", "120", std::to_string(button)});
    }

    // Lets a click that might have been the first of a double click run out.
    static void OutwaitDoubleClick() { ProcessEvents(QApplication::doubleClickInterval() + 300); }

    void ExpectRestoredAndActive() const {
        ASSERT_TRUE(WaitUntil([this] { return window->isVisible() && window->isActiveWindow(); }))
            << "visible " << window->isVisible() << ", active " << window->isActiveWindow()
            << ", on the desktop: active " << ActiveOnDesktop() << ", state " << ManagerState()
            << ", on the task bar " << OnTaskBar();
        EXPECT_FALSE(window->isMinimized());
        EXPECT_FALSE(window->VrTrayIcon2->Shown());
        EXPECT_TRUE(WaitUntil([this] { return OnTaskBar(); })) << "not back on the task bar";
        EXPECT_TRUE(WaitUntil([this] { return ManagerState() == "Normal"; }))
            << "window manager's state " << ManagerState();
        EXPECT_TRUE(WaitUntil([this] { return ActiveOnDesktop(); }));
    }
};

class DesktopWithTrayDoubleClick : public DesktopWithTray,
                                   public ::testing::WithParamInterface<int> {};

TEST_P(DesktopWithTrayDoubleClick, MinimisingGoesToTheTrayAndADoubleClickBringsTheSameViewBack) {
    Start();
    Expand();
    const QSize expandedSize = window->size();
    const auto journal = machine.Journal();

    ASSERT_TRUE(window->VrScrollText1->Scrolling());
    MinimiseByWindowManager();
    ExpectInTray();
    EXPECT_FALSE(window->VrScrollText1->Scrolling()) << "the banner moves on in the tray";
    const int bannerOffset = window->VrScrollText1->Offset();

    ClickIcon(GetParam(), 1);
    OutwaitDoubleClick();
    EXPECT_FALSE(window->isVisible()) << "a single click must do nothing";
    EXPECT_TRUE(window->VrTrayIcon2->Shown());
    EXPECT_EQ(window->VrScrollText1->Offset(), bannerOffset);

    ClickIcon(GetParam(), 2);
    ExpectRestoredAndActive();
    EXPECT_TRUE(window->VrScrollText1->Scrolling());
    EXPECT_GE(window->VrScrollText1->Offset(), bannerOffset) << "it goes on from where it stood";
    EXPECT_EQ(window->VrArrow1->GetDirection(), TVrArrow::Direction::Left);
    EXPECT_EQ(window->size(), expandedSize);
    EXPECT_EQ(machine.Journal(), journal) << "the transmitter must not be touched";
    EXPECT_THAT(boxes.application, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(LeftMiddleRight, DesktopWithTrayDoubleClick, ::testing::Values(1, 2, 3));

TEST_F(DesktopWithTray, MoveToTrayYesStartsInTheTrayWithTheSwitchOn) {
    StoreMoveToTray("Yes");
    Start();
    ExpectInTray();
    EXPECT_TRUE(window->VrCheckLed5->Checked());

    ClickIcon(1, 2);
    ExpectRestoredAndActive();
    EXPECT_TRUE(window->VrCheckLed5->Checked());
    EXPECT_THAT(boxes.application, IsEmpty());
}

class DesktopWithoutTray : public Desktop {
protected:
    void SetUp() override {
        ASSERT_FALSE(TVrTrayIcon::Available()) << "this desktop has a notification area";
    }

    // Minimised as usual: still on the task bar, iconic, and no icon anywhere.
    void ExpectOrdinaryMinimised() const {
        ASSERT_TRUE(WaitUntil([this] { return window->isMinimized(); }));
        EXPECT_TRUE(WaitUntil([this] { return ManagerState() == "Iconic"; }));
        // Long enough for a hide that would follow the minimise to have happened.
        ProcessEvents(300);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->isMinimized());
        EXPECT_TRUE(OnTaskBar());
        EXPECT_FALSE(window->VrTrayIcon2->Shown());
    }
};

TEST_F(DesktopWithoutTray, MinimisingIsAnOrdinaryMinimiseThatTheTaskBarUndoes) {
    Start();
    Expand();
    ASSERT_TRUE(window->VrScrollText1->Scrolling());
    MinimiseByWindowManager();
    ExpectOrdinaryMinimised();
    EXPECT_FALSE(window->VrScrollText1->Scrolling()) << "the banner moves on while minimised";
    const int bannerOffset = window->VrScrollText1->Offset();
    ProcessEvents(150);
    EXPECT_EQ(window->VrScrollText1->Offset(), bannerOffset);

    // What a task bar does when its button is clicked.
    RunXTool("xdotool", {"windowactivate", std::to_string(Id())});
    ASSERT_TRUE(WaitUntil([this] { return !window->isMinimized() && window->isActiveWindow(); }));
    EXPECT_EQ(ManagerState(), "Normal");
    EXPECT_TRUE(window->VrScrollText1->Scrolling());
    EXPECT_GE(window->VrScrollText1->Offset(), bannerOffset) << "it goes on from where it stood";
    EXPECT_THAT(boxes.application, IsEmpty());
}

TEST_F(DesktopWithoutTray, MoveToTrayYesStartsMinimisedWithTheSwitchOn) {
    StoreMoveToTray("Yes");
    Start();
    ExpectOrdinaryMinimised();
    EXPECT_TRUE(window->VrCheckLed5->Checked());
    EXPECT_THAT(boxes.application, IsEmpty());
}

}  // namespace
}  // namespace tarvix
