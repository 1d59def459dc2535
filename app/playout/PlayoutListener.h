#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "app/playout/AllowList.h"
#include "app/playout/PeerStream.h"

class QSocketNotifier;
class QUdpSocket;

namespace tarvix {

class PeerSocket;
class PortServer;

// The link's network port: TCP and UDP on one number. With no allowed addresses (or loopback
// ones only) it listens on both loopbacks, 127.0.0.1 and ::1 where the system has IPv6; with
// others, on every interface, and a peer that is neither this machine's loopback nor held by
// the list is refused at once (its connection closed, its datagram dropped) and counted.
// Whatever a peer does, the window waits on none: a connection is read a slice at a time, its
// unsent answers are bounded, and a datagram longer than the limit is dropped whole.
class PlayoutListener final : public QObject {
public:
    struct Limits {
        // Open connections; a new one beyond them takes the place of the oldest that has had
        // nothing taken yet, else of the one silent longest: bare connections must not push out
        // the station's working playout.
        int connections = 4;
        // A connection that has had nothing taken by then is closed.
        int firstValidMilliseconds = 30 * 1000;
        int retryMilliseconds = 5 * 1000;
        qint64 datagramBytes = qint64{8} * 1024;
        // Read from one connection at one turn of the window's loop, so that a flood on one
        // leaves room for the operator's clicks and the other connections' lines.
        qint64 sliceBytes = qint64{4} * 1024;
        // Answers a peer may leave unread; a peer that reads none is closed past them.
        qint64 unsentBytes = qint64{64} * 1024;
    };
    struct Handlers {
        // A stream for a new connection from `peer` (its address).
        std::function<std::unique_ptr<PeerStream>(const QString& peer)> newStream;
        // One datagram from `peer`, which stands alone.
        std::function<PeerReply(const QString& peer, const QByteArray& datagram)> datagram;
        // What happened, for the log.
        std::function<void(const QString& line)> log;
        // What the station should see at once (the port's state): the log and standard error.
        std::function<void(const QString& line)> report;
        // The status or the refusals changed.
        std::function<void()> changed;
    };

    PlayoutListener(int port, const AllowList& allow, Handlers handlers, Limits limits);
    PlayoutListener(int port, const AllowList& allow, Handlers handlers)
        : PlayoutListener(port, allow, std::move(handlers), Limits{}) {}
    ~PlayoutListener() override;

    bool Listening() const { return !endpoints_.empty(); }
    // Where it listens ("127.0.0.1 and ::1"), while it does.
    QString Where() const;
    // Why the port is not open; empty while it is.
    const QString& Problem() const { return problem_; }
    int RefusedCount() const { return refusedCount_; }
    // The latest refusals, newest last, each with its time and peer.
    const QStringList& LastRefusals() const { return lastRefusals_; }
    int ConnectionCount() const { return static_cast<int>(connections_.size()); }

    static constexpr int kRefusalsKept = 8;
    // Datagrams read at one turn of the window's loop.
    static constexpr int kDatagramsPerTurn = 16;

private:
    struct Endpoint {
        QHostAddress address;
        std::unique_ptr<PortServer> tcp;
        std::unique_ptr<QUdpSocket> udp;
    };
    struct Connection {
        QString peer;
        std::unique_ptr<PeerSocket> socket;
        std::unique_ptr<PeerStream> stream;
        std::unique_ptr<QTimer> firstValid;
        // Deleted later, as they may be the sender of the call that drops the connection.
        QSocketNotifier* readable = nullptr;
        QSocketNotifier* writable = nullptr;
        QByteArray unsent;
        QElapsedTimer heard;    // since the peer last sent anything
        bool anyTaken = false;  // a line or a frame of it was taken
        bool inputEnded = false;
    };
    using ConnectionId = std::uint64_t;

    void Open();
    void Close();
    void Take(std::intptr_t handle);
    void MakeRoom(const QString& newPeer);
    void ReadSlice(ConnectionId id);
    // Takes what the stream made of the peer's bytes; false when the connection was dropped.
    bool Answer(ConnectionId id, const PeerReply& reply);
    void Flush(ConnectionId id);
    void Drop(ConnectionId id, const QString& why);
    void ReadDatagrams(QUdpSocket& udp);
    void Refuse(const QString& peer, const QString& what);
    void SetProblem(const QString& problem);

    int port_;
    AllowList allow_;
    Handlers handlers_;
    Limits limits_;
    std::vector<Endpoint> endpoints_;
    QTimer retry_;
    QString problem_;
    int refusedCount_ = 0;
    QStringList lastRefusals_;
    ConnectionId nextId_ = 0;
    std::map<ConnectionId, Connection> connections_;
};

}  // namespace tarvix
