#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix {

// One accepted TCP connection on the system's own calls, none of which ever waits: the
// toolkit's socket closes a connection whole at the peer's end of input, which would leave a
// peer that shut only its sending side without the answers still owed to it, and it cannot
// tell a peer's orderly close from a reset.
class PeerSocket {
public:
    using Handle = std::intptr_t;

    // Takes `handle`, a connected socket, and makes it non-blocking with a small send buffer
    // and keep-alive probes (after a minute of silence, every 10 s, 6 tries), so that a peer
    // that is gone without a word is found in about two minutes.
    explicit PeerSocket(Handle handle);
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;
    // Closes the socket; what is still unsent may be lost.
    ~PeerSocket();

    Handle Native() const { return handle_; }

    // The peer's address as text ("127.0.0.1", "::1") and its port; empty when the system
    // does not tell.
    struct Address {
        std::string host;
        std::uint16_t port = 0;
    };
    std::optional<Address> Peer() const;

    // What one read brought.
    struct Received {
        std::size_t bytes = 0;
        // The peer ended its input in order (its last bytes all came), or reset the
        // connection (what it sent last may be cut anywhere), or nothing ended.
        enum class End { None, Closed, Reset } end = End::None;
    };
    // Reads what is there now, at most `size` bytes.
    Received Receive(char* buffer, std::size_t size);
    // Sends what goes now; gives the number of bytes sent, or nothing when the connection is
    // gone.
    std::optional<std::size_t> Send(std::string_view bytes);
    // Tells the peer that nothing more comes.
    void ShutdownSending();

private:
    Handle handle_;
};

}  // namespace tarvix
