/*
 * Builds and takes apart the byte frames that carry UECP messages. EncodeFrame assembles the head
 * and the message, appends the CRC and stuffs the result; ReadFrame goes the opposite way and
 * reports the first fault it meets as an Error. HasFailed and ReadMessageSoFar look at a frame
 * that is still arriving, where a missing end is no fault, and share UnstuffSoFar for that.
 * Nothing is kept between calls, so a caller passes the frame from its start byte each time.
 */
#include "playout/UecpFrame.h"

#include <algorithm>
#include <stdexcept>

namespace tarvix::playout::uecp {
namespace {

constexpr char kStuffing = '\xFD';
// Address, sequence counter and length before the message; the CRC after it.
constexpr std::size_t kHead = 4;
constexpr std::size_t kCrcSize = 2;

// Takes an unsigned byte because plain char may be signed: 0xFE would then compare as -2 and go
// out unstuffed.
void AppendStuffed(std::string& raw, std::uint8_t byte) {
    if (byte >= 0xFD) {
        raw += kStuffing;
        raw += static_cast<char>(byte - 0xFD);
    } else {
        raw += static_cast<char>(byte);
    }
}

// The cast keeps bytes from 0x80 up from turning negative where char is signed, which would spoil
// the shifts and comparisons built on them. The index is not checked, so callers test the size
// first.
std::uint8_t Byte(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint8_t>(bytes[at]);
}

// What lies between start and stop, unstuffed; stops at the first fault.
struct Unstuffed {
    std::string content;
    Error error = Error::None;
};

// After a fault, content still holds the bytes decoded before it; ReadFrame takes the address and
// counter from them.
Unstuffed Unstuff(std::string_view stuffed) {
    Unstuffed result;
    for (std::size_t i = 0; i < stuffed.size(); ++i) {
        if (stuffed[i] != kStuffing) {
            result.content += stuffed[i];
            continue;
        }
        if (i + 1 == stuffed.size() || Byte(stuffed, i + 1) > 2) {
            result.error = Error::BadStuffing;
            return result;
        }
        // The increment steps over the second half of the pair, so FD 01 becomes the single byte
        // FE and the loop goes on behind it.
        result.content += static_cast<char>(0xFD + Byte(stuffed, ++i));
    }
    return result;
}

}  // namespace

std::string ErrorText(Error error) {
    auto code = std::to_string(static_cast<unsigned>(error));
    switch (error) {
        case Error::None:
            return code + " accepted";
        case Error::Crc:
            return code + " CRC error";
        case Error::MessageNotReceived:
            return code + " message not received";
        case Error::UnknownMessage:
            return code + " unknown message";
        case Error::InvalidDataSet:
            return code + " invalid data set number";
        case Error::InvalidProgrammeService:
            return code + " invalid programme service number";
        case Error::OutOfRange:
            return code + " parameter out of range";
        case Error::InvalidElementLength:
            return code + " invalid element length";
        case Error::InvalidFieldLength:
            return code + " invalid field length";
        case Error::NotAcceptable:
            return code + " not acceptable";
        case Error::EndMissing:
            return code + " end missing";
        case Error::BufferOverflow:
            return code + " buffer overflow";
        case Error::BadStuffing:
            return code + " bad stuffing";
        case Error::UnexpectedEnd:
            return code + " unexpected end of telegram";
    }
    // Reached only by a value that is none of the enumerators; the log then shows the bare number.
    return code;
}

// Each byte enters at the high end of the register and is shifted out bit by bit. Empty input
// gives 0x0000, the inverted start value.
std::uint16_t Crc(std::string_view bytes) {
    std::uint16_t crc = 0xFFFF;
    for (const char c : bytes) {
        crc = static_cast<std::uint16_t>(crc ^ (static_cast<std::uint8_t>(c) << 8));
        for (int bit = 0; bit < 8; ++bit) {
            crc = static_cast<std::uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ 0x1021 : crc << 1);
        }
    }
    return static_cast<std::uint16_t>(~crc);
}

