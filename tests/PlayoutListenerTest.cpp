// The link's port on its own, with short limits: connections that never say anything taken are
// closed, ones that did stay, and no more than a few are open at once, a new one taking the
// place of the one silent longest.
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>

#include "app/playout/PlayoutListener.h"
#include "playout/Stream.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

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

}  // namespace
}  // namespace tarvix
