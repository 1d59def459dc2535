#include "app/playout/PlayoutListener.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTcpSocket>

namespace tarvix {
namespace {

// An IPv4 peer on a dual-stack socket is shown as the station knows it.
QString AddressName(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : address.toString();
}

QString PeerName(const QHostAddress& address, quint16 port) {
    return AddressName(address) + QLatin1Char(' ') + QString::number(port);
}

}  // namespace

PlayoutListener::PlayoutListener(int port, const AllowList& allow, Handlers handlers, Limits limits)
    : port_(port), allow_(allow), handlers_(std::move(handlers)), limits_(limits) {
    // A port of this machine is opened, never one through a proxy; asking the system for its
    // proxy would also look for one on the network (WPAD) each time the port opens.
    tcp_.setProxy(QNetworkProxy::NoProxy);
    udp_.setProxy(QNetworkProxy::NoProxy);
    tcp_.setMaxPendingConnections(limits_.connections);
    connect(&tcp_, &QTcpServer::newConnection, this, [this] { Accept(); });
    connect(&udp_, &QUdpSocket::readyRead, this, [this] { ReadDatagrams(); });
    retry_.setSingleShot(true);
    retry_.setInterval(limits_.retryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, [this] { Open(); });
    Open();
}

PlayoutListener::~PlayoutListener() {
    // The sockets are the server's children; their streams go before them.
    for (auto& [socket, connection] : connections_) {
        socket->disconnect(this);
        socket->abort();
    }
    connections_.clear();
}

void PlayoutListener::Open() {
    const QHostAddress where =
        allow_.Empty() ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::Any);
    const auto port = static_cast<quint16>(port_);
    if (tcp_.listen(where, port) && udp_.bind(where, port)) {
        SetProblem({});
        handlers_.log(QStringLiteral("listening on %1 port %2 (TCP and UDP)")
                          .arg(where.toString())
                          .arg(port_));
        return;
    }
    const QString error = tcp_.isListening() ? udp_.errorString() : tcp_.errorString();
    tcp_.close();
    udp_.close();
    SetProblem(QStringLiteral("port %1 cannot be opened (%2); tried again every %3 s")
                   .arg(port_)
                   .arg(error)
                   .arg(limits_.retryMilliseconds / 1000));
    retry_.start();
}

void PlayoutListener::Accept() {
    while (QTcpSocket* socket = tcp_.nextPendingConnection()) {
        const QString peer = PeerName(socket->peerAddress(), socket->peerPort());
        if (!allow_.Allows(socket->peerAddress())) {
            socket->abort();
            socket->deleteLater();
            Refuse(peer, QStringLiteral("connection"));
            continue;
        }
        if (ConnectionCount() >= limits_.connections) {
            socket->abort();
            socket->deleteLater();
            handlers_.log(QStringLiteral("%1: connection closed, %2 are open already")
                              .arg(peer)
                              .arg(limits_.connections));
            continue;
        }
        Connection& connection = connections_[socket];
        connection.peer = peer;
        connection.stream = handlers_.newStream(AddressName(socket->peerAddress()));
        connection.firstValid = std::make_unique<QTimer>();
        connection.firstValid->setSingleShot(true);
        connect(connection.firstValid.get(), &QTimer::timeout, this, [this, socket] {
            Drop(socket, QStringLiteral("nothing valid within %1 s")
                             .arg(limits_.firstValidMilliseconds / 1000));
        });
        connection.firstValid->start(limits_.firstValidMilliseconds);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Take(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // A last line sent without its end still counts.
            const auto found = connections_.find(socket);
            if (found != connections_.end()) found->second.stream->Finish();
            Drop(socket, QStringLiteral("closed by the peer"));
        });
        handlers_.log(QStringLiteral("%1: connected").arg(peer));
        handlers_.changed();
        // Bytes that came with the connection are not announced again.
        if (socket->bytesAvailable() > 0) Take(socket);
    }
}

void PlayoutListener::Take(QTcpSocket* socket) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    const PeerReply reply = connection.stream->Take(socket->readAll());
    if (reply.http) {
        Drop(socket, QStringLiteral("closed: a web browser's request"));
        return;
    }
    socket->write(reply.replies);
    if (reply.anyValid) connection.firstValid->stop();
}

void PlayoutListener::Drop(QTcpSocket* socket, const QString& why) {
    const auto found = connections_.find(socket);
    if (found == connections_.end()) return;
    handlers_.log(found->second.peer + QStringLiteral(": ") + why);
    connections_.erase(found);
    socket->disconnect(this);
    // What was answered before is still delivered.
    socket->disconnectFromHost();
    socket->deleteLater();
    handlers_.changed();
}

void PlayoutListener::ReadDatagrams() {
    while (udp_.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = udp_.receiveDatagram(limits_.datagramBytes);
        const QString peer =
            PeerName(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
        if (!allow_.Allows(datagram.senderAddress())) {
            Refuse(peer, QStringLiteral("datagram"));
            continue;
        }
        const PeerReply reply =
            handlers_.datagram(AddressName(datagram.senderAddress()), datagram.data());
        if (!reply.replies.isEmpty()) {
            udp_.writeDatagram(reply.replies, datagram.senderAddress(),
                               static_cast<quint16>(datagram.senderPort()));
        }
    }
}

void PlayoutListener::Refuse(const QString& peer, const QString& what) {
    ++refusedCount_;
    const QString line = QStringLiteral("%1: %2 refused, not an allowed address").arg(peer, what);
    lastRefusals_.append(QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
                         line);
    while (lastRefusals_.size() > kRefusalsKept) lastRefusals_.removeFirst();
    handlers_.log(line);
    handlers_.changed();
}

void PlayoutListener::SetProblem(const QString& problem) {
    if (problem == problem_) return;
    problem_ = problem;
    if (!problem.isEmpty()) handlers_.log(problem);
    handlers_.changed();
}

}  // namespace tarvix