std::string EncodeFrame(const Frame& frame) {
    // The length travels in one byte: 256 would go out as 0 and contradict the bytes that follow.
    if (frame.message.size() > kMaxMessage) {
        throw std::length_error("a UECP message holds at most 255 bytes");
    }
    std::string content;
    content += static_cast<char>(frame.address >> 8);
    content += static_cast<char>(frame.address & 0xFF);
    content += static_cast<char>(frame.sequence);
    content += static_cast<char>(frame.message.size());
    content += frame.message;
    const std::uint16_t crc = Crc(content);
    content += static_cast<char>(crc >> 8);
    content += static_cast<char>(crc & 0xFF);

    std::string raw(1, kStart);
    // Stuffing comes after the CRC is computed and appended, so FE and FF stand in the finished
    // frame just at its two ends.
    for (const char c : content) AppendStuffed(raw, static_cast<std::uint8_t>(c));
    raw += kStop;
    return raw;
}

FrameRead ReadFrame(std::string_view raw) {
    FrameRead read;
    if (raw.empty() || raw.front() != kStart) {
        read.error = Error::UnexpectedEnd;
        return read;
    }
    const bool stopped = raw.size() >= 2 && raw.back() == kStop;
    const Unstuffed unstuffed = Unstuff(raw.substr(1, raw.size() - (stopped ? 2 : 1)));
    const std::string& content = unstuffed.content;
    // Address and counter are taken before the error returns below: when bad stuffing follows the
    // third content byte, the caller still gets both.
    if (content.size() >= 2) {
        read.address = static_cast<std::uint16_t>(Byte(content, 0) << 8 | Byte(content, 1));
    }
    if (content.size() >= 3) read.sequence = Byte(content, 2);
    if (unstuffed.error != Error::None) {
        read.error = unstuffed.error;
        return read;
    }
    // Both limits count: a frame of 300 bytes without stuffing passes the raw limit of 524, but
    // its content exceeds the 261 allowed.
    if (raw.size() > kMaxRawFrame || content.size() > kMaxContent) {
        read.error = Error::BufferOverflow;
        return read;
    }
    if (!stopped) {
        read.error = Error::UnexpectedEnd;
        return read;
    }
    if (content.size() < kHead + kCrcSize) {
        read.error = Error::UnexpectedEnd;
        return read;
    }
    // Byte 3 exists, since at least six bytes came. A length of 2 expects 4 + 2 + 2 = 8 content
    // bytes: 7 are an unexpected end, 9 a missing one.
    const std::size_t length = Byte(content, 3);
    const std::size_t expected = kHead + length + kCrcSize;
    if (content.size() < expected) {
        read.error = Error::UnexpectedEnd;
        return read;
    }
    if (content.size() > expected) {
        read.error = Error::EndMissing;
        return read;
    }
    const auto checked = std::string_view(content).substr(0, kHead + length);
    const auto sent =
        static_cast<std::uint16_t>(Byte(content, expected - 2) << 8 | Byte(content, expected - 1));
    if (Crc(checked) != sent) {
        read.error = Error::Crc;
        return read;
    }
    // Both optionals hold a value here, because the content passed the six-byte check.
    read.frame = Frame{*read.address, *read.sequence, content.substr(kHead, length)};
    return read;
}

namespace {

// What came of a frame not yet stopped, unstuffed; a stuffing byte at the very end still waits
// for its second half.
Unstuffed UnstuffSoFar(std::string_view rawSoFar) {
    std::string_view stuffed = rawSoFar.substr(rawSoFar.empty() ? 0 : 1);
    // FD FD still fails: with the last FD removed, the first has no second half left, and Unstuff
    // reports it.
    if (!stuffed.empty() && stuffed.back() == kStuffing) stuffed.remove_suffix(1);
    return Unstuff(stuffed);
}

}  // namespace

bool HasFailed(std::string_view rawSoFar) {
    if (rawSoFar.size() > kMaxRawFrame) return true;
    const Unstuffed unstuffed = UnstuffSoFar(rawSoFar);
    if (unstuffed.error != Error::None) return true;
    const std::string& content = unstuffed.content;
    // The size test must come first, as it guards the read of the length byte. With a length of 2,
    // eight content bytes are still good and the ninth is one too many. The CRC is not looked at
    // here.
    return content.size() >= kHead && content.size() > kHead + Byte(content, 3) + kCrcSize;
}

MessageSoFar ReadMessageSoFar(std::string_view rawSoFar) {
    const std::string content = UnstuffSoFar(rawSoFar).content;
    if (content.size() < kHead) return {};
    const std::size_t length = Byte(content, 3);
    // CRC bytes that already came are left out by the minimum. A length of 0 makes the message
    // whole as soon as the length byte is there.
    const std::size_t came = std::min(length, content.size() - kHead);
    return {content.substr(kHead, came), came == length};
}

}  // namespace tarvix::playout::uecp
