/*
 * Translates between UECP message bytes and the panel's updates. ReadMessage hands the bytes to an
 * ElementReader, which eats elements off the front and gathers their updates until the message is
 * used up or an element is refused. MayBeTaken runs the same reader over a message that is still
 * arriving and sorts its errors into those more bytes could cure and those they could not, so a
 * change to the reader's checks also changes when a frame is given up. The remaining functions
 * write elements and acknowledgements.
 */
#include "playout/UecpMessage.h"

#include <cstddef>

#include "playout/CardText.h"
#include "rds/Charset.h"
#include "rds/Vocabulary.h"

namespace tarvix::playout::uecp {
namespace {

constexpr char kCarriageReturn = '\r';
// The configuration byte and 64 characters.
constexpr std::size_t kMaxRadiotextElement = 1 + rds::kRadiotextLength;
// The mask leaves the transmission count and toggle out of the comparison: 0x45 & 0x60 gives 0x40,
// append.
constexpr std::uint8_t kBufferModeMask = 0x60;
constexpr std::uint8_t kReplaceBuffer = 0x00;
constexpr std::uint8_t kAppendToBuffer = 0x40;

bool ThisDataSet(std::uint8_t dataSet) {
    return dataSet == 0 || dataSet == 0xFE || dataSet == 0xFF;
}

// RDS codes as the card's radiotext; a code the RDS table leaves unused becomes a blank.
std::string CardTextOfRdsCodes(std::string_view codes) {
    std::u16string text;
    for (const char code : codes) {
        const auto character = rds::CharacterOf(static_cast<std::uint8_t>(code));
        // Every character of the RDS table lies in the basic plane.
        text += character ? static_cast<char16_t>(*character) : u' ';
    }
    return ToCardRadiotext(text);
}

// Reads elements off the front of a message.
class ElementReader {
public:
    // Keeps a view, not a copy, so the message bytes must outlive the reader.
    explicit ElementReader(std::string_view message) : rest_(message) {}

    // Updates leave the reader only when the last element was taken: a good music/speech element
    // followed by an unknown code yields no update at all.
    MessageRead ReadAll() {
        if (rest_.empty()) return Refused(Error::MessageNotReceived);
        while (!rest_.empty()) {
            const Error error = ReadElement();
            if (error != Error::None) return Refused(error);
        }
        return {Error::None, std::move(updates_)};
    }

private:
    static MessageRead Refused(Error error) { return {error, {}}; }

    // Needs a byte to be there, as front() on an empty view is undefined; each caller checks the
    // remaining size beforehand.
    std::uint8_t Take() {
        const auto byte = static_cast<std::uint8_t>(rest_.front());
        rest_.remove_prefix(1);
        return byte;
    }

    Error ReadElement() {
        const std::uint8_t code = Take();
        // Tested before the size, so an unknown code is refused on its first byte. MayBeTaken
        // relies on this to give up early, without waiting for three more bytes.
        if (code != kRadiotext && code != kTrafficFlags && code != kProgrammeType &&
            code != kMusicSpeech) {
            return Error::UnknownMessage;
        }
        // Data set, programme service and the element length or the data byte.
        if (rest_.size() < 3) return Error::UnexpectedEnd;
        if (!ThisDataSet(Take())) return Error::InvalidDataSet;
        if (Take() != 0) return Error::InvalidProgrammeService;
        if (code == kRadiotext) return ReadRadiotext(Take());
        return ReadDataByte(code, Take());
    }

    Error ReadRadiotext(std::size_t length) {
        if (length == 0) {
            updates_.push_back({Item::RT, std::string()});
            return Error::None;
        }
        // Comes before the size check so that a length of 66 is refused at once and not mistaken
        // for an element still arriving.
        if (length > kMaxRadiotextElement) return Error::InvalidElementLength;
        if (rest_.size() < length) return Error::UnexpectedEnd;
        const std::uint8_t configuration = Take();
        std::string_view codes = rest_.substr(0, length - 1);
        rest_.remove_prefix(length - 1);
        const std::uint8_t mode = configuration & kBufferModeMask;
        if (mode == kAppendToBuffer) return Error::NotAcceptable;
        if (mode != kReplaceBuffer) return Error::OutOfRange;
        // Codes behind the carriage return are dropped, though the whole element was consumed:
        // "AB", a return and "xy" give "AB". Without a return, find() yields npos and substr()
        // keeps all codes.
        codes = codes.substr(0, codes.find(kCarriageReturn));
        updates_.push_back({Item::RT, CardTextOfRdsCodes(codes)});
        return Error::None;
    }

