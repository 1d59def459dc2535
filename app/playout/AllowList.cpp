#include "app/playout/AllowList.h"

#include <QRegularExpression>

namespace tarvix {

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
        if (subnet.first.isNull()) {
            rejected_.append(entry);
        } else {
            networks_.append(subnet);
        }
    }
}

bool AllowList::Allows(const QHostAddress& peer) const {
    // An IPv4 peer reached through an IPv6 socket comes as ::ffff:a.b.c.d.
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    const QHostAddress plain = isV4 ? QHostAddress(v4) : peer;
    if (plain.isLoopback()) return true;
    for (const auto& network : networks_) {
        if (plain.isInSubnet(network)) return true;
    }
    return false;
}

}  // namespace tarvix
