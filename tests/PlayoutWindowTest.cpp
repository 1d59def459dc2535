// The playout link in the window: what goes on the air at start, across "Update RDS", when
// playout's values end, after a restart, with the link off, and in the link's dialog.
#include <gmock/gmock.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "app/Text8.h"
#include "app/controls/TButton.h"
#include "app/controls/TVrCheckLed.h"
#include "app/controls/TVrStrEdit.h"
#include "app/playout/PlayoutDialog.h"
#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutSettings.h"
#include "app/rds/RdsPanel.h"
#include "settings/Switches.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Store;
using test::Stored;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The port is the only state of its own; window, machine, clock and boxes come from the base.
// window->PlayoutWindow() in the tests is the window's dialog, not this class.
class PlayoutWindow : public test::PlayoutFixture {
protected:
    // Picks a port but starts no window, so that each test can store its settings first: the start
    // reads them.
    void SetUp() override { port = test::FreeLoopbackPort(); }

    // Read from the edit at the time of the call, so it needs a started window.
    std::string PanelRadiotext() const { return ToText8(window->Rds().Edit("VrStrEdit2")->Text()); }
    // The panel's own five items as the start with the link on sends them, nothing stored.
    std::vector<std::string> OwnItemsAtFirstStart() const {
        // The order counts: the tests compare this list element by element with the end of the
        // journal.
        return {Call("RT", PanelRadiotext()), Call("TA", "1"), Call("TP", "1"), Call("PTY", "01"),
                Call("MS", "1")};
    }
    // A failed ASSERT here leaves only this helper, and the test goes on to its next wait. The 4
    // is the length of the reply "OK\r\n".
    void Song(const char* text) {
        ASSERT_EQ(TcpExchange(port, QByteArray("TEXT=") + text + "\r\n", 4), QByteArray("OK\r\n"));
    }

    int port = 0;
};

TEST_F(PlayoutWindow, TheLinkOffChangesNothingTheWindowDoes) {
    Start();
    ProcessEvents(50);
    const std::vector<std::string> journal = machine.Journal();
    // The quotes belong to the search, so that only a whole item name matches, not the same
    // letters inside a longer one.
    for (const char* item : {"\"RT\"", "\"TA\"", "\"TP\"", "\"PTY\"", "\"MS\""}) {
        for (const std::string& line : journal) EXPECT_EQ(line.find(item), std::string::npos);
    }
    // A start must not write defaults for settings that the user never made.
    for (const char* setting :
         {kPlayoutLinkSwitch.name, kPlayoutFileSetting, kPlayoutTemplateSetting,
          kPlayoutPortSetting, kPlayoutAllowSetting, kPlayoutHoldSetting, kPlayoutExpirySetting}) {
        EXPECT_EQ(Stored(setting), "<absent>") << setting;
    }
    EXPECT_FALSE(std::filesystem::exists(machine.folder() / "playout.log"));
    EXPECT_THAT(window->Playout().Status(), ElementsAre(QStringLiteral("The link is off.")));
}

TEST_F(PlayoutWindow, AStartWithTheLinkOnEndsBySendingThePanelsOwnItemsOnce) {
    StoreLink(port);
    StartLinked();
    const std::vector<std::string> journal = machine.Journal();
    // Without five entries, end() - 5 below would point before the beginning of the journal.
    ASSERT_GE(journal.size(), 5u);
    const std::vector<std::string> last(journal.end() - 5, journal.end());
    EXPECT_EQ(last, OwnItemsAtFirstStart());
    // The last five calls alone would not show a radiotext that was also sent earlier in the
    // start, so this counts over the whole journal.
    EXPECT_EQ(ItemCalls("RT").size(), 1u);
}

TEST_F(PlayoutWindow, UpdateRdsDuringASongKeepsTheSongsText) {
    StoreLink(port);
    // Without a hold the song need not wait behind the radiotext that the start has just sent.
    Store("PlayoutHold", "0");
    StartLinked();
    Song("Artist - Title");
    ASSERT_TRUE(WaitForOnAir("RT", "Artist - Title"));
    machine.ClearJournal();
    QTest::mouseClick(window->Rds().Button1, Qt::LeftButton);
    EXPECT_THAT(ItemCalls("RT"), ElementsAre(Call("RT", "Artist - Title")));
    // The exact count catches a call added or dropped for another item, which the check of RT
    // alone would miss.
    EXPECT_EQ(machine.Journal().size(), 100u);
    EXPECT_EQ(Stored("RT"), "<absent>") << "playout's text was stored";
}

