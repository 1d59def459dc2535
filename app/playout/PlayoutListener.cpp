#include "app/playout/PlayoutListener.h"

#include <QMetaObject>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QUdpSocket>
#include <algorithm>

#include "app/ErrorBoxes.h"
#include "platform/PeerSocket.h"

namespace tarvix {

// The toolkit's listening socket, handing each connection on as the system's socket: the
// connection is then read and written by PeerSocket.
class PortServer final : public QTcpServer {
public:
    explicit PortServer(std::function<void(qintptr)> take) : take_(std::move(take)) {}

protected:
    void incomingConnection(qintptr handle) override { take_(handle); }

private:
    std::function<void(qintptr)> take_;
};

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

// A system without IPv6 (or with its loopback switched off) cannot open ::1; that is no fault.
bool NoIPv6(QAbstractSocket::SocketError error) {
    return error != QAbstractSocket::AddressInUseError &&
           error != QAbstractSocket::SocketAccessError;
}

}  // namespace

PlayoutListener::PlayoutListener(int port, const AllowList& allow, Handlers handlers, Limits limits)
    : port_(port), allow_(allow), handlers_(std::move(handlers)), limits_(limits) {
    retry_.setSingleShot(true);
    retry_.setInterval(limits_.retryMilliseconds);
    connect(&retry_, &QTimer::timeout, this, [this] { RunGuarded([this] { Open(); }); });
    Open();
}

PlayoutListener::~PlayoutListener() {
    for (auto& [id, connection] : connections_) {
        delete connection.readable;
        delete connection.writable;
    }
    connections_.clear();
    Close();
}

QString PlayoutListener::Where() const {
    QStringList where;
    for (const Endpoint& endpoint : endpoints_) {
        where.append(endpoint.address == QHostAddress(QHostAddress::Any)
                         ? QStringLiteral("every interface")
                         : endpoint.address.toString());
    }
    return where.join(QStringLiteral(" and "));
}

void PlayoutListener::Open() {
    const auto port = static_cast<quint16>(port_);
    const bool everywhere = allow_.OpensEveryInterface();
    const std::vector<QHostAddress> wanted =
        everywhere ? std::vector<QHostAddress>{QHostAddress(QHostAddress::Any)}
                   : std::vector<QHostAddress>{QHostAddress(QHostAddress::LocalHost),
                                               QHostAddress(QHostAddress::LocalHostIPv6)};
    QString error;
    for (const QHostAddress& address : wanted) {
        Endpoint endpoint{address, std::make_unique<PortServer>([this](qintptr handle) {
                              RunGuarded([&] { Take(handle); });
                          }),
                          std::make_unique<QUdpSocket>()};
        // A port of this machine is opened, never one through a proxy; asking the system for
        // its proxy would also look for one on the network (WPAD) each time the port opens.
        endpoint.tcp->setProxy(QNetworkProxy::NoProxy);
        endpoint.udp->setProxy(QNetworkProxy::NoProxy);
        const bool isIPv6Loopback = address == QHostAddress(QHostAddress::LocalHostIPv6);
        if (!endpoint.tcp->listen(address, port)) {
            if (isIPv6Loopback && NoIPv6(endpoint.tcp->serverError())) continue;
            error = endpoint.tcp->errorString();
            break;
        }
        if (!endpoint.udp->bind(address, port)) {
            if (isIPv6Loopback && NoIPv6(endpoint.udp->error())) continue;
            error = endpoint.udp->errorString();
            break;
        }
        QUdpSocket* udp = endpoint.udp.get();
        connect(udp, &QUdpSocket::readyRead, this,
                [this, udp] { RunGuarded([&] { ReadDatagrams(*udp); }); });
        endpoints_.push_back(std::move(endpoint));
    }
    if (error.isEmpty()) {
        SetProblem({});
        handlers_.report(
            QStringLiteral("listening on %1 port %2 (TCP and UDP)").arg(Where()).arg(port_));
        return;
    }
    Close();
    SetProblem(QStringLiteral("port %1 cannot be opened (%2); tried again every %3 s")
                   .arg(port_)
                   .arg(error)
                   .arg(limits_.retryMilliseconds / 1000));
    retry_.start();
}

