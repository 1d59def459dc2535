// A flood on the playout link: one connection sends 16 KB of command lines at once while another
// sends one line; how long the other line waits for its answer, and what the flood costs the
// card.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTcpSocket>
#include <chrono>
#include <string>

#include "app/controls/TVrMediaButton.h"
#include "bench/LinkedPanel.h"
#include "bench/LoopbackPeer.h"
#include "playout/OnAir.h"

namespace tarvix::bench {
namespace {

constexpr int kFloodLines = 2700;

// Notes when a mouse button's release reaches the control it watches, on `since`'s clock.
class ReleaseWatch final : public QObject {
public:
    explicit ReleaseWatch(const QElapsedTimer& since) : since_(since) {}
    qint64 releasedAt = -1;  // nanoseconds; -1 until the release came

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease) releasedAt = since_.nsecsElapsed();
        return false;
    }

private:
    const QElapsedTimer& since_;
};

// A click on `control` through the event queue, as the window system delivers one: behind
// whatever the queue holds already.
void PostClick(QWidget* control) {
    const QPoint centre(control->width() / 2, control->height() / 2);
    const QPointF local(centre);
    const QPointF global(control->mapToGlobal(centre));
    QApplication::postEvent(control,
                            new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                            Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(control, new QMouseEvent(QEvent::MouseButtonRelease, local, global,
                                                     Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// 2,700 programme types, "PTY=0" to "PTY=9" in turn: 16,200 bytes.
QByteArray Flood() {
    QByteArray flood;
    for (int i = 0; i < kFloodLines; ++i) flood += "PTY=" + QByteArray::number(i % 10) + "\n";
    return flood;
}

// The card's RDS calls in the journal: the step button's click may tune the card as well.
double RdsCalls(const test::IsolatedMachine& machine) {
    double calls = 0;
    for (const std::string& call : machine.Journal()) calls += call.starts_with("SetRDS ") ? 1 : 0;
    return calls;
}

// Each iteration: the flood on one connection, then "TA=" on the other and a click on the
// window's step button; the iteration's time is from the other line's sending to its answer.
// The link reads a connection a slice at a time, so the line and the click wait for a slice, not
// for the whole burst. The counters: the click's wait until the button had it, the card's RDS
// calls the flood and the line made until every line was answered, and all they made once their
// items' turns came.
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
    QWidget* button = linked.panel().window().VrMediaButton2;
    QElapsedTimer waited;
    ReleaseWatch watch(waited);
    button->installEventFilter(&watch);
    bool on = true;
    double clickWait = 0;
    double callsAnswered = 0;
    double callsInTurn = 0;
    for (auto _ : state) {
        machine.ClearJournal();
        flooder.write(flood);
        flooder.flush();
        waited.start();
        other.write(on ? "TA=1\r\n" : "TA=0\r\n");
        on = !on;
        // The click comes once the link is busy with the burst: its first answers are back.
        watch.releasedAt = -1;
        qint64 clickedAt = -1;
        if (!TurnUntil([&] { return flooder.bytesAvailable() > 0; })) {
            state.SkipWithError("the flood was not answered");
            return;
        }
        clickedAt = waited.nsecsElapsed();
        PostClick(button);
        qint64 answeredAt = -1;
        const bool both = TurnUntil([&] {
            if (answeredAt < 0 && other.bytesAvailable() >= ok.size()) {
                answeredAt = waited.nsecsElapsed();
            }
            return answeredAt >= 0 && watch.releasedAt >= 0;
        });
        if (!both || other.read(ok.size()) != ok) {
            state.SkipWithError("the other connection's line or the click was not handled");
            return;
        }
        state.SetIterationTime(static_cast<double>(answeredAt) / 1e9);
        clickWait += static_cast<double>(watch.releasedAt - clickedAt) / 1e6;
        if (!Answered(flooder, floodAnswers)) {
            state.SkipWithError("the flood was not answered whole");
            return;
        }
        callsAnswered += RdsCalls(machine);
        // What waited goes at its item's turn, on the system's clock.
        const auto turn =
            std::chrono::duration_cast<std::chrono::milliseconds>(playout::OnAir::kItemTurn);
        QElapsedTimer pause;
        pause.start();
        TurnUntil([&] { return pause.elapsed() > turn.count() + 200; });
        callsInTurn += RdsCalls(machine);
    }
    state.counters["click_ms"] = benchmark::Counter(clickWait, benchmark::Counter::kAvgIterations);
    state.counters["card_calls_answered"] =
        benchmark::Counter(callsAnswered, benchmark::Counter::kAvgIterations);
    state.counters["card_calls_in_turn"] =
        benchmark::Counter(callsInTurn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(PlayoutFloodBesideALine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvix::bench