TEST_F(PlayoutWindow, SwitchingTheLinkOffBringsThePanelsRadiotextBack) {
    StoreLink(port);
    StartLinked();
    Song("Artist - Title");
    ASSERT_TRUE(WaitForOnAir("RT", "Artist - Title"));
    window->OpenPlayoutDialog();
    PlayoutDialog* dialog = window->PlayoutWindow();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(dialog->LinkSwitch, Qt::LeftButton);
    EXPECT_EQ(Stored("PlayoutLink"), "No");
    EXPECT_TRUE(WaitForOnAir("RT", PanelRadiotext()));
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), std::nullopt);
    bool closed = false;
    // The flag starts as false, so the check passes only if the exchange itself reports the
    // connection as closed.
    TcpExchange(port, "TEXT=After\r\n", 4, &closed);
    EXPECT_TRUE(closed) << "the port stayed open with the link off";
}

TEST_F(PlayoutWindow, EndPlayoutTextPutsThePanelsValuesBack) {
    StoreLink(port);
    StartLinked();
    // Three commands in one write get a reply each, in order: 3 times the 4 bytes of "OK\r\n" make
    // 12.
    ASSERT_EQ(TcpExchange(port, "TEXT=Song\r\nPTY=10\r\nTP=0\r\n", 12),
              QByteArray("OK\r\nOK\r\nOK\r\n"));
    // TP is the last command sent. Its arrival is awaited before the journal is cleared, so that
    // playout's own calls are not counted among those of the button.
    ASSERT_TRUE(WaitForOnAir("TP", "0"));
    window->OpenPlayoutDialog();
    machine.ClearJournal();
    QTest::mouseClick(window->PlayoutWindow()->EndButton, Qt::LeftButton);
    // Exactly three calls: TA and MS, which playout never set, are not sent again. The order is
    // left open.
    EXPECT_THAT(machine.Journal(),
                ::testing::UnorderedElementsAre(Call("RT", PanelRadiotext()), Call("PTY", "01"),
                                                Call("TP", "1")));
    for (const playout::Item item : {playout::Item::RT, playout::Item::PTY, playout::Item::TP}) {
        EXPECT_EQ(window->Playout().StandingValue(item), std::nullopt);
    }
}

TEST_F(PlayoutWindow, TheRadiotextWaitsForItsHoldAndTheNewestWaitingOneGoes) {
    StoreLink(port, 10);
    StartLinked();
    machine.ClearJournal();
    Song("First");
    Song("Second");
    // Gives a text sent too early the time to show up in the journal.
    ProcessEvents(50);
    EXPECT_THAT(ItemCalls("RT"), IsEmpty()) << "sent within the hold of the start's text";
    clock.Advance(std::chrono::seconds(10));
    // The link's own timer sends it, on the link's clock.
    EXPECT_TRUE(WaitForOnAir("RT", "Second"));
    // "First" was replaced while it waited, so it must not reach the card even after the hold.
    EXPECT_THAT(ItemCalls("RT"), ElementsAre(Call("RT", "Second")));
}

TEST_F(PlayoutWindow, AnExpiredValueGivesWayToThePanelsOwn) {
    StoreLink(port);
    Store("PlayoutExpiry", "60");
    StartLinked();
    ASSERT_EQ(TcpExchange(port, "PTY=7\r\n", 4), QByteArray("OK\r\n"));
    ASSERT_TRUE(WaitForOnAir("PTY", "07"));
    // 59 of the 60 seconds: the value must still stand. The 2 seconds further down make it 61,
    // past the expiry.
    clock.Advance(std::chrono::seconds(59));
    ProcessEvents(100);
    EXPECT_EQ(ItemCalls("PTY").back(), Call("PTY", "07"));
    clock.Advance(std::chrono::seconds(2));
    EXPECT_TRUE(WaitForOnAir("PTY", "01")) << "the link's timer ends it";
}

