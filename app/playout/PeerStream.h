#pragma once

#include <QByteArray>

namespace tarvix {

// What the link made of bytes a peer sent.
struct PeerReply {
    // To send back as they are: answer lines and UECP acknowledgements over a connection, the
    // acknowledgements alone to the sender of a datagram.
    QByteArray replies;
    bool anyValid = false;  // a valid line or frame was seen, now or before on this stream
    bool http = false;      // the stream began as a web browser's request
};

// The link's side of one connection: takes bytes as they come, in any cut.
class PeerStream {
public:
    virtual ~PeerStream() = default;
    virtual PeerReply Take(const QByteArray& bytes) = 0;
    // The connection ended: what came without its end is read as it is.
    virtual PeerReply Finish() = 0;
};

}  // namespace tarvix
