#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/ManualClock.h"
#include "tests/support/PanelFixture.h"

namespace tarvix::test {

// A port free for TCP and UDP on the loopback now, for the link to listen on.
int FreeLoopbackPort();

// Bytes of the core's wire format as the sockets take them.
QByteArray Bytes(const std::string& bytes);

// One of this machine's own IPv4 addresses other than the loopback, if it has one: a peer the
// link sees as coming from elsewhere, since a connection to it comes from it.
std::optional<QHostAddress> NonLoopbackIPv4();

// The real window with the station's playout link: its settings stored before the start, its
// clock in the test's hand, its log in the machine's folder, and peers on the loopback.
class PlayoutFixture : public PanelFixture {
protected:
    PlayoutFixture();

    // Stores the link switched on with `port` and a radiotext hold of `holdSeconds`.
    void StoreLink(int port, int holdSeconds = 0);
    // Stores the schedule's text switched on.
    void StoreSchedule(const std::string& text);
    // Starts the window and lets the link start after the start-up sequence.
    TfoMain& StartLinked();
    // Runs the event loop until `done` holds or `milliseconds` have passed; gives `done()`.
    static bool WaitUntil(const std::function<bool()>& done, int milliseconds = 5000);
    // The card's RDS calls for `item`, one line each as the journal has them.
    std::vector<std::string> ItemCalls(const std::string& item) const;
    // `SetRDS "<item>" "<value>"` as the journal writes it, for plain ASCII values.
    static std::string Call(const std::string& item, const std::string& value);
    // Waits until the journal's latest call for `item` sends `value`.
    bool WaitForOnAir(const std::string& item, const std::string& value) const;
    // The link's status lines, one text.
    std::string LinkStatus() const;
    static bool Has(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }
    // Sends `bytes` over TCP to the link at `host` and gathers the reply until `replyBytes` came
    // or the connection closed. `closed` tells whether the link closed it.
    QByteArray TcpExchange(int port, const QByteArray& bytes, int replyBytes,
                           bool* closed = nullptr,
                           const QHostAddress& host = QHostAddress(QHostAddress::LocalHost)) const;
    // Sends one datagram from and to `host`; gives what came back within `waitMilliseconds`.
    QByteArray UdpExchange(int port, const QByteArray& datagram, int waitMilliseconds,
                           const QHostAddress& host = QHostAddress(QHostAddress::LocalHost)) const;

    ManualClock clock;
    ScopedEnv logFile;
};

}  // namespace tarvix::test
