// A flood on the playout link: one connection sends 16 KB of command lines at once while another
// sends one line; how long the other line waits for its answer, and what the flood costs the
// card.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QTcpSocket>
#include <chrono>

#include "bench/LinkedPanel.h"
#include "bench/LoopbackPeer.h"
#include "playout/OnAir.h"

namespace tarvix::bench {
namespace {

constexpr int kFloodLines = 2700;

// 2,700 programme types, "PTY=0" to "PTY=9" in turn: 16,200 bytes.
QByteArray Flood() {
    QByteArray flood;
    for (int i = 0; i < kFloodLines; ++i) flood += "PTY=" + QByteArray::number(i % 10) + "\n";
    return flood;
}

// Each iteration: the flood on one connection, then "TA=" on the other; the iteration's time is
// from the other line's sending to its answer. The link reads a connection a slice at a time,
// so the line waits for a slice, not for the whole burst. The counters: the card calls the
// flood and the line made until every line was answered, and all they made once their items'
// turns came.
void PlayoutFloodBesideALine(benchmark::State& state) {
    LinkedPanel linked(10);
    const test::IsolatedMachine& machine = linked.panel().machine();
    QTcpSocket flooder;
    QTcpSocket other;
    if (!linked.Connect(flooder) || !linked.Connect(other)) {
        state.SkipWithError("the link's port did not take the connections");
        return;
    }
    const QByteArray flood = Flood();
    const QByteArray ok = "OK\r\n";
    const QByteArray floodAnswers = ok.repeated(kFloodLines);
    bool on = true;
    double callsAnswered = 0;
    double callsInTurn = 0;
    for (auto _ : state) {
        machine.ClearJournal();
        flooder.write(flood);
        flooder.flush();
        QElapsedTimer waited;
        waited.start();
        other.write(on ? "TA=1\r\n" : "TA=0\r\n");
        on = !on;
        if (!Answered(other, ok)) {
            state.SkipWithError("the other connection's line was not answered");
            return;
        }
        state.SetIterationTime(static_cast<double>(waited.nsecsElapsed()) / 1e9);
        if (!Answered(flooder, floodAnswers)) {
            state.SkipWithError("the flood was not answered whole");
            return;
        }
        callsAnswered += static_cast<double>(machine.Journal().size());
        // What waited goes at its item's turn, on the system's clock.
        const auto turn =
            std::chrono::duration_cast<std::chrono::milliseconds>(playout::OnAir::kItemTurn);
        QElapsedTimer pause;
        pause.start();
        TurnUntil([&] { return pause.elapsed() > turn.count() + 200; });
        callsInTurn += static_cast<double>(machine.Journal().size());
    }
    state.counters["card_calls_answered"] =
        benchmark::Counter(callsAnswered, benchmark::Counter::kAvgIterations);
    state.counters["card_calls_in_turn"] =
        benchmark::Counter(callsInTurn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlayoutFloodBesideALine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvix::bench
