#pragma once

#include <QByteArray>
#include <QTcpSocket>

#include "bench/BenchPanel.h"
#include "playout/Clock.h"
#include "tests/support/TestEnvironment.h"

namespace tarvix::bench {

// The window started with the station's playout link on, listening on a free port of the
// loopback, its log in the private machine's folder.
class LinkedPanel {
public:
    // The link's radiotext hold is `holdSeconds`; its clock `clock` where one is given, else
    // the system's.
    explicit LinkedPanel(int holdSeconds, playout::Clock* clock = nullptr);

    BenchPanel& panel() { return panel_; }
    int port() const { return port_; }

    // Connects `socket` to the link's port; false when the port did not take it.
    bool Connect(QTcpSocket& socket) const;

private:
    BenchPanel panel_;
    test::ScopedEnv log_;
    int port_;
};

// Waits for as many bytes of answers on `socket` as `expected` has and reads them; false when
// they did not come or are not `expected`.
bool Answered(QTcpSocket& socket, const QByteArray& expected);

}  // namespace tarvix::bench
