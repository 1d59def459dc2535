// The station's playout link on the real window with the real virtual card: a command line
// from arriving on the link's TCP port to its card call.
#include <benchmark/benchmark.h>

#include <QTcpSocket>
#include <algorithm>
#include <chrono>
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
