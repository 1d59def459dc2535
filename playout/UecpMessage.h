#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "playout/Item.h"
#include "playout/UecpFrame.h"

namespace tarvix::playout::uecp {

// Message element codes the panel takes.
inline constexpr std::uint8_t kTrafficFlags = 0x03;   // bit 0 TA, bit 1 TP
inline constexpr std::uint8_t kMusicSpeech = 0x05;    // bit 0 music
inline constexpr std::uint8_t kProgrammeType = 0x07;  // 0 to 31
inline constexpr std::uint8_t kRadiotext = 0x0A;
inline constexpr std::uint8_t kAcknowledgement = 0x18;

// Data set numbers 0 (the current one), 0xFE and 0xFF (all) and programme service number 0
// mean this station; the panel drives one encoder with one data set and one service.
//
// Radiotext element: code, data set, programme service, element length, then (when the length
// is not 0) a configuration byte and up to 64 characters in the RDS character set, ended by a
// carriage return when shorter. The configuration byte holds the buffer mode in bits 6-5 (00:
// this text replaces the buffer; 10: append to it, which a card holding one text cannot do, so
// it is refused as not acceptable; 01 and 11 are undefined, out of range), the number of
// transmissions in bits 4-1 and the A/B toggle in bit 0 (both left to the card, which toggles
// for every new text itself). An element length of 0 clears playout's radiotext.
// A character that the card's code page lacks becomes a blank.
//
// The other elements: code, data set, programme service, one data byte; a bit beyond the ones
// named above, or a programme type above 31, is out of range.
//
// A message is all or nothing: an element that is refused refuses the whole message, and
// nothing of it applies. Any other element code is refused as an unknown message (3): its
// length is not known, so nothing after it could be read.
struct MessageRead {
    Error error = Error::None;
    std::vector<Update> updates;
};
MessageRead ReadMessage(std::string_view message);

// Whether a frame begun and not yet stopped could still come whole and have its message taken:
// it has not failed (HasFailed()) and, until its message came whole, every element of it as far
// as it came is one that ReadMessage() takes. A whole message makes a frame, refused or not.
bool MayBeTaken(std::string_view rawSoFar);

// The acknowledgement message: 18 00 when accepted, else 18, the error code and the sequence
// counter of the frame it answers.
std::string AcknowledgementMessage(Error error, std::uint8_t sequence);

// Encoders of the elements above, for senders and tests.
std::string RadiotextElement(std::string_view rdsCodes, std::uint8_t configuration = 0,
                             std::uint8_t dataSet = 0, std::uint8_t programmeService = 0);
std::string ClearRadiotextElement(std::uint8_t dataSet = 0, std::uint8_t programmeService = 0);
std::string DataByteElement(std::uint8_t code, std::uint8_t data, std::uint8_t dataSet = 0,
                            std::uint8_t programmeService = 0);

}  // namespace tarvix::playout::uecp
