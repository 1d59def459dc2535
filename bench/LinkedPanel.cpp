/*
 * Starts a panel with its playout link on a loopback port, and lets a benchmark connect to it and
 * check its answers.
 */
#include "bench/LinkedPanel.h"

#include <QHostAddress>

#include "bench/LoopbackPeer.h"

namespace tarvix::bench {

LinkedPanel::LinkedPanel(int holdSeconds, playout::Clock* clock)
    : log_("TARVIX_PLAYOUT_LOG", (panel_.machine().folder() / "playout.log").string()),
      port_(FreePort()) {
    // Stored before the window is created, so that its start-up finds the link's settings.
    StorePlayoutLink(port_, holdSeconds);
    panel_.Create(clock);
    panel_.Activate();
    // The link starts from a queued call once the start-up sequence is over.
    BenchPanel::ProcessEvents();
}

bool LinkedPanel::Connect(QTcpSocket& socket) const {
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port_));
    return TurnUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; });
}

bool Answered(QTcpSocket& socket, const QByteArray& expected) {
    // Bytes beyond the expected ones stay in the socket for the next call.
    return TurnUntil([&] { return socket.bytesAvailable() >= expected.size(); }) &&
           socket.read(expected.size()) == expected;
}

}  // namespace tarvix::bench
