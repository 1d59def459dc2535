/*
 * Lets a bench talk to the playout link over the loopback: one function picks the port, one stores
 * it with the link's other settings, and one runs the event loop while replies arrive.
 */
#include "bench/LoopbackPeer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <string>

#include "app/playout/PlayoutSettings.h"
#include "settings/Switches.h"

namespace tarvix::bench {
namespace {

constexpr int kPatienceMilliseconds = 5000;

}  // namespace

int FreePort() {
    for (;;) {
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0)) return 0;
        const quint16 port = probe.serverPort();
        QUdpSocket udp;
        // The probe still listens here, so a successful bind shows the port free for both
        // protocols. Both sockets close on return, so the port is not reserved.
        if (udp.bind(QHostAddress::LocalHost, port)) return port;
    }
}

bool TurnUntil(const std::function<bool()>& done) {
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

void StorePlayoutLink(int port, int holdSeconds) {
    WriteSwitch(kPlayoutLinkSwitch, true);
    WritePlayoutSetting(kPlayoutPortSetting, PlayoutNumberText(port));
    WritePlayoutSetting(kPlayoutHoldSetting, PlayoutNumberText(holdSeconds));
}

}  // namespace tarvix::bench
