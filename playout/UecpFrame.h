#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvix::playout::uecp {

// The frame of the universal encoder communication protocol:
//   FE, address (2 bytes: site and encoder), sequence counter, message length, message,
//   CRC (2 bytes), FF.
// Between the first and the last byte, FD is sent as FD 00, FE as FD 01 and FF as FD 02, the CRC
// included. The CRC is CRC-16 (polynomial 0x1021, initial value 0xFFFF, result inverted) over
// address to message before stuffing, high byte first.

inline constexpr char kStart = '\xFE';
inline constexpr char kStop = '\xFF';
inline constexpr std::size_t kMaxMessage = 255;
// Address, sequence counter, length, the longest message and the CRC.
inline constexpr std::size_t kMaxContent = 2 + 1 + 1 + kMaxMessage + 2;
// The longest frame on the wire: every byte between start and stop stuffed.
inline constexpr std::size_t kMaxRawFrame = 2 + 2 * kMaxContent;

// The acknowledgement's codes; 0 accepts.
enum class Error : std::uint8_t {
    None = 0,
    Crc = 1,
    MessageNotReceived = 2,
    UnknownMessage = 3,
    InvalidDataSet = 4,
    InvalidProgrammeService = 5,
    OutOfRange = 6,
    InvalidElementLength = 7,
    InvalidFieldLength = 8,
    NotAcceptable = 9,
    EndMissing = 10,
    BufferOverflow = 11,
    BadStuffing = 12,
    UnexpectedEnd = 13,
};

// For the log: "1 CRC error", "4 invalid data set number", …
std::string ErrorText(Error error);

struct Frame {
    std::uint16_t address = 0;  // site in the high 10 bits, encoder in the low 6; 0 for all
    std::uint8_t sequence = 0;  // 0: the sender wants no acknowledgement
    std::string message;        // message elements, at most 255 bytes

    bool operator==(const Frame&) const = default;
};

std::uint16_t Crc(std::string_view bytes);

// The frame on the wire, start to stop, stuffed. A message longer than 255 bytes is a fault of
// the caller (std::length_error).
std::string EncodeFrame(const Frame& frame);

// A frame read off the wire. `sequence` is known whenever the frame got as far as its counter,
// so that even a broken frame can be acknowledged; `frame` only when `error` is None.
struct FrameRead {
    Error error = Error::None;
    std::optional<std::uint16_t> address;
    std::optional<std::uint8_t> sequence;
    Frame frame;
};

// One frame as it came: from its start byte FE to its stop byte FF, both included, still
// stuffed; or the part of one that came before the input ended or a new frame began, without
// its stop. Error codes, the first that applies: 13 no start byte; 12 a stuffing byte followed
// by anything but 00, 01 or 02 (or by nothing); 11 longer than the longest possible frame;
// 13 no stop byte, or the stop came before the message length and CRC said; 10 bytes follow the
// CRC where the stop should be; 1 the CRC does not match.
FrameRead ReadFrame(std::string_view raw);

// Whether a frame begun and not yet stopped can no longer come whole, whatever follows: a
// stuffing byte followed by anything but 00, 01 or 02, more bytes than the message length and
// CRC leave room for, or more than the longest frame.
bool HasFailed(std::string_view rawSoFar);

// The message of a frame begun and not yet stopped, unstuffed, as far as it came; `whole` once
// as many bytes came as its length byte says. Empty before the length byte.
struct MessageSoFar {
    std::string bytes;
    bool whole = false;
};
MessageSoFar ReadMessageSoFar(std::string_view rawSoFar);

}  // namespace tarvix::playout::uecp
