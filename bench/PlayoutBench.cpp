// The station's playout link on the real window with the real virtual card: a command line
// from arriving on the link's TCP port to its card call; another connection's line while one
// peer floods the port; and what a peer that never reads its answers costs in memory.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>

#include "bench/BenchPanel.h"
#include "bench/LoopbackPeer.h"
#include "playout/Clock.h"
#include "playout/OnAir.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {
namespace {

// The system's time, moved on by hand besides: each line of the benchmark comes a turn after
// the one before on the link's clock, as a track change does, so that it goes to the card at
// once, as the first line after a quiet while does, instead of waiting for its item's turn.
class TurnClock final : public playout::Clock {
public:
    std::chrono::steady_clock::time_point Steady() const override {
        return std::chrono::steady_clock::now() + ahead_;
    }
    std::chrono::system_clock::time_point Wall() const override {
        return std::chrono::system_clock::now() + ahead_;
    }
    std::chrono::milliseconds RealWaitUntil(
        std::chrono::steady_clock::time_point at) const override {
        return std::max(std::chrono::milliseconds(0),
                        std::chrono::ceil<std::chrono::milliseconds>(at - Steady()));
    }
    void NextTurn() { ahead_ += playout::OnAir::kItemTurn; }

private:
    std::chrono::steady_clock::duration ahead_{};
};

// The window with the link on, listening on a free port of the loopback.
int StartLinkedPanel(BenchPanel& panel) {
    const int port = FreePort();
    StorePlayoutLink(port, 0);
    panel.Start();
    // The link starts from a queued call once the start-up sequence is over.
    BenchPanel::ProcessEvents();
    return port;
}

bool Connect(QTcpSocket& socket, int port) {
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    return TurnUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
}

// The program's resident memory now, in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
}

// One peer sends 16 KB of command lines at once; another connection's line sent right after
// is timed until its answer comes. The link reads a connection a slice at a time, so the
// second line waits for a slice, not for the whole burst.
void PlayoutLineDuringABurst(benchmark::State& state) {
    BenchPanel panel;
    const test::ScopedEnv log("TARVIX_PLAYOUT_LOG",
                              (panel.machine().folder() / "playout.log").string());
    const int port = StartLinkedPanel(panel);
    QTcpSocket flood;
    QTcpSocket other;
    if (!Connect(flood, port) || !Connect(other, port)) {
        state.SkipWithError("the link's port did not take the connections");
        return;
    }
    QByteArray burst;
    while (burst.size() < 16 * 1024) burst += "PTY=5\r\nTP=1\r\nMS=1\r\n";
    const qint64 burstAnswers = burst.count('\n') * 4;
    for (auto _ : state) {
        QElapsedTimer timer;
        flood.write(burst);
        flood.flush();
        timer.start();
        other.write("TA=0\r\n");
        if (!TurnUntil([&] { return other.bytesAvailable() >= 4; })) {
            state.SkipWithError("the other connection's line was not answered");
            return;
        }
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        other.readAll();
        // The burst's answers, outside the time.
        qint64 drained = 0;
        TurnUntil([&] {
            drained += flood.readAll().size();
            return drained >= burstAnswers;
        });
    }
}
BENCHMARK(PlayoutLineDuringABurst)->UseManualTime()->Unit(benchmark::kMillisecond);

// A peer sends 8 MB of "TA=" lines and reads none of the answers ("ERR value" each, 18 MB in
// all): the program's memory grows by the bounded unsent answers at most, and the connection
// is closed. Reported as the growth of resident memory, in megabytes.
void PlayoutPeerThatNeverReads(benchmark::State& state) {
    BenchPanel panel;
    const test::ScopedEnv log("TARVIX_PLAYOUT_LOG",
                              (panel.machine().folder() / "playout.log").string());
    const int port = StartLinkedPanel(panel);
    QByteArray lines;
    for (int i = 0; i < 4096; ++i) lines += "TA=\r\n";
    double grown = 0;
    double sentBytes = 0;
    for (auto _ : state) {
        const double before = ResidentBytes();
        QTcpSocket peer;
        // A small receive buffer: the peer's side fills at once.
        peer.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        peer.setReadBufferSize(1);
        if (!Connect(peer, port)) {
            state.SkipWithError("the link's port did not take the connection");
            return;
        }
        qint64 sent = 0;
        constexpr qint64 kGiven = qint64{8} * 1024 * 1024;
        QElapsedTimer patience;
        patience.start();
        while (sent < kGiven && peer.state() == QAbstractSocket::ConnectedState &&
               patience.elapsed() < 30000) {
            if (peer.bytesToWrite() < lines.size()) {
                peer.write(lines);
                sent += lines.size();
            }
            QApplication::processEvents();
        }
        grown = (ResidentBytes() - before) / 1e6;
        sentBytes = static_cast<double>(sent);
    }
    state.counters["grown_MB"] = grown;
    state.counters["sent_MB"] = sentBytes / 1e6;
}
BENCHMARK(PlayoutPeerThatNeverReads)->Iterations(1)->Unit(benchmark::kMillisecond);

// A playout system's connection: each iteration sends a new radiotext ("TEXT=" line) and
// waits for its answer, which the link writes once the card call is made (no radiotext hold,
// and a turn of the link's clock between lines: each text goes at once). Two texts in turn,
// since one equal to the text on the air would not be sent again.
void PlayoutLineToCard(benchmark::State& state) {
    TurnClock clock;
    BenchPanel panel;
    const test::ScopedEnv log("TARVIX_PLAYOUT_LOG",
                              (panel.machine().folder() / "playout.log").string());
    const int port = FreePort();
    StorePlayoutLink(port, 0);
    panel.Create(&clock);
    panel.Activate();
    // The link starts from a queued call once the start-up sequence is over.
    BenchPanel::ProcessEvents();

    QTcpSocket playout;
    playout.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    if (!TurnUntil([&] { return playout.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("the link's port did not take the connection");
        return;
    }
    const QByteArray lines[] = {"TEXT=First Artist - First Title\r\n",
                                "TEXT=Second Artist - Second Title\r\n"};
    const QByteArray answer = "OK\r\n";
    bool first = true;
    for (auto _ : state) {
        clock.NextTurn();
        playout.write(lines[first ? 0 : 1]);
        first = !first;
        if (!TurnUntil([&] { return playout.bytesAvailable() >= answer.size(); }) ||
            playout.read(answer.size()) != answer) {
            state.SkipWithError("the link did not answer OK");
            return;
        }
    }
    panel.machine().ClearJournal();
    clock.NextTurn();
    playout.write("TEXT=Last Artist - Last Title\r\n");
    TurnUntil([&] { return playout.bytesAvailable() >= answer.size(); });
    const std::vector<std::string> calls = panel.machine().Journal();
    if (calls.size() != 1 || calls.front() != R"(SetRDS "RT" "Last Artist - Last Title")")
        state.SkipWithError("the answered line did not make its one card call first");
}
BENCHMARK(PlayoutLineToCard)->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
