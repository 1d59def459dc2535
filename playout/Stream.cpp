/*
 * Splits a peer's bytes into text lines and UECP frames, which may be mixed, and turns them into
 * updates, replies and log entries. Feed passes the bytes through Read to Take, a state machine
 * that collects them in pending_ until EndLine or EndFrame decodes them. All state outlives a
 * call, so a line or frame may arrive in several pieces, and Finish closes what is still open at
 * the end. A first line that looks like HTTP sets http_, after which nothing but that verdict is
 * reported.
 */
#include "playout/Stream.h"

#include <array>
#include <cstdio>
#include <optional>
#include <utility>

#include "playout/CardText.h"
#include "playout/Command.h"
#include "playout/ControlCharacters.h"
#include "playout/UecpFrame.h"
#include "playout/UecpMessage.h"

namespace tarvix::playout {
namespace {

// How much of a line or a frame the log keeps.
constexpr std::size_t kShownCharacters = 80;
constexpr std::size_t kShownFrameBytes = 48;

// The request methods of HTTP, each followed by a blank: no command line starts that way.
constexpr std::array<std::string_view, 9> kHttpMethods{
    "GET ", "HEAD ", "POST ", "PUT ", "DELETE ", "CONNECT ", "OPTIONS ", "TRACE ", "PATCH "};

// Splits the code into groups of six bits behind a lead byte: U+20AC becomes E2 82 AC. Surrogates
// must be resolved by the caller.
void AppendUtf8(std::string& out, char32_t code) {
    const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

std::string Hex(std::uint8_t byte) {
    std::array<char, 4> digits{};
    std::snprintf(digits.data(), digits.size(), "%02X", byte);
    return digits.data();
}

// A line as the log shows it: its text, each control character as \xNN.
std::string ShownLine(std::string_view line) {
    const std::u16string text = FromOutsideBytes(line);
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size() && characters < kShownCharacters; ++i, ++characters) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Joins a surrogate pair into one code point: D83D DE00 gives 10000 + F400 + 200 =
            // 1F600, all in hex. A half without its partner has no UTF-8 form and becomes U+FFFD
            // below.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00u);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (IsControlCharacter(code)) {
            shown += EscapedControl(code);
        } else {
            AppendUtf8(shown, code);
        }
    }
    if (characters < text.size()) shown += "...";
    return shown;
}

std::string ShownFrame(std::string_view raw) {
    std::string shown = "UECP";
    for (std::size_t i = 0; i < raw.size() && i < kShownFrameBytes; ++i) {
        shown += ' ' + Hex(static_cast<std::uint8_t>(raw[i]));
    }
    if (raw.size() > kShownFrameBytes) shown += " ...";
    return shown;
}

// An HTTP request brings nothing else.
StreamEvents HttpRequestEvents() {
    StreamEvents events;
    events.httpRequest = true;
    return events;
}

}  // namespace

Stream::Stream(Transport transport) : transport_(transport) {}

StreamEvents Stream::Feed(std::string_view bytes) {
    StreamEvents events;
    Read(bytes, events);
    // Replaces whatever this call had gathered. Nothing here resets http_, so each later call
    // reports the request again.
    if (http_) events = HttpRequestEvents();
    return events;
}

StreamEvents Stream::Finish() {
    StreamEvents events;
    if (!http_) {
        // The end of the input stands in for a missing line end, so a last command without one
        // still counts. The rest of something being skipped gives nothing.
        if (state_ == State::InLine) EndLine(events);
        if (state_ == State::InFrame) EndFrame(events);
    }
    state_ = State::Between;
    pending_.clear();
    frameLineEnd_.reset();
    if (http_) events = HttpRequestEvents();
    return events;
}

