// What the link puts on the air, end to end: playout's values from real sockets on the loopback
// to the virtual card, with the link's own timer on the link's clock doing what falls due.
#include <gmock/gmock.h>

#include <QFile>

#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutSettings.h"
#include "playout/OnAir.h"
#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Bytes;
using test::Store;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each test talks to the real window through sockets and then looks at two sides of it: the calls
// the virtual card journalled, and the text the link shows or logs. Time on the link's clock moves
// only when a test advances it, while ProcessEvents() and the waits give the link's timer real
// time to notice.
class PlayoutOnTheAir : public test::PlayoutFixture {
protected:
    // Only the settings are stored here. Each test calls StartLinked() itself, so it can first
    // store panel or link settings that have to be in place when the window starts.
    void SetUp() override {
        port = test::FreeLoopbackPort();
        StoreLink(port);
    }
    // Read afresh at every call. A file that cannot be opened gives an empty string, so a check
    // for a line in it fails as a plain expectation.
    QString Log() const {
        QFile file(QString::fromStdString((machine.folder() / "playout.log").string()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    int port = 0;
};

TEST_F(PlayoutOnTheAir, TrafficAnnouncementZeroGoesOnTheAirAsAValue) {
    StartLinked();
    machine.ClearJournal();
    // Both lines are answered at once, 8 bytes in all, although the second value is not on the air
    // yet: OK says a line was taken, not that the card has it.
    EXPECT_EQ(TcpExchange(port, "TA=1\r\nTA=0\r\n", 8), QByteArray("OK\r\nOK\r\n"));
    EXPECT_TRUE(WaitForOnAir("TA", "1"));
    // The change waits for its item's turn, a second on the link's clock, and no longer.
    clock.Advance(playout::OnAir::kItemTurn);
    EXPECT_TRUE(WaitForOnAir("TA", "0"));
    EXPECT_THAT(ItemCalls("TA"), ElementsAre(Call("TA", "1"), Call("TA", "0")));
    // A standing "0" is a value of playout's own, unlike std::nullopt, which means playout holds
    // nothing for the item.
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::TA), "0");
}

TEST_F(PlayoutOnTheAir, UecpTrafficBitsOfZeroGoOnTheAir) {
    StartLinked();
    machine.ClearJournal();
    using playout::uecp::Error;
    // The acknowledgement names the sequence counter 1 of the frame it answers, while its own
    // frame carries counter 0.
    const QByteArray ack = Bytes(
        playout::uecp::EncodeFrame({0, 0, playout::uecp::AcknowledgementMessage(Error::None, 1)}));
    EXPECT_EQ(
        TcpExchange(port,
                    Bytes(playout::uecp::EncodeFrame(
                        {0, 1, playout::uecp::DataByteElement(playout::uecp::kTrafficFlags, 0)})),
                    static_cast<int>(ack.size())),
        ack);
    EXPECT_TRUE(WaitForOnAir("TP", "0"));
    // One data byte of zero sets both items. TA goes to the card before TP, so waiting for TP
    // above means both calls are in the journal.
    EXPECT_THAT(machine.Journal(), ElementsAre(Call("TA", "0"), Call("TP", "0")));
}

TEST_F(PlayoutOnTheAir, PlayoutsAnnouncementEndsByItselfAfterFifteenMinutes) {
    Store("TA", "0");  // the panel's own: no announcement
    StartLinked();
    machine.ClearJournal();
    ASSERT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n"));
    ASSERT_TRUE(WaitForOnAir("TA", "1"));
    EXPECT_TRUE(Has(LinkStatus(),
                    "Traffic announcement from playout on the air; it ends by "
                    "itself at"))
        << LinkStatus();
    EXPECT_TRUE(
        Log().contains(QStringLiteral("playout's traffic announcement is on the air; it "
                                      "ends by itself at")))
        << Log().toStdString();

    // The fifteen minutes count from the first TA=1: 14 minutes, 59 seconds and 1 second make
    // exactly 15. The repeat at minute 14 neither starts the count again nor costs the card a
    // second call.
    clock.Advance(std::chrono::minutes(14));
    ASSERT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n")) << "playout repeats it";
    clock.Advance(std::chrono::seconds(59));
    ProcessEvents(100);
    EXPECT_THAT(ItemCalls("TA"), ElementsAre(Call("TA", "1")));
    clock.Advance(std::chrono::seconds(1));
    EXPECT_TRUE(WaitForOnAir("TA", "0")) << "the link's timer ends it";
    // Nothing of playout's stands any more, so the "0" on the air is the panel's own, stored at
    // the top.
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::TA), std::nullopt);
    EXPECT_FALSE(Has(LinkStatus(), "Traffic announcement")) << LinkStatus();
    EXPECT_TRUE(
        Log().contains(QStringLiteral("playout's TA \"1\" ended by itself after 15 "
                                      "minutes")))
        << Log().toStdString();
}

TEST_F(PlayoutOnTheAir, AFloodOfLinesIsAnsweredWholeAndCostsTheCardTwoCalls) {
    // With no minimum hold, a radiotext waits only for its item's turn, as the programme type
    // does.
    Store(kPlayoutHoldSetting, PlayoutNumberText(0));
    StartLinked();
    machine.ClearJournal();
    // 16 KB in one send: 2,700 programme types, then as many radiotexts.
    constexpr int kLines = 2700;
    QByteArray flood;
    QByteArray answers;
    for (int i = 0; i < kLines; ++i) {
        flood += "PTY=" + QByteArray::number(i % 32) + "\n";
        answers += "OK\r\n";
    }
    for (int i = 0; i < kLines; ++i) {
        flood += "TEXT=" + QByteArray::number(i) + "\n";
        answers += "OK\r\n";
    }
    EXPECT_EQ(TcpExchange(port, flood, static_cast<int>(answers.size())), answers);
    ProcessEvents(100);
    // The first value of each item goes out at once. The clock stands still, so the 2,699 after it
    // fall within the same turn, each replacing the one waiting.
    EXPECT_EQ(ItemCalls("PTY").size(), 1u);
    EXPECT_EQ(ItemCalls("RT").size(), 1u);
    clock.Advance(playout::OnAir::kItemTurn);
    // The newest of each goes at its turn, by the link's timer.
    EXPECT_TRUE(WaitForOnAir("RT", std::to_string(kLines - 1)));
    // The last index is 2699, and 2699 % 32 is 11.
    EXPECT_TRUE(WaitForOnAir("PTY", std::to_string((kLines - 1) % 32)));
    EXPECT_EQ(ItemCalls("PTY").size(), 2u);
    EXPECT_EQ(ItemCalls("RT").size(), 2u);
}

TEST_F(PlayoutOnTheAir, APanelValueTheCardWouldNotTakeIsLeftOutAndSaid) {
    Store("TP", "12");  // no such entry: the list starts without a selection
    StartLinked();
    // The journal is not cleared in this test, because the calls made by the start itself are what
    // it checks.
    EXPECT_THAT(ItemCalls("TP"), IsEmpty());
    EXPECT_EQ(ItemCalls("PTY").size(), 1u) << "the others go";
    EXPECT_TRUE(Has(LinkStatus(), "Left out: the panel's own TP \"-1\"")) << LinkStatus();
}

}  // namespace
}  // namespace tarvix
