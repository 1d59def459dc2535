// The link's port on its own, with short limits: connections that never say anything taken are
// closed, ones that did stay, and no more than a few are open at once, a new one taking the
// place of the oldest that had nothing taken, else of the one silent longest.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include "app/playout/PlayoutListener.h"
#include "playout/Stream.h"
#include "tests/support/PlayoutFixture.h"

#ifdef _WIN32
#include <winsock2.h>
#else
#include <sys/socket.h>
#endif

namespace tarvix {
namespace {

#ifdef _WIN32
using NativeSocket = SOCKET;
#else
using NativeSocket = int;
#endif

// The core's reading of a connection, as the link uses it, without the card.
class CoreStream final : public PeerStream {
public:
    PeerReply Take(const QByteArray& bytes) override {
        return Reply(
            stream_.Feed(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
    }
    PeerReply Finish() override { return Reply(stream_.Finish()); }

private:
    static PeerReply Reply(const playout::StreamEvents& events) {
        return {QByteArray::fromStdString(events.replies), events.sawValid, events.httpRequest};
    }
    playout::Stream stream_;
};

bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

class PlayoutListenerLimits : public ::testing::Test {
protected:
    PlayoutListenerLimits()
        : port(test::FreeLoopbackPort()),
          listener(port, AllowList(QString()),
                   {[](const QString&) { return std::make_unique<CoreStream>(); },
                    [](const QString&, const QByteArray&) { return PeerReply{}; },
                    [this](const QString& line) { log.append(line); },
                    [this](const QString& line) { log.append(line); }, [] {}},
                   {.connections = 2, .firstValidMilliseconds = 400}) {}

    std::unique_ptr<QTcpSocket> Connect() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
        EXPECT_TRUE(WaitUntil([&] { return socket->state() == QAbstractSocket::ConnectedState; }));
        return socket;
    }
    static bool Closed(QTcpSocket& socket) {
        return socket.state() == QAbstractSocket::UnconnectedState;
    }

    int port;
    QStringList log;
    PlayoutListener listener;
};

TEST_F(PlayoutListenerLimits, SilenceClosesAConnectionAndAValidLineKeepsItOpen) {
    ASSERT_TRUE(listener.Listening());
    auto silent = Connect();
    auto speaking = Connect();
    speaking->write("TA=1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return speaking->bytesAvailable() >= 4; }));
    EXPECT_EQ(speaking->readAll(), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitUntil([&] { return Closed(*silent); }));
    // Well past the limit the one that spoke is still there and still answered.
    WaitUntil([] { return false; }, 600);
    EXPECT_FALSE(Closed(*speaking));
    speaking->write("MS=1\r\n");
    EXPECT_TRUE(WaitUntil([&] { return speaking->bytesAvailable() >= 4; }));
}

TEST_F(PlayoutListenerLimits, RefusedAndWrongLinesKeepNoConnectionOpen) {
    // Each said something the link knows but did not take, and then nothing.
    auto refused = Connect();
    refused->write("PS=HOLD\r\n");
    auto wrong = Connect();
    wrong->write("TA=7\r\n");
    EXPECT_TRUE(WaitUntil([&] { return Closed(*refused) && Closed(*wrong); }));
    EXPECT_EQ(listener.ConnectionCount(), 0);
}

TEST_F(PlayoutListenerLimits, ANewConnectionTakesThePlaceOfTheOneSilentLongest) {
    auto first = Connect();
    auto second = Connect();
    // Both speak, so that the silence limit does not close them meanwhile; the first then
    // is silent longest.
    for (QTcpSocket* socket : {first.get(), second.get()}) {
        socket->write("TA=1\r\n");
        ASSERT_TRUE(WaitUntil([&] { return socket->bytesAvailable() >= 4; }));
        socket->readAll();
        WaitUntil([] { return false; }, 50);
    }
    ASSERT_EQ(listener.ConnectionCount(), 2);
    auto third = Connect();
    third->write("MS=1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return third->bytesAvailable() >= 4; }));
    EXPECT_EQ(third->readAll(), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitUntil([&] { return Closed(*first); }));
    EXPECT_FALSE(Closed(*second));
    EXPECT_EQ(listener.ConnectionCount(), 2);
    EXPECT_THAT(log.join(QLatin1Char('\n')).toStdString(),
                ::testing::HasSubstr("of silence to make room for 127.0.0.1"));
}

TEST_F(PlayoutListenerLimits, BareConnectionsMakeRoomBeforeTheWorkingPlayout) {
    auto working = Connect();
    working->write("TA=1\r\n");
    ASSERT_TRUE(WaitUntil([&] { return working->bytesAvailable() >= 4; }));
    working->readAll();
    // The working playout is now silent longer than the bare connection that follows it.
    WaitUntil([] { return false; }, 100);
    auto bare = Connect();
    WaitUntil([] { return false; }, 50);
    ASSERT_EQ(listener.ConnectionCount(), 2);
    auto another = Connect();
    EXPECT_TRUE(WaitUntil([&] { return Closed(*bare); }, 300));
    EXPECT_FALSE(Closed(*working));
    EXPECT_EQ(listener.ConnectionCount(), 2);
    working->write("MS=1\r\n");
    EXPECT_TRUE(WaitUntil([&] { return working->bytesAvailable() >= 4; }));
    EXPECT_THAT(log.join(QLatin1Char('\n')).toStdString(),
                ::testing::HasSubstr("the oldest connection that had nothing taken"));
}

TEST_F(PlayoutListenerLimits, APeerGoneBeforeItsAcceptIsNoRefusal) {
    // Connected by the system, then reset at once, before the window's loop accepts it.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    ASSERT_TRUE(socket.waitForConnected(2000));
    const linger resetOnClose{1, 0};
    ASSERT_EQ(
        setsockopt(static_cast<NativeSocket>(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER,
                   reinterpret_cast<const char*>(&resetOnClose), sizeof resetOnClose),
        0);
    socket.abort();
    EXPECT_TRUE(WaitUntil([&] {
        return log.join(QLatin1Char('\n'))
            .contains(QStringLiteral("ended before it could be taken"));
    }));
    EXPECT_EQ(listener.RefusedCount(), 0);
    EXPECT_EQ(listener.ConnectionCount(), 0);
}

}  // namespace
}  // namespace tarvix
