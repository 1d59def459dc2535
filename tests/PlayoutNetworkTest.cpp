// The station's playout reaching the card through the link's port: command lines and UECP
// frames over TCP and UDP, on the real window and card; from the loopback, and from this machine's
// own other address where a peer from elsewhere is needed.
#include <gmock/gmock.h>

#include <QTcpServer>
#include <QUdpSocket>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/playout/PlayoutLink.h"
#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"
#include "tests/support/ByteText.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Bytes;
using test::Store;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A UECP frame for the link's encoder, from the core's own encoder of the wire format.
QByteArray Frame(std::uint8_t sequence, const std::string& message) {
    return Bytes(playout::uecp::EncodeFrame({0, sequence, message}));
}

QByteArray Ack(std::uint8_t sequence, playout::uecp::Error error) {
    return Bytes(
        playout::uecp::EncodeFrame({0, 0, playout::uecp::AcknowledgementMessage(error, sequence)}));
}

class PlayoutNetwork : public test::PlayoutFixture {
protected:
    void SetUp() override {
        port = test::FreeLoopbackPort();
        StoreLink(port);
    }
    int port = 0;
};

TEST_F(PlayoutNetwork, CommandLinesOverTcpAreAnsweredAndReachTheCard) {
    StartLinked();
    machine.ClearJournal();
    const QByteArray reply = TcpExchange(port,
                                         "TEXT=Artist - Title\r\n"
                                         "PS=HIJACKED\r\n"
                                         "PTY=7\n"
                                         "PTY=40\r\n"
                                         "VOLUME=11\r\n"
                                         "TA=1\r",
                                         40);
    EXPECT_EQ(reply, QByteArray("OK\r\nERR refused\r\nOK\r\nERR value\r\nERR unknown\r\nOK\r\n"));
    EXPECT_TRUE(WaitForOnAir("TA", "1"));
    EXPECT_THAT(machine.Journal(),
                ElementsAre(Call("RT", "Artist - Title"), Call("PTY", "07"), Call("TA", "1")));
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), "Artist - Title");
}

TEST_F(PlayoutNetwork, LinesOverUdpReachTheCardUnanswered) {
    StartLinked();
    machine.ClearJournal();
    const QByteArray reply = UdpExchange(port, "RT1=Over UDP\r\nMS=0\r\nPS=NO\r\n", 300);
    EXPECT_TRUE(reply.isEmpty());
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
    EXPECT_THAT(machine.Journal(), ElementsAre(Call("RT", "Over UDP"), Call("MS", "0")));
}

TEST_F(PlayoutNetwork, UecpFramesAreAcknowledgedOverTcpAndUdp) {
    StartLinked();
    machine.ClearJournal();
    using playout::uecp::Error;
    // 0xFE and 0xFF, stuffed on the wire: the RDS character set's codes for two letters would
    // be above 0x7F, so the element carries plain ASCII and the stuffing comes from the
    // sequence counters.
    const QByteArray tcpFrames = Frame(0xFE, playout::uecp::RadiotextElement("Frame text")) +
                                 Frame(0xFF, playout::uecp::DataByteElement(0x07, 9) +
                                                 playout::uecp::DataByteElement(0x03, 0x03));
    const QByteArray expected = Ack(0xFE, Error::None) + Ack(0xFF, Error::None);
    EXPECT_EQ(TcpExchange(port, tcpFrames, static_cast<int>(expected.size())), expected);
    EXPECT_TRUE(WaitForOnAir("TA", "1"));
    EXPECT_THAT(machine.Journal(), ElementsAre(Call("RT", "Frame text"), Call("PTY", "09"),
                                               Call("TA", "1"), Call("TP", "1")));

    QByteArray broken = Frame(5, playout::uecp::DataByteElement(0x05, 0));
    broken[broken.size() - 2] = static_cast<char>(broken[broken.size() - 2] ^ 0x01);
    EXPECT_EQ(UdpExchange(port, broken, 300), Ack(5, Error::Crc));
    EXPECT_EQ(UdpExchange(port, Frame(6, playout::uecp::DataByteElement(0x05, 0)), 300),
              Ack(6, Error::None));
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
}

TEST_F(PlayoutNetwork, AStrayStartByteCostsOnlyItsOwnLineOverTcpAndUdp) {
    StartLinked();
    machine.ClearJournal();
    // The start byte reads as a frame from the site 'TE', counter 'X': it is answered as one.
    const QByteArray lost = Bytes(playout::uecp::EncodeFrame(
        {0x5445, 0,
         playout::uecp::AcknowledgementMessage(playout::uecp::Error::UnexpectedEnd, 'X')}));
    const QByteArray expected = lost + "OK\r\nOK\r\n";
    EXPECT_EQ(TcpExchange(port, "\xFETEXT=Lost\r\nTEXT=Kept\r\nTP=0\r\n",
                          static_cast<int>(expected.size())),
              expected);
    EXPECT_TRUE(WaitForOnAir("TP", "0"));
    EXPECT_EQ(UdpExchange(port, "\xFETEXT=Lost\r\nMS=0\r\n", 300), lost);
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
    EXPECT_THAT(machine.Journal(),
                ElementsAre(Call("RT", "Kept"), Call("TP", "0"), Call("MS", "0")));
}

