#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "playout/Item.h"

namespace tarvix::playout {

// The longest command line, without its line end. A radiotext of 64 characters in UTF-8 with
// its command word fits several times over.
inline constexpr std::size_t kMaxLine = 512;

// How the bytes came: a connection's stream, or one datagram.
enum class Transport { Connection, Datagram };

// One line or frame, for the log and the link's status: what came (printable, UTF-8: a control
// character as \xNN; a frame as the hex of its bytes) and what it got.
struct Received {
    std::string what;
    std::string answer;  // "OK", "ERR value", …; for a frame "UECP 0 accepted", "UECP 4 …"
    bool accepted = false;
};

// What one piece of input brought.
struct StreamEvents {
    // To apply in this order, each from the connection's peer.
    std::vector<Update> updates;
    // To send back as they are: over a connection one answer line (ending CR LF) for each
    // command line and an acknowledgement frame for each frame whose sequence counter is not 0;
    // for a datagram the acknowledgement frames only, since lines over UDP are not answered.
    // An acknowledgement frame carries the address of the frame it answers and the sequence
    // counter 0, so that it asks for no acknowledgement in turn; a frame broken before its
    // counter is not acknowledged, having none.
    std::string replies;
    std::vector<Received> received;
    // A command line was taken, or a frame came whole with its CRC right and every element
    // taken: the peer speaks one of the link's languages and means what it says. Refused lines,
    // wrong values, unknown and overlong lines and broken frames do not count.
    bool sawValid = false;
    // The connection's first line is the start of an HTTP request (a web page reaching the
    // port). Nothing from such a connection applies, now or later: this and every later call
    // bring no updates and no replies, and the caller closes it.
    bool httpRequest = false;
};

// A connection's input, read as it arrives, in any mix of command lines (ending CR, LF or
// CR LF) and UECP frames, split anywhere. Any site and encoder address is taken: the panel
// drives one encoder. A frame starts at the byte FE where no line is under
// way (after a line end, after another frame, or first); an FE inside a line is a character of
// it ("þ" in Latin-1). Empty or blank lines are passed over without an answer: senders use line
// ends to keep a connection awake.
// Bounded: a line longer than kMaxLine bytes gets "ERR too long" at once and the rest of it, up
// to its end, is dropped; a frame longer than the longest possible one gets error 11 (buffer
// overflow) and is dropped up to its stop byte, the next start byte or a line end.
// A frame may hold line end bytes (a radiotext element's code is 0A, its text ends with 0D), so a
// line end does not end one; but an FE that began a text line must cost that line only, never
// the lines after it. So a frame is watched from its first line end on: as soon as its bytes
// show that it could not be taken (uecp::MayBeTaken(): the element codes, data sets and lengths
// of a text line are no frame's), it ends at that line end, with its error, and what came after
// is read again as lines and frames. A text line is found out within a few bytes of the next
// line, so the lines after it are answered at once. A frame that came whole to its stop byte
// is a frame, its CRC right or not, and one cut short by a start byte or the end of the input
// ends there as before: neither shows it was text.
class Stream {
public:
    explicit Stream(Transport transport = Transport::Connection);

    StreamEvents Feed(std::string_view bytes);
    // The input ends here: a line without its line end is read; a frame without its stop byte is
    // answered with error 13 (unexpected end of telegram).
    StreamEvents Finish();

    // One UDP datagram: its own stream, fed whole and finished.
    static StreamEvents ReadDatagram(std::string_view datagram);

    bool IsHttpRequest() const { return http_; }

private:
    enum class State { Between, InLine, InFrame, SkippingLine, SkippingFrame };

    // Takes the bytes and whatever a failed frame gives back to be read again.
    void Read(std::string_view bytes, StreamEvents& events);
    void Take(char byte, StreamEvents& events);
    void EndLine(StreamEvents& events);
    enum class FrameEnd { AsItCame, ReadAgainFromLineEnd };
    // ReadAgainFromLineEnd: the frame could not be taken, and a line end came inside it; it is
    // cut there, and what followed goes to readAgain_.
    void EndFrame(StreamEvents& events, FrameEnd end = FrameEnd::AsItCame);
    // Notes that the first thing on the connection is a line that opens an HTTP request.
    bool IsFirstLineHttp(std::string_view line);

    Transport transport_;
    State state_ = State::Between;
    std::string pending_;  // the line or the frame (still stuffed) under way
    // Where in the frame under way its first line end is.
    std::optional<std::size_t> frameLineEnd_;
    // Bytes of a failed frame from its first line end on, to be read before the next byte.
    std::string readAgain_;
    bool afterCarriageReturn_ = false;
    bool anythingSeen_ = false;
    bool http_ = false;
};

}  // namespace tarvix::playout