// Each datagram gets a stream of its own, so an unfinished line or frame cannot run into the next
// datagram. Text lines get no answer here, but the acknowledgements of frames are still in the
// replies.
StreamEvents Stream::ReadDatagram(std::string_view datagram) {
    Stream stream(Transport::Datagram);
    StreamEvents events = stream.Feed(datagram);
    if (events.httpRequest) return events;
    StreamEvents last = stream.Finish();
    if (last.httpRequest) return last;
    events.updates.insert(events.updates.end(), last.updates.begin(), last.updates.end());
    events.replies += last.replies;
    events.received.insert(events.received.end(), last.received.begin(), last.received.end());
    events.sawValid = events.sawValid || last.sawValid;
    return events;
}

void Stream::Read(std::string_view bytes, StreamEvents& events) {
    // Bytes given back are read before the rest; given back again, the rest of them follows
    // what a later frame gives back. Each time fewer bytes: a frame gives back only what
    // followed its start and its first line end.
    std::string again;
    std::size_t next = 0;
    const auto fetch = [&]() -> std::optional<char> {
        if (!readAgain_.empty()) {
            // Puts the bytes just given back before those not yet read: with "ABCDEF" read up to C
            // and "BC" given back, "BCDEF" is read next, from its start.
            again = std::exchange(readAgain_, {}) + again.substr(next);
            next = 0;
        }
        if (next < again.size()) return again[next++];
        return std::nullopt;
    };
    for (const char byte : bytes) {
        if (http_) return;
        Take(byte, events);
        while (const std::optional<char> given = fetch()) {
            if (http_) return;
            Take(*given, events);
        }
        again.clear();
        next = 0;
    }
}

void Stream::Take(char byte, StreamEvents& events) {
    const bool lineEnd = byte == '\r' || byte == '\n';
    // The LF of a CR LF pair does not end anything a second time, even when it arrives in a later
    // Feed. Inside a frame it is kept as data.
    if (afterCarriageReturn_ && byte == '\n' &&
        (state_ == State::Between || state_ == State::SkippingLine)) {
        afterCarriageReturn_ = false;
        return;
    }
    afterCarriageReturn_ = false;

    switch (state_) {
        case State::Between:
            if (byte == uecp::kStart) {
                pending_.assign(1, byte);
                state_ = State::InFrame;
            } else if (lineEnd) {
                afterCarriageReturn_ = byte == '\r';
            } else {
                pending_.assign(1, byte);
                state_ = State::InLine;
            }
            return;
        case State::InLine:
            if (lineEnd) {
                afterCarriageReturn_ = byte == '\r';
                EndLine(events);
                return;
            }
            pending_ += byte;
            if (pending_.size() > kMaxLine) {
                // Asked before the error is reported, so that a request with a very long first
                // line is still recognised as HTTP and gets no command answer.
                if (IsFirstLineHttp(pending_)) return;
                events.received.push_back({ShownLine(pending_), "ERR too long", false});
                if (transport_ == Transport::Connection) {
                    events.replies += std::string(AnswerText(Answer::TooLong)) + "\r\n";
                }
                pending_.clear();
                // Without this state the rest of the long line would be read as a command of its
                // own.
                state_ = State::SkippingLine;
            }
            return;
        case State::SkippingLine:
            if (lineEnd) {
                afterCarriageReturn_ = byte == '\r';
                state_ = State::Between;
            }
            return;
        case State::InFrame:
            if (byte == uecp::kStart) {
                // A new frame begins before this one ended.
                EndFrame(events);
                pending_.assign(1, byte);
                state_ = State::InFrame;
                return;
            }
            if (lineEnd && !frameLineEnd_) {
                if (!uecp::MayBeTaken(pending_)) {
                    // A start byte that began a text line rather than a frame: that line ends
                    // here, and the next one is read as a line.
                    EndFrame(events);
                    afterCarriageReturn_ = byte == '\r';
                    return;
                }
                // The line end may still be a byte of a frame. Its index is kept, so that the text
                // can be split there should later bytes rule a frame out.
                frameLineEnd_ = pending_.size();
            }
            pending_ += byte;
            if (byte == uecp::kStop) {
                EndFrame(events);
            } else if (frameLineEnd_ && !uecp::MayBeTaken(pending_)) {
                EndFrame(events, FrameEnd::ReadAgainFromLineEnd);
            } else if (pending_.size() > uecp::kMaxRawFrame) {
                EndFrame(events);
                // Must follow EndFrame, which sets the state to Between. The remaining bytes are
                // dropped up to a stop byte, a line end or the start of a new frame.
                state_ = State::SkippingFrame;
            }
            return;
        case State::SkippingFrame:
            if (byte == uecp::kStart) {
                pending_.assign(1, byte);
                state_ = State::InFrame;
            } else if (byte == uecp::kStop || lineEnd) {
                afterCarriageReturn_ = byte == '\r';
                state_ = State::Between;
            }
            return;
    }
}