TEST_F(PlayoutNetwork, ABurstOfDatagramsLeavesThePortListening) {
    StartLinked();
    // More datagrams at once than the link reads in one turn of the event loop, one more and
    // two turns' worth and one more: the port once stopped reading for good after such a
    // burst, taking the UDP link off the air.
    QUdpSocket sender;
    const auto send = [&](const QByteArray& line) {
        sender.writeDatagram(line, QHostAddress::LocalHost, static_cast<quint16>(port));
    };
    const QByteArray flags[] = {"1", "0", "1"};
    int round = 0;
    for (const int burst : {17, 33, 40}) {
        for (int i = 0; i < burst; ++i) send("MS=" + QByteArray::number(i % 2) + "\r\n");
        ProcessEvents(1000);
        clock.Advance(std::chrono::seconds(2));
        const QByteArray flag = flags[round++];
        send("TP=" + flag + "\r\n");
        EXPECT_TRUE(WaitForOnAir("TP", flag.toStdString()))
            << "the datagram after a burst of " << burst << " was not read";
    }
}

TEST_F(PlayoutNetwork, NoDatagramIsAnsweredWithMoreBytesThanItHad) {
    StartLinked();
    // A frame's head alone: its acknowledgement would be twice its size, to an address that
    // may be forged.
    const QByteArray head = Bytes(test::Bytes({0xFE, 0, 0, 5}));
    EXPECT_TRUE(UdpExchange(port, head, 300).isEmpty());
    EXPECT_TRUE(UdpExchange(port, head + head + head, 300).isEmpty());
    // A whole frame is answered as before.
    EXPECT_EQ(UdpExchange(port, Frame(7, playout::uecp::DataByteElement(0x05, 0)), 300),
              Ack(7, playout::uecp::Error::None));
}

// A list set makes the link listen on every interface: a connection to this machine's own
// non-loopback address comes from that address, a peer from elsewhere as the link sees it.
class PlayoutNetworkPeer : public PlayoutNetwork {
protected:
    void SetUp() override {
        PlayoutNetwork::SetUp();
        const std::optional<QHostAddress> found = test::NonLoopbackIPv4();
        if (!found) {
            GTEST_SKIP() << "this machine has no IPv4 address besides the loopback, so no peer "
                            "from elsewhere can be made";
        }
        self = *found;
    }
    // The address beside this machine's: on the list, it holds every peer but the test's.
    QString Neighbour() const { return QHostAddress(self.toIPv4Address() ^ 1u).toString(); }

    QHostAddress self;
};

TEST_F(PlayoutNetworkPeer, APeerNotAllowedIsRefusedAndChangesNothing) {
    Store("PlayoutAllow", Neighbour().toStdString());
    StartLinked();
    machine.ClearJournal();
    bool closed = false;
    EXPECT_TRUE(TcpExchange(port, "TEXT=Intruder\r\n", 1, &closed, self).isEmpty());
    EXPECT_TRUE(closed);
    EXPECT_TRUE(UdpExchange(port, "TEXT=Intruder\r\n", 300, self).isEmpty());
    ProcessEvents(100);
    EXPECT_THAT(machine.Journal(), IsEmpty());
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), std::nullopt);
    EXPECT_TRUE(WaitUntil([&] { return window->Playout().LastRefusals().size() == 2; }));
    EXPECT_TRUE(Has(window->Playout().LastRefusals().join(QLatin1Char('\n')).toStdString(),
                    self.toString().toStdString()));
    EXPECT_TRUE(Has(LinkStatus(), "Refused: 2"));
}

TEST_F(PlayoutNetworkPeer, ThePeersAddressOrANetworkHoldingItLetsItIn) {
    const quint32 v4 = self.toIPv4Address();
    const struct {
        const char* what;
        QString list;
    } lists[] = {
        {"the address itself", Neighbour() + QStringLiteral(", ") + self.toString()},
        {"a network holding it",
         QStringLiteral("%1 %2/24").arg(Neighbour(), QHostAddress(v4 & 0xFFFFFF00u).toString())},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        Store("PlayoutAllow", list.list.toStdString());
        StartLinked();
        machine.ClearJournal();
        const QByteArray text = QByteArray("Allowed ") + list.what;
        EXPECT_EQ(TcpExchange(port, "TEXT=" + text + "\r\n", 4, nullptr, self),
                  QByteArray("OK\r\n"));
        EXPECT_TRUE(WaitForOnAir("RT", text.toStdString()));
        EXPECT_TRUE(UdpExchange(port, "MS=0\r\n", 300, self).isEmpty());
        EXPECT_TRUE(WaitForOnAir("MS", "0"));
        EXPECT_THAT(window->Playout().LastRefusals(), IsEmpty());
        Close();
        window.reset();
    }
}

