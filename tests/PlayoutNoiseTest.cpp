// Random bytes from a peer on the link's port, over TCP and UDP, on the real window and card:
// the window stays up without a box, nothing reaches the card, and the link still serves a
// playout system afterwards.
#include <gmock/gmock.h>

#include <QTcpSocket>
#include <QUdpSocket>
#include <random>

#include "app/playout/PlayoutLink.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using ::testing::IsEmpty;

// Bytes weighted towards what the parsers look at (line ends, a UECP frame's start, stuffing
// and end bytes, the letters of the commands), but never '=': no command line can be whole, so
// none may reach the card. A frame would need its CRC to match by chance as well; the seeds are
// fixed, so a failure comes back with the same bytes.
QByteArray Noise(std::mt19937& random, int size) {
    static constexpr char kFavoured[] = {'\r', '\n', '\xFE', '\xFD', '\xFF', '\0', '\x03',
                                         'T',  'E',  'X',    'R',    'A',    'P',  ' '};
    std::bernoulli_distribution favoured(0.5);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kFavoured - 1);
    std::uniform_int_distribution<int> any(0, 255);
    QByteArray bytes;
    while (bytes.size() < size) {
        const char c = favoured(random) ? kFavoured[pick(random)] : static_cast<char>(any(random));
        if (c != '=') bytes += c;
    }
    return bytes;
}

class PlayoutNoise : public test::PlayoutFixture, public ::testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        port = test::FreeLoopbackPort();
        StoreLink(port);
    }

    // One connection sending `chunks` pieces of noise, then closed by this side; unless the link
    // closed it first.
    void NoiseOverTcp(std::mt19937& random, int chunks) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        ASSERT_TRUE(WaitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }));
        std::uniform_int_distribution<int> size(1, 1024);
        for (int chunk = 0; chunk < chunks; ++chunk) {
            if (socket.state() != QAbstractSocket::ConnectedState) break;
            socket.write(Noise(random, size(random)));
            WaitUntil([&] {
                socket.readAll();
                return socket.bytesToWrite() == 0;
            });
        }
        socket.disconnectFromHost();
        WaitUntil([&] { return socket.state() == QAbstractSocket::UnconnectedState; });
    }

    int port = 0;
};

TEST_P(PlayoutNoise, ChangesNothingAndTheLinkStillServes) {
    StartLinked();
    machine.ClearJournal();
    std::mt19937 random(GetParam());
    for (int connection = 0; connection < 4; ++connection) NoiseOverTcp(random, 8);
    QUdpSocket udp;
    std::uniform_int_distribution<int> size(1, 1024);
    for (int datagram = 0; datagram < 16; ++datagram) {
        udp.writeDatagram(Noise(random, size(random)), QHostAddress::LocalHost,
                          static_cast<quint16>(port));
    }
    ProcessEvents(200);

    EXPECT_THAT(machine.Journal(), IsEmpty());
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), std::nullopt);
    EXPECT_THAT(boxes.application, IsEmpty());
    EXPECT_THAT(boxes.fatal, IsEmpty());
    EXPECT_EQ(TcpExchange(port, "TEXT=After the noise\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("RT", "After the noise"));
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayoutNoise, ::testing::Values(1u, 26u, 2026u));

}  // namespace
}  // namespace tarvix
