/*
 * Runs one connected TCP socket on POSIX calls, from taking over the descriptor to closing it. The
 * constructor sets the non-blocking mode on which Receive and Send rely: a call that cannot go on
 * fails with EAGAIN, and they report that as zero bytes, not as an ending. The descriptor is the
 * only state kept, so unsent or unread bytes stay with the kernel or the caller.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/PeerSocket.h"

namespace tarvix {
namespace {

// A peer that vanishes in silence is given up after about 60 + 6 * 10 = 120 seconds.
constexpr int kKeepAliveIdleSeconds = 60;
constexpr int kKeepAliveIntervalSeconds = 10;
constexpr int kKeepAliveProbes = 6;
// Answers are short lines: a small send buffer is plenty, and bounds what a peer that reads
// nothing holds in the system's memory.
constexpr int kSendBufferBytes = 64 * 1024;

int Fd(PeerSocket::Handle handle) {
    return static_cast<int>(handle);
}

}  // namespace

PeerSocket::PeerSocket(Handle handle) : handle_(handle) {
    const int fd = Fd(handle_);
    const int flags = ::fcntl(fd, F_GETFL);
    // F_SETFL replaces the whole set of status flags, so the present ones are read first and kept.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSendBufferBytes, sizeof kSendBufferBytes);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepAliveIdleSeconds,
                 sizeof kKeepAliveIdleSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepAliveIntervalSeconds,
                 sizeof kKeepAliveIntervalSeconds);
    ::setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kKeepAliveProbes, sizeof kKeepAliveProbes);
}

PeerSocket::~PeerSocket() {
    ::close(Fd(handle_));
}

std::optional<PeerSocket::Address> PeerSocket::Peer() const {
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    if (::getpeername(Fd(handle_), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return std::nullopt;
    }
    std::array<char, INET6_ADDRSTRLEN> text{};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        if (!::inet_ntop(AF_INET, &v4.sin_addr, text.data(), text.size())) return std::nullopt;
        // The port comes in network byte order: the bytes 1F 90 become 8080.
        return Address{text.data(), ntohs(v4.sin_port)};
    }
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        if (!::inet_ntop(AF_INET6, &v6.sin6_addr, text.data(), text.size())) return std::nullopt;
        return Address{text.data(), ntohs(v6.sin6_port)};
    }
    return std::nullopt;
}

// `size` must be above zero: recv also gives 0 for an empty buffer, which would read here as the
// peer's end of input.
PeerSocket::Received PeerSocket::Receive(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::recv(Fd(handle_), buffer, size, 0);
        if (got > 0) return {static_cast<std::size_t>(got), Received::End::None};
        if (got == 0) return {0, Received::End::Closed};
        // A signal came before any byte was taken, so trying again loses nothing.
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return {0, Received::End::None};
        // Every other error counts as a reset, a keep-alive timeout included.
        return {0, Received::End::Reset};
    }
}

std::optional<std::size_t> PeerSocket::Send(std::string_view bytes) {
    for (;;) {
        // Without MSG_NOSIGNAL, sending on a broken connection raises SIGPIPE, which by default
        // ends the process.
        const ssize_t sent = ::send(Fd(handle_), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        // May be less than was given: if 60000 of 100000 bytes went, the caller still holds the
        // last 40000.
        if (sent >= 0) return static_cast<std::size_t>(sent);
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return std::size_t{0};
        return std::nullopt;
    }
}

void PeerSocket::ShutdownSending() {
    ::shutdown(Fd(handle_), SHUT_WR);
}

}  // namespace tarvix
