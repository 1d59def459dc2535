/*
 * Runs one connected TCP socket on Winsock, which the process must have started beforehand. The
 * constructor switches the socket to non-blocking, so Receive and Send return at once and read
 * WSAEWOULDBLOCK as "nothing now" rather than as an ending. Errors come from WSAGetLastError, not
 * errno, and have to be read before another Winsock call replaces them.
 */
#include <winsock2.h>
// After winsock2.h, which they need.
#include <mstcpip.h>
#include <ws2tcpip.h>

#include <array>

#include "platform/PeerSocket.h"

namespace tarvix {
namespace {

// With ten probes, a peer that vanishes in silence is given up after about 60 + 10 * 10 = 160
// seconds.
constexpr ULONG kKeepAliveIdleMilliseconds = 60 * 1000;
constexpr ULONG kKeepAliveIntervalMilliseconds = 10 * 1000;
// Answers are short lines: a small send buffer is plenty, and bounds what a peer that reads
// nothing holds in the system's memory.
constexpr int kSendBufferBytes = 64 * 1024;

SOCKET Os(PeerSocket::Handle handle) {
    return static_cast<SOCKET>(handle);
}

// Winsock takes lengths as int, so a larger size would turn negative or wrap in the cast. The cap
// is 1 << 30: a 3 GiB view is offered as 1 GiB, and the count that Send returns tells the caller
// where to go on.
int Length(std::size_t size) {
    constexpr std::size_t kLargest = 1 << 30;
    return static_cast<int>(size < kLargest ? size : kLargest);
}

}  // namespace

PeerSocket::PeerSocket(Handle handle) : handle_(handle) {
    u_long nonBlocking = 1;
    ::ioctlsocket(Os(handle_), static_cast<long>(FIONBIO), &nonBlocking);
    ::setsockopt(Os(handle_), SOL_SOCKET, SO_SNDBUF,
                 reinterpret_cast<const char*>(&kSendBufferBytes), sizeof kSendBufferBytes);
    // Windows sends ten probes at the interval once the idle time has passed.
    tcp_keepalive times{1, kKeepAliveIdleMilliseconds, kKeepAliveIntervalMilliseconds};
    // WSAIoctl demands a place for this count when the call is not overlapped, even though nothing
    // reads it.
    DWORD returned = 0;
    ::WSAIoctl(Os(handle_), SIO_KEEPALIVE_VALS, &times, sizeof times, nullptr, 0, &returned,
               nullptr, nullptr);
}

PeerSocket::~PeerSocket() {
    ::closesocket(Os(handle_));
}

std::optional<PeerSocket::Address> PeerSocket::Peer() const {
    sockaddr_storage address{};
    int size = sizeof address;
    if (::getpeername(Os(handle_), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return std::nullopt;
    }
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        auto& v4 = reinterpret_cast<sockaddr_in&>(address);
        if (!::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size())) return std::nullopt;
        return Address{text.data(), ntohs(v4.sin_port)};
    }
    if (address.ss_family == AF_INET6) {
        auto& v6 = reinterpret_cast<sockaddr_in6&>(address);
        if (!::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size())) return std::nullopt;
        return Address{text.data(), ntohs(v6.sin6_port)};
    }
    return std::nullopt;
}

// `size` must be above zero, since a read of no bytes also gives 0 and would pass for the peer's
// end of input.
PeerSocket::Received PeerSocket::Receive(char* buffer, std::size_t size) {
    const int got = ::recv(Os(handle_), buffer, Length(size), 0);
    if (got > 0) return {static_cast<std::size_t>(got), Received::End::None};
    if (got == 0) return {0, Received::End::Closed};
    if (::WSAGetLastError() == WSAEWOULDBLOCK) return {0, Received::End::None};
    return {0, Received::End::Reset};
}

std::optional<std::size_t> PeerSocket::Send(std::string_view bytes) {
    // No flag against a signal is needed: Windows reports a lost connection through the result
    // alone.
    const int sent = ::send(Os(handle_), bytes.data(), Length(bytes.size()), 0);
    if (sent >= 0) return static_cast<std::size_t>(sent);
    // A full send buffer is no failure: zero bytes went, and the caller may offer the same bytes
    // again later.
    if (::WSAGetLastError() == WSAEWOULDBLOCK) return std::size_t{0};
    return std::nullopt;
}

void PeerSocket::ShutdownSending() {
    ::shutdown(Os(handle_), SD_SEND);
}

}  // namespace tarvix
