// The station's playout link on the real window with the real virtual card: a command line
// from arriving on the link's TCP port to its card call, and what a peer that never reads its
// answers costs in memory.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BenchPanel.h"
#include "bench/LinkedPanel.h"
#include "playout/Clock.h"
#include "playout/OnAir.h"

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

// The program's resident memory now, in bytes.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
}

// A peer sends 8 MB of "TA=" lines and reads none of the answers ("ERR value" each, 18 MB in
// all): the program's memory grows by the bounded unsent answers at most, and the connection
// is closed. Reported as the growth of resident memory, in megabytes.
void PlayoutPeerThatNeverReads(benchmark::State& state) {
    LinkedPanel linked(0);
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
        if (!linked.Connect(peer)) {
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
            BenchPanel::ProcessEvents();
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
    LinkedPanel linked(0, &clock);
    QTcpSocket playout;
    if (!linked.Connect(playout)) {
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
        if (!Answered(playout, answer)) {
            state.SkipWithError("the link did not answer OK");
            return;
        }
    }
    linked.panel().machine().ClearJournal();
    clock.NextTurn();
    playout.write("TEXT=Last Artist - Last Title\r\n");
    Answered(playout, answer);
    const std::vector<std::string> calls = linked.panel().machine().Journal();
    if (calls.size() != 1 || calls.front() != R"(SetRDS "RT" "Last Artist - Last Title")")
        state.SkipWithError("the answered line did not make its one card call first");
}
BENCHMARK(PlayoutLineToCard)->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