    Error ReadDataByte(std::uint8_t code, std::uint8_t data) {
        switch (code) {
            case kTrafficFlags:
                // Rejects bits above the two flags. A data byte of 2 sets TA from 0 and TP from 1.
                if (data > 3) return Error::OutOfRange;
                updates_.push_back({Item::TA, rds::FlagValue(data & 1)});
                updates_.push_back({Item::TP, rds::FlagValue((data >> 1) & 1)});
                return Error::None;
            case kMusicSpeech:
                if (data > 1) return Error::OutOfRange;
                updates_.push_back({Item::MS, rds::FlagValue(data)});
                return Error::None;
            // ReadElement lets just the programme type get here; a data-byte code newly admitted
            // there needs its own case, or it would be read as a programme type.
            default:  // the programme type
                if (data > 31) return Error::OutOfRange;
                updates_.push_back({Item::PTY, rds::ProgrammeTypeValue(data)});
                return Error::None;
        }
    }

    std::string_view rest_;
    std::vector<Update> updates_;
};

// The braces build the string from a list of characters, so zero bytes, the usual data set and
// service, are kept.
std::string ElementHead(std::uint8_t code, std::uint8_t dataSet, std::uint8_t programmeService) {
    return {static_cast<char>(code), static_cast<char>(dataSet),
            static_cast<char>(programmeService)};
}

}  // namespace

MessageRead ReadMessage(std::string_view message) {
    return ElementReader(message).ReadAll();
}

// Starts afresh from the frame's first byte on each call. For FE followed by "abcde", "d" is read
// as a length of 100 and "e" as an unknown element code, so the answer is false.
bool MayBeTaken(std::string_view rawSoFar) {
    if (HasFailed(rawSoFar)) return false;
    const MessageSoFar message = ReadMessageSoFar(rawSoFar);
    // A message that came whole makes a frame, taken or refused with its own code: its CRC
    // and stop byte may hold line end bytes as any frame's may.
    if (message.whole) return true;
    // Only the end of the message is missing: its last element may still come whole.
    const Error error = ReadMessage(message.bytes).error;
    // UnexpectedEnd means an element is cut off so far, MessageNotReceived that no message byte
    // came yet; more input can cure both. Other errors stay, whatever follows.
    return error == Error::None || error == Error::UnexpectedEnd ||
           error == Error::MessageNotReceived;
}

// A CRC error on counter 5 gives 18 01 05.
std::string AcknowledgementMessage(Error error, std::uint8_t sequence) {
    std::string message{static_cast<char>(kAcknowledgement), static_cast<char>(error)};
    if (error != Error::None) message += static_cast<char>(sequence);
    return message;
}

std::string RadiotextElement(std::string_view rdsCodes, std::uint8_t configuration,
                             std::uint8_t dataSet, std::uint8_t programmeService) {
    std::string text(rdsCodes);
    // A text of full length has no room for the return and ends by its length alone. "AB" becomes
    // three bytes, so the length byte is 4 with the configuration; 65 codes would make it 66,
    // which ReadRadiotext refuses.
    if (text.size() < rds::kRadiotextLength) text += kCarriageReturn;
    std::string element = ElementHead(kRadiotext, dataSet, programmeService);
    element += static_cast<char>(1 + text.size());
    element += static_cast<char>(configuration);
    return element + text;
}

std::string ClearRadiotextElement(std::uint8_t dataSet, std::uint8_t programmeService) {
    // The count constructor is needed for the zero length byte: a "\0" literal would be taken as
    // an empty string and add nothing.
    return ElementHead(kRadiotext, dataSet, programmeService) + std::string(1, '\0');
}

std::string DataByteElement(std::uint8_t code, std::uint8_t data, std::uint8_t dataSet,
                            std::uint8_t programmeService) {
    // The data byte goes out unchecked: a programme type of 32 is encoded as it is, and
    // ReadDataByte answers it with OutOfRange.
    return ElementHead(code, dataSet, programmeService) + static_cast<char>(data);
}

}  // namespace tarvix::playout::uecp