void PlayoutListener::Close() {
    for (Endpoint& endpoint : endpoints_) {
        endpoint.udp->disconnect(this);
        endpoint.tcp->close();
        endpoint.udp->close();
    }
    endpoints_.clear();
}

void PlayoutListener::Take(std::intptr_t handle) {
    auto socket = std::make_unique<PeerSocket>(handle);
    const std::optional<PeerSocket::Address> address = socket->Peer();
    const QHostAddress host(address ? QString::fromStdString(address->host) : QString());
    if (!address) {
        // Reset by the peer between its connect and this accept: nobody to refuse.
        handlers_.log(QStringLiteral("a connection ended before it could be taken"));
        return;
    }
    const QString peer = PeerName(host, address->port);
    if (!allow_.Allows(host)) {
        Refuse(peer, QStringLiteral("connection"));
        return;
    }
    if (ConnectionCount() >= limits_.connections) MakeRoom(peer);

    const ConnectionId id = nextId_++;
    Connection& connection = connections_[id];
    connection.peer = peer;
    connection.socket = std::move(socket);
    connection.stream = handlers_.newStream(AddressName(host));
    connection.heard.start();
    connection.firstValid = std::make_unique<QTimer>();
    connection.firstValid->setSingleShot(true);
    connect(connection.firstValid.get(), &QTimer::timeout, this, [this, id] {
        RunGuarded([&] {
            Drop(id, QStringLiteral("nothing taken within %1 s")
                         .arg(limits_.firstValidMilliseconds / 1000));
        });
    });
    connection.firstValid->start(limits_.firstValidMilliseconds);
    const auto native = static_cast<qintptr>(connection.socket->Native());
    connection.readable = new QSocketNotifier(native, QSocketNotifier::Read);
    connect(connection.readable, &QSocketNotifier::activated, this,
            [this, id] { RunGuarded([&] { ReadSlice(id); }); });
    connection.writable = new QSocketNotifier(native, QSocketNotifier::Write);
    connection.writable->setEnabled(false);
    connect(connection.writable, &QSocketNotifier::activated, this,
            [this, id] { RunGuarded([&] { Flush(id); }); });
    handlers_.log(QStringLiteral("%1: connected").arg(peer));
    handlers_.changed();
}

void PlayoutListener::MakeRoom(const QString& newPeer) {
    // The ids count up, so the map's order is the connections' age.
    const auto neverTaken = std::find_if(connections_.begin(), connections_.end(),
                                         [](const auto& entry) { return !entry.second.anyTaken; });
    if (neverTaken != connections_.end()) {
        Drop(neverTaken->first,
             QStringLiteral("closed to make room for %1: the oldest connection that had nothing "
                            "taken")
                 .arg(newPeer));
        return;
    }
    const auto silentLongest = std::max_element(
        connections_.begin(), connections_.end(), [](const auto& left, const auto& right) {
            return left.second.heard.elapsed() < right.second.heard.elapsed();
        });
    if (silentLongest == connections_.end()) return;
    Drop(silentLongest->first, QStringLiteral("closed after %1 s of silence to make room for %2")
                                   .arg(silentLongest->second.heard.elapsed() / 1000)
                                   .arg(newPeer));
}