// Tests only the first line that has text, and uses up that chance: a "GET " line after a command
// or a frame is read as a command. EndLine drops blank lines before asking, so they do not count.
// The match needs the exact case and the blank.
bool Stream::IsFirstLineHttp(std::string_view line) {
    if (anythingSeen_) return false;
    anythingSeen_ = true;
    for (const std::string_view method : kHttpMethods) {
        if (line.starts_with(method)) {
            http_ = true;
            return true;
        }
    }
    return false;
}

void Stream::EndLine(StreamEvents& events) {
    const std::string line = std::move(pending_);
    pending_.clear();
    state_ = State::Between;
    // Blanks and control characters alone are no line, as in the now-playing file: a peer's
    // stray bytes between its lines get no answer.
    if (TextLines(FromOutsideBytes(line)).empty()) return;
    if (IsFirstLineHttp(line)) return;

    CommandResult result = ReadCommand(line);
    const std::string_view answer = AnswerText(result.answer);
    if (transport_ == Transport::Connection) events.replies += std::string(answer) + "\r\n";
    events.received.push_back({ShownLine(line), std::string(answer), result.update.has_value()});
    // Only a line that was taken keeps a connection: a peer that sends refused or wrong lines
    // and then nothing would otherwise hold a slot for good.
    if (result.update) events.sawValid = true;
    if (result.update) events.updates.push_back(*std::move(result.update));
}

void Stream::EndFrame(StreamEvents& events, FrameEnd end) {
    std::string raw = std::exchange(pending_, {});
    const std::optional<std::size_t> lineEnd = std::exchange(frameLineEnd_, std::nullopt);
    state_ = State::Between;
    anythingSeen_ = true;
    if (end == FrameEnd::ReadAgainFromLineEnd && lineEnd) {
        // With 40 bytes collected and the line end at index 12, the first 12 are decoded and
        // logged as the failed frame, and the other 28, line end first, go back to Read to be
        // taken as new input.
        readAgain_ = raw.substr(*lineEnd);
        raw.resize(*lineEnd);
    }

    const uecp::FrameRead read = uecp::ReadFrame(raw);
    uecp::Error error = read.error;
    if (error == uecp::Error::None) {
        uecp::MessageRead message = uecp::ReadMessage(read.frame.message);
        error = message.error;
        if (error == uecp::Error::None) events.sawValid = true;
        // Updates that ReadMessage returned are passed on even when it reports an error; only
        // sawValid depends on there being none.
        for (Update& update : message.updates) events.updates.push_back(std::move(update));
    }
    events.received.push_back(
        {ShownFrame(raw), "UECP " + uecp::ErrorText(error), error == uecp::Error::None});
    // A missing sequence number and 0 both mean no acknowledgement. Otherwise one is sent for
    // errors too, with the error found in either the frame or its message.
    if (read.sequence.value_or(0) != 0) {
        events.replies += uecp::EncodeFrame(
            {read.address.value_or(0), 0, uecp::AcknowledgementMessage(error, *read.sequence)});
    }
}

}  // namespace tarvix::playout
