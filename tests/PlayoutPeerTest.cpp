// The link attacked by careless and hostile peers of this machine, on the system's own sockets
// (a peer that never reads, shuts one side, resets) and files (a named pipe in the now-playing
// file's place), with the real window: whatever they do, the window goes on and the link answers
// the next peer.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/playout/PlayoutLink.h"
#include "app/playout/PlayoutLog.h"
#include "tests/support/PanelSteps.h"
#include "tests/support/PlayoutFixture.h"

namespace tarvix {
namespace {

using test::Store;

// A peer on the loopback, on the system's calls, which never block the test's event loop.
class RawPeer {
public:
    // `receiveBuffer` set small makes a peer that reads nothing fill up soon.
    explicit RawPeer(int port, int receiveBuffer = 0) : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        if (receiveBuffer > 0) {
            ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        }
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The system completes the handshake for the listening socket, without the link's turn.
        connected_ =
            ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;
    ~RawPeer() {
        if (fd_ >= 0) ::close(fd_);
    }

    bool Connected() const { return connected_; }
    // Bytes sent now; -1 once the link has closed the connection.
    long Send(const std::string& bytes) {
        const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent >= 0) return static_cast<long>(sent);
        return errno == EAGAIN || errno == EWOULDBLOCK ? 0 : -1;
    }
    void ShutdownSending() { ::shutdown(fd_, SHUT_WR); }
    // Ends the connection with a reset, not in order.
    void Reset() {
        const linger now{1, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(fd_);
        fd_ = -1;
    }
    // Gathers what came; true once the link ended its side.
    bool Gather(std::string& into) {
        char buffer[4096];
        for (;;) {
            const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0) {
                into.append(buffer, static_cast<size_t>(got));
                continue;
            }
            return got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        }
    }

private:
    int fd_;
    bool connected_ = false;
};

class PlayoutPeer : public test::PlayoutFixture {
protected:
    void SetUp() override {
        port = test::FreeLoopbackPort();
        StoreLink(port);
    }
    std::string Log() const {
        std::ifstream file(machine.folder() / "playout.log");
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The link still answers a well-behaved peer.
    void ExpectAnswered() { EXPECT_EQ(TcpExchange(port, "TP=1\r\n", 4), QByteArray("OK\r\n")); }
    int port = 0;
};

TEST_F(PlayoutPeer, APeerThatReadsNoneOfItsAnswersIsClosed) {
    StartLinked();
    RawPeer peer(port, 4096);
    ASSERT_TRUE(peer.Connected());
    // Each line is answered "ERR value": eight megabytes would owe the peer some eighteen.
    std::string lines;
    for (int i = 0; i < 4096; ++i) lines += "TA=\r\n";
    constexpr long kGiven = 8L * 1024 * 1024;
    long sent = 0;
    bool closed = false;
    QElapsedTimer patience;
    patience.start();
    while (sent < kGiven && !closed && patience.elapsed() < 30000) {
        const long now = peer.Send(lines);
        closed = now < 0;
        sent += std::max(now, 0L);
        ProcessEvents(1);
    }
    // The link closed it well before all of it went: its answers stayed bounded.
    EXPECT_TRUE(closed) << sent << " bytes sent";
    EXPECT_LT(sent, kGiven);
    EXPECT_THAT(Log(), ::testing::HasSubstr("reads none of its answers"));
    ExpectAnswered();
}

TEST_F(PlayoutPeer, APeerThatShutsItsSendingSideGetsEveryAnswer) {
    StartLinked();
    RawPeer peer(port);
    ASSERT_TRUE(peer.Connected());
    // The last line comes without its end, as `printf 'TEXT=…' | nc -N` sends it.
    ASSERT_GT(peer.Send("TA=1\r\nTEXT=Half Close"), 0);
    peer.ShutdownSending();
    std::string reply;
    EXPECT_TRUE(WaitUntil([&] { return peer.Gather(reply); }));
    EXPECT_EQ(reply, "OK\r\nOK\r\n");
    EXPECT_TRUE(WaitForOnAir("RT", "Half Close"));
}

TEST_F(PlayoutPeer, AResetLeavesAnUnfinishedLastLineOut) {
    StartLinked();
    RawPeer peer(port);
    ASSERT_TRUE(peer.Connected());
    ASSERT_GT(peer.Send("TEXT=Whole\r\nTEXT=Cu"), 0);
    std::string reply;
    // Its whole line answered, the link has read the unfinished one as well.
    ASSERT_TRUE(WaitUntil([&] {
        peer.Gather(reply);
        return reply == "OK\r\n";
    }));
    peer.Reset();
    EXPECT_TRUE(WaitUntil([&] { return Log().find("reset by the peer") != std::string::npos; }));
    ProcessEvents(100);
    EXPECT_EQ(window->Playout().StandingValue(playout::Item::RT), "Whole");
    ExpectAnswered();
}

TEST_F(PlayoutPeer, FourSilentPeersKeepNoFifthOut) {
    StartLinked();
    std::vector<std::unique_ptr<RawPeer>> holders;
    for (int i = 0; i < 4; ++i) {
        holders.push_back(std::make_unique<RawPeer>(port));
        ASSERT_GT(holders.back()->Send("PS=HOLD\r\n"), 0);
        std::string reply;
        ASSERT_TRUE(WaitUntil([&] {
            holders.back()->Gather(reply);
            return reply == "ERR refused\r\n";
        }));
    }
    EXPECT_EQ(TcpExchange(port, "TEXT=Fifth\r\n", 4), QByteArray("OK\r\n"));
    EXPECT_TRUE(WaitForOnAir("RT", "Fifth"));
    EXPECT_THAT(Log(), ::testing::HasSubstr("the oldest connection that had nothing taken"));
}

// A named pipe in the file's place, with a writer that never writes: opening it for reading
// would wait for ever, and reading it while a writer holds it too. A helper opens and closes
// it once after a while, so that a link that did wait is freed and the test ends.
class PlayoutPipe : public PlayoutPeer {
protected:
    void SetUp() override {
        PlayoutPeer::SetUp();
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        Store("PlayoutFile", pipe.string());
    }
    void TearDown() override {
        if (freer.joinable()) freer.join();
    }
    void FreeAfterAWhile() {
        freer = std::thread([path = pipe] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
        });
    }
    std::filesystem::path pipe = machine.folder() / "nowplaying.txt";
    std::thread freer;
};

TEST_F(PlayoutPipe, ANamedPipeIsAStatusNotAWait) {
    FreeAfterAWhile();
    StartLinked();
    EXPECT_TRUE(WaitUntil([&] { return Has(LinkStatus(), "is not a regular file"); }, 2000))
        << LinkStatus();
    ExpectAnswered();
}

TEST(PlayoutLogBounds, AFailedRotationStartsTheFileAnewAndStandardErrorStaysShort) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("playout-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "playout.log.1" / "inside");
    const std::filesystem::path captured = folder / "stderr.txt";
    const int savedError = ::dup(2);
    const int capture = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(capture, 0);
    ::dup2(capture, 2);
    ::close(capture);
    {
        PlayoutLog log(folder / "playout.log", 4096);
        for (int i = 0; i < 5000; ++i) {
            log.Write(QStringLiteral("from 127.0.0.1 TCP: TA=1 -> OK, line %1").arg(i));
        }
        log.Report(QStringLiteral("the station should see this"));
    }
    std::fflush(stderr);
    ::dup2(savedError, 2);
    ::close(savedError);

    // Rotation cannot move the file onto a folder: it starts anew, within its bound.
    EXPECT_LE(std::filesystem::file_size(folder / "playout.log"), 4096u + 200u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "playout.log.1"));
    std::ifstream file(captured);
    std::stringstream text;
    text << file.rdbuf();
    const std::string error = text.str();
    EXPECT_LT(error.size(), 2000u) << error.substr(0, 2000);
    EXPECT_THAT(error, ::testing::HasSubstr("could not move aside"));
    EXPECT_THAT(error, ::testing::HasSubstr("more lines in the log only"));
    EXPECT_THAT(error, ::testing::HasSubstr("the station should see this"));
    EXPECT_THAT(error, ::testing::Not(::testing::HasSubstr("line 4999")));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace tarvix