void PlayoutListener::ReadSlice(ConnectionId id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    // One slice per turn: the notice comes again at the next turn while bytes are waiting.
    QByteArray bytes(static_cast<int>(limits_.sliceBytes), Qt::Uninitialized);
    const PeerSocket::Received received =
        connection.socket->Receive(bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (received.bytes > 0) {
        connection.heard.restart();
        bytes.truncate(static_cast<int>(received.bytes));
        if (!Answer(id, connection.stream->Take(bytes))) return;
    }
    switch (received.end) {
        case PeerSocket::Received::End::None:
            return;
        case PeerSocket::Received::End::Reset:
            // What came last may be cut anywhere: a line without its end is not taken.
            Drop(id, QStringLiteral("reset by the peer"));
            return;
        case PeerSocket::Received::End::Closed:
            // A last line sent without its end still counts, and every answer is still sent.
            connection.inputEnded = true;
            connection.readable->setEnabled(false);
            if (!Answer(id, connection.stream->Finish())) return;
            if (connection.unsent.isEmpty()) Flush(id);
            return;
    }
}

bool PlayoutListener::Answer(ConnectionId id, const PeerReply& reply) {
    Connection& connection = connections_.at(id);
    if (reply.http) {
        Drop(id, QStringLiteral("closed: a web browser's request"));
        return false;
    }
    if (reply.anyValid) {
        connection.firstValid->stop();
        connection.anyTaken = true;
    }
    if (reply.replies.isEmpty()) return true;
    connection.unsent += reply.replies;
    Flush(id);
    const auto still = connections_.find(id);
    if (still == connections_.end()) return false;
    if (still->second.unsent.size() > limits_.unsentBytes) {
        Drop(id, QStringLiteral("closed: it reads none of its answers (%1 bytes unsent)")
                     .arg(still->second.unsent.size()));
        return false;
    }
    return true;
}

void PlayoutListener::Flush(ConnectionId id) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    while (!connection.unsent.isEmpty()) {
        const std::optional<std::size_t> sent = connection.socket->Send(std::string_view(
            connection.unsent.constData(), static_cast<std::size_t>(connection.unsent.size())));
        if (!sent) {
            Drop(id, QStringLiteral("gone before its answers were sent"));
            return;
        }
        if (*sent == 0) {
            connection.writable->setEnabled(true);
            return;
        }
        connection.unsent.remove(0, static_cast<int>(*sent));
    }
    connection.writable->setEnabled(false);
    if (connection.inputEnded) {
        connection.socket->ShutdownSending();
        Drop(id, QStringLiteral("closed by the peer"));
    }
}

void PlayoutListener::Drop(ConnectionId id, const QString& why) {
    const auto found = connections_.find(id);
    if (found == connections_.end()) return;
    Connection& connection = found->second;
    handlers_.log(connection.peer + QStringLiteral(": ") + why);
    // The notifiers go before the socket they watch is closed.
    connection.readable->setEnabled(false);
    connection.writable->setEnabled(false);
    connection.readable->deleteLater();
    connection.writable->deleteLater();
    connections_.erase(found);
    handlers_.changed();
}

void PlayoutListener::ReadDatagrams(QUdpSocket& udp) {
    for (int read = 0; read < kDatagramsPerTurn; ++read) {
        if (!udp.hasPendingDatagrams()) return;
        // One byte more than the limit tells a datagram that was longer: it is dropped whole,
        // never read cut, since its cut end could be a command of its own.
        const QNetworkDatagram datagram = udp.receiveDatagram(limits_.datagramBytes + 1);
        const QString peer =
            PeerName(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
        if (!allow_.Allows(datagram.senderAddress())) {
            Refuse(peer, QStringLiteral("datagram"));
            continue;
        }
        if (datagram.data().size() > limits_.datagramBytes) {
            handlers_.log(QStringLiteral("%1: a datagram longer than %2 bytes, dropped")
                              .arg(peer)
                              .arg(limits_.datagramBytes));
            continue;
        }
        const PeerReply reply =
            handlers_.datagram(AddressName(datagram.senderAddress()), datagram.data());
        // A sender's address can be forged: an answer larger than what came would let one
        // turn the link against a third party with more bytes than it sent itself.
        if (reply.replies.size() > datagram.data().size()) {
            handlers_.log(QStringLiteral("%1: no answer sent, since it would be larger than the "
                                         "datagram (%2 bytes to %3)")
                              .arg(peer)
                              .arg(reply.replies.size())
                              .arg(datagram.data().size()));
        } else if (!reply.replies.isEmpty()) {
            udp.writeDatagram(reply.replies, datagram.senderAddress(),
                              static_cast<quint16>(datagram.senderPort()));
        }
    }
    // More that wait are read at the next turn, after what else is due: the socket stays
    // readable, so its notifier calls again. A call of our own besides could find the socket
    // empty, and a notification that reads nothing leaves the toolkit's notifier off for good.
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
    if (!problem.isEmpty()) handlers_.report(problem);
    handlers_.changed();
}

}  // namespace tarvix
