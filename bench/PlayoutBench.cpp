// The station's playout link on the real window with the real virtual card: a command line
// from arriving on the link's TCP port to its card call.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUdpSocket>
#include <string>

#include "bench/BenchPanel.h"
#include "settings/Settings.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {
namespace {

constexpr int kPatienceMilliseconds = 5000;

// A port free for TCP and UDP on the loopback now.
int FreePort() {
    for (;;) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
        const quint16 port = probe.serverPort();
        QUdpSocket udp;
        if (udp.bind(QHostAddress::LocalHost, port)) return port;
    }
}

// Turns the event loop, waiting for events rather than spinning, until `done` holds; false when
// it did not within the patience.
template <typename Done>
bool TurnUntil(Done done) {
    // Wakes the wait now and then, so that a reply that never comes ends it.
    QTimer wake;
    wake.start(50);
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kPatienceMilliseconds) return false;
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// A playout system's connection: each iteration sends a new radiotext ("TEXT=" line) and
// waits for its answer, which the link writes once the card call is made (no radiotext hold:
// each text goes at once). Two texts in turn, since one equal to the text on the air would not
// be sent again.
void PlayoutLineToCard(benchmark::State& state) {
    BenchPanel panel;
    const test::ScopedEnv log("TARVIX_PLAYOUT_LOG",
                              (panel.machine().folder() / "playout.log").string());
    const int port = FreePort();
    for (const auto& [name, value] : {std::pair{"PlayoutLink", std::string("Yes")},
                                      {"PlayoutPort", std::to_string(port)},
                                      {"PlayoutHold", std::string("0")}}) {
        WriteSetting(name, kSettingsSection, value);
    }
    panel.Start();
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
        playout.write(lines[first ? 0 : 1]);
        first = !first;
        if (!TurnUntil([&] { return playout.bytesAvailable() >= answer.size(); }) ||
            playout.read(answer.size()) != answer) {
            state.SkipWithError("the link did not answer OK");
            return;
        }
    }
    panel.machine().ClearJournal();
    playout.write("TEXT=Last Artist - Last Title\r\n");
    TurnUntil([&] { return playout.bytesAvailable() >= answer.size(); });
    const std::vector<std::string> calls = panel.machine().Journal();
    if (calls.size() != 1 || calls.front() != R"(SetRDS "RT" "Last Artist - Last Title")")
        state.SkipWithError("the answered line did not make its one card call first");
}
BENCHMARK(PlayoutLineToCard)->UseRealTime();

}  // namespace
}  // namespace tarvix::bench
