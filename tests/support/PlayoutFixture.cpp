/*
 * Runs the window and its playout link on the test's own thread and talks to the link as a TCP or
 * UDP peer. A test stores its settings first with StoreLink and StoreSchedule, then calls
 * StartLinked. The client sockets and the link share one event loop, so the waits go through
 * WaitUntil, which keeps that loop turning. The outcome is read from the card's journal, the
 * link's status lines or the bytes that came back.
 */
#include "tests/support/PlayoutFixture.h"

#include <QElapsedTimer>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutSettings.h"
#include "app/schedule/ScheduleSettings.h"
#include "settings/Switches.h"
#include "tests/support/PanelSteps.h"

namespace tarvix::test {

// The base class is complete by now, so `machine` already has its folder when the log's path is
// built from it.
PlayoutFixture::PlayoutFixture()
    : logFile("TARVIX_PLAYOUT_LOG", (machine.folder() / "playout.log").string()) {
    playoutClock = &clock;
}

int FreeLoopbackPort() {
    // The system picks a TCP port, and the probe still holds it while UDP tries the same number;
    // if UDP is taken, another round begins. Both sockets close on return, so the port is free but
    // not reserved.
    for (;;) {
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        QUdpSocket udp;
        if (udp.bind(QHostAddress::LocalHost, port)) return port;
    }
}

QByteArray Bytes(const std::string& bytes) {
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

std::optional<QHostAddress> NonLoopbackIPv4() {
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback()) {
            return address;
        }
    }
    return std::nullopt;
}

void PlayoutFixture::StoreLink(int port, int holdSeconds) {
    Store(kPlayoutLinkSwitch.name, SwitchText(true));
    Store(kPlayoutPortSetting, PlayoutNumberText(port));
    Store(kPlayoutHoldSetting, PlayoutNumberText(holdSeconds));
}

void PlayoutFixture::StoreSchedule(const std::string& text) {
    Store(kScheduleSetting, text);
    Store(kScheduleSwitch.name, SwitchText(true));
}

TfoMain& PlayoutFixture::StartLinked() {
    TfoMain& started = Start();
    // The link starts from a queued call once the sequence is over.
    ProcessEvents(50);
    return started;
}

bool PlayoutFixture::WaitUntil(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) ProcessEvents(5);
    // Asks once more, so a condition met in the last pass still counts. `done` therefore runs
    // again after it first held and must bear repeated calls.
    return done();
}

std::vector<std::string> PlayoutFixture::ItemCalls(const std::string& item) const {
    // The closing quote and the space belong to the prefix, so that asking for PS0 does not also
    // gather the calls for PS00.
    const std::string prefix = "SetRDS \"" + item + "\" ";
    std::vector<std::string> calls;
    for (const std::string& line : machine.Journal()) {
        if (line.rfind(prefix, 0) == 0) calls.push_back(line);
    }
    return calls;
}

std::string PlayoutFixture::Call(const std::string& item, const std::string& value) {
    return "SetRDS \"" + item + "\" \"" + value + "\"";
}

bool PlayoutFixture::WaitForOnAir(const std::string& item, const std::string& value) const {
    return WaitUntil([&] {
        const std::vector<std::string> calls = ItemCalls(item);
        // Only the latest call counts: a value that was sent and then replaced does not satisfy
        // the wait.
        return !calls.empty() && calls.back() == Call(item, value);
    });
}

std::string PlayoutFixture::LinkStatus() const {
    return window->Playout().Status().join(QLatin1Char('\n')).toStdString();
}

QByteArray PlayoutFixture::TcpExchange(int port, const QByteArray& bytes, int replyBytes,
                                       bool* closed, const QHostAddress& host) const {
    // The link runs on this thread: the client must not block it, so the loop turns meanwhile.
    QTcpSocket socket;
    socket.connectToHost(host, static_cast<quint16>(port));
    // A refused connection ends this wait too, by falling back to the unconnected state; the
    // exchange then gives an empty reply and reports `closed` as true.
    EXPECT_TRUE(WaitUntil([&] {
        return socket.state() == QAbstractSocket::ConnectedState ||
               socket.state() == QAbstractSocket::UnconnectedState;
    }));
    QByteArray reply;
    bool gone = socket.state() != QAbstractSocket::ConnectedState;
    if (!gone) {
        socket.write(bytes);
        WaitUntil([&] {
            reply += socket.readAll();
            gone = socket.state() != QAbstractSocket::ConnectedState;
            // With `replyBytes` at 0 this holds at the first look, without waiting for an answer.
            // To watch for the link closing, ask for more bytes than it will send; the wait then
            // lasts until the close or the 5 seconds.
            return gone || reply.size() >= replyBytes;
        });
        reply += socket.readAll();
    }
    if (closed) *closed = gone;
    return reply;
}

QByteArray PlayoutFixture::UdpExchange(int port, const QByteArray& datagram, int waitMilliseconds,
                                       const QHostAddress& host) const {
    // Bound to `host`, the datagram comes from it as the link sees it.
    QUdpSocket socket;
    EXPECT_TRUE(socket.bind(host, 0));
    socket.writeDatagram(datagram, host, static_cast<quint16>(port));
    QByteArray reply;
    WaitUntil(
        [&] {
            while (socket.hasPendingDatagrams()) {
                QByteArray part(static_cast<int>(socket.pendingDatagramSize()), '\0');
                socket.readDatagram(part.data(), part.size());
                reply += part;
            }
            // Never satisfied on purpose: the full time passes, so late and repeated answers are
            // gathered as well. Their bytes are joined with no mark between datagrams.
            return false;
        },
        waitMilliseconds);
    return reply;
}

}  // namespace tarvix::test
