#pragma once

#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace tarvix {

// The peers the operator lets in besides this machine: addresses and networks, separated by
// commas or blanks ("192.168.1.20, 10.0.0.0/24", IPv6 as well).
class AllowList {
public:
    // Entries that are neither an address nor a network are left out and named in Rejected().
    explicit AllowList(const QString& text);

    // With no entry the link listens on the loopback only.
    bool Empty() const { return networks_.isEmpty(); }
    // Whether `peer` may send: always from this machine's loopback, as a playout system on the
    // same PC must not need an entry of its own; from elsewhere when an entry holds it.
    bool Allows(const QHostAddress& peer) const;
    const QStringList& Rejected() const { return rejected_; }

private:
    QList<QPair<QHostAddress, int>> networks_;
    QStringList rejected_;
};

}  // namespace tarvix