TEST_F(PlayoutNetwork, ThisMachineIsLetInWhileAListIsSet) {
    // A list that names nothing on this machine: the loopback is taken all the same.
    Store("PlayoutAllow", "192.0.2.1, 10.0.0.0/24");
    StartLinked();
    machine.ClearJournal();
    EXPECT_EQ(TcpExchange(port, "TEXT=Allowed\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("RT", "Allowed"));
    EXPECT_TRUE(UdpExchange(port, "TA=1\r\n", 300).isEmpty());
    EXPECT_TRUE(WaitForOnAir("TA", "1"));
    EXPECT_THAT(window->Playout().LastRefusals(), IsEmpty());
}

TEST_F(PlayoutNetworkPeer, ALoopbackListOpensNoOtherInterface) {
    Store("PlayoutAllow", "127.0.0.1, ::1");
    StartLinked();
    bool closed = false;
    EXPECT_TRUE(TcpExchange(port, "TA=1\r\n", 4, &closed, self).isEmpty());
    EXPECT_TRUE(closed);
    EXPECT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n"));
}

TEST_F(PlayoutNetwork, ANetworkOfTheWholeWorldIsAWarning) {
    Store("PlayoutAllow", "0/0, 10.0.0.0/8, ::/0, 192.168.1.0/24");
    StartLinked();
    const std::string status = LinkStatus();
    for (const char* wide : {"'0/0'", "'10.0.0.0/8'", "'::/0'"}) {
        EXPECT_TRUE(Has(status, std::string("Warning: ") + wide)) << status;
    }
    EXPECT_FALSE(Has(status, "192.168.1.0/24' in")) << status;
}

TEST_F(PlayoutNetwork, BothLoopbacksAreThisMachine) {
    QUdpSocket probe;
    if (!probe.bind(QHostAddress::LocalHostIPv6, 0)) {
        GTEST_SKIP() << "this machine has no IPv6 loopback";
    }
    StartLinked();
    machine.ClearJournal();
    const QHostAddress v6(QHostAddress::LocalHostIPv6);
    EXPECT_EQ(TcpExchange(port, "TEXT=Over IPv6\r\n", 4, nullptr, v6), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("RT", "Over IPv6"));
    EXPECT_TRUE(UdpExchange(port, "MS=0\r\n", 300, v6).isEmpty());
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
    EXPECT_TRUE(Has(LinkStatus(), "127.0.0.1 and ::1")) << LinkStatus();
}

TEST_F(PlayoutNetwork, ADatagramLongerThanTheLimitIsDroppedWhole) {
    StartLinked();
    machine.ClearJournal();
    // Cut at 8,192 bytes, its last command would read "TA=1".
    const QByteArray overlong = QByteArray(8188, '\n') + "TA=10";
    EXPECT_TRUE(UdpExchange(port, overlong, 100).isEmpty());
    EXPECT_TRUE(UdpExchange(port, "MS=0\r\n", 100).isEmpty());
    EXPECT_TRUE(WaitForOnAir("MS", "0"));
    EXPECT_THAT(ItemCalls("TA"), IsEmpty());
    std::ifstream file(machine.folder() / "playout.log");
    std::stringstream log;
    log << file.rdbuf();
    EXPECT_TRUE(Has(log.str(), "a datagram longer than 8192 bytes, dropped")) << log.str();
}

TEST_F(PlayoutNetwork, ABrowsersRequestIsClosedWithoutEffect) {
    StartLinked();
    machine.ClearJournal();
    bool closed = false;
    const QByteArray reply = TcpExchange(port,
                                         "GET /?TEXT=x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
                                         "TEXT=Smuggled\r\n",
                                         1, &closed);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(reply.isEmpty());
    ProcessEvents(100);
    EXPECT_THAT(machine.Journal(), IsEmpty());
}

TEST_F(PlayoutNetwork, APortInUseIsAStatusAndIsTriedAgain) {
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, static_cast<quint16>(port)));
    StartLinked();
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_TRUE(Has(LinkStatus(), "cannot be opened"));
    squatter.close();
    // The retry comes a few seconds later.
    EXPECT_TRUE(WaitUntil([&] { return Has(LinkStatus(), "Listening on"); }, 15000));
    EXPECT_EQ(TcpExchange(port, "TA=1\r\n", 4), QByteArray("OK\r\n"));
}

}  // namespace
}  // namespace tarvix
