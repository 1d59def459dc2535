/*
 * Parses the operator's list once, at construction, and then answers from the parsed networks
 * whether a peer may send and whether the port must be open beyond the loopback. Entries that do
 * not parse are set aside by name, while very wide ones stay in force and are also named. A peer
 * is reduced to plain IPv4 where possible before it is compared, so an IPv4 entry matches
 * whichever kind of socket the peer came through.
 */
#include "app/playout/AllowList.h"

#include <QRegularExpression>
#include <algorithm>

namespace tarvix {
namespace {

// An IPv4 peer reached through an IPv6 socket comes as ::ffff:a.b.c.d.
QHostAddress Plain(const QHostAddress& address) {
    bool isV4 = false;
    const quint32 v4 = address.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4) : address;
}

bool IsWide(const QPair<QHostAddress, int>& network) {
    const bool isV4 = network.first.protocol() == QAbstractSocket::IPv4Protocol;
    return network.second <= (isV4 ? AllowList::kNarrowestWideIPv4 : AllowList::kNarrowestWideIPv6);
}

bool IsLoopbackOnly(const QPair<QHostAddress, int>& network) {
    const QHostAddress address = Plain(network.first);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        // A prefix shorter than 8 reaches past 127.x.x.x even when its address is a loopback one,
        // so the address test alone is not enough.
        return network.second >= 8 &&
               address.isInSubnet(QHostAddress::parseSubnet(QStringLiteral("127.0.0.0/8")));
    }
    return network.second == 128 && address == QHostAddress(QHostAddress::LocalHostIPv6);
}

}  // namespace

AllowList::AllowList(const QString& text) {
    static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
    for (const QString& entry : text.split(separators, Qt::SkipEmptyParts)) {
        // A bare address is a network of one.
        const QString network =
            entry.contains(QLatin1Char('/'))
                ? entry
                : entry + (entry.contains(QLatin1Char(':')) ? QStringLiteral("/128")
                                                            : QStringLiteral("/32"));
        const QPair<QHostAddress, int> subnet = QHostAddress::parseSubnet(network);
        // parseSubnet gives a null address for text it cannot read.
        if (subnet.first.isNull()) {
            rejected_.append(entry);
            continue;
        }
        networks_.append(subnet);
        if (IsWide(subnet)) tooWide_.append(entry);
    }
}

// An empty list gives false, as all_of holds when there are no entries.
bool AllowList::OpensEveryInterface() const {
    return !std::all_of(networks_.begin(), networks_.end(), IsLoopbackOnly);
}

bool AllowList::Allows(const QHostAddress& peer) const {
    const QHostAddress plain = Plain(peer);
    if (plain.isLoopback()) return true;
    for (const auto& network : networks_) {
        if (plain.isInSubnet(network)) return true;
    }
    return false;
}

}  // namespace tarvix