TEST_F(PlayoutWindow, ARestartStartsFromTheStoredSettingsWithoutPlayoutsValues) {
    StoreLink(port);
    StartLinked();
    ASSERT_EQ(TcpExchange(port, "PTY=7\r\n", 4), QByteArray("OK\r\n"));
    ASSERT_TRUE(WaitForOnAir("PTY", "07"));
    Close();
    // The old window must be gone before the next start, which listens on the same stored port.
    window.reset();
    machine.ClearJournal();
    StartLinked();
    const std::vector<std::string> journal = machine.Journal();
    ASSERT_GE(journal.size(), 5u);
    // The list has PTY "01", so a "07" kept from playout would show here.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 5, journal.end()), OwnItemsAtFirstStart());
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::PTY), std::nullopt);
    EXPECT_EQ(TcpExchange(port, "TP=0\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("TP", "0"));
}

TEST_F(PlayoutWindow, StoredNonsenseIsAStatusAndTheDefaultIsUsed) {
    StoreLink(port);
    Store("PlayoutHold", "ten");
    Store("PlayoutExpiry", "-5");
    StartLinked();
    // Bad settings must not stop the start with a message box; they appear in the link's status
    // only.
    EXPECT_THAT(boxes.application, IsEmpty());
    const std::string status = LinkStatus();
    EXPECT_TRUE(Has(status, "'PlayoutHold' holds \"ten\"")) << status;
    EXPECT_TRUE(Has(status, "'PlayoutExpiry' holds \"-5\"")) << status;
    EXPECT_EQ(window->Playout().Settings().holdSeconds, 10);
    EXPECT_EQ(window->Playout().Settings().expirySeconds, 0);
    // The link still answers, running on the defaults.
    EXPECT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n"));
}

TEST_F(PlayoutWindow, TheContextMenuOpensTheDialogWhichStoresAtOnce) {
    Start();
    // The menu runs a loop of its own: the action is taken from inside it, once the menu is up.
    // The poll belongs to the window, so that it cannot outlive this test.
    bool menuSeen = false;
    QTimer poll(window.get());
    QObject::connect(&poll, &QTimer::timeout, window.get(), [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // Too early: the timer tries again 10 ms later.
        if (!menu || !menu->isVisible()) return;
        // Stopped before the action runs, so that no further tick can trigger it a second time.
        poll.stop();
        menuSeen = true;
        auto* action = menu->findChild<QAction*>(QStringLiteral("PlayoutLinkAction"));
        if (!action) action = menu->actions().value(0);
        action->trigger();
        // Triggering an action from code does not close the menu. Closing it ends its loop and
        // lets sendEvent return.
        menu->close();
    });
    poll.start(10);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(10, 10),
                              window->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(window.get(), &menuKey);
    poll.stop();
    ASSERT_TRUE(menuSeen) << "the menu never came up";
    PlayoutDialog* dialog = window->PlayoutWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    // There is no button to confirm: setting the text is enough to store it, as the checks below
    // show.
    dialog->PortEdit->SetText(QString::number(port));
    dialog->TemplateEdit->SetText(QStringLiteral("Now: %s"));
    EXPECT_EQ(Stored("PlayoutPort"), std::to_string(port));
    EXPECT_EQ(Stored("PlayoutTemplate"), "Now: %s");
    QTest::mouseClick(dialog->LinkSwitch, Qt::LeftButton);
    EXPECT_EQ(Stored("PlayoutLink"), "Yes");
    // Markup as the text shows that the dialog displays it literally. It also appears without
    // "Now: ", so the template does not apply to TEXT.
    EXPECT_EQ(TcpExchange(port, "TEXT=<b>bold</b>\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitUntil(
        [&] { return dialog->OnAirRows[0][1]->text() == QStringLiteral("<b>bold</b>"); }));
    EXPECT_EQ(dialog->OnAirRows[0][1]->textFormat(), Qt::PlainText);
    EXPECT_TRUE(dialog->OnAirRows[0][2]->text().startsWith(QStringLiteral("127.0.0.1 TCP")));
    EXPECT_EQ(dialog->OnAirRows[0][3]->text().toStdString(), PanelRadiotext());
}

TEST_F(PlayoutWindow, TheLogSaysWhatCameFromWhomAndWhatWentToTheCard) {
    StoreLink(port);
    Store("PlayoutHold", "0");
    StartLinked();
    TcpExchange(port, "TEXT=Logged\r\nPI=1234\r\n", 8);
    // The log is read only once the text is on the air, since the last check needs the line about
    // the card.
    ASSERT_TRUE(WaitForOnAir("RT", "Logged"));
    QFile file(QString::fromStdString((machine.folder() / "playout.log").string()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("from 127.0.0.1 TCP: TEXT=Logged -> OK")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("from 127.0.0.1 TCP: PI=1234 -> ERR refused")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("to the card: RT \"Logged\""))) << log.toStdString();
}

}  // namespace
}  // namespace tarvix
