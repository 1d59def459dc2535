#pragma once

#include <QDateTime>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QTimer>
#include <QUdpSocket>
#include <functional>
#include <map>
#include <memory>

#include "app/playout/AllowList.h"
#include "app/playout/PeerStream.h"

class QTcpSocket;

namespace tarvix {

// The link's network port: TCP and UDP on one number. With no allowed addresses it listens on
// the loopback only; with some, on every interface, and a peer that is neither this machine's
// loopback nor held by the list is refused at once (its connection closed, its datagram dropped)
// and counted.
class PlayoutListener final : public QObject {
public:
    struct Limits {
        int connections = 4;
        // A connection that has sent nothing valid by then is closed.
        int firstValidMilliseconds = 30 * 1000;
        int retryMilliseconds = 5 * 1000;
        qint64 datagramBytes = qint64{8} * 1024;
    };
    struct Handlers {
        // A stream for a new connection from `peer` (its address).
        std::function<std::unique_ptr<PeerStream>(const QString& peer)> newStream;
        // One datagram from `peer`, which stands alone.
        std::function<PeerReply(const QString& peer, const QByteArray& datagram)> datagram;
        std::function<void(const QString& line)> log;
        // The status or the refusals changed.
        std::function<void()> changed;
    };

    PlayoutListener(int port, const AllowList& allow, Handlers handlers, Limits limits);
    PlayoutListener(int port, const AllowList& allow, Handlers handlers)
        : PlayoutListener(port, allow, std::move(handlers), Limits{}) {}
    ~PlayoutListener() override;

    bool Listening() const { return tcp_.isListening(); }
    // Why the port is not open; empty while it is.
    const QString& Problem() const { return problem_; }
    int RefusedCount() const { return refusedCount_; }
    // The latest refusals, newest last, each with its time and peer.
    const QStringList& LastRefusals() const { return lastRefusals_; }
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

    static constexpr int kRefusalsKept = 8;

private:
    struct Connection {
        QString peer;
        std::unique_ptr<PeerStream> stream;
        std::unique_ptr<QTimer> firstValid;
    };

    void Open();
    void Accept();
    void Take(QTcpSocket* socket);
    void Drop(QTcpSocket* socket, const QString& why);
    void ReadDatagrams();
    void Refuse(const QString& peer, const QString& what);
    void SetProblem(const QString& problem);

    int port_;
    AllowList allow_;
    Handlers handlers_;
    Limits limits_;
    QTcpServer tcp_;
    QUdpSocket udp_;
    QTimer retry_;
    QString problem_;
    int refusedCount_ = 0;
    QStringList lastRefusals_;
    std::map<QTcpSocket*, Connection> connections_;
};

}  // namespace tarvix
