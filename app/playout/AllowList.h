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

    // Whether the port must listen beyond the loopback: some entry names a peer elsewhere. A
    // list of loopback addresses alone lets in no one more than the loopback does.
    bool OpensEveryInterface() const;
    // Whether `peer` may send: always from this machine's loopback, as a playout system on the
    // same PC must not need an entry of its own; from elsewhere when an entry holds it.
    bool Allows(const QHostAddress& peer) const;
    const QStringList& Rejected() const { return rejected_; }
    // Entries that let in far more than a station's playout: every address (a /0), or a
    // whole /8 of IPv4 (a /32 of IPv6) or more. Taken as written, and named here so that the
    // station sees them.
    const QStringList& TooWide() const { return tooWide_; }

    // The widest network an entry may name without a warning.
    static constexpr int kNarrowestWideIPv4 = 8;
    static constexpr int kNarrowestWideIPv6 = 32;

private:
    QList<QPair<QHostAddress, int>> networks_;
    QStringList rejected_;
    QStringList tooWide_;
};

}  // namespace tarvix
